#include "engine/platform/StoreFile.h"

#include <dirent.h>    // fdopendir, readdir
#include <fcntl.h>     // openat, O_* flags
#include <sys/file.h>  // flock
#include <sys/stat.h>  // fstat, fchmod, mkdir
#include <unistd.h>    // read, write, fsync, close, unlinkat

#include <atomic>
#include <cerrno>
#include <cstdio>  // renameat
#include <ctime>
#include <random>
#include <system_error>
#include <vector>

#include <spdlog/spdlog.h>

namespace zk {

namespace {

std::string errnoText() { return std::error_code(errno, std::generic_category()).message(); }

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// A temp file name no other writer (another store, another instance, a planted link) has:
// the process, a counter and a random part.
std::string uniqueTempName(const std::string& name) {
  static std::atomic<unsigned> counter{0};
  static const unsigned salt = std::random_device{}();
  return name + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
         std::to_string(salt % 1000000u);
}

std::string utcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

}  // namespace

const char* toString(StoreOpenResult r) {
  switch (r) {
    case StoreOpenResult::InMemory: return "in memory";
    case StoreOpenResult::Fresh: return "fresh";
    case StoreOpenResult::Loaded: return "loaded";
    case StoreOpenResult::RecoveredFromBackup: return "recovered from backup";
    case StoreOpenResult::Reset: return "reset";
  }
  return "?";
}

bool ensurePrivateDirectory(const std::filesystem::path& dir) {
  std::error_code ec;
  if (std::filesystem::is_directory(dir, ec)) return true;
  // Create parents one by one so each new level is user-only, whatever the umask says.
  if (dir.has_parent_path() && dir.parent_path() != dir &&
      !ensurePrivateDirectory(dir.parent_path()))
    return false;
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return false;
  return std::filesystem::is_directory(dir, ec);
}

StoreFile::~StoreFile() { close(); }

void StoreFile::close() {
  if (dirFd_ >= 0) ::close(dirFd_);
  dirFd_ = -1;
  fileIsGood_ = false;
  readOnly_ = false;
  lastFailure_.clear();
}

StoreOpenResult StoreFile::open(const std::filesystem::path& dir, std::string_view fileName,
                                std::string_view what, const Parser& parse, Access access) {
  close();
  path_ = dir / fileName;
  name_ = std::string(fileName);
  what_ = std::string(what);
  readOnly_ = access == Access::ReadOnly;
  if (!ensurePrivateDirectory(dir) ||
      (dirFd_ = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) < 0) {
    spdlog::error("{}: cannot use directory '{}' ({}); progress will not be kept", what_,
                  dir.string(), errnoText());
    return StoreOpenResult::InMemory;
  }
  if (!readOnly_) removeLeftoverTemps();

  enum class Outcome { Missing, Accepted, Damaged };
  auto tryFile = [&](const std::string& name) {
    std::string bytes, error;
    ReadState s = read(name, bytes, error);
    if (s == ReadState::Missing) return Outcome::Missing;
    if (s == ReadState::Read && parse(bytes, error)) return Outcome::Accepted;
    if (readOnly_)
      spdlog::warn("{}: '{}' is damaged ({}); left as it is", what_, name, error);
    else
      setAside(name, error);
    return Outcome::Damaged;
  };

  Outcome main = tryFile(name_);
  if (main == Outcome::Accepted) {
    fileIsGood_ = true;
    return StoreOpenResult::Loaded;
  }
  Outcome backup = tryFile(name_ + ".bak");
  if (backup == Outcome::Accepted) {
    spdlog::warn("{}: '{}' was {}; continuing from its backup", what_, path_.string(),
                 main == Outcome::Missing ? "missing" : "damaged");
    return StoreOpenResult::RecoveredFromBackup;
  }
  if (main == Outcome::Missing && backup == Outcome::Missing) {
    spdlog::info("{}: no '{}' yet, starting fresh", what_, path_.string());
    return StoreOpenResult::Fresh;
  }
  spdlog::warn("{}: no usable copy of '{}'; starting empty", what_, path_.string());
  return StoreOpenResult::Reset;
}

StoreFile::ReadState StoreFile::read(const std::string& name, std::string& bytes,
                                     std::string& error) const {
  // Never through a link, and never blocking: a FIFO or a device in the file's place is
  // looked at, not read.
  int fd = ::openat(dirFd_, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return ReadState::Missing;
    error = errno == ELOOP ? "a symbolic link, not a regular file" : "cannot open: " + errnoText();
    return ReadState::Unreadable;
  }
  struct stat st {};
  ReadState state = ReadState::Read;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = S_ISFIFO(st.st_mode) ? "a FIFO, not a regular file"
            : S_ISDIR(st.st_mode) ? "a directory, not a regular file"
                                  : "not a regular file";
    state = ReadState::Unreadable;
  } else if (static_cast<uint64_t>(st.st_size) > kMaxFileSize) {
    error = "larger than " + std::to_string(kMaxFileSize) + " bytes";
    state = ReadState::Unreadable;
  } else {
    bytes.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    while (got < bytes.size()) {
      ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        error = "read failed: " + errnoText();
        state = ReadState::Unreadable;
        break;
      }
      if (n == 0) break;  // shrank while reading: parse what is there
      got += static_cast<size_t>(n);
    }
    bytes.resize(got);
  }
  ::close(fd);
  return state;
}

