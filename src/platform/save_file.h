// Saving a file so that a crash, a full disk or a failing call never leaves
// a mixed file: the bytes go to a temporary file with a fixed name beside the
// target ("<target>.tmp"), which is flushed to the disk and then renamed over
// the target. On any failure the temporary file is removed and the old file
// stays whole; the error names the call that failed and the system's reason.
//
// Every file call of a save goes through FileCalls, which tests replace to
// fail one call of their choice.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

class FileCalls {
 public:
  virtual ~FileCalls() = default;
  // As the POSIX calls: -1 with errno set on failure.
  virtual int Open(const char* path, int flags, mode_t mode);
  virtual ssize_t Write(int fd, const void* data, size_t n);
  virtual int Sync(int fd);
  virtual int Close(int fd);
  virtual int Rename(const char* from, const char* to);
  virtual int Remove(const char* path);
};

// The calls in use: the system's unless a test installed others.
FileCalls& CurrentFileCalls();
// Installs calls (not owned); nullptr restores the system's.
void SetFileCalls(FileCalls* calls);

// The temporary file a save of target writes first.
std::filesystem::path SaveTemporaryFor(const std::filesystem::path& target);

// Replaces target with the bytes as above. An existing target keeps its
// permissions; a new one gets newMode (0600 for files that are the player's
// private business). The folder must exist. Throws FileError on failure.
void SaveFileReplacing(const std::filesystem::path& target, std::string_view bytes, mode_t newMode = 0644);

// Removes a file when it exists. Throws FileError (with the reason) when it
// exists and cannot be removed.
void RemoveSavedFile(const std::filesystem::path& target);

// Removes the temporary files that an interrupted save left in the folder:
// every "<name>.tmp" (withAnyName) or only those of the given targets. Also
// the names earlier versions used for them ("<name>.new" and
// ".<name>.XXXXXX") for the given targets. Returns how many were removed.
int RemoveStaleSaveTemporaries(const std::filesystem::path& folder, bool withAnyName,
                               std::initializer_list<std::string_view> targets = {});
