/*
 * Draws two linked windows for the guardian god in the selected slot and turns button presses into
 * short byte messages for the server. Painting and the action handlers read the god's record
 * afresh through SelectedGod, so a change in the record shows on the next frame. The first window
 * checks the conditions locally, queues a request or opens a popup, and then closes. The point
 * window collects points in Pending, passes them through a confirmation and sends them as one
 * message. Each window is held in a global pointer, which its Close hands to CloseModalHeldForm.
 */
#include "features/growth/dov_god_angel.h"

#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "chars/mainrole.h"
#include "net/gk_commute.h"
#include "res/frame_now.h"
#include "stage/gk_stagectrl.h"
#include "text/character_form.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_okcancelform.h"
#include "ui/modal_close.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "ui/choice_popup.h"
#include "windows/gk_noteform.h"

TDov_God_Angel* GodWindow = nullptr;
TDov_God_Angel_Point* GodPointWindow = nullptr;

namespace {

// Highest value one effect may reach, counted as the record's byte plus the points pending on it:
// 66 with 3 pending is full.
constexpr uint8_t kPointCap = 69;

struct GodKind {
  int32_t Sprite, X, Y;
};
// The record's Kind is the index into this table, so the order of the rows matters and a new kind
// needs its own row. Row 0 is a filler that keeps kinds 1 to 6 at their own numbers.
constexpr GodKind kKinds[7] = {{0, 0, 0},         {10786, 380, 245}, {10789, 380, 245}, {10792, 380, 245},
                               {10787, 380, 245}, {10785, 380, 245}, {10793, 380, 275}};

// The void result lets a handler show its refusal and leave in one return statement.
void GodNotice(const char* text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// Takes ints so that a slot number can stand beside the constants; each is cut to its low byte.
// Zero bytes are kept, because the string is built by appending characters. With no link the
// message is dropped, yet the callers still close their window.
void GodQueue(std::initializer_list<int> bytes) {
  std::string m;
  for (int b : bytes) m += static_cast<char>(static_cast<uint8_t>(b));
  if (GameLink != nullptr) GameLink->QueueMessage(m);
}

// The selected slot (1, 2) and its record when it holds a god; 0 otherwise.
int32_t SelectedGod(GuardianGodRecord& record) {
  const int32_t slot = SelectedGuardianSlot();
  if (slot == 0) return 0;
  // The record is overwritten before the test, so after a result of 0 it may still hold the data
  // of an empty slot. Callers must go by the return value and not by the record.
  record = GuardianGod(slot);
  return record.Held() ? slot : 0;
}

const Tgk_Man* GodOwnMan() { return MapCharacters != nullptr ? &MapCharacters->OwnCharacter() : nullptr; }

Tgk_Button* GodButton(Tgk_Form* parent, int32_t x, int32_t y, int32_t w, int32_t h, const char* pic) {
  auto* b = new Tgk_Button(parent);
  b->SetBounds(x, y, w, h);
  b->SetPicture(pic);
  b->SetVisible(true);
  return b;
}

// A back colour of 0 also sets the last field of the draw request, so black cannot be asked for as
// an ordinary back colour here.
void GodText(Surface& t, int32_t size, int32_t x, int32_t y, int32_t colour, int32_t back, int32_t wrap, int32_t line,
             const std::string& s) {
  DrawWidgetText(t, {size, x, y, 0, colour, back, wrap, line, s, back == 0});
}

}  // namespace

const char* GodEffectName(int32_t row) {
  static const char* const kNames[6] = {"增加物理攻击力", "增加物理防御力", "增加反击率",
                                        "增加爆击率",     "提高合成率",     "合成物品变２倍"};
  return row >= 1 && row <= 6 ? kNames[row - 1] : "";
}

// Rows 1 and 2 are flat amounts, 7 or 11 per point. The rates are worked out in whole tenths of a
// percent, 4 per point for rows 3 and 4 and 3 for rows 5 and 6: row 3 with 13 points gives 52,
// shown as "5.2%". Zero leaves early, as it would otherwise read "0.0%".
std::string GodEffectText(int32_t row, uint8_t v) {
  if (row == 1) return std::to_string(7 * v);
  if (row == 2) return std::to_string(11 * v);
  if (row < 3 || row > 6) return std::string();
  if (v == 0) return "0%";
  const int32_t d = (row <= 4 ? 4 : 3) * v;
  return std::to_string(d / 10) + "." + std::to_string(d % 10) + "%";
}

void OpenGodWindow() {
  if (GodWindow == nullptr) {
    GodWindow = new TDov_God_Angel();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(GodWindow);
  }
  GodWindow->Open();
}

// ---- the god window ----

TDov_God_Angel::TDov_God_Angel() {
  // Child bounds count from the form's corner, but Paint places its texts, bar and sprite at fixed
  // screen positions. Moving the form here means moving those numbers too.
  SetBounds(250, 60, 445, 410);
  SetBorderWidth(8);
  PicId = WidgetPicIndex("m9_005");
  BarPic = WidgetPicIndex("Life07");
  Enabled = 1;
  // Picks between two pictures for the three buttons that have a variant; the other four use one
  // picture for both scripts.
  const bool s = IsSimplifiedChinese(0);
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetPicture("cls002");
  CloseButton->SetBounds(415, 5, 16, 16);
  CloseButton->OnClick = [this] { Close(); };
  ActionButtons[0] = GodButton(this, 30, 280, 77, 29, "m9_006");
  ActionButtons[0]->OnClick = [this] { OfferClick(); };
  ActionButtons[1] = GodButton(this, 110, 280, 77, 29, "m9_007");
  ActionButtons[1]->OnClick = [this] { FlowerClick(); };
  ActionButtons[2] = GodButton(this, 30, 312, 77, 29, "m9_008");
  ActionButtons[2]->OnClick = [this] { FollowClick(); };
  ActionButtons[3] = GodButton(this, 110, 312, 77, 29, s ? "m9_010" : "m9_009");
  ActionButtons[3]->OnClick = [this] { UnfollowClick(); };
  ActionButtons[4] = GodButton(this, 30, 344, 77, 29, s ? "m9_012" : "m9_011");
  ActionButtons[4]->OnClick = [this] { PossessClick(); };
  ActionButtons[5] = GodButton(this, 110, 344, 77, 29, "m9_013");
  ActionButtons[5]->OnClick = [this] { EndPossessionClick(); };
  ActionButtons[6] = GodButton(this, 332, 282, 50, 29, s ? "m9_015" : "m9_014");
  ActionButtons[6]->OnClick = [this] { PointsClick(); };
  SetVisible(true);
}

// Render calls this on each visible frame, so it must stay harmless when repeated.
void TDov_God_Angel::Open() {
  SetVisible(true);
  if (GameMenuHandler == nullptr) return;
  GameMenuHandler->SetFocus(this);
  GameMenuHandler->SetModal(true, this);
}

// The click handlers call this as their last step, since the global pointer that holds the form is
// given up here.
void TDov_God_Angel::Close() {
  if (GodWindow == this) {
    CloseModalHeldForm(GodWindow);
    return;
  }
  SetVisible(false);
}

void TDov_God_Angel::OfferClick() {
  GuardianGodRecord g;
  if (SelectedGod(g) == 0) return;
  // One of either item is enough. Nothing is sent from here: the popup takes over the choice, and
  // without an item the window stays open under the notice.
  if (OwnRole != nullptr && (OwnRole->CountItem(44093) > 0 || OwnRole->CountItem(44091) > 0)) {
    ShowChoicePopupByKind(0, 32, std::string());
    Close();
    return;
  }
  GodNotice("无物品可供奉");
}

void TDov_God_Angel::FlowerClick() {
  GuardianGodRecord g;
  if (SelectedGod(g) == 0) return;
  // Tested before the item count, so at the limit the player reads about the limit even with no
  // flowers in the bag. A count of 8 still passes.
  if (g.Flower >= 9) return GodNotice("已超过供奉次数");
  if (OwnRole == nullptr || OwnRole->CountItem(37185) <= 0) return GodNotice("无物品可供花");
  ShowChoicePopupByKind(0, 33, std::string());
  Close();
}

void TDov_God_Angel::FollowClick() {
  GuardianGodRecord g;
  const int32_t slot = SelectedGod(g);
  if (slot == 0) return;
  const Tgk_Man* me = GodOwnMan();
  // One god may follow at a time, whichever slot it is in. If the own character is not available
  // this test is skipped and the request still goes out.
  if (me != nullptr && me->FollowingGod != 0) return GodNotice("已有守护神跟随中");
  GodQueue({0x31, 0x8F, slot});
  Close();
}

void TDov_God_Angel::UnfollowClick() {
  GuardianGodRecord g;
  const int32_t slot = SelectedGod(g);
  if (slot == 0) return;
  const Tgk_Man* me = GodOwnMan();
  // FollowingGod holds a kind, so it is compared with the record's Kind, while the message names
  // the slot. Here a missing own character counts as a refusal.
  if (me == nullptr || me->FollowingGod != g.Kind) return GodNotice("非跟随之守护神");
  GodQueue({0x31, 0x90, slot});
  Close();
}

void TDov_God_Angel::PossessClick() {
  GuardianGodRecord g;
  const int32_t slot = SelectedGod(g);
  if (slot == 0) return;
  // A piety of 80 is enough and 79 is not. A god that already possesses the player is passed over
  // on the next line without a notice.
  if (g.Piety < 80) return GodNotice("虔诚度不足，神力附体失败。");
  if (g.Possession != 0) return;
  GodQueue({0x31, 0x91, slot});
  Close();
}

void TDov_God_Angel::EndPossessionClick() {
  GuardianGodRecord g;
  if (SelectedGod(g) == 0) return;
  const Tgk_Man* me = GodOwnMan();
  // The character and the record must both report the possession. The message carries no slot.
  if (me == nullptr || me->PossessingGod != g.Kind || g.Possession == 0) return;
  GodQueue({0x31, 0x92});
  Close();
}

void TDov_God_Angel::PointsClick() {
  GuardianGodRecord g;
  if (SelectedGod(g) == 0) return;
  // The constructor reads the selected god's free points, so the point window must be created
  // while that god is still selected. A window that already exists is opened again with its
  // pending points kept.
  if (GodPointWindow == nullptr) {
    GodPointWindow = new TDov_God_Angel_Point();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(GodPointWindow);
  }
  GodPointWindow->Open();
  Close();
}

void TDov_God_Angel::Paint(Surface& t) {
  if (WidgetPics != nullptr && PicId >= 0) WidgetPics->DrawPic(PicId, t, Left, Top, true);
  GuardianGodRecord g;
  if (SelectedGod(g) == 0) return;
  GodText(t, 2, 483, 120, 0, 0x07E0, 250, 18, "效果");
  GodText(t, 2, 590, 120, 0, 0x07E0, 250, 18, "影响");
  for (int32_t i = 1; i <= 6; ++i) {
    GodText(t, 0, 483, 140 + 24 * i, 0xFFFF, 0xF800, 250, 18, GodEffectName(i));
    GodText(t, 0, 610, 140 + 24 * i, 0xFFFF, 0xF800, 250, 18, GodEffectText(i, g.Effects[static_cast<size_t>(i - 1)]));
  }
  GodText(t, 0, 483, 356, 0xFFFF, 0xF800, 250, 18, "经验值");
  GodText(t, 0, 535, 356, 0xFFFF, 0xF800, 250, 18, std::to_string(g.Experience) + "/100");
  GodText(t, 0, 483, 395, 0xFFFF, 0xF800, 250, 18, "虔诚度");
  GodText(t, 0, 586, 395, 0xFFFF, 0xF800, 250, 18, std::to_string(g.Piety) + "/100");
  // Whole-number division: 50 experience gives 76 pixels and 100 gives the full 152. At 0 the bar
  // is not drawn at all.
  const int32_t bar = ExperienceBar(g.Experience);
  if (g.Experience > 0 && WidgetPics != nullptr) {
    WidgetPics->DrawPicRect(BarPic, t, 485, 330, Rect{0, 0, bar, 33}, true);
    WidgetPics->DrawPicRect(BarPic, t, 485, 332, Rect{0, 0, bar, 33}, true);
  }
  // Steps through frames 0 to 6, at most one per paint and with more than 150 ticks between steps.
  // The tick is set to the present time, so after a pause the animation moves on by one frame and
  // does not catch up.
  if (FrameNow - LastFrameTick > 150) {
    Frame = Frame + 1 >= 7 ? 0 : Frame + 1;
    LastFrameTick = FrameNow;
  }
  const GodKind& k = kKinds[g.Kind];
  if (SpriteEngine != nullptr) SpriteEngine->DrawSpriteOnSurface(k.X, k.Y, 0, Rect{}, t, Frame, 4, 1, k.Sprite, nullptr);
  GodText(t, 2, 306, 313, 0xFE04, 0, 250, 18, GuardianGodName(g.Kind));
  GodText(t, 2, 416, 313, 0xFE04, 0, 250, 18, std::to_string(g.Level));
}

void TDov_God_Angel::Render(Tgk_MenuHandler& handler) {
  if (!Visible) return;
  if (handler.Target != nullptr) Paint(*handler.Target);
  // Takes focus and modality back on each frame in which the window is visible.
  Open();
  if (HitTest(handler.MouseX, handler.MouseY)) handler.SetHover(this);
  Tgk_Form::Render(handler);
}

// ---- the point window ----

TDov_God_Angel_Point::TDov_God_Angel_Point() {
  SetBounds(300, 60, 298, 354);
  SetBorderWidth(8);
  PicId = WidgetPicIndex("m9_022");
  BarPic = WidgetPicIndex("Life07");
  Enabled = 1;
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetPicture("cls002");
  CloseButton->SetBounds(260, 5, 16, 16);
  CloseButton->OnClick = [this] { Close(); };
  OkButton = GodButton(this, 110, 277, 56, 30, "saf001");
  OkButton->OnClick = [this] { OkClick(); };
  GuardianGodRecord g;
  // The budget is read once, here. From then on AddPoint and RemovePoint move points between
  // FreePoints and Pending, and their total stays the same.
  if (SelectedGod(g) != 0) FreePoints = g.FreePoints;
  for (int32_t i = 1; i <= 6; ++i) {
    auto* plus = new Tgk_AddButton(this);
    plus->SetBounds(198, 74 + 24 * i, 11, 11);
    plus->SetPicture("lottery2");
    plus->SetVisible(true);
    // Tags run from 1 to 6 like the effect rows, while the arrays run from 0 to 5. The step of 24
    // must match the row step in Paint, or the buttons drift away from their texts.
    plus->Tag = i;
    plus->OnAdd = [this](int32_t tag) { AddPoint(tag); };
    PlusButtons[static_cast<size_t>(i - 1)] = plus;
    auto* minus = new Tgk_AddButton(this);
    minus->SetBounds(236, 74 + 24 * i, 11, 11);
    minus->SetPicture("lottery3");
    minus->SetVisible(true);
    minus->Tag = i;
    // The minus buttons use the same OnAdd event; the handler alone makes them subtract.
    minus->OnAdd = [this](int32_t tag) { RemovePoint(tag); };
    MinusButtons[static_cast<size_t>(i - 1)] = minus;
  }
  SetVisible(true);
}

void TDov_God_Angel_Point::Open() {
  SetVisible(true);
  if (GameMenuHandler == nullptr) return;
  GameMenuHandler->SetFocus(this);
  GameMenuHandler->SetModal(true, this);
}

void TDov_God_Angel_Point::Close() {
  if (GodPointWindow == this) {
    CloseModalHeldForm(GodPointWindow);
    return;
  }
  SetVisible(false);
}

void TDov_God_Angel_Point::AddPoint(int32_t i) {
  GuardianGodRecord g;
  if (i < 1 || i > 6 || SelectedGod(g) == 0) return;
  int32_t& pending = Pending[static_cast<size_t>(i - 1)];
  // The cap is tested before the budget, so a full effect gives its notice even when no free
  // points are left. Running out of points is silent.
  if (g.Effects[static_cast<size_t>(i - 1)] + pending >= kPointCap) return GodNotice("已达投点上限..");
  if (FreePoints <= 0) return;
  ++pending;
  --FreePoints;
}

void TDov_God_Angel_Point::RemovePoint(int32_t i) {
  if (i < 1 || i > 6) return;
  int32_t& pending = Pending[static_cast<size_t>(i - 1)];
  // Takes back pending points only; what the record already holds cannot be lowered.
  if (pending < 1) return;
  --pending;
  ++FreePoints;
}

void TDov_God_Angel_Point::OkClick() {
  GuardianGodRecord g;
  const int32_t slot = SelectedGod(g);
  int32_t sum = 0;
  for (int32_t p : Pending) sum += p;
  if (sum == 0 || slot == 0) {
    Close();
    return;
  }
  // Built before the question is asked and carried along as its data, so the answer sends exactly
  // what was pending then. Slot 1 with 2 points on effect 1 and 1 on effect 4 gives 31 93 01 02 00
  // 00 01 00 00.
  std::string request{static_cast<char>(0x31), static_cast<char>(0x93), static_cast<char>(slot)};
  for (int32_t p : Pending) request += static_cast<char>(static_cast<uint8_t>(p));
  // Must come before the hiding below: without a box to ask, no answer would bring the window
  // back.
  if (SharedConfirmBox == nullptr) return;
  SetVisible(false);
  SharedConfirmBox->AskWithData(
      request, "确定点数分配？",
      [](DialogContext, bool ok, const std::string& data) {
        // Goes through the global pointer, because the window may be gone by the time the answer
        // arrives.
        if (GodPointWindow != nullptr) GodPointWindow->Confirmed(ok, data);
      },
      this);
}

void TDov_God_Angel_Point::Confirmed(bool ok, const std::string& request) {
  SetVisible(true);
  // After a refusal the window is back on screen with its pending points unchanged.
  if (!ok) return;
  if (GameLink != nullptr) GameLink->QueueMessage(request);
  Close();
}

void TDov_God_Angel_Point::Paint(Surface& t) {
  if (WidgetPics != nullptr && PicId >= 0) {
    WidgetPics->DrawPic(PicId, t, Left, Top, true);
    // Widens the picture to the form: source columns 150 to 248 are drawn again from Left + 200
    // and end at Left + 298, the form's width.
    WidgetPics->DrawPicRect(PicId, t, Left + 200, Top, Rect{150, 0, 248, 354}, true);
    WidgetPics->DrawPicRect(BarPic, t, 350, 308, Rect{0, 0, 200, 3}, true);
  }
  GuardianGodRecord g;
  if (SelectedGod(g) == 0) return;
  GodText(t, 2, 350, 120, 0, 0x07E0, 250, 18, "效果");
  GodText(t, 2, 488, 120, 0, 0x07E0, 250, 18, "配点");
  for (int32_t i = 1; i <= 6; ++i) {
    GodText(t, 0, 350, 140 + 24 * i, 0xFFFF, 0xF800, 250, 18, GodEffectName(i));
    GodText(t, 0, 480, 140 + 24 * i, 0xFFFF, 0xF800, 250, 18, std::to_string(g.Effects[static_cast<size_t>(i - 1)]));
    GodText(t, 0, 521, 140 + 24 * i, 0, 0xFFFF, 250, 18, std::to_string(Pending[static_cast<size_t>(i - 1)]));
  }
  GodText(t, 0, 350, 318, 0xFFFF, 0xF800, 250, 18, "可分配点数");
  GodText(t, 2, 520, 318, 0xFE04, 0, 476, 32, std::to_string(FreePoints));
}

void TDov_God_Angel_Point::Render(Tgk_MenuHandler& handler) {
  // While the confirmation is open the form is hidden, and leaving here keeps Open from showing it
  // again and taking modality from the box.
  if (!Visible) return;
  if (handler.Target != nullptr) Paint(*handler.Target);
  Open();
  if (HitTest(handler.MouseX, handler.MouseY)) handler.SetHover(this);
  Tgk_Form::Render(handler);
}
