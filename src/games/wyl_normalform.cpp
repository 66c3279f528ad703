/*
 * Runs one window class whose Mode picks its role: 0 a modal text box, 1 a quiz banner that counts
 * down, 2 an item showcase, 3 and 4 two elixir panels. The constructor builds the parts for the
 * mode, the Show methods store what Paint later draws, and Render steps the banner's countdown
 * around the drawing. Elixir buttons check the last stored status, ask for a number or a
 * confirmation where needed, and then queue a short request. SmallWindow names the current window,
 * so late answers can find it; each closing path clears it before the window goes.
 */
#include "games/wyl_normalform.h"

#include <algorithm>

#include "chars/gk_role.h"
#include "net/gk_commute.h"
#include "res/frame_now.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "windows/gk_noteform.h"
#include "windows/wyl_itemimage.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"

TWyl_NormalForm* SmallWindow = nullptr;

// Modes 1 to 4 place themselves here. Mode 0 gets neither bounds nor a picture, so its creator
// must set both.
TWyl_NormalForm::TWyl_NormalForm(uint8_t mode) : Mode(mode) {
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetPicture("cls002");
  CloseButton->OnClick = [this] {
    if (GameMenuHandler != nullptr) GameMenuHandler->SetModal(false, this);
  };
  if (mode == 1) {
    // The quiz banner across the top of the field, without a close button.
    SetBounds(160, 20, 480, 133);
    SetBackground("add009");
  } else if (mode == 2) {
    SetBounds(150, 30, 523, 458);
    SetBackground("frm004");
    CloseButton->SetBounds(432, 70, 16, 16);
    static constexpr int32_t kShowcasePlaces[8][2] = {{322, 129}, {371, 132}, {379, 220}, {325, 249},
                                                      {327, 188}, {399, 177}, {398, 260}, {392, 300}};
    for (size_t i = 0; i < ItemImages.size(); ++i) {
      ItemImages[i] = new TWyl_ItemImage(this);
      ItemImages[i]->SetBounds(kShowcasePlaces[i][0], kShowcasePlaces[i][1], 36, 36);
    }
  } else if (mode == 3 || mode == 4) {
    static constexpr const char* kHints[6] = {"修炼内丹等级", "存蓄内丹值",     "聚集内劲效果",
                                              "卸除内劲效果", "使用定性珠强化", "使用菩提珠强化"};
    static constexpr int32_t kFullPlaces[6][2] = {{50, 210}, {186, 210}, {323, 210}, {323, 250}, {50, 250}, {186, 250}};
    if (mode == 3) {
      SetBounds(199, 190, 401, 260);
      SetBackground("Back001");
      CloseButton->SetBounds(379, 6, 16, 16);
    } else {
      SetBounds(149, 150, 450, 300);
      SetBackground("Back002");
      CloseButton->SetBounds(427, 6, 16, 16);
      PipPicture = WidgetPicIndex("Suit002");
    }
    // The elixir panels fill slot 0 only, while mode 2 fills all eight; ShowItemSet tells them
    // apart by slot 7.
    ItemImages[0] = new TWyl_ItemImage(this);
    ItemImages[0]->SetBounds(59, 99, 36, 36);
    // Mode 3 stops at tag 4, so the strengthening buttons with tags 5 and 6 exist only in mode 4.
    const int32_t count = mode == 3 ? 4 : 6;
    for (int32_t i = 0; i < count; ++i) {
      auto* b = new Tgk_Button(this);
      // One row at x 16, 113, 210 and 307; mode 4 uses the two-row table instead.
      if (mode == 3)
        b->SetBounds(16 + 97 * i, 205, 77, 29);
      else
        b->SetBounds(kFullPlaces[i][0], kFullPlaces[i][1], 77, 29);
      b->SetPicture(i < 4 ? "Btn20" + std::to_string(i + 1) : (i == 4 ? "Btn209" : "Btn210"));
      b->Tag = i + 1;
      b->SetHint(kHints[i]);
      b->OnClick = [this, i] { ButtonClick(i + 1); };
      Buttons[static_cast<size_t>(i)] = b;
    }
  }
  // Each mode starts hidden; ShowText or OpenElixirPanel shows the window once it is ready.
  SetVisible(false);
}

