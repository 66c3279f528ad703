// The own horse's two windows: the stable's records, pages, fees and
// take-out request; the rename-and-discard window's option choice, its
// prompts and their requests.
#include "features/pets/gk_horseforms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bank_fixture.h"
#include "chars/gk_manmanager.h"
#include "ui/widget_text.h"

namespace {

class HorseWindowsTest : public ItemServicesTest {
 protected:
  ~HorseWindowsTest() override {
    WidgetTextObserver = nullptr;
    FreeHorseWindows();
  }
  // A 22-byte stable record.
  static std::string Horse(uint8_t slot, uint8_t kind, const std::string& name, uint16_t stamina = 300,
                           uint16_t max = 800, uint8_t tame = 60) {
    std::string r = Bt(slot) + Bt(kind) + Bt(static_cast<int>(name.size())) + name;
    r.resize(17, '\0');
    return r + W(stamina) + W(max) + Bt(tame);
  }
  Tgk_HorseForm& Stable(const std::string& records) {
    OpenHorseStable(records);
    EXPECT_NE(HorseStableWindow, nullptr);
    return *HorseStableWindow;
  }
  Tgk_HorseNameForm& NameWindow() {
    OpenHorseNameWindow();
    EXPECT_NE(HorseNameWindow, nullptr);
    return *HorseNameWindow;
  }
  static void PressOption(Tgk_HorseNameForm& w, int32_t option) {
    w.MouseDown(1, w.Left + 45, w.Top + 50 + 20 * option);
  }
};

TEST_F(HorseWindowsTest, TheStableTakesWholeRecordsAndPagesWithinThem) {
  const struct {
    const char* what;
    std::string payload;
    int32_t count;
  } cases[] = {
      {"one", Horse(3, 1, "Red"), 1},
      {"two and a cut third", Horse(3, 1, "Red") + Horse(5, 6, "Blue") + std::string(10, 'x'), 2},
      {"five: the fifth dropped", Horse(1, 1, "a") + Horse(2, 2, "b") + Horse(3, 3, "c") + Horse(4, 4, "d") + Horse(5, 5, "e"), 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Tgk_HorseForm& w = Stable(c.payload);
    EXPECT_TRUE(w.Visible);
    EXPECT_EQ(w.Count, c.count);
    EXPECT_EQ(w.LastIndex, c.count - 1);
    EXPECT_EQ(w.Records[0].Name, c.count == 4 ? "a" : "Red");
    EXPECT_EQ(w.Fees[0], 1000);
    // Next stops at the last record, previous at the first.
    for (int i = 0; i < 6; ++i) w.NextRecord();
    EXPECT_EQ(w.ShownIndex, c.count - 1);
    for (int i = 0; i < 6; ++i) w.PreviousRecord();
    EXPECT_EQ(w.ShownIndex, 0);
    w.NextRecord();
    // Reopened, the stable starts at its first record again.
    OpenHorseStable(c.payload);
    EXPECT_EQ(w.ShownIndex, 0);
  }
}

TEST_F(HorseWindowsTest, RetrieveChecksTheFeeAgainstTheCarriedMoney) {
  const struct {
    uint32_t money;
    bool sent;
  } cases[] = {{1000, true}, {999, false}, {4000000000u, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.money);
    role.Money = c.money;
    Tgk_HorseForm& w = Stable(Horse(3, 1, "Red") + Horse(9, 2, "Blue"));
    w.NextRecord();
    Drain();
    log.Notices.clear();
    w.Retrieve();
    const std::vector<std::string> sent = Drain();
    if (c.sent) {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0], Bt(159) + Bt(6) + Bt(9)) << "the shown record's slot";
    } else {
      EXPECT_TRUE(sent.empty());
      EXPECT_TRUE(Noticed("钱不够"));
    }
  }
}

TEST_F(HorseWindowsTest, TheStableDrawsTheShownRecordAndThePage) {
  Tgk_HorseForm& w = Stable(Horse(3, 1, "Red", 120, 800, 9) + Horse(9, 2, "Blue"));
  std::vector<WidgetTextDraw> drawn;
  WidgetTextObserver = [&drawn](const WidgetTextDraw& d) { drawn.push_back(d); };
  const auto find = [&drawn](const std::string& text) -> const WidgetTextDraw* {
    for (const WidgetTextDraw& d : drawn)
      if (d.Text == text) return &d;
    return nullptr;
  };
  w.Paint(screen);
  for (const char* value : {"Red", "120", "800", "1000", "9"}) {
    const WidgetTextDraw* d = find(value);
    ASSERT_NE(d, nullptr) << value;
    EXPECT_EQ(d->X, w.Left + 160);
    EXPECT_EQ(d->TextColor, 0xFFFF);
  }
  const WidgetTextDraw* page = find("1/2");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->X + 8 * 3, w.Left + 515) << "right-aligned to 515";
  // The sprite of the kind; the figures that ride the second set get it.
  EXPECT_EQ(w.ShownSprite(), 20581);
  roster.OwnCharacter().SetFigure(7);
  EXPECT_EQ(w.ShownSprite(), 20587);
  // The horse runs through frames 0..6, one every 150 ms.
  const int32_t frame = w.Frame;
  At(FrameNow + 151);
  w.Paint(screen);
  EXPECT_EQ(w.Frame, (frame + 1) % 7);
}

TEST_F(HorseWindowsTest, TheOptionWindowRenamesOrDiscardsByTheChosenOption) {
  Tgk_HorseNameForm& w = NameWindow();
  EXPECT_TRUE(w.Visible);
  EXPECT_EQ(w.SelectedOption, 0);
  // A press outside both texts keeps the option: OK renames by default.
  w.MouseDown(1, w.Left + 200, w.Top + 50);
  EXPECT_EQ(w.SelectedOption, 0);
  w.Confirm();
  EXPECT_EQ(prompt.Prompt, "请输入新名字");
  Drain();
  AnswerText(true, "Swift");
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(159) + Bt(1) + "Swift"});
  // The client judges no name: what was typed goes out unchanged, and the
  // server answers (a name the player-name rules would refuse, an empty one).
  for (const std::string& typed : {std::string("系统"), std::string()}) {
    log.Notices.clear();
    w.Confirm();
    AnswerText(true, typed);
    EXPECT_FALSE(Noticed("请输入适当的文字")) << typed;
    EXPECT_EQ(Drain(), std::vector<std::string>{Bt(159) + Bt(1) + typed}) << typed;
  }
  w.Confirm();
  AnswerText(false, "Swift");
  EXPECT_TRUE(Drain().empty()) << "cancelled";
  // Discard: asked first; cancel sends nothing, OK sends 159 5.
  PressOption(w, 1);
  EXPECT_EQ(w.SelectedOption, 1);
  w.Confirm();
  EXPECT_EQ(confirm.Question, "确定要丢弃马匹吗？");
  AnswerTag(false, 0);
  EXPECT_TRUE(Drain().empty());
  w.Confirm();
  AnswerTag(true, 0);
  EXPECT_EQ(Drain(), std::vector<std::string>{Bt(159) + Bt(5)});
  // Reopened, the window keeps the option chosen last.
  OpenHorseNameWindow();
  EXPECT_EQ(HorseNameWindow, &w);
  EXPECT_EQ(w.SelectedOption, 1);
  PressOption(w, 0);
  EXPECT_EQ(w.SelectedOption, 0);
}

}  // namespace
