/*
 * Checks IniFile by writing exact bytes to a file in a temporary folder, running reads or writes
 * on it, and comparing the returned values or the whole file afterwards. The fixture tests share
 * one sample text, written afresh before each test and only read from there. The write tests start
 * from small texts of their own, or from no file, and mostly compare complete contents, so line
 * ends, comments and spelling count as much as the values. Where a table changes a file and
 * compares it whole, each case gets its own folder, so no case sees what another one wrote.
 */
#include "platform/ini_file.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

// Binary mode keeps the mix of LF and CRLF exactly as the test spells it. The stream closes when
// the function returns, so the text is on disk before an IniFile looks at it.
void WriteFile(const std::filesystem::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary);
  out << text;
}

// Reads the bytes untranslated, so a comparison can tell "\r\n" from "\n". A file that can't be
// opened gives an empty string.
std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A settings file with the shapes a hand-edited file has: comments, blank
// lines, spaces around '=', LF and CRLF ends, a duplicate section and key,
// quoted values, GBK text, and no line end at the very end.
const char kSample[] =
    "; top comment\r\n"
    "orphan=before any section\r\n"
    "[Setup]\r\n"
    "Width=800\r\n"
    "  Height = 600  \n"
    "Name=\xCD\xAC\xD2\xE2\r\n"
    "Quoted=\"  spaced  \"\r\n"
    "Single='x'\r\n"
    "Half=\"open\r\n"
    "Empty=\r\n"
    "; a comment = not a key\r\n"
    "NoEquals\r\n"
    "Width=999\r\n"
    "\r\n"
    "[ Other ]\r\n"
    "Hex=0x1F\r\n"
    "Neg=-42\r\n"
    "Plus=+7\r\n"
    "Bad=12abc\r\n"
    "Big=4294967296\r\n"
    "Yes=1\r\n"
    "No=0\r\n"
    "Word=true\r\n"
    "[setup]\r\n"
    "Width=111\r\n"
    "[\x81\x5D]\r\n"
    "k=trail byte is a bracket\r\n"
    "[\x81\x41]\r\n"
    "k=upper trail\r\n"
    "[\x81\x61]\r\n"
    "k=lower trail";

class IniFileTest : public ::testing::Test {
 protected:
  // Runs after the members are built and before each test body, so path_ is already set and a test
  // can't see changes made by another.
  void SetUp() override { WriteFile(path_, kSample); }
  // Must stay declared before path_: members are initialised in declaration order, and path_ calls
  // dir_.path().
  TempDir dir_;
  std::filesystem::path path_ = dir_.path() / "setup.ini";
};

}  // namespace

// The default "dflt" occurs nowhere in the sample, so getting it back proves the key was not
// found, while "Empty" must give "" instead. Width has three candidates, 800 and 999 in [Setup]
// and 111 in the later [setup], and the first one wins. In "\x81\x5D" the second byte equals ']',
// so a parser that looked at single bytes would end the section name too early. 0x41 and 0x61 are
// 'A' and 'a', which must stay distinct after a lead byte.
TEST_F(IniFileTest, ReadString) {
  struct Case {
    const char* section;
    const char* key;
    std::string want;
  } cases[] = {
      {"Setup", "Width", "800"},             // the first of two keys
      {"SETUP", "width", "800"},             // names ignore case
      {"Setup", "Height", "600"},            // spaces around name and value
      {"Setup", "Name", "\xCD\xAC\xD2\xE2"}, // GBK bytes unchanged
      {"Setup", "Quoted", "  spaced  "},     // quotes removed, inner spaces kept
      {"Setup", "Single", "x"},
      {"Setup", "Half", "\"open"},           // unmatched quote stays
      {"Setup", "Empty", ""},                // present but empty: not the default
      {"Setup", "NoEquals", "dflt"},
      {"Setup", "; a comment", "dflt"},
      {"Setup", "Missing", "dflt"},
      {"Other", "Hex", "0x1F"},              // "[ Other ]" names "Other"
      {"Missing", "Width", "dflt"},
      {"", "orphan", "dflt"},                // keys before any section are not read
      {"\x81\x5D", "k", "trail byte is a bracket"},
      {"\x81\x41", "k", "upper trail"},      // trail bytes are not case-folded
      {"\x81\x61", "k", "lower trail"},
  };
  const IniFile ini(path_);
  for (const auto& c : cases) {
    EXPECT_EQ(ini.ReadString(c.section, c.key, "dflt"), c.want) << c.section << "/" << c.key;
  }
}