namespace {

// In hundredths of a level, so the cap of 1000 reads as level 10 and 0%.
constexpr int32_t kMaxElixirLevel = 1000;
constexpr int32_t kMaxElixirValue = 5000000;
constexpr uint16_t kSteadyBead = 37534;
constexpr uint16_t kBodhiBead = 37535;

void ElixirNotice(const char* text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// Puts two fixed bytes and the sub code before the data. The braces build the string from single
// characters with its length known, so a zero byte does not cut it short.
void ElixirRequest(uint8_t sub, const std::string& data = std::string()) {
  if (GameLink != nullptr) GameLink->QueueMessage(std::string{static_cast<char>(49), static_cast<char>(175), static_cast<char>(sub)} + data);
}

// Low byte first, and only the low 16 bits: 37534 (0x929E) becomes 0x9E, 0x92. Callers must keep
// larger values out.
std::string ElixirWord(int32_t v) {
  return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}

constexpr const char* kElementNames[6] = {"无", "金", "木", "土", "水", "火"};

// 357 prints as level 3 and 57%.
std::string LevelLine(const ElixirStatus& s) {
  return "内丹等级:" + std::to_string(s.LevelValue / 100) + "级" + std::to_string(s.LevelValue % 100) + "%";
}
std::string EffectLine(const ElixirStatus& s) {
  return "内丹效果:" + std::string("增加攻击威力") + std::to_string(s.EffectPercent) + "%";
}

// Eight pixels per byte, not per character, so a two-byte character counts as 16.
int32_t TextWidth8(const std::string& t) { return static_cast<int32_t>(t.size()) * 8; }

}  // namespace

void TWyl_NormalForm::ShowItemSet(int32_t set) {
  static constexpr uint16_t kSets[3][8] = {{34727, 34667, 34847, 34487, 34461, 34547, 34607, 34787},
                                           {34744, 34684, 34864, 34504, 34462, 34564, 34624, 34804},
                                           {34766, 34706, 34886, 34526, 34463, 34586, 34646, 34826}};
  // Slot 7 is made last and only in mode 2, so this one test covers all eight slots before the
  // loop uses them.
  if (set < 1 || set > 3 || ItemImages[7] == nullptr) return;
  PrizeSet = set;
  for (size_t i = 0; i < ItemImages.size(); ++i) ItemImages[i]->SetItem(kSets[set - 1][i], 0, 0, 0, 0);
}

uint16_t TWyl_NormalForm::ItemShown(size_t slot) const {
  if (slot >= ItemImages.size() || ItemImages[slot] == nullptr) return 0;
  return static_cast<uint16_t>(ItemImages[slot]->PicId);
}

// Level 12 gives 250; anything above the table gives 0, just as BeadExtra gives an empty text
// there.
int32_t TWyl_NormalForm::BeadAttack(uint8_t level) {
  static constexpr int32_t kAttack[13] = {0, 10, 20, 30, 40, 50, 70, 90, 110, 130, 170, 210, 250};
  return level <= 12 ? kAttack[level] : 0;
}

const char* TWyl_NormalForm::BeadExtra(uint8_t level) {
  if (level >= 12) return level == 12 ? "(+18%)" : "";
  if (level >= 9) return "(+12%)";
  if (level >= 5) return "(+6%)";
  return "";
}

// Keeps the whole status, since ButtonClick and the answer handlers test their limits against this
// copy.
void TWyl_NormalForm::ShowElixirInfo(const ElixirStatus& status) {
  Elixir = status;
  // An element above 5 falls back to 0, which keeps the name index in range and clears the item
  // picture. Element 3, for example, shows item 37311 and the fourth name.
  const uint8_t element = status.Element <= 5 ? status.Element : 0;
  if (ItemImages[0] != nullptr) ItemImages[0]->SetItem(element >= 1 ? 37308 + element : 0, 0, 0, 0, 0);
  InfoLines.clear();
  const std::string lines[4] = {std::string("内丹属性:") + kElementNames[element], LevelLine(status), EffectLine(status),
                                "内丹值:" + std::to_string(status.Value)};
  for (int32_t i = 0; i < 4; ++i) InfoLines.push_back({lines[i], 164, 55 + 30 * i, 0xFFFF});
  InfoShown = 1;
}

void TWyl_NormalForm::ShowElixirDetails(const ElixirStatus& status) {
  Elixir = status;
  const uint8_t element = status.Element <= 5 ? status.Element : 0;
  if (ItemImages[0] != nullptr) ItemImages[0]->SetItem(element >= 1 ? 37308 + element : 0, 0, 0, 0, 0);
  InfoLines.clear();
  const std::string effect = EffectLine(status);
  InfoLines.push_back({std::string("内丹属性:") + kElementNames[element], 164, 43, 0xFFFF});
  InfoLines.push_back({LevelLine(status), 164, 70, 0xFFFF});
  InfoLines.push_back({effect, 164, 97, 0xFFFF});
  InfoLines.push_back({"增加攻" + std::to_string(BeadAttack(status.BeadLevel)), 236, 124, 0xFFE0});
  InfoLines.push_back({"内丹值:" + std::to_string(status.Value), 164, 43 + 27 * 4, 0xFFFF});
  // Starts where the effect text ends, on the same row, which is why that text was built first and
  // kept for measuring.
  InfoLines.push_back({BeadExtra(status.BeadLevel), 164 + TextWidth8(effect), 97, 0xFFE0});
  InfoShown = 1;
}

// Refuses early from the stored status, before any question is asked. Tags 1 and 2 ask for a
// number, 5 and 6 ask for a confirmation, and 3 and 4 send at once and close the panel.
void TWyl_NormalForm::ButtonClick(int32_t tag) {
  if (Mode != 3 && Mode != 4) return;
  switch (tag) {
    case 1:
      if (Elixir.LevelValue >= kMaxElixirLevel) return ElixirNotice("等级已达上限");
      if (OwnRole == nullptr || OwnRole->KnowledgePoints <= 0) return ElixirNotice("学识点数不足");
      // The answer finds the panel through its global: it may have closed.
      if (SharedTextPrompt != nullptr)
        SharedTextPrompt->AskNumber("请输入要修炼的学识点数", 0, [](DialogContext, bool ok, int32_t n) {
          if (ok && SmallWindow != nullptr) SmallWindow->CultivateAnswered(n);
        }, this);
      return;
    case 2:
      if (Elixir.Value >= kMaxElixirValue) return ElixirNotice("内丹值已满");
      if (OwnRole == nullptr || OwnRole->LearningPoints == 0) return ElixirNotice("学点不足");
      if (SharedTextPrompt != nullptr)
        SharedTextPrompt->AskNumber("请输入要转换的学点数", 0, [](DialogContext, bool ok, int32_t n) {
          if (ok && SmallWindow != nullptr) SmallWindow->StoreAnswered(n);
        }, this);
      return;
    case 3:
      // Tags 3 and 4 are opposites: 3 works only while Gathered is 0, 4 only while it is not. The
      // wrong one does nothing, without a notice.
      if (Elixir.Gathered != 0) return;
      ElixirRequest(5);
      QueueClose();
      // Return straight after QueueClose: without a menu handler the window is already deleted by
      // then.
      return;
    case 4:
      if (Elixir.Gathered == 0) return;
      ElixirRequest(6);
      QueueClose();
      return;
    case 5:
    case 6: {
      // Strengthening needs the released state, so Gathered must be 0, and a bead level still
      // below 12.
      if (Elixir.Gathered != 0) return ElixirNotice("卸劲状态下才可强化");
      if (Elixir.BeadLevel >= 12) return ElixirNotice("已达最大上限");
      const uint16_t bead = tag == 5 ? kSteadyBead : kBodhiBead;
      if (OwnRole == nullptr || OwnRole->CountItem(bead) <= 0)
        return ElixirNotice(tag == 5 ? "无足够定性珠" : "无足够菩提珠");
      // The tag travels through the confirmation box and comes back to the callback, which picks
      // the bead by it again.
      if (SharedConfirmBox != nullptr)
        SharedConfirmBox->AskWithTag(tag, tag == 5 ? "是否要用定性珠强化" : "是否要用菩提珠精化",
                                     [](DialogContext, bool ok, int32_t t) {
                                       if (ok && SmallWindow != nullptr) SmallWindow->StrengthenConfirmed(t);
                                     }, this);
      return;
    }
    default:
      return;
  }
}

// Checks the points again, because they may have changed while the prompt was open. The amount is
// then cut to the room left: at level value 950 an answer of 200 sends 50.
void TWyl_NormalForm::CultivateAnswered(int32_t amount) {
  if (OwnRole == nullptr || amount > OwnRole->KnowledgePoints) return ElixirNotice("学识点数不足");
  amount = std::min(amount, kMaxElixirLevel - Elixir.LevelValue);
  if (amount < 0) return;
  // The request carries 16 bits.
  if (amount > 0xFFFF) return ElixirNotice("已达最大上限");
  ElixirRequest(3, ElixirWord(amount));
}

void TWyl_NormalForm::StoreAnswered(int32_t amount) {
  if (OwnRole == nullptr || amount > static_cast<int32_t>(OwnRole->LearningPoints)) return ElixirNotice("学点不足");
  // Cut to the room left before the 16-bit test, so a large answer near the cap still goes
  // through: with 4999000 stored, 70000 becomes 1000. With more room, anything over 65535 is
  // refused, not split.
  amount = std::min(amount, kMaxElixirValue - Elixir.Value);
  if (amount < 0) return;
  if (amount > 0xFFFF) return ElixirNotice("已达最大上限");
  ElixirRequest(4, ElixirWord(amount));
}

void TWyl_NormalForm::StrengthenConfirmed(int32_t tag) {
  if (tag != 5 && tag != 6) return;
  ElixirRequest(8, ElixirWord(tag == 5 ? kSteadyBead : kBodhiBead));
}

// Used from the window's own button clicks, so the window is hidden now and its freeing left to
// the handler's queue instead of happening under the running click. SmallWindow is cleared first,
// so that answers arriving meanwhile do not reach a closing panel.
void TWyl_NormalForm::QueueClose() {
  if (SmallWindow == this) SmallWindow = nullptr;
  SetVisible(false);
  if (GameMenuHandler == nullptr) {
    delete this;
    return;
  }
  GameMenuHandler->SetModal(false, this);
  GameMenuHandler->ShowForm(this, false);
  GameMenuHandler->QueueFree(this);
}

// At most one window is held in SmallWindow: the earlier one, of whatever mode, is deleted at once
// before the new panel takes its place. Returns null, leaving the earlier one alone, for modes
// other than 3 and 4.
TWyl_NormalForm* OpenElixirPanel(uint8_t mode) {
  if (mode != 3 && mode != 4) return nullptr;
  if (SmallWindow != nullptr) SmallWindow->CloseForm();
  auto* w = new TWyl_NormalForm(mode);
  SmallWindow = w;
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->AddForm(w);
    GameMenuHandler->ShowForm(w, true);
  } else {
    w->SetVisible(true);
  }
  return w;
}

