#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/gk_game.h"
#include "tables.h"
#include "platform/agreement_window.h"
#include "res/gk_file.h"
#include "stage/agreement_form.h"
#include "stage/main_window.h"
#include "support/temp_dir.h"
#include "text/gbbig5_convert.h"

// The platform's font configuration keeps caches for the life of the process;
// the leak checker would report them once the standard window was shown. So
// does the D-Bus library that SDL's window-system drivers start (the start
// on a display that is not there reaches it). One list for the program.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\nleak:libdbus-1.so\n"; }

namespace {

void WriteAgreementBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// ProgramDir and LanguageType for one test, put back afterwards.
class AgreementTest : public ::testing::Test {
 protected:
  AgreementTest() : savedDir(ProgramDir), savedLanguage(LanguageType) { ProgramDir = dir.path().string() + "/"; }
  ~AgreementTest() override {
    ProgramDir = savedDir;
    LanguageType = savedLanguage;
  }
  TempDir dir;
  std::string savedDir;
  int32_t savedLanguage;
};

TEST_F(AgreementTest, FileByLanguageTypeAndButtonPlaces) {
  EXPECT_STREQ(TForm2::FileName(0), "agrees.dat");
  EXPECT_STREQ(TForm2::FileName(1), "agrees.dat");
  EXPECT_STREQ(TForm2::FileName(3), "agrees.dat");
  EXPECT_STREQ(TForm2::FileName(2), "agrees_gat.dat");
  TForm2 form;
  EXPECT_EQ(form.Button1Caption, "同意");
  EXPECT_EQ(form.Button2Caption, "不同意");
  form.PlaceButtons(801);
  EXPECT_EQ(form.Button1Left, 270);  // 801 * 27 / 80
  EXPECT_EQ(form.Button2Left, 464);  // 801 * 29 / 50
  EXPECT_EQ(form.Result, TForm2::ModalResult::None);
  form.CloseClick();
  EXPECT_FALSE(form.Agreed());
  form.Button1Click();
  EXPECT_TRUE(form.Agreed());
}

TEST_F(AgreementTest, LinesAreUnscrambledAndAMissingFileLeavesTheMemoEmpty) {
  const std::vector<std::string> lines = {"第一行", "", "second line"};
  WriteAgreementBytes(dir.path() / "agrees.dat", databuilder::AgreementFile(lines));
  TForm2 form;
  EXPECT_TRUE(form.LoadAgreement((dir.path() / "agrees.dat").string()));
  ASSERT_EQ(form.Memo1.size(), 3u);
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(form.Memo1[i], LocalizeText(lines[i]));
  TForm2 missing;
  EXPECT_TRUE(missing.LoadAgreement((dir.path() / "none.dat").string()));
  EXPECT_TRUE(missing.Memo1.empty());
}

TEST_F(AgreementTest, MissingFileForTheLanguageStartsTheProgram) {
  // Only the simplified file exists; language type 2 looks for the other.
  WriteAgreementBytes(dir.path() / "agrees.dat", databuilder::AgreementFile({"text"}));
  LanguageType = 2;
  TForm1 form;
  EXPECT_TRUE(form.ShowAgreement());
  EXPECT_EQ(form.Halting, 0);
  EXPECT_EQ(form.AgreementShowing, 0);
}

// Drives the real window; needs a display (run under Xvfb).
TEST_F(AgreementTest, ClosingTheWindowCountsAsDisagreeing) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') GTEST_SKIP() << "no display";
  WriteAgreementBytes(dir.path() / "agrees.dat", databuilder::AgreementFile(databuilder::DemoAgreementLines()));
  LanguageType = 0;
  struct Case {
    const char* what;
    void (*act)();
    bool agreed;
  };
  const Case cases[] = {
      {"the close command", [] { CloseAgreementWindow(); }, false},
      {"the disagree button", [] { PressAgreementButton(false); }, false},
      {"the agree button", [] { PressAgreementButton(true); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TForm1 form;
    AgreementWindowDriver driver;
    driver.AfterShown = c.act;
    EXPECT_EQ(form.ShowAgreement(&driver), c.agreed);
    EXPECT_EQ(form.Halting, c.agreed ? 0 : 1);
  }
}

}  // namespace