// Both readers run on the same text. 0x1F is 1*16+15 = 31, and any stored number but 0 counts as
// true. 4294967296 is 2^32, too large for an int, so Big falls back to the default just as the
// malformed 12abc does. "No" is the one row where the stored value must override the default of
// true.
TEST_F(IniFileTest, ReadIntegerAndBool) {
  struct Case {
    const char* key;
    int want;         // with default -5
    bool wantBool;    // with default true
  } cases[] = {
      {"Hex", 31, true},     {"Neg", -42, true}, {"Plus", 7, true},   {"Bad", -5, true},
      {"Big", -5, true},     {"Yes", 1, true},   {"No", 0, false},    {"Word", -5, true},
      {"Missing", -5, true},
  };
  const IniFile ini(path_);
  for (const auto& c : cases) {
    EXPECT_EQ(ini.ReadInteger("Other", c.key, -5), c.want) << c.key;
    EXPECT_EQ(ini.ReadBool("Other", c.key, true), c.wantBool) << c.key;
  }
  // The table got true for Word from a default of true. Getting false here shows that the default
  // came back both times and that the text "true" is not understood as a value.
  EXPECT_FALSE(ini.ReadBool("Other", "Word", false));
}

// Decimal and hexadecimal have different limits. Decimal must fit a signed int, so 2147483648
// gives the default 99. Hexadecimal may fill 32 bits and is taken as a bit pattern, so 0XFFFFFFFF
// gives -1, and 0x100000000, one bit longer, is refused. A sign or prefix without digits, a second
// sign, or anything after the digits also gives 99. The quoted 12 is read as 12 because the quotes
// are removed before the number is parsed.
TEST(IniFileNumbersTest, IntegerTexts) {
  struct Case {
    const char* text;
    int want;  // default 99
  } cases[] = {
      {"0", 0},          {"-0", 0},          {"2147483647", 2147483647},
      {"-2147483648", INT_MIN},              {"2147483648", 99},
      {"0x7fffffff", INT_MAX},               {"0XFFFFFFFF", -1},
      {"0x100000000", 99},                   {"0x", 99},
      {"0xG", 99},       {"", 99},           {"-", 99},
      {"+", 99},         {"+-1", 99},        {"--1", 99},
      {"1 2", 99},       {"1.5", 99},        {"\"12\"", 12},
  };
  TempDir dir;
  IniFile ini(dir.path() / "n.ini");
  for (const auto& c : cases) {
    // All cases reuse one key, and the first write creates the file. A failed write would leave
    // the previous case's text to be read, so the test stops here instead of going on.
    ASSERT_TRUE(ini.WriteString("N", "v", c.text));
    EXPECT_EQ(ini.ReadInteger("N", "v", 99), c.want) << "'" << c.text << "'";
  }
}