void StoreFile::setAside(const std::string& name, const std::string& reason) {
  std::string aside = name + ".corrupt-" + utcStamp();
  struct stat st {};
  for (int i = 2; ::fstatat(dirFd_, aside.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0; ++i)
    aside = name + ".corrupt-" + utcStamp() + "-" + std::to_string(i);
  if (::renameat(dirFd_, name.c_str(), dirFd_, aside.c_str()) != 0) {
    spdlog::error("{}: '{}' is damaged ({}) and could not be set aside: {}", what_, name, reason,
                  errnoText());
    return;
  }
  spdlog::warn("{}: '{}' is damaged ({}); kept as '{}'", what_, name, reason,
               (path_.parent_path() / aside).string());
}

// Temp files of this store that a killed run left behind. Only the instance holding the save
// folder's lock writes there, so none of them is being written now.
void StoreFile::removeLeftoverTemps() {
  int fd = ::dup(dirFd_);
  if (fd < 0) return;
  DIR* d = ::fdopendir(fd);
  if (!d) {
    ::close(fd);
    return;
  }
  const std::string prefix = name_ + ".tmp";
  std::vector<std::string> leftovers;
  while (dirent* e = ::readdir(d))
    if (std::string_view(e->d_name).starts_with(prefix)) leftovers.emplace_back(e->d_name);
  ::closedir(d);
  for (auto& n : leftovers) ::unlinkat(dirFd_, n.c_str(), 0);
}

bool StoreFile::fail(const char* step, const std::string& detail) {
  const std::string kind = std::string(step) + ": " + detail;
  if (kind != lastFailure_) {
    spdlog::error("{}: {} '{}' failed: {} (further failures of this kind are not logged until a write succeeds)",
                  what_, step, path_.string(), detail);
    lastFailure_ = kind;
  }
  return false;
}

bool StoreFile::write(std::string_view bytes) {
  if (dirFd_ < 0 || readOnly_) return false;
  // A fresh name, created exclusively and never through a link: whatever sits in the folder
  // (a planted link, another writer's temp file) is never written through.
  const std::string tmp = uniqueTempName(name_);
  int fd = ::openat(dirFd_, tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return fail("creating a temp file for", errnoText());
  // The umask cannot widen it, but make sure: progress is the user's alone.
  bool ok = ::fchmod(fd, 0600) == 0 && writeAll(fd, bytes) && ::fdatasync(fd) == 0;
  std::string error = ok ? "" : errnoText();
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errnoText();
  }
  if (!ok) {
    ::unlinkat(dirFd_, tmp.c_str(), 0);
    return fail("writing", error);
  }
  // Only a file this store accepted or wrote may become the backup; a damaged one that
  // could not be set aside must not push the good backup out.
  if (fileIsGood_) {
    const std::string bak = name_ + ".bak";
    if (::renameat(dirFd_, name_.c_str(), dirFd_, bak.c_str()) != 0 && errno != ENOENT)
      spdlog::warn("{}: could not keep a backup of '{}': {}", what_, name_, errnoText());
  }
  if (::renameat(dirFd_, tmp.c_str(), dirFd_, name_.c_str()) != 0) {
    std::string e = errnoText();
    ::unlinkat(dirFd_, tmp.c_str(), 0);
    return fail("replacing", e);
  }
  fileIsGood_ = true;
  if (::fsync(dirFd_) != 0) return fail("flushing the folder of", errnoText());
  if (!lastFailure_.empty()) {
    spdlog::info("{}: '{}' is written again", what_, path_.string());
    lastFailure_.clear();
  }
  return true;
}

// --- the save folder's lock ---

SaveDirLock::~SaveDirLock() { release(); }

void SaveDirLock::release() {
  if (fd_ >= 0) ::close(fd_);  // closing drops the lock
  fd_ = -1;
}

SaveDirLock::Result SaveDirLock::acquire(const std::filesystem::path& dir) {
  release();
  int fd = ::open((dir / kFileName).c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) {
    error_ = errnoText();
    return Result::Failed;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    error_ = "not a regular file";
    return Result::Failed;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    error_ = errnoText();
    bool busy = errno == EWOULDBLOCK;
    ::close(fd);
    return busy ? Result::Busy : Result::Failed;
  }
  fd_ = fd;
  return Result::Locked;
}

}  // namespace zk
