/*
 * Checks the path from a Big5 code to glyph bits, and from the settings file to the form whose
 * font files get loaded. LoadGlyphFiles loads the form held in GlyphChineseType and throws
 * FileError on a bad file; StartGlyphFiles first takes the form from the settings file, and
 * reports a bad font file as a message and a false result. GlyphChineseType, ChineseTypeSetting
 * and the loaded glyphs are global, so tests that load directly set the form first. A GlyphFolders
 * object comes before any loading or settings access, as it provides the folders these work in.
 */
#include "text/glyph_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/errors.h"
#include "platform/ini_file.h"
#include "platform/show_message.h"
#include "res/filelog.h"
#include "support/glyph_fixture.h"
#include "support/temp_dir.h"

namespace {

struct IndexCase {
  uint8_t lead, trail;
  // Two results stand for refused codes in the table: 65500 for a lead byte below 0x80, and 65534
  // for a lead of 0x80 or 0xA0 or a trail below 0x40.
  uint16_t expected;
};

TEST(GlyphIndex, MapsBig5CodesToPositions) {
  // A row has 157 positions: trails 0x40..0x7E give 0..62 and 0xA1..0xFE give 63..156. So C6 7E is
  // 34 * 157 + 62 = 5400. Leads from 0xC9 continue at 5401, and A1 40 starts the second set at
  // 13094.
  const IndexCase cases[] = {
      {0xA4, 0x40, 0},      {0xA4, 0xA1, 63},     {0xC6, 0x7E, 5400},   {0xC9, 0x40, 5401},
      {0xF9, 0xFE, 13093},  {0xA1, 0x40, 13094},  {0xA3, 0xBF, 13094 + 407},
      {0xC6, 0xA1, 13502},  {0xC7, 0xA1, 13596},  {0xC8, 0xFE, 13783},  {0xFA, 0x40, 13094},
      {0xFF, 0xFF, 14036},  {0x00, 0x00, 65500},  {0x41, 0xB0, 65500},  {0x7F, 0x40, 65500},
      {0x80, 0x40, 65534},  {0xA0, 0xFE, 65534},  {0xB0, 0x30, 65534},  {0xA4, 0x3F, 65534},
      // A trail byte 0x7F..0xA0 is not refused; it shares a position.
      {0xA4, 0x7F, 29},     {0xA4, 0xA0, 62},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GlyphIndex(c.lead, c.trail), c.expected)
        << std::hex << int{c.lead} << " " << int{c.trail};
  }
  // Both are 13094 + 408 = 13502: A3 C0 is two rows of 157 plus 94, exactly where the block from
  // C6 A1 begins. Distinct codes may therefore share a position.
  EXPECT_EQ(GlyphIndex(0xA3, 0xC0), GlyphIndex(0xC6, 0xA1));
  EXPECT_EQ(GlyphIndex(0xA4, 0x7F), GlyphIndex(0xA4, 0x5D));
}

// The pattern source writes the glyph's index into its first row and a mark
// for the traditional form into the first pixel of its second row.
uint32_t RowZero(const uint8_t* bits, int rowBytes) {
  uint32_t v = 0;
  // The first byte is the most significant: 0x15, 0x19 gives 5401. Rows of up to four bytes fit
  // the result.
  for (int i = 0; i < rowBytes; ++i) v = v << 8 | bits[i];
  return v;
}
// The byte at rowBytes is the first of the second row, and its top bit is the leftmost pixel.
bool FormMark(const uint8_t* bits, int rowBytes) { return (bits[rowBytes] & 0x80) != 0; }