TEST_F(IniFileTest, ExistenceAndListing) {
  const IniFile ini(path_);
  EXPECT_TRUE(ini.SectionExists("setup"));
  EXPECT_TRUE(ini.SectionExists("OTHER"));
  EXPECT_FALSE(ini.SectionExists("Nothing"));
  // The '=' makes a line a key: "Empty=" exists although its value is empty, while "NoEquals" does
  // not exist.
  EXPECT_TRUE(ini.ValueExists("Setup", "Empty"));
  EXPECT_FALSE(ini.ValueExists("Setup", "NoEquals"));
  EXPECT_FALSE(ini.ValueExists("Nothing", "Width"));
  // Width is listed once although it occurs twice in [Setup] and again in [setup]. Names come in
  // file order with the file's spelling, whatever case the caller used.
  EXPECT_EQ(ini.ReadSection("setup"),
            (std::vector<std::string>{"Width", "Height", "Name", "Quoted", "Single", "Half", "Empty"}));
  EXPECT_TRUE(ini.ReadSection("Nothing").empty());
  // [setup] is folded into the earlier "Setup", and "[ Other ]" loses its inner spaces. The last
  // two names differ in the trail byte alone, so both stay.
  EXPECT_EQ(ini.ReadSections(),
            (std::vector<std::string>{"Setup", "Other", "\x81\x5D", "\x81\x41", "\x81\x61"}));
}

TEST(IniFileMissingTest, MissingFileReadsDefaultsAndWriteCreatesIt) {
  TempDir dir;
  const auto path = dir.path() / "new.ini";
  IniFile ini(path);
  EXPECT_EQ(ini.ReadString("A", "b", "d"), "d");
  EXPECT_EQ(ini.ReadInteger("A", "b", 3), 3);
  EXPECT_FALSE(ini.SectionExists("A"));
  EXPECT_TRUE(ini.ReadSections().empty());
  // Removing something that isn't there counts as success: the result says that the name is gone,
  // not that a line was removed.
  EXPECT_TRUE(ini.EraseSection("A"));
  EXPECT_TRUE(ini.DeleteKey("A", "b"));
  EXPECT_FALSE(std::filesystem::exists(path));  // nothing to erase creates nothing

  ASSERT_TRUE(ini.WriteInteger("A", "b", -12));
  ASSERT_TRUE(ini.WriteBool("A", "c", true));
  // The second write must find the section made by the first and add to it, without a second [A]
  // header. True is stored as 1.
  EXPECT_EQ(ReadFile(path), "[A]\r\nb=-12\r\nc=1\r\n");
  // A new object has to take the value from disk, and the names in the other case must still
  // match.
  EXPECT_EQ(IniFile(path).ReadInteger("a", "B", 0), -12);
}

// Writing creates a missing file but not a missing folder. The failure is reported through the
// result, and no part of the path is left behind.
TEST(IniFileMissingTest, WriteIntoMissingFolderFails) {
  TempDir dir;
  IniFile ini(dir.path() / "no" / "such.ini");
  EXPECT_FALSE(ini.WriteString("A", "b", "c"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "no"));
}

TEST(IniFileWriteTest, WritesKeepTheRestOfTheFile) {
  // LF ends and no end after the last line. The expected texts below have CRLF throughout and
  // after the last line, so a write changes the line ends of the whole file. Otherwise only the
  // line concerned changes: "A = 1" keeps its spaces unless A itself is written, which gives
  // "A=9". A new key goes straight after the section's last key, before the blank line that parts
  // it from [Next].
  const std::string before =
      "; keep me\n"
      "[Main]\n"
      "A = 1\n"
      "; inner comment\n"
      "B=2\n"
      "\n"
      "[Next]\n"
      "C=3";
  struct Case {
    const char* name;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
  } cases[] = {
      {"replace keeps the file's spelling", "main", "a", "9",
       "; keep me\r\n[Main]\r\nA=9\r\n; inner comment\r\nB=2\r\n\r\n[Next]\r\nC=3\r\n"},
      {"new key after the section's last key", "MAIN", "New", "x",
       "; keep me\r\n[Main]\r\nA = 1\r\n; inner comment\r\nB=2\r\nNew=x\r\n\r\n[Next]\r\nC=3\r\n"},
      {"new key in the last section", "Next", "D", "",
       "; keep me\r\n[Main]\r\nA = 1\r\n; inner comment\r\nB=2\r\n\r\n[Next]\r\nC=3\r\nD=\r\n"},
      {"new section at the end", "\xCD\xAC", "\xD2\xE2", "\xCD\xAC\xD2\xE2",
       "; keep me\r\n[Main]\r\nA = 1\r\n; inner comment\r\nB=2\r\n\r\n[Next]\r\nC=3\r\n"
       "[\xCD\xAC]\r\n\xD2\xE2=\xCD\xAC\xD2\xE2\r\n"},
      {"a value is cut at a line break", "Next", "C", "4\r\n[Evil]\r\nX=1",
       "; keep me\r\n[Main]\r\nA = 1\r\n; inner comment\r\nB=2\r\n\r\n[Next]\r\nC=4\r\n"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const auto path = dir.path() / "w.ini";
    WriteFile(path, before);
    IniFile ini(path);
    ASSERT_TRUE(ini.WriteString(c.section, c.key, c.value)) << c.name;
    EXPECT_EQ(ReadFile(path), c.after) << c.name;
    // Nothing but the settings file is left in the folder.
    int entries = 0;
    // A working file left behind by the write would make the count 2. The fresh folder of each
    // case makes 1 the right number.
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 1) << c.name;
  }
}