std::string TWyl_NormalForm::QuestionHeader() const { return "第" + std::to_string(QuestionNumber) + "题"; }

std::string TWyl_NormalForm::RewardText() const {
  const int32_t n = QuestionNumber;
  // Steps by question number: 1 to 10 give 20, 11 to 20 give 40, 21 to 25 give 60, then 100, 120,
  // 140 and 160 for 26 to 29, and 200 from 30 on. Both rewards share the figure.
  const int32_t p = n <= 10 ? 20 : n <= 20 ? 40 : n <= 25 ? 60 : n == 26 ? 100 : n == 27 ? 120 : n == 28 ? 140 : n == 29 ? 160 : 200;
  return "江湖历练:" + std::to_string(p) + " 实战经验:" + std::to_string(p);
}

void TWyl_NormalForm::SetBackground(const char* picture) { Background = WidgetPicIndex(picture); }

void TWyl_NormalForm::SetTextBlock(const std::string& text, uint16_t colour, int32_t font, int32_t left, int32_t top) {
  Text = text;
  TextColor = colour;
  FontSize = font;
  MarginLeft = left;
  MarginTop = top;
}

// An empty text keeps the one set before, for instance by SetTextBlock. Mode 0 takes the focus and
// becomes modal; the banner takes the focus only and restarts its five seconds; the other modes
// are just made visible.
void TWyl_NormalForm::ShowText(const std::string& text) {
  if (!text.empty()) Text = text;
  if (Mode == 1) {
    Countdown = 5;
    CountdownMark = FrameNow;
    if (GameMenuHandler != nullptr) GameMenuHandler->SetFocus(this);
    SetVisible(true);
    CloseButton->SetVisible(false);
    return;
  }
  if (Mode != 0) {
    SetVisible(true);
    return;
  }
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->SetFocus(this);
    GameMenuHandler->SetModal(true, this);
  }
  SetVisible(true);
}

