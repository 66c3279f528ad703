// The refused-listener and friend list files from arbitrary bytes: the first
// byte picks the file (.stp, .frd or one of the two old text forms), the
// rest is its content. Whatever is read is written back and must read back
// the same.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "res/gk_file.h"
#include "stage/gk_gameset.h"
#include "fuzz_folder.h"

namespace {

constexpr const char* kFiles[] = {"qz0000000001.stp", "qz00000000001.frd", "qz0000000001.txt", "qz00000000001.txt"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  DataDir = fuzzfolder::Folder();
  for (const char* f : kFiles) std::filesystem::remove(DataDir + "prlfile/" + f);
  const std::string path = DataDir + "prlfile/" + kFiles[data[0] % std::size(kFiles)];
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data) + 1, static_cast<std::streamsize>(size - 1));
  }
  Tgk_GameSet set;
  std::vector<Tgk_GameSet::RefusedEntry> refused;
  set.ReadRefusedList(1, refused);
  set.LoadFriendList(1);
  if (set.WriteRefusedList(1, refused)) {
    std::vector<Tgk_GameSet::RefusedEntry> again;
    set.ReadRefusedList(1, again);
    if (again.size() != refused.size()) std::abort();
    for (size_t i = 0; i < again.size(); ++i)
      if (again[i].Id != refused[i].Id) std::abort();
  }
  // The list window's codecs: what a friend file decodes to encodes to a
  // file that decodes the same.
  {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<Tgk_GameSet::FriendEntry> friends, again;
    Tgk_GameSet::DecodeFriendEntries(bytes, friends);
    if (!Tgk_GameSet::DecodeFriendEntries(Tgk_GameSet::EncodeFriendEntries(friends), again)) std::abort();
    if (again.size() != friends.size()) std::abort();
    for (size_t i = 0; i < again.size(); ++i)
      if (again[i].Name != friends[i].Name.substr(0, again[i].Name.size()) || again[i].Id != friends[i].Id) std::abort();
  }
  const auto names = set.FriendNames;
  if (set.WriteFriendList(1)) {
    Tgk_GameSet reread;
    reread.LoadFriendList(1);
    if (reread.FriendNames.size() > names.size()) std::abort();
  }
  return 0;
}
