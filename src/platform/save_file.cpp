/*
 * Replaces a file by writing a temporary beside it, flushing it and renaming it over the target,
 * so a save that fails before the rename leaves the old file untouched. Opening, writing, renaming
 * and the removal of a saved file go through the installed FileCalls, or the system's when none is
 * set. Their failures end in Fail, which throws FileError. A separate sweep deletes leftover
 * temporaries and returns how many went.
 */
#include "platform/save_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "platform/errors.h"

namespace fs = std::filesystem;

int FileCalls::Open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
ssize_t FileCalls::Write(int fd, const void* data, size_t n) { return ::write(fd, data, n); }
int FileCalls::Sync(int fd) { return ::fsync(fd); }
int FileCalls::Close(int fd) { return ::close(fd); }
int FileCalls::Rename(const char* from, const char* to) { return std::rename(from, to); }
int FileCalls::Remove(const char* path) { return ::unlink(path); }

namespace {

FileCalls systemCalls;
FileCalls* installed = nullptr;

[[noreturn]] void Fail(const char* what, const fs::path& path, int err) {
  throw FileError(std::string("cannot ") + what + " " + path.string() + ": " + std::strerror(err));
}

}  // namespace

FileCalls& CurrentFileCalls() { return installed != nullptr ? *installed : systemCalls; }
// The pointer is kept, not owned: the object must outlive its use here. Null restores the system
// calls.
void SetFileCalls(FileCalls* calls) { installed = calls; }

fs::path SaveTemporaryFor(const fs::path& target) {
  fs::path temp = target;
  // Appends to the whole name ("a.cfg" gives "a.cfg.tmp") and stays in the target's folder, since
  // a rename cannot cross file systems.
  temp += ".tmp";
  return temp;
}

void SaveFileReplacing(const fs::path& target, std::string_view bytes, mode_t newMode) {
  FileCalls& calls = CurrentFileCalls();
  const fs::path temp = SaveTemporaryFor(target);
  // Keep the old file's permissions; a new file gets the caller's.
  struct stat old {};
  const mode_t mode = ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : newMode;
  const int fd = calls.Open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
  if (fd < 0) Fail("create", temp, errno);
  // From here on the temporary file goes whatever fails.
  auto abandon = [&](const char* what, const fs::path& path, int err, bool open) {
    // err came in by value, so Close and Remove may change errno without losing the cause.
    if (open) calls.Close(fd);
    calls.Remove(temp.c_str());
    Fail(what, path, err);
  };
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = calls.Write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A write of zero bytes sets no errno, so EIO stands in; a short write just continues from
    // done.
    if (n <= 0) abandon("write", temp, n == 0 ? EIO : errno, true);
    done += static_cast<size_t>(n);
  }
  // Flushed before the rename, or a crash could leave the target's name on incomplete data.
  if (calls.Sync(fd) != 0) abandon("flush", temp, errno, true);
  // Passes false because the descriptor must not be closed twice, even after a failed close.
  if (calls.Close(fd) != 0) abandon("close", temp, errno, false);
  if (calls.Rename(temp.c_str(), target.c_str()) != 0) abandon("replace", target, errno, false);
}

void RemoveSavedFile(const fs::path& target) {
  std::error_code ec;
  // Looks at the link itself, so a dangling link is still removed.
  if (!fs::exists(fs::symlink_status(target, ec))) return;
  if (CurrentFileCalls().Remove(target.c_str()) != 0 && errno != ENOENT) Fail("remove", target, errno);
}

int RemoveStaleSaveTemporaries(const fs::path& folder, bool withAnyName,
                               std::initializer_list<std::string_view> targets) {
  auto isTarget = [&](const std::string& name, std::string_view suffix) {
    for (std::string_view t : targets)
      if (name == std::string(t) + std::string(suffix)) return true;
    return false;
  };
  // ".<target>.XXXXXX": six characters of a random name after the target's.
  auto isOldRandom = [&](const std::string& name) {
    // For "a.cfg" a match has 13 characters, as in ".a.cfg.Ab12Cd".
    for (std::string_view t : targets)
      if (name.size() == t.size() + 8 && name[0] == '.' && name.compare(1, t.size(), t) == 0 &&
          name[t.size() + 1] == '.')
        return true;
    return false;
  };
  int removed = 0;
  std::error_code ec;
  // A folder that cannot be read ends the loop without throwing, and the count so far is returned.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code kind;
    if (!it->is_regular_file(kind)) continue;
    const std::string name = it->path().filename().string();
    const bool tmp = name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0;
    // withAnyName widens only the ".tmp" case; the other two forms still need a listed target.
    if ((tmp && (withAnyName || isTarget(name, ".tmp"))) || isTarget(name, ".new") || isOldRandom(name)) {
      std::error_code gone;
      if (fs::remove(it->path(), gone)) ++removed;
    }
  }
  return removed;
}