// Each name would read back as something else. A key with '=' would be split early, one starting
// with ';' would become a comment, one starting with '[' a section header, and a line break would
// split the line in two. A ']' would end the section name too soon, and an empty or blank key
// leaves nothing to look up.
TEST(IniFileWriteTest, NamesThatCannotBeStoredAreRefused) {
  struct Case {
    const char* section;
    const char* key;
  } cases[] = {{"S", ""},    {"S", "  "},   {"S", "a=b"}, {"S", ";k"},   {"S", "[k"},
               {"S", "a\nb"}, {"a]b", "k"}, {"a\rb", "k"}};
  TempDir dir;
  const auto path = dir.path() / "r.ini";
  WriteFile(path, "[S]\r\nk=1\r\n");
  IniFile ini(path);
  for (const auto& c : cases) {
    EXPECT_FALSE(ini.WriteString(c.section, c.key, "v")) << c.section << "/" << c.key;
  }
  // One comparison after the loop is enough, since a refused write that still touched the file
  // would show here.
  EXPECT_EQ(ReadFile(path), "[S]\r\nk=1\r\n");
}

// Several keys in one rewrite: all of them or, when one name cannot be
// stored, none (the file as it was).
TEST(IniFileWriteTest, SeveralValuesGoInOneRewriteOrNotAtAll) {
  TempDir dir;
  const auto path = dir.path() / "v.ini";
  WriteFile(path, "[S]\r\nA=1\r\n; note\r\n[T]\r\nC=3\r\n");
  IniFile ini(path);
  // "a" comes twice and the later 9 wins over 7, under the file's spelling "A". B is new and lands
  // after the last key, ahead of the comment.
  const std::pair<std::string_view, std::string> good[] = {{"a", "7"}, {"B", "8"}, {"a", "9"}};
  ASSERT_TRUE(ini.WriteValues("S", good));
  EXPECT_EQ(ReadFile(path), "[S]\r\nA=9\r\nB=8\r\n; note\r\n[T]\r\nC=3\r\n");
  // The storable pair comes first, so code that applied the pairs one by one would leave A=0
  // behind before it met "x=y".
  const std::pair<std::string_view, std::string> bad[] = {{"A", "0"}, {"x=y", "1"}};
  EXPECT_FALSE(ini.WriteValues("S", bad));
  EXPECT_EQ(ReadFile(path), "[S]\r\nA=9\r\nB=8\r\n; note\r\n[T]\r\nC=3\r\n");
  const std::pair<std::string_view, std::string> fresh[] = {{"K", "1"}, {"L", "2"}};
  ASSERT_TRUE(ini.WriteValues("New", fresh));
  EXPECT_EQ(ini.ReadSection("New"), (std::vector<std::string>{"K", "L"}));
}

