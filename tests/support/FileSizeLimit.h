// A full disk for a test: while a FileSizeLimit lives, writes that would grow a file past the
// limit fail (EFBIG) instead of filling the disk, even for root.
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace zk::test {

// While it lives, no file may grow past `bytes`, as on a full disk: writes fail (EFBIG)
// instead of filling it.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit r = old_;
    r.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &r);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = nullptr;
};

}  // namespace zk::test
