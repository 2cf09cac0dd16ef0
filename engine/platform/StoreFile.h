// StoreFile: the one file behind a persistent store (save.json, prefs.json) and its backup.
// A write never leaves a half-written file behind: the bytes go to a temp file in the same
// directory, are fsynced, the current file becomes the backup and the temp file is renamed
// over it, then the directory is fsynced. Opening accepts the file only if the store's parser
// does; a damaged file is renamed aside (never deleted) and the backup is tried instead.
// POSIX only (Linux desktop and Android). Depends on: spdlog.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace zk {

enum class StoreOpenResult {
  InMemory,           // no file behind the store: tests, or the directory could not be used
  Fresh,              // neither the file nor its backup existed: a first start
  Loaded,             // the file was read as it is
  RecoveredFromBackup,  // the file was missing or damaged; the backup was read
  Reset,              // the file and backup were both unusable; set aside, starting empty
};

const char* toString(StoreOpenResult r);

// Creates a directory and its missing parents, user-only (0700). True if it exists after.
bool ensurePrivateDirectory(const std::filesystem::path& dir);

// An advisory lock on a save folder (the file `.lock` in it), so that two game instances
// never write the same stores. Released when this object goes.
class SaveDirLock {
 public:
  static constexpr const char* kFileName = ".lock";
  enum class Result { Locked, Busy, Failed };

  SaveDirLock() = default;
  ~SaveDirLock();
  SaveDirLock(const SaveDirLock&) = delete;
  SaveDirLock& operator=(const SaveDirLock&) = delete;

  // Never waits: Busy when another process holds the folder.
  Result acquire(const std::filesystem::path& dir);
  void release();
  bool held() const { return fd_ >= 0; }
  const std::string& error() const { return error_; }

 private:
  int fd_ = -1;
  std::string error_;
};

class StoreFile {
 public:
  // Accepts a file's bytes and keeps what it read, or returns false with a reason.
  using Parser = std::function<bool(std::string_view bytes, std::string& error)>;

  // Files larger than this are taken as damaged rather than read into memory.
  static constexpr size_t kMaxFileSize = 8u << 20;

  StoreFile() = default;
  ~StoreFile();
  StoreFile(const StoreFile&) = delete;
  StoreFile& operator=(const StoreFile&) = delete;

  // ReadOnly reads the files and changes nothing in the folder (another instance owns it):
  // damaged files stay where they are and every write is refused.
  enum class Access { ReadWrite, ReadOnly };

  // Opens `dir/fileName`, calling `parse` on the file and, if it refuses, on the backup.
  // Never throws. `what` names the store in log lines ("save store"). Anything but a regular
  // file in a store file's place (a link, a FIFO, a folder) is set aside like a damaged file.
  StoreOpenResult open(const std::filesystem::path& dir, std::string_view fileName,
                       std::string_view what, const Parser& parse, Access access = Access::ReadWrite);
  void close();

  bool isOpen() const { return dirFd_ >= 0; }
  bool isReadOnly() const { return readOnly_; }
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path backupPath() const { return path_.string() + ".bak"; }

  // Replaces the file atomically with `bytes`. Logs and returns false on failure, in which
  // case the file on disk still holds the previous complete contents and no temp file is
  // left. A failure is logged once per kind until a write succeeds again.
  bool write(std::string_view bytes);

 private:
  enum class ReadState { Missing, Read, Unreadable };
  ReadState read(const std::string& name, std::string& bytes, std::string& error) const;
  void setAside(const std::string& name, const std::string& reason);
  void removeLeftoverTemps();
  bool fail(const char* step, const std::string& detail);

  std::filesystem::path path_;
  std::string name_;      // file name within the directory
  std::string what_;      // for log lines
  int dirFd_ = -1;
  bool fileIsGood_ = false;  // the current file may become the backup at the next write
  bool readOnly_ = false;
  std::string lastFailure_;  // the kind of the last failed write, logged once
};

}  // namespace zk
