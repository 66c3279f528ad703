// The look-up text prompt: the look-up file, the list kinds, the list pop's
// scrolling and picking, and when the answers come.
#include "ui/mir_textinputform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "res/const_texts.h"
#include "res/gk_file.h"
#include "support/temp_dir.h"
#include "tables.h"
#include "ui_fixture.h"

namespace {

// A line keeps at most 30 bytes, and the cut never splits a two-byte character. The third line has
// 29 letters and then a character on bytes 30 and 31, so the whole character goes and 29 bytes
// stay. A blank line still counts as an entry, which keeps the entries in step with the lines of
// the file.
TEST(LookUpItems, LinesCutToThirtyBytesOnCharacterBoundaries) {
  const std::string forty(40, 'a');
  const std::string gbkAt29 = std::string(29, 'b') + "\xB0\xA1" + "cc";  // a character on bytes 30 and 31
  // Both line endings and a last line without one occur here, so the five entries cover each way a
  // line can end.
  const std::string bytes = forty + "\r\n\r\n" + gbkAt29 + "\r\n" + "short\n" + "last";
  const auto e = ParseLookUpItems(bytes);
  ASSERT_EQ(e.size(), 5u);
  EXPECT_EQ(e[0], std::string(30, 'a'));
  EXPECT_EQ(e[1], "");
  EXPECT_EQ(e[2], std::string(29, 'b'));
  EXPECT_EQ(e[3], "short");
  EXPECT_EQ(e[4], "last");
  EXPECT_TRUE(ParseLookUpItems("").empty());
  // The limit of 3 falls between the two bytes of the second character, so the result is 2 bytes
  // long, shorter than the limit.
  EXPECT_EQ(CutGbk("\xB0\xA1\xB0\xA1", 3), "\xB0\xA1");
  EXPECT_EQ(CutGbk("ab", 30), "ab");
  EXPECT_EQ(CutGbk("a\xB0", 2), "a");  // a lone lead byte at the end is dropped
  EXPECT_EQ(CutGbk("ab\xB0", 2), "ab");
}

// Each test runs with ProgramDir pointing at its own temporary folder, so a look-up file exists
// only if the test writes one.
class LookupPromptTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    savedProgramDir_ = ProgramDir;
    ProgramDir = dir_.path().string() + "/";
  }
  // The source goes first because it may capture locals of a test that has ended. The frame then
  // lets closed prompts leave the manager before the last one is deleted. LookupPrompt may be null
  // by now, and deleting null does nothing.
  void TearDown() override {
    LookupListSource = nullptr;
    Frame();
    delete LookupPrompt;
    UiFixture::TearDown();
    ProgramDir = savedProgramDir_;
    LoadWorldTextsFromBytes({});
  }
  // LookupPrompt remembers only the newest prompt, so a test that opens several has to close or
  // delete the earlier ones itself.
  TMir_TextInputForm* Open(uint8_t kind) {
    auto* p = new TMir_TextInputForm(kind);
    M().AddForm(p);
    LookupPrompt = p;
    return p;
  }
  void WriteLookUpFile(const std::string& bytes) {
    std::filesystem::create_directories(dir_.path() / "prlfile");
    // Binary mode keeps the bytes as given; text mode on Windows would turn each "\n" into "\r\n".
    std::ofstream(dir_.path() / "prlfile" / "LookUpItem.txt", std::ios::binary) << bytes;
  }
  // The mouse is moved first, because a press goes to whatever the manager found under the
  // pointer.
  void Click(int32_t x, int32_t y) {
    Point(x, y);
    M().MouseDown(0, 0, x, y);
    M().MouseUp(0, 0, x, y);
  }
  TempDir dir_;
  std::string savedProgramDir_;
};

TEST_F(LookupPromptTest, ItemFileFillsTheListAndAnEntryFitsTheEditor) {
  WriteLookUpFile(std::string(40, 'x') + "\r\nsword\r\n");
  TMir_TextInputForm* p = Open(4);
  ASSERT_EQ(p->LookupList.size(), 2u);
  EXPECT_EQ(p->LookupList[0], std::string(30, 'x'));
  EXPECT_EQ(p->Pop->LineCount, 2);
  // The editor takes as many bytes as an entry can have, so a picked entry always fits whole.
  EXPECT_EQ(p->Editor->MaxLength, 30);
  p->PickEntry(0);
  EXPECT_EQ(p->Editor->Text, std::string(30, 'x'));
  p->PickEntry(5);  // past the list: nothing
  EXPECT_EQ(p->Editor->Text, std::string(30, 'x'));
}

TEST_F(LookupPromptTest, MissingFileGivesAPlainPrompt) {
  TMir_TextInputForm* p = Open(4);
  EXPECT_TRUE(p->LookupList.empty());
  // Deleted by hand, since the next Open overwrites the only pointer that TearDown would delete.
  delete p;
  EXPECT_EQ(Open(2)->Editor->MaxLength, 16);
}

