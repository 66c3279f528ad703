// The two folders every file name of the client is built on, and the move of
// the old data folders into the shared data folder.
#include <fstream>
#include <system_error>

#include "platform/data_path.h"
#include "res/gk_file.h"

namespace fs = std::filesystem;

std::string DataDir;
std::string ProgramDir;

const std::array<const char*, 11> DataFolderNames = {
    "cursor", "dat", "FightDat", "FightPic", "font", "mainpic",
    "pic",    "prlfile", "rol", "role", "sound",
};

namespace {

std::string UpperCase(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

std::string WithSeparator(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder.push_back('/');
  return folder;
}

bool SameContents(const fs::path& a, const fs::path& b) {
  std::ifstream fa(a, std::ios::binary);
  std::ifstream fb(b, std::ios::binary);
  if (!fa || !fb) return false;
  char ba[65536];
  char bb[65536];
  for (;;) {
    fa.read(ba, sizeof ba);
    fb.read(bb, sizeof bb);
    const auto na = fa.gcount();
    if (na != fb.gcount()) return false;
    if (std::char_traits<char>::compare(ba, bb, static_cast<size_t>(na)) != 0) return false;
    if (na == 0 || !fa || !fb) return fa.eof() && fb.eof() && !fa.bad() && !fb.bad();
  }
}

// Puts source at target, replacing a file there. The source is removed only
// when target holds the same bytes, so a failure leaves it where it was.
void MoveOneFile(const fs::path& source, const fs::path& target) {
  std::error_code ec;
  fs::rename(source, target, ec);  // one step on the same file system
  if (!ec) return;
  // Another file system: copy beside the target, check, then put it in place.
  fs::path temp;
  for (int i = 0;; ++i) {
    temp = target;
    temp += ".moving" + std::to_string(i);
    if (!fs::exists(fs::symlink_status(temp, ec))) break;
  }
  fs::copy_file(source, temp, fs::copy_options::overwrite_existing, ec);
  if (ec || !SameContents(source, temp)) {
    fs::remove(temp, ec);
    return;
  }
  fs::rename(temp, target, ec);
  if (ec) {
    fs::remove(temp, ec);
    return;
  }
  if (SameContents(source, target)) fs::remove(source, ec);
}

// The file of folder that a name means, matched without regard to case as
// the game's file names are; a new file keeps the name as given.
fs::path TargetFor(const fs::path& folder, const fs::path& name) {
  std::error_code ec;
  const std::string wanted = name.string();
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string existing = it->path().filename().string();
    if (existing == wanted) return it->path();
  }
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (DataPath::SameName(it->path().filename().string(), wanted)) return it->path();
  }
  return folder / name;
}

}  // namespace

void SetDataFolders(const std::string& programFolder) {
  const std::string folder = WithSeparator(programFolder);
  const size_t p = UpperCase(folder).find("VUDIR");
  if (p == std::string::npos) {
    DataDir = folder;
    ProgramDir = folder;
    return;
  }
  // The install layout: <prefix>VUDIR... holds the program, <prefix>share the
  // data and <prefix>vudir the per-installation files.
  const std::string prefix = folder.substr(0, p);
  DataDir = prefix + "share/";
  ProgramDir = prefix + "vudir/";
}

void MoveOldDataFolders() {
  if (UpperCase(ProgramDir).find("VUDIR") == std::string::npos) return;
  for (const char* name : DataFolderNames) {
    const auto source = DataPath::Find(ProgramDir, name);
    std::error_code ec;
    if (source && fs::is_directory(*source, ec)) MoveFolderFiles(source->string(), name);
  }
}

void MoveFolderFiles(const std::string& sourceFolder, const std::string& folderName) {
  std::error_code ec;
  const auto target = DataPath::ForWrite(DataDir.empty() ? fs::path(".") : fs::path(DataDir), folderName);
  if (!target) return;
  fs::create_directories(*target, ec);
  if (!fs::is_directory(*target, ec)) return;

  std::vector<fs::path> files;
  for (fs::directory_iterator it(sourceFolder, ec), end; !ec && it != end; it.increment(ec)) {
    // Names of one or two bytes stay, as do subfolders and anything else
    // that is not a plain file.
    if (it->path().filename().string().size() < 3) continue;
    if (!it->is_regular_file(ec) || it->is_symlink(ec)) continue;
    files.push_back(it->path());
  }
  for (const fs::path& file : files) MoveOneFile(file, TargetFor(*target, file.filename()));
  fs::remove(sourceFolder, ec);  // only succeeds when nothing is left
}
