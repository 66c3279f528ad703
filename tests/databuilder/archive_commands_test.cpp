/*
 * Runs the archive commands through RunCommand on small files in a temporary folder, then reads
 * the results back with the game's own archive and LZSS readers. The fixture points the global
 * DataDir at that folder, so a command writes to a full path while Tgk_MrgFile opens the same file
 * by its relative name.
 */
#include "archive_commands.h"

#include <gtest/gtest.h>

#include <fstream>

#include "databuilder.h"
#include "lzss_encoder.h"
#include "mrg_writer.h"
#include "platform/errors.h"
#include "res/gk_file.h"
#include "res/lzss.h"
#include "run_command.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using namespace databuilder;

namespace {

std::vector<uint8_t> Text(const std::string& s) { return {s.begin(), s.end()}; }

class CommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = DataDir;
    DataDir = dir_.path().string() + "/";
  }
  // DataDir outlives the test, so without this later tests would look in a removed folder.
  void TearDown() override { DataDir = saved_; }
  std::string Put(const std::string& name, const std::string& text) {
    // Inputs get their own subfolder, so none can overwrite an output such as out.mrg.
    const fs::path path = dir_.path() / "in" / name;
    fs::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the bytes are on disk before a
    // command reads them.
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }
  TempDir dir_;
  std::string saved_;
};

}  // namespace

TEST_F(CommandsTest, MrgNamesEntriesByFileName) {
  const std::string out = (dir_.path() / "out.mrg").string();
  ASSERT_EQ(RunCommand("mrg", {out, Put("btn_ok", "ok"), Put("sub/A", "aa"), Put("b", "")}), 0);
  Tgk_MrgFile mrg("out.mrg");
  ASSERT_EQ(mrg.EntryCount(), 3);
  // Lookup ignores case, and sub/A is stored as A without its folder.
  EXPECT_EQ(mrg.ReadEntryBytes(mrg.IndexOf("BTN_OK")), Text("ok"));
  EXPECT_EQ(mrg.ReadEntryBytes(mrg.IndexOf("a")), Text("aa"));
  EXPECT_EQ(mrg.EntrySize(mrg.IndexOf("B")), 0);
}

TEST_F(CommandsTest, MrgRefusesDuplicatesAndMissingFiles) {
  const std::string out = (dir_.path() / "out.mrg").string();
  // x and sub/X collide once the folder is dropped and case ignored.
  EXPECT_THROW(RunCommand("mrg", {out, Put("x", "1"), Put("sub/X", "2")}), DuplicateError);
  EXPECT_THROW(RunCommand("mrg", {out, (dir_.path() / "missing").string()}), FileError);
  // Checked after both throws: neither failure may leave an archive behind.
  EXPECT_FALSE(fs::exists(out));
  EXPECT_EQ(RunCommand("mrg", {}), 2);
  EXPECT_EQ(RunCommand("lzss", {out}), 2);
}

TEST_F(CommandsTest, LzssPacksWithHeader) {
  const std::string text(5000, 'q');
  const std::string out = (dir_.path() / "packed.lz").string();
  ASSERT_EQ(RunCommand("lzss", {Put("plain", text), out}), 0);
  const std::vector<uint8_t> packed = ReadFileBytes(out);
  const auto size = static_cast<int32_t>(packed.size());
  ASSERT_EQ(LzssUnpackedSize(packed.data(), size), 5000);
  std::vector<uint8_t> plain(5000);
  EXPECT_EQ(LzssDecode(size, packed.data(), plain.data(), 5000), 5000);
  EXPECT_EQ(plain, Text(text));
}

TEST_F(CommandsTest, SeedsAreValid) {
  WriteMrgSeeds(dir_.path() / "mrg");
  WriteLzssSeeds(dir_.path() / "lzss");
  for (const auto& e : fs::directory_iterator(dir_.path() / "mrg")) {
    EXPECT_NO_THROW(Tgk_MrgFile(e.path().string())) << e.path();
  }
  Tgk_MrgFile packed("mrg/packed.mrg");
  const auto map = packed.ReadEntryBytes(packed.IndexOf("MAP"));
  EXPECT_EQ(LzssUnpackedSize(map.data(), static_cast<int32_t>(map.size())), 64 * 32);
  EXPECT_GE(packed.IndexOf(""), 0);
}