TEST_F(LookupPromptTest, GameListsComeFromTheInstalledSource) {
  std::vector<int> asked;
  LookupListSource = [&](uint8_t kind) {
    asked.push_back(kind);
    return std::vector<std::string>{"name" + std::to_string(kind)};
  };
  // Kinds 4 and 5 are left out because their lists come from the look-up file and the place names.
  // Kind 0 has no list and must not ask the source at all, which the check of the asked kinds
  // proves.
  for (uint8_t kind : {0, 1, 2, 3, 6}) {
    TMir_TextInputForm* p = Open(kind);
    EXPECT_EQ(p->LookupList.size(), kind == 0 ? 0u : 1u) << int(kind);
    delete p;
  }
  EXPECT_EQ(asked, (std::vector<int>{1, 2, 3, 6}));
}

TEST_F(LookupPromptTest, PlaceCategoryChangesTheListAndFillsTheEditor) {
  std::vector<databuilder::WorldTextEntry> places;
  for (int i = 0; i < 7; ++i) places.push_back({"PlaceHeadquartersNames", i, "坛" + std::to_string(i)});
  LoadWorldTextsFromBytes(databuilder::WorldTextFile(places));
  TMir_TextInputForm* p = Open(5);
  p->AskText("请选择欲到达之地点", nullptr, nullptr);
  // This list and the one of category 5 have 21 and 75 entries although the loaded texts hold just
  // seven headquarters names.
  EXPECT_EQ(p->LookupList.size(), 21u);
  // Scrolled away from the top on purpose, so that the later check for 0 shows that a change of
  // category resets the scrolling.
  p->Pop->TopLine = 5;
  const Rect box = TMir_TextInputForm::CategoryBox(2);  // "总坛"
  EXPECT_EQ(box, (Rect{413, 226, 413 + 32, 240}));
  Click(box.left + 4, box.top + 4);
  EXPECT_EQ(p->Category, 2);
  EXPECT_EQ(p->LookupList.size(), 7u);
  EXPECT_EQ(p->Editor->Text, "坛0");
  EXPECT_EQ(p->Pop->TopLine, 0);
  EXPECT_EQ(p->Pop->ShownCount, 7);
  EXPECT_EQ(M().Popup, p->Pop);
  Frame();
  EXPECT_EQ(p->Pop->Left, 351);
  EXPECT_EQ(p->Pop->Top, 323);
  // A click on the fourth line picks it; below the last line picks nothing.
  Click(p->Pop->Left + 20, p->Pop->Top + 22 + 60 + 5);
  // Lines start 22 pixels down and are 20 high: the click at 87 gives (87 - 22) / 20 = 3, the
  // entry with index 3.
  EXPECT_EQ(p->Editor->Text, "坛3");
  p->OpenList();
  Frame();
  // The offset 22 + 140 + 5 lies in an eighth line, and the list has only seven.
  Click(p->Pop->Left + 20, p->Pop->Top + 22 + 20 * 7 + 5);
  EXPECT_EQ(p->Editor->Text, "坛0");  // the opening put entry 0 in; the click picked nothing
  // Setting the field alone does not refill the list; OpenList does that.
  p->Category = 5;
  p->OpenList();
  EXPECT_EQ(p->LookupList.size(), 75u);
}

// The open look-up pop keeps a press on its scroll buttons (the thumb takes
// the focus for its drag, and the right button works too); a press beside
// it closes it.
TEST_F(LookupPromptTest, TheLookupPopsScrollButtonsTakePressesAndKeepItOpen) {
  TMir_TextInputForm* p = Open(0);
  for (int i = 0; i < 11; ++i) p->LookupList.push_back("n" + std::to_string(i));
  // Kind 0 comes without a list, so the test fills it and must tell the pop the new count itself.
  p->Pop->SetItemCount(11);
  p->OpenList();
  Frame();
  ASSERT_EQ(M().Popup, p->Pop);
  Tgk_ScrollButton* thumb = p->Pop->Thumb;
  const int32_t tx = 300, ty = 300;
  // The hover is set by hand, so the press point need not lie on the thumb.
  M().SetHover(thumb);
  M().MouseDown(1, 0, tx, ty);
  EXPECT_EQ(M().Popup, p->Pop) << "the right button too";
  EXPECT_EQ(M().Focus, thumb);
  M().MouseUp(1, 0, tx, ty);
  Point(5, 5);
  M().MouseDown(0, 0, 5, 5);
  M().MouseUp(0, 0, 5, 5);
  EXPECT_EQ(M().Popup, nullptr);
  EXPECT_FALSE(p->Pop->Visible);
}

