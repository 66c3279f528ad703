#include "platform/data_path.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_dir.h"

namespace fs = std::filesystem;

TEST(DataPathTest, SplitAcceptsEitherSeparatorAndRefusesEscapes) {
  struct Case {
    const char* path;
    bool ok;
    size_t parts;
  } cases[] = {
      {"pic\\menu.mrg", true, 2},
      {"pic/menu.mrg", true, 2},
      {"Dat\\\\Item3.dat", true, 2},
      {".\\dat\\x", true, 2},
      {"", false, 0},
      {"\\etc\\passwd", false, 0},
      {"/etc/passwd", false, 0},
      {"C:\\game\\x", false, 0},
      {"pic\\..\\..\\x", false, 0},
      {"..", false, 0},
      {".", false, 0},
  };
  for (const auto& c : cases) {
    const auto parts = DataPath::Split(c.path);
    EXPECT_EQ(parts.has_value(), c.ok) << c.path;
    if (parts) {
      EXPECT_EQ(parts->size(), c.parts) << c.path;
    }
  }
  EXPECT_FALSE(DataPath::Split(std::string_view("a\0b", 3)).has_value());
}

TEST(DataPathTest, FindMatchesEachComponentIgnoringCase) {
  TempDir dir;
  fs::create_directories(dir.path() / "Pic");
  std::ofstream(dir.path() / "Pic" / "Menu.MRG") << "x";

  const auto found = DataPath::Find(dir.path(), "pic\\menu.mrg");
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(*found, dir.path() / "Pic" / "Menu.MRG");
  EXPECT_FALSE(DataPath::Find(dir.path(), "pic\\other.mrg").has_value());
  EXPECT_FALSE(DataPath::Find(dir.path(), "pic\\..\\Pic\\menu.mrg").has_value());
  // Nothing was created by the look-ups.
  EXPECT_FALSE(fs::exists(dir.path() / "pic"));
}

TEST(DataPathTest, ExactNameWinsOverOtherCase) {
  TempDir dir;
  std::ofstream(dir.path() / "a.dat") << "lower";
  std::ofstream(dir.path() / "A.dat") << "upper";
  EXPECT_EQ(*DataPath::Find(dir.path(), "A.dat"), dir.path() / "A.dat");
  EXPECT_EQ(*DataPath::Find(dir.path(), "a.dat"), dir.path() / "a.dat");
}

TEST(DataPathTest, ForWriteKeepsMissingComponentsAsWritten) {
  TempDir dir;
  fs::create_directories(dir.path() / "PrlFile");
  const auto path = DataPath::ForWrite(dir.path(), "prlfile\\new\\Login.dat");
  ASSERT_TRUE(path.has_value());
  EXPECT_EQ(*path, dir.path() / "PrlFile" / "new" / "Login.dat");
  EXPECT_FALSE(fs::exists(dir.path() / "PrlFile" / "new"));
  EXPECT_FALSE(DataPath::ForWrite(dir.path(), "..\\x").has_value());
}