TEST(GlyphFiles, LoadTheFilesOfTheForm) {
  for (int form : {0, 1}) {
    GlyphFolders folders;
    GlyphChineseType = static_cast<int16_t>(form);
    LoadGlyphFiles();
    EXPECT_TRUE(GlyphFilesLoaded(form));
    EXPECT_FALSE(GlyphFilesLoaded(1 - form));
    const uint8_t* half = SmallHalfGlyph(form, 'A');
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(RowZero(half, 1), uint32_t{'A'});
    EXPECT_EQ(FormMark(half, 1), form == 1);
    // These are edges: the first and last positions of set 1, the start of its second block, and
    // the first and last glyph of the small set 2 (13094 + 815 = 13909).
    for (uint16_t p : {uint16_t{0}, uint16_t{5401}, uint16_t{13093}, uint16_t{13094}, uint16_t{13909}}) {
      const uint8_t* g = SmallDoubleGlyph(form, p);
      ASSERT_NE(g, nullptr) << p;
      EXPECT_EQ(RowZero(g, 2), p);
      EXPECT_EQ(FormMark(g, 2), form == 1);
    }
    // The last glyph of the large set 2, which is shorter than the small one.
    const uint8_t* big = LargeDoubleGlyph(form, 13094 + 772);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(RowZero(big, 3), 13094u + 772);
    EXPECT_EQ(RowZero(LargeHalfGlyph(form, 0xFF), 2), 0xFFu);
    // Position 0 is valid in either form, so null here can only mean that the other form is not
    // loaded.
    EXPECT_EQ(SmallDoubleGlyph(1 - form, 0), nullptr);
  }
}

TEST(GlyphFiles, PositionsPastTheFileAreRefused) {
  GlyphFolders folders;
  GlyphChineseType = 0;
  LoadGlyphFiles();
  // The large set 2 ends at 773 glyphs, the small one at 816.
  EXPECT_EQ(LargeDoubleGlyph(0, 13094 + 773), nullptr);
  // 14036 is what GlyphIndex gives for FF FF, so a code it accepts can still lie past the end of
  // the file. The lookup has to check the range itself.
  EXPECT_EQ(LargeDoubleGlyph(0, 14036), nullptr);
  EXPECT_EQ(SmallDoubleGlyph(0, 13910), nullptr);
  EXPECT_EQ(SmallDoubleGlyph(0, 65534), nullptr);
  FreeGlyphFiles();
  EXPECT_EQ(SmallHalfGlyph(0, 'A'), nullptr);
  EXPECT_FALSE(GlyphFilesLoaded(0));
}

void Truncate(const std::filesystem::path& p, size_t size) { std::filesystem::resize_file(p, size); }