// Deletes the window at once, so the handler must forget it first and the caller must not touch it
// afterwards. QueueClose is the deferred way.
void TWyl_NormalForm::CloseForm() {
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->SetModal(false, this);
    GameMenuHandler->Forget(this);
  }
  if (SmallWindow == this) SmallWindow = nullptr;
  delete this;
}

// The banner and the elixir panels return early with their own lines; modes 0 and 2 go on to draw
// Text at the end.
void TWyl_NormalForm::Paint(Surface& target) {
  if (Mode == 1) {
    if (Background >= 0 && WidgetPics != nullptr) {
      // Three slices of the 194-wide picture stretch it over the banner.
      WidgetPics->DrawPicRect(Background, target, Left, Top, Rect{0, 0, 194, 139}, true);
      // At the width of 480 the slices cover 0 to 194, 174 to 348 and 300 to 480. They overlap, so
      // no gap shows, and the last ends exactly at the right edge.
      WidgetPics->DrawPicRect(Background, target, Left + 174, Top, Rect{20, 0, 194, 139}, true);
      WidgetPics->DrawPicRect(Background, target, Left + Width - 180, Top, Rect{14, 0, 194, 139}, true);
    } else {
      target.FillRect({Left, Top, Left + Width, Top + Height}, 0xEF5D);
    }
    const std::string header = QuestionHeader();
    DrawWidgetText(target, {0, Left + 15, Top - 2, 0, 0x001F, 0, 128, 20, header, true});
    if (QuestionDoubled != 0)
      DrawWidgetText(target, {0, Left + static_cast<int32_t>(header.size()) * 8 + 17, Top - 2, 0, 0xFC00, 0, 128, 24,
                              "(奖励加倍)", true});
    const std::string reward = RewardText();
    // Right-aligned: the start moves left by 8 pixels per byte, so the text ends at 470 whatever
    // its length.
    DrawWidgetText(target, {0, Left + 470 - static_cast<int32_t>(reward.size()) * 8, Top - 2, 0, 0x001F, 0, 256, 20,
                            reward, true});
    DrawWidgetText(target, {2, Left + 12, Top + 32, 0, 0x0841, 0, 456, 30, "Q:" + Text, true});
    DrawWidgetText(target, {2, Left + 400, Top + 66, 0, 0xF800, 0, 64, 16, CountdownText(), true});
    return;
  }
  if (WidgetPics != nullptr) WidgetPics->DrawPicRect(Background, target, Left, Top, Rect{0, 0, Width, Height}, true);
  if (Mode == 2 && WidgetPics != nullptr) {
    for (int32_t j = 0; j < 4; ++j) {
      const int32_t tab = WidgetPicIndex("tab00" + std::to_string(j + 1));
      // Tabs are 56 wide but 50 apart, so each later one covers the last 6 pixels of the one
      // before.
      WidgetPics->DrawPicRect(tab, target, Left + 78 + 50 * j, Top + 139, Rect{0, 0, 56, 20}, true);
    }
  }
  if (Mode == 3 || Mode == 4) {
    if (Mode == 4 && InfoShown != 0 && WidgetPics != nullptr)
      for (int32_t i = 1; i <= 12; ++i) {
        // The right half of the picture is the lit pip, the left half the unlit one; bead level 7
        // lights the first seven of twelve.
        const bool lit = i <= Elixir.BeadLevel;
        WidgetPics->DrawPicRect(PipPicture, target, Left + 39 + 32 * (i - 1), Top + 185,
                                lit ? Rect{19, 0, 38, 20} : Rect{0, 0, 19, 20}, true);
      }
    if (InfoShown != 0)
      for (const ElixirInfoLine& l : InfoLines)
        DrawWidgetText(target, {0, Left + l.X, Top + l.Y, 0, l.Colour, 0, TextWidth8(l.Text), 18, l.Text, true});
    return;
  }
  const int32_t lineHeight = (FontSize == 2 ? 24 : FontSize == 1 ? 20 : 16) + LineGap;
  DrawWidgetText(target, {FontSize, Left + MarginLeft, Top + MarginTop, 0, TextColor, 0, Width - 2 * MarginLeft,
                          lineHeight, Text, true});
}

void TWyl_NormalForm::Render(Tgk_MenuHandler& handler) {
  if (!Visible) return;
  // Takes off whole seconds, so a slow frame does not stretch the countdown: after 2500 ms it
  // drops by 2. The mark then restarts at the present, and the odd 500 ms are not carried over.
  if (Mode == 1 && Countdown > 0 && FrameNow - CountdownMark > 1000) {
    Countdown = std::max(0, Countdown - static_cast<int32_t>((FrameNow - CountdownMark) / 1000));
    CountdownMark = FrameNow;
  }
  RenderSelfAndChildren(handler);
  // The banner goes once its last second has been drawn; the window manager
  // frees it between frames (it is walking its windows now).
  if (Mode != 1 || Countdown != 0) return;
  if (SmallWindow == this) SmallWindow = nullptr;
  SetVisible(false);
  if (GameMenuHandler == nullptr) {
    delete this;
    return;
  }
  GameMenuHandler->ShowForm(this, false);
  GameMenuHandler->QueueFree(this);
}
