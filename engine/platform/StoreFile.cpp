#include "engine/platform/StoreFile.h"

#include <fcntl.h>     // openat, O_* flags
#include <sys/stat.h>  // fstat, fchmod, mkdir
#include <unistd.h>    // read, write, fsync, close

#include <cerrno>
#include <cstdio>  // renameat
#include <ctime>
#include <system_error>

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
}

StoreOpenResult StoreFile::open(const std::filesystem::path& dir, std::string_view fileName,
                                std::string_view what, const Parser& parse) {
  close();
  path_ = dir / fileName;
  name_ = std::string(fileName);
  what_ = std::string(what);
  if (!ensurePrivateDirectory(dir) ||
      (dirFd_ = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) < 0) {
    spdlog::error("{}: cannot use directory '{}' ({}); progress will not be kept", what_,
                  dir.string(), errnoText());
    return StoreOpenResult::InMemory;
  }

  enum class Outcome { Missing, Accepted, Damaged };
  auto tryFile = [&](const std::string& name) {
    std::string bytes, error;
    ReadState s = read(name, bytes, error);
    if (s == ReadState::Missing) return Outcome::Missing;
    if (s == ReadState::Read && parse(bytes, error)) return Outcome::Accepted;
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
  int fd = ::openat(dirFd_, name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return ReadState::Missing;
    error = "cannot open: " + errnoText();
    return ReadState::Unreadable;
  }
  struct stat st {};
  ReadState state = ReadState::Read;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = "not a regular file";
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

bool StoreFile::write(std::string_view bytes) {
  if (dirFd_ < 0) return false;
  const std::string tmp = name_ + ".tmp";
  int fd = ::openat(dirFd_, tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    spdlog::error("{}: cannot write '{}': {}", what_, tmp, errnoText());
    return false;
  }
  // A temp file left by an older build could carry a wider mode; progress is the user's alone.
  bool ok = ::fchmod(fd, 0600) == 0 && writeAll(fd, bytes) && ::fdatasync(fd) == 0;
  std::string error = ok ? "" : errnoText();
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errnoText();
  }
  if (!ok) {
    spdlog::error("{}: writing '{}' failed: {}", what_, tmp, error);
    return false;
  }
  // Only a file this store accepted or wrote may become the backup; a damaged one that
  // could not be set aside must not push the good backup out.
  if (fileIsGood_) {
    const std::string bak = name_ + ".bak";
    if (::renameat(dirFd_, name_.c_str(), dirFd_, bak.c_str()) != 0 && errno != ENOENT)
      spdlog::warn("{}: could not keep a backup of '{}': {}", what_, name_, errnoText());
  }
  if (::renameat(dirFd_, tmp.c_str(), dirFd_, name_.c_str()) != 0) {
    spdlog::error("{}: cannot replace '{}': {}", what_, path_.string(), errnoText());
    return false;
  }
  fileIsGood_ = true;
  if (::fsync(dirFd_) != 0) {
    spdlog::error("{}: cannot flush directory of '{}': {}", what_, path_.string(), errnoText());
    return false;
  }
  return true;
}

}  // namespace zk