// A missing or short file must raise a FileError that names it, and the form must not count as
// loaded afterwards. The one exception is a short kordu1.jpc, which still loads.
TEST(GlyphFiles, BadFilesStopLoading) {
  struct Case {
    const char* name;
    int form;
    const char* file;
    bool remove;  // else cut by one byte
    bool loads;
  };
  const Case cases[] = {
      {"missing large simplified", 0, "kordu2.jpc", true, false},
      {"missing small simplified", 0, "kordu1.jpc", true, false},
      {"missing large traditional", 1, "kordu2.twn", true, false},
      {"missing small traditional", 1, "kordu1.twn", true, false},
      {"short large", 0, "kordu2.jpc", false, false},
      {"short small traditional", 1, "kordu1.twn", false, false},
      {"short small simplified is read for its length", 0, "kordu1.jpc", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GlyphFolders folders;
    if (c.remove) {
      std::filesystem::remove(folders.font(c.file));
    } else {
      // The sixth character of the name tells the sets apart: '1' is the small file, '2' the large
      // one. Losing a single byte is enough to make a file short.
      Truncate(folders.font(c.file), c.file[5] == '1' ? glyphs::kSmallFileSize - 1 : glyphs::kLargeFileSize - 1);
    }
    GlyphChineseType = static_cast<int16_t>(c.form);
    if (c.loads) {
      EXPECT_NO_THROW(LoadGlyphFiles());
      EXPECT_TRUE(GlyphFilesLoaded(c.form));
      continue;
    }
    try {
      LoadGlyphFiles();
      ADD_FAILURE() << "no error";
    } catch (const FileError& e) {
      EXPECT_NE(std::string(e.what()).find(c.file), std::string::npos) << e.what();
    }
    EXPECT_FALSE(GlyphFilesLoaded(c.form));
  }
}

TEST(GlyphFiles, ShortSimplifiedSmallFileEndsInBlankGlyphs) {
  GlyphFolders folders;
  // Cutting at the start of set 2 removes all its glyphs but leaves set 1 whole. Position 13909
  // must then give zero bits rather than null, while 13093, just before the cut, keeps its
  // pattern.
  Truncate(folders.font("kordu1.jpc"), glyphs::kSmallSet2Offset);
  GlyphChineseType = 0;
  LoadGlyphFiles();
  const uint8_t* last = SmallDoubleGlyph(0, 13909);
  ASSERT_NE(last, nullptr);
  for (int i = 0; i < glyphs::kSmallDoubleBytes; ++i) EXPECT_EQ(last[i], 0) << i;
  EXPECT_EQ(RowZero(SmallDoubleGlyph(0, 13093), 2), 13093u);
}

TEST(GlyphFiles, FileNamesAreFoundWhateverTheirCase) {
  GlyphFolders folders;
  std::filesystem::rename(folders.data() / "font", folders.data() / "FONT");
  // The folder already has its new name here, so the path goes through FONT. On a case-sensitive
  // file system, loading works only if both the folder and the file are matched without regard to
  // case.
  std::filesystem::rename(folders.data() / "FONT" / "kordu1.jpc", folders.data() / "FONT" / "KORDU1.JPC");
  GlyphChineseType = 0;
  EXPECT_NO_THROW(LoadGlyphFiles());
}

// Binary mode keeps \r\n and NUL bytes as stored. A file that cannot be opened also reads as an
// empty string, so existence needs a check of its own.
std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteIni(const std::filesystem::path& p, const std::string& text) {
  // The stream is a temporary, closed at the end of this statement, so the code under test sees
  // the full text. Earlier content is replaced.
  std::ofstream(p, std::ios::binary) << text;
}

TEST(GameSettingIni, StartChoosesTheFormFromTheFile) {
  struct Case {
    const char* name;
    const char* ini;  // null: no file
    int setting;
    int16_t form;
  };
  const Case cases[] = {
      {"no file", nullptr, 0, 0},
      {"empty file", "", 0, 0},
      {"simplified", "[ChineseTranslate]\r\nChineseType=0\r\n", 0, 0},
      {"traditional", "[ChineseTranslate]\r\nChineseType=1\r\n", 1, 1},
      {"other values count as traditional", "[ChineseTranslate]\r\nChineseType=2\r\n", 1, 1},
      {"negative", "[ChineseTranslate]\r\nChineseType=-1\r\n", 1, 1},
      {"not a number", "[ChineseTranslate]\r\nChineseType=x\r\n", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GlyphFolders folders;
    if (c.ini) WriteIni(folders.ini(), c.ini);
    ChineseTypeSetting = 0;
    StartGlyphFiles();
    // The setting is reduced to 0 or 1 on reading: 2 and -1 both become 1, while text that is no
    // number gives 0.
    EXPECT_EQ(ChineseTypeSetting, c.setting);
    EXPECT_EQ(GlyphChineseType, c.form);
    EXPECT_TRUE(GlyphFilesLoaded(c.form));
    EXPECT_EQ(IsSimplifiedChinese(0), c.form == 0);
    ASSERT_TRUE(std::filesystem::exists(folders.ini()));
    if (!c.ini) {
      EXPECT_EQ(ReadAll(folders.ini()), "");  // created empty, not yet written
    }
  }
}

// A file that cannot be the settings file is set aside as .bad with a line
// in the error log, and the start goes on with the defaults in a new file,
// which the setting is then saved into as usual.
TEST(GameSettingIni, DamagedFileIsKeptAsBadAndReplacedByDefaults) {
  std::string noise(300, '\0');
  uint32_t x = 777;
  // A fixed seed and wrapping unsigned arithmetic give the same bytes on each run. At 300 bytes
  // the noise is far below the size limit, so its content is what gets it rejected.
  for (char& c : noise) c = static_cast<char>((x = x * 1103515245 + 12345) >> 16);
  struct Case {
    const char* name;
    std::string ini;
    const char* logged;  // nullptr: the file is a settings file and is kept
    int setting;
  };
  // The NUL case passes its length, 36, because a plain literal would end at the NUL: 18 for the
  // section, 2 for its line end, 13 for the key and value, 1 for the NUL and 2 for the last line
  // end.
  const Case cases[] = {
      {"random bytes", noise, "line ", 0},
      {"cut inside a section name", "[ChineseTrans", "line 1 opens a section name without closing it", 0},
      {"not ini text", "[ChineseTranslate]\r\nChineseType=1\r\nhello world\r\n",
       "line 3 is neither a [section] header nor a key=value line", 0},
      {"NUL in a value", std::string("[ChineseTranslate]\r\nChineseType=1\0\r\n", 36),
       "line 2 holds the control byte 0x00", 0},
      {"too large", std::string(70000, ';'), "more than 65536 bytes, too large for a settings file", 0},
      {"comments, blank lines and other sections",
       "; mine\r\n# also mine\r\n\r\n[ChineseTranslate]\r\n  ChineseType = 1\r\n[Other]\r\nX=\xB9\xFA\r\n", nullptr, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GlyphFolders folders;
    TempDir logs;
    CreateGameLogs(logs.path().string());
    std::filesystem::path bad = folders.ini();
    bad += ".bad";
    // An older .bad file is already there, to show that a damaged file replaces it and a good one
    // leaves it alone.
    WriteIni(bad, "an older bad file");
    WriteIni(folders.ini(), c.ini);
    // Starts from the opposite of the expected value, so the check fails if the start leaves the
    // setting untouched.
    ChineseTypeSetting = 1 - c.setting;
    StartGlyphFiles();
    EXPECT_EQ(ChineseTypeSetting, c.setting);
    const std::string log = ReadAll(ErrorLog->FileName());
    if (c.logged == nullptr) {
      EXPECT_EQ(ReadAll(folders.ini()), c.ini);
      EXPECT_EQ(ReadAll(bad), "an older bad file");
      EXPECT_EQ(log.find("GameSetting.ini"), std::string::npos) << log;
    } else {
      EXPECT_EQ(ReadAll(bad), c.ini);
      EXPECT_EQ(ReadAll(folders.ini()), "");
      EXPECT_NE(log.find(std::string("GameSetting.ini is not a settings file (") + c.logged), std::string::npos) << log;
      EXPECT_NE(log.find("it is kept as GameSetting.ini.bad and the defaults are used"), std::string::npos) << log;
      SetChineseType(ChineseTypeSetting);
      WriteGameSettingIni();
      EXPECT_EQ(ReadAll(folders.ini()), "[ChineseTranslate]\r\nChineseType=0\r\n");
    }
    // The log's name is taken from ErrorLog above, so the logs are freed only now, while their
    // folder still exists.
    FreeGameLogs();
  }
}

TEST(GameSettingIni, MissingGlyphFileAtStartSaysWhichFile) {
  struct Case {
    const char* name;
    const char* ini;
    const char* removed;
    const char* named;
  };
  // With no font files at all, the message names kordu2.jpc, which shows that the large file is
  // tried before the small one.
  const Case cases[] = {
      {"no files at all", "", nullptr, "font\\kordu2.jpc"},
      {"small simplified file", "", "kordu1.jpc", "font\\kordu1.jpc"},
      {"traditional chosen", "[ChineseTranslate]\r\nChineseType=1\r\n", "kordu2.twn", "font\\kordu2.twn"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // False leaves the font folder without glyph files, which the first case needs; the others
    // start from a full set and remove one file.
    GlyphFolders folders(c.removed != nullptr);
    if (c.removed) std::filesystem::remove(folders.font(c.removed));
    WriteIni(folders.ini(), c.ini);
    std::vector<std::string> shown;
    ScopedMessageSink sink([&](const std::string& text) { shown.push_back(text); });
    EXPECT_FALSE(StartGlyphFiles());
    // Exactly one message per failed start; a second one for the same fault would fail here.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find(c.named), std::string::npos) << shown[0];
  }
  // The counterpart: with all files present the start succeeds, and any message is a failure.
  GlyphFolders folders;
  ScopedMessageSink sink([](const std::string& text) { ADD_FAILURE() << text; });
  EXPECT_TRUE(StartGlyphFiles());
}

TEST(GameSettingIni, UnusableFileIsLoggedAndKeepsTheSetting) {
  GlyphFolders folders;
  TempDir logs;
  CreateGameLogs(logs.path().string());
  std::filesystem::create_directory(folders.ini());  // exists, but no file
  ChineseTypeSetting = 1;
  ReadGameSettingIni();
  EXPECT_EQ(ChineseTypeSetting, 1);
  WriteGameSettingIni();
  EXPECT_NO_THROW(SetChineseType(1));  // saving finds no file to write
  const std::string log = ReadAll(ErrorLog->FileName());
  FreeGameLogs();
  size_t count = 0;
  for (size_t at = log.find("GameSetting.ini is not exist!"); at != std::string::npos;
       at = log.find("GameSetting.ini is not exist!", at + 1)) {
    ++count;
  }
  // Three calls above meet the directory (read, write and the save within SetChineseType), yet
  // only two lines are expected, so one of them must not log.
  EXPECT_EQ(count, 2u) << log;
}

TEST(GameSettingIni, SetChineseTypeLoadsAndSaves) {
  GlyphFolders folders;
  // The file has to exist beforehand, because saving does not create it.
  WriteIni(folders.ini(), "");
  SetChineseType(1);
  EXPECT_EQ(GlyphChineseType, 1);
  EXPECT_TRUE(GlyphFilesLoaded(1));
  EXPECT_FALSE(GlyphFilesLoaded(0));
  // A new IniFile reads what is on disk, and the default of -5 is never a stored form, so a
  // missing key cannot pass for a saved value.
  EXPECT_EQ(IniFile(folders.ini()).ReadInteger("ChineseTranslate", "ChineseType", -5), 1);
  SetChineseType(7);  // saved as the form it loaded
  EXPECT_EQ(IniFile(folders.ini()).ReadInteger("ChineseTranslate", "ChineseType", -5), 1);
  SetChineseType(0);
  EXPECT_EQ(GlyphChineseType, 0);
  EXPECT_TRUE(GlyphFilesLoaded(0));
  EXPECT_EQ(IniFile(folders.ini()).ReadInteger("ChineseTranslate", "ChineseType", -5), 0);
}

// Neither of the two save functions nor SetChineseType may create the settings file;
// StartGlyphFiles is what creates it when it is absent.
TEST(GameSettingIni, NothingIsWrittenWithoutTheFile) {
  GlyphFolders folders;
  SetChineseType(1);
  SaveChineseType(1);
  ChineseTypeSetting = 1;
  WriteGameSettingIni();
  EXPECT_FALSE(std::filesystem::exists(folders.ini()));
}

TEST(GameSettingIni, WriteStoresTheSetting) {
  GlyphFolders folders;
  WriteIni(folders.ini(), "");
  ChineseTypeSetting = 1;
  WriteGameSettingIni();
  EXPECT_EQ(IniFile(folders.ini()).ReadInteger("ChineseTranslate", "ChineseType", -5), 1);
  // Changed in memory only, so the 1 expected below can come only from the file.
  ChineseTypeSetting = 0;
  ReadGameSettingIni();
  EXPECT_EQ(ChineseTypeSetting, 1);
}

}  // namespace