TEST(IniFileWriteTest, KeepsFilePermissions) {
  TempDir dir;
  const auto path = dir.path() / "p.ini";
  WriteFile(path, "[S]\r\n");
  // A mode without group and other bits differs from what a new file commonly gets, so a rewrite
  // that replaced the file without carrying its mode over would be noticed.
  ASSERT_EQ(chmod(path.c_str(), 0600), 0);
  ASSERT_TRUE(IniFile(path).WriteString("S", "k", "v"));
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  // st_mode also holds the file type, so the mask keeps just the permission bits.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(IniFileWriteTest, EraseSectionAndDeleteKey) {
  // A section reaches to the next header, so "; about B" belongs to [A] and goes when "a" is
  // erased, together with the later [a]. Deleting "x" from "b" takes both x=2 and X=4 but leaves
  // the x of [A] and [C] alone.
  const std::string before =
      "[A]\r\nx=1\r\n; about B\r\n[B]\r\nx=2\r\ny=3\r\nX=4\r\n; tail\r\n[a]\r\nz=5\r\n[C]\r\nx=6\r\n";
  struct Case {
    const char* name;
    // Chooses the call made in the loop. Erase cases leave key null, and it isn't used for them.
    bool erase;  // else delete key
    const char* section;
    const char* key;
    std::string after;
  } cases[] = {
      {"erase every section of the name, with its comments", true, "a", nullptr,
       "[B]\r\nx=2\r\ny=3\r\nX=4\r\n; tail\r\n[C]\r\nx=6\r\n"},
      {"erase up to the next section", true, "B", nullptr,
       "[A]\r\nx=1\r\n; about B\r\n[a]\r\nz=5\r\n[C]\r\nx=6\r\n"},
      {"erase missing", true, "Q", nullptr, before},
      {"delete every line of the key", false, "b", "x",
       "[A]\r\nx=1\r\n; about B\r\n[B]\r\ny=3\r\n; tail\r\n[a]\r\nz=5\r\n[C]\r\nx=6\r\n"},
      {"delete missing key", false, "C", "q", before},
      {"delete in missing section", false, "Q", "x", before},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const auto path = dir.path() / "e.ini";
    WriteFile(path, before);
    IniFile ini(path);
    if (c.erase) {
      EXPECT_TRUE(ini.EraseSection(c.section)) << c.name;
      EXPECT_FALSE(ini.SectionExists(c.section)) << c.name;
    } else {
      EXPECT_TRUE(ini.DeleteKey(c.section, c.key)) << c.name;
      EXPECT_FALSE(ini.ValueExists(c.section, c.key)) << c.name;
    }
    EXPECT_EQ(ReadFile(path), c.after) << c.name;
  }
}

// Both objects exist before the file does, and each must see the other's latest write. An object
// that kept answering from its own earlier state would still give "1" at the end.
TEST(IniFileWriteTest, TwoObjectsOnOneFileAgree) {
  TempDir dir;
  const auto path = dir.path() / "s.ini";
  IniFile a(path), b(path);
  ASSERT_TRUE(a.WriteString("S", "k", "1"));
  EXPECT_EQ(b.ReadString("S", "k", ""), "1");
  ASSERT_TRUE(b.WriteString("S", "k", "2"));
  EXPECT_EQ(a.ReadString("s", "K", ""), "2");
}

// The calls' outcome is judged from disk alone: the existing file changes from 1 to 42, and the
// absent one is not created, unlike with IniFile's own writes.
TEST(WriteIniIntegerTest, WritesOnlyIntoAnExistingFile) {
  TempDir dir;
  const auto present = dir.path() / "here.ini";
  const auto absent = dir.path() / "absent.ini";
  WriteFile(present, "[S]\r\nk=1\r\n");
  WriteIniInteger(present, "S", "k", 42);
  WriteIniInteger(absent, "S", "k", 42);
  WriteIniInteger(dir.path(), "S", "k", 42);  // a folder is not a settings file
  EXPECT_EQ(IniFile(present).ReadInteger("S", "k", 0), 42);
  EXPECT_FALSE(std::filesystem::exists(absent));
}