TEST_F(LookupPromptTest, ElevenEntriesScrollThreeLinesAt49Pixels) {
  TMir_TextInputForm* p = Open(0);
  for (int i = 0; i < 11; ++i) p->LookupList.push_back("n" + std::to_string(i));
  TMir_TextInputPop& pop = *p->Pop;
  pop.SetItemCount(11);
  // Eleven entries leave three scroll positions, and the thumb's 148 pixels of travel divided by 3
  // give 49.
  EXPECT_EQ(pop.ThumbStep, 49);
  std::vector<int> tops;
  for (int i = 0; i < 4; ++i) {
    pop.LineDown();
    tops.push_back(pop.Thumb->Top);
  }
  // Two steps give 20 + 49 = 69 and 118. The third goes to the very end, 20 + 148 = 168, not to
  // 167, so the rounding loss does not show. A fourth step changes nothing.
  EXPECT_EQ(tops, (std::vector<int>{69, 118, 168, 168}));
  EXPECT_EQ(pop.TopLine, 3);
  pop.Thumb->Top = 20 + 74;
  pop.ThumbMoved();
  // 74 pixels of travel are about 1.5 steps, and the part step is dropped.
  EXPECT_EQ(pop.TopLine, 1);
  pop.LineUp();
  // The second call is already at the top and must leave both the line and the thumb where they
  // are.
  pop.LineUp();
  EXPECT_EQ(pop.TopLine, 0);
  EXPECT_EQ(pop.Thumb->Top, 20);
  pop.SetItemCount(5);
  EXPECT_EQ(pop.ThumbStep, 148);
  EXPECT_EQ(pop.ShownCount, 5);
}

TEST_F(LookupPromptTest, CancelAnswersBeforeClosingAndOkAfter) {
  TMir_TextInputForm* p = Open(0);
  std::vector<std::string> log;
  p->AskText("名字", [&](DialogContext, bool ok, const std::string& text) {
    log.push_back(std::string(ok ? "ok " : "cancel ") + text + (LookupPrompt != nullptr ? " open" : " gone"));
  }, nullptr);
  EXPECT_EQ(M().ModalForm, p);
  EXPECT_EQ(M().Focus, p->Editor);
  // The prompt text is centred in 20 columns of 8 pixels. Its two characters take 4 columns, so
  // half of the 16 left over is 16 * 4 = 64 pixels, added to the margin of 18.
  EXPECT_EQ(p->PromptPlace.x, 18 + (20 - 4) * 4);
  p->CancelClick();
  EXPECT_EQ(log, std::vector<std::string>{"cancel  open"});
  EXPECT_EQ(LookupPrompt, nullptr);
  EXPECT_EQ(p->Visible, 0);
  p->CancelClick();  // a second press does nothing
  EXPECT_EQ(log.size(), 1u);
  Frame();
  // The closed form stays in the manager's list until a frame has run; only its address is
  // compared here.
  EXPECT_EQ(M().Forms.IndexOf(p), -1);

  // OK answers after the prompt is gone, so the answer may open a new one.
  TMir_TextInputForm* q = Open(0);
  TMir_TextInputForm* next = nullptr;
  q->AskText("名字", [&](DialogContext, bool ok, const std::string& text) {
    log.push_back(std::string(ok ? "ok " : "cancel ") + text + (LookupPrompt != nullptr ? " open" : " gone"));
    next = Open(0);
  }, nullptr);
  q->Editor->SetText("abc");
  q->EnterPressed();
  EXPECT_EQ(log.back(), "ok abc gone");
  // Closing the first prompt must not clear the pointer that the new one has just set.
  EXPECT_EQ(LookupPrompt, next);
  Frame();
  EXPECT_EQ(M().Forms.IndexOf(q), -1);
}

TEST_F(LookupPromptTest, AnotherModalWindowCancelsThePrompt) {
  TMir_TextInputForm* p = Open(0);
  bool cancelled = false;
  p->AskText("x", [&](DialogContext, bool ok, const std::string&) { cancelled = !ok; }, nullptr);
  TestForm* other = AddForm(0, 0, 10, 10);
  // The cancel is answered inside this call, before the other window's first frame.
  M().SetModal(true, other);
  EXPECT_TRUE(cancelled);
  EXPECT_EQ(LookupPrompt, nullptr);
  EXPECT_EQ(M().ModalForm, other);
}

TEST_F(LookupPromptTest, DigitsModeAnswersMinusOneForNoNumber) {
  struct Case {
    const char* text;
    bool ok;
    int32_t number;
  };
  // OK always answers as OK; only the number tells a text that is none.
  const Case cases[] = {{"123", true, 123}, {"", true, -1}, {"12a", true, -1}, {"99999999999", true, -1}};
  for (const Case& c : cases) {
    TMir_TextInputForm* p = Open(0);
    p->Editor->SetInputKind(1);
    // Starts as the opposite of what is expected, so a callback that never runs fails the case.
    bool ok = !c.ok;
    int32_t number = 0;
    p->NumberCallback = [&](DialogContext, bool k, int32_t n) {
      ok = k;
      number = n;
    };
    // Set directly, past the editor's typing, so that letters and a number above the 32-bit
    // maximum of 2147483647 reach OkClick.
    p->Editor->Text = c.text;
    p->OkClick();
    EXPECT_EQ(ok, c.ok) << c.text;
    EXPECT_EQ(number, c.number) << c.text;
    Frame();
  }
}

}  // namespace
