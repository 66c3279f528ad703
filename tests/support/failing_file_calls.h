// A file layer for the saves that fails one call of the test's choosing.
#pragma once

#include <cerrno>
#include <filesystem>
#include <map>
#include <string>

#include "platform/save_file.h"

// Fails the file call with the given number (counted from 0 over every call
// of the save) and records the path each call touched.
class FailingCalls : public FileCalls {
 public:
  explicit FailingCalls(int failAt) : failAt_(failAt) {}
  int Open(const char* path, int flags, mode_t mode) override {
    if (Fails(path, ENOSPC)) return -1;
    const int fd = FileCalls::Open(path, flags, mode);
    paths_[fd] = path;
    return fd;
  }
  ssize_t Write(int fd, const void* data, size_t n) override {
    return Fails(paths_[fd], ENOSPC) ? -1 : FileCalls::Write(fd, data, n);
  }
  int Sync(int fd) override { return Fails(paths_[fd], EIO) ? -1 : FileCalls::Sync(fd); }
  int Close(int fd) override {
    const std::string path = paths_[fd];
    const int r = FileCalls::Close(fd);  // the descriptor goes either way, as with close(2)
    return Fails(path, EIO) ? -1 : r;
  }
  int Rename(const char* from, const char* to) override {
    return Fails(from, EXDEV) ? -1 : FileCalls::Rename(from, to);
  }
  int Remove(const char* path) override { return Fails(path, EACCES) ? -1 : FileCalls::Remove(path); }

  int Calls() const { return calls_; }
  // The file the failed call belonged to (its temporary name taken back to
  // the target's), empty when none failed.
  std::string FailedFile() const { return failedFile_; }

 private:
  bool Fails(const std::string& path, int code) {
    if (calls_++ != failAt_) return false;
    failedFile_ = std::filesystem::path(path).filename().string();
    if (failedFile_.size() > 4 && failedFile_.substr(failedFile_.size() - 4) == ".tmp")
      failedFile_.resize(failedFile_.size() - 4);
    errno = code;
    return true;
  }
  int failAt_;
  int calls_ = 0;
  std::string failedFile_;
  std::map<int, std::string> paths_;
};

class ScopedFileCalls {
 public:
  explicit ScopedFileCalls(FileCalls& calls) { SetFileCalls(&calls); }
  ~ScopedFileCalls() { SetFileCalls(nullptr); }
  ScopedFileCalls(const ScopedFileCalls&) = delete;
  ScopedFileCalls& operator=(const ScopedFileCalls&) = delete;
};
