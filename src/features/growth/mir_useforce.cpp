/*
 * Lists techniques in rows, checks the pressed one against the client's role data and asks the
 * server to perform it. On opening, ShowForce decides which of two optional rows follow the eight
 * fixed ones. MouseDown finds the row, passes it to RunRow or RunAcupoint and then closes the
 * window, even after a refusal. The exception is an accepted acupoint healing: the window is only
 * hidden and a click action is armed on the cursor, and AcupointTargetPicked later sends the
 * request and closes the window.
 */
#include "features/growth/mir_useforce.h"

#include <algorithm>
#include <string>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "requests/gk_msgsender.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "ui/form_closing.h"
#include "ui/modal_close.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_commandform.h"
#include "windows/gk_noteform.h"
#include "windows/vrn_kfmanager.h"

TMir_UseForce* InnerForceWindow = nullptr;

namespace {

constexpr const char* kForceCaptions[8] = {"恢复精", "恢复气", "恢复神", "治内伤",
                                           "施展轻功", "内力冲穴", "内力逼毒", "施展医术"};
// The request kind of rows 0..7.
constexpr uint8_t kForceKinds[8] = {2, 3, 4, 6, 5, 7, 8, 9};

void ForceNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

std::string ForceArtName(int32_t id) { return KFData != nullptr ? KFData->GetKFName(id, 0) : std::string(); }

// Art lantern slot n (1..15).
uint16_t Lantern(int32_t n) { return OwnRole != nullptr && n >= 1 && n <= 15 ? OwnRole->PreparedArts[n - 1] : 0; }

int32_t ArtLevel(uint16_t art) { return VRN_KFManager::GetOwnArtLevel(art); }

bool KnowsArt(uint16_t art) {
  if (OwnRole == nullptr) return false;
  return std::any_of(std::begin(OwnRole->MartialArts), std::end(OwnRole->MartialArts),
                     [art](const MartialArtSlot& s) { return s.ArtId == art; });
}

// A back colour below 0 means none: 0 is passed in its place and the last flag is set.
void ForceText(Surface& t, int32_t size, int32_t x, int32_t y, int32_t colour, int32_t back, const std::string& s) {
  if (!s.empty()) DrawWidgetText(t, {size, x, y, 1, colour, back < 0 ? 0 : back, 100, 20, s, back < 0});
}

void SendForce(uint8_t kind, int64_t target) {
  if (GameSender != nullptr) GameSender->SendUseInnerForce(kind, target);
}

// The character under the mouse when it is a player of the roster; 0 none.
int32_t PickedPlayer() {
  // The cast gives null for an object that is not a Tgk_Man, so it ends as 0 just like a character
  // outside the roster.
  auto* man = dynamic_cast<Tgk_Man*>(PressedObject());
  if (man == nullptr || PlayerRoster == nullptr || PlayerRoster->IndexOfId(man->Id) < 0) return 0;
  return man->Id;
}

void CloseForceWindow() {
  if (InnerForceWindow != nullptr) InnerForceWindow->CloseButtonClick();
}

}  // namespace

void OpenInnerForceWindow() { EnsureHeldForm(InnerForceWindow)->ShowForce(); }

TMir_UseForce::TMir_UseForce() {
  SetBounds(300, 95, 295, 326);
  SetBorderWidth(8);
  UseBorderSet2();
  background_ = WidgetPicIndex("cwugon2");
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(250, 13, 16, 16);
  CloseButton->SetPicture("cls002");
  CloseButton->SetVisible(true);
  CloseButton->OnClick = [this] { CloseButtonClick(); };
}

TMir_UseForce::~TMir_UseForce() {
  // The global and the menu handler may both still point to this window, so both have to let go of
  // it here.
  if (InnerForceWindow == this) InnerForceWindow = nullptr;
  if (GameMenuHandler != nullptr) GameMenuHandler->Forget(this);
}

int32_t TMir_UseForce::HeavyCost() {
  if (OwnRole == nullptr) return 0;
  // The product is taken in 64 bits so that it cannot overflow before the division, which rounds
  // down: Attr175 of 50 and a maximum of 1000 give 166.
  return static_cast<int32_t>(static_cast<int64_t>(OwnRole->Attr175) * OwnRole->InnerForceMax / 300);
}

// The cost falls by 10 for each ten levels: levels 50 to 59 cost 60, level 73 gives 60 - 10 * 2 =
// 40, and levels 90 to 99 cost 20. Levels below 50 or above 100 give 0.
int32_t TMir_UseForce::Art1002Cost(int32_t level) {
  if (level >= 50 && level <= 99) return 60 - 10 * ((level - 50) / 10);
  return level == 100 ? 10 : 0;
}

void TMir_UseForce::ShowForce() {
  // RowCount is the index of the last row, not the number of rows: 7 stands for rows 0 to 7, and
  // with both optional rows it reaches 9. The three values are reset so that no optional row is
  // left over from an earlier call.
  RowCount = 7;
  Art1002Row = kAbsent;
  AcupointRow = kAbsent;
  if (OwnRole != nullptr && OwnRole->TestMartialArts(1002, 50, 2)) {
    ++RowCount;
    Art1002Row = 8;
  }
  if (ArtLevel(3803) >= 10 || ArtLevel(3843) >= 10) {
    ++RowCount;
    // The acupoint row moves up to 8 when the row of art 1002 is not offered, so the rows stay
    // without a gap.
    AcupointRow = Art1002Row == 8 ? 9 : 8;
  }
  SetVisible(true);
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->SetFocus(this);
    GameMenuHandler->SetModal(true, this);
  }
}

void TMir_UseForce::CloseButtonClick() {
  // Run from the window's own press: freed between frames.
  if (InnerForceWindow == this)
    CloseModalHeldForm(InnerForceWindow);
  else
    SetVisible(false);
}

void TMir_UseForce::MouseDown(uint8_t, int32_t x, int32_t y) {
  const int32_t rx = x - Left, ry = y - Top;
  PressedRow = kAbsent;
  if (rx < 116 || rx > 204) return;
  // Row i covers 17 pixels from 80 + 20 * i: ry 125 is row 2 (120 to 136), while ry 98 falls
  // between two rows and hits none.
  for (int32_t i = 0; i <= RowCount; ++i)
    if (ry >= 80 + 20 * i && ry <= 96 + 20 * i) {
      PressedRow = static_cast<uint16_t>(i);
      break;
    }
  // A press that hit nothing has the same value, 100, as an acupoint row that is not offered;
  // without this return it would start RunAcupoint. The window stays open.
  if (PressedRow == kAbsent) return;
  if (GameMenuHandler != nullptr) GameMenuHandler->SetModal(false, this);
  // Acupoint healing keeps the window (hidden) for its target pick.
  if (PressedRow == AcupointRow && RunAcupoint()) return;
  if (PressedRow != AcupointRow) RunRow(PressedRow);
  CloseButtonClick();
}

bool TMir_UseForce::RunRow(int32_t row) {
  if (OwnRole == nullptr) return false;
  Tgk_Role& r = *OwnRole;
  // Tested before the range check below, because this row is 8 and would be turned away there.
  if (row == Art1002Row) {
    const int32_t cost = Art1002Cost(ArtLevel(1002));
    const std::string name = ForceArtName(1002);
    // The comma operator shows the notice and then yields false, as in the other refusals.
    if (r.InnerForce < cost) return ForceNotice("内力需要 " + std::to_string(cost) + " " + "以上"), false;
    if (Lantern(6) != 1002) return ForceNotice("尚未装备" + name), false;
    SendForce(11, 0);
    ForceNotice("使用" + name + "治疗气血失调");
    // Taken off the client's copy at once, without waiting for an answer.
    r.InnerForce -= cost;
    return true;
  }
  if (row < 0 || row > 7) return false;
  switch (row) {
    case 3:
      if (Lantern(6) == 0) return ForceNotice("请在武功灯笼先指定使用内功"), false;
      if (r.InnerForce < HeavyCost()) return ForceNotice("内力不足"), false;
      break;
    case 4: {
      const Tgk_Man* own = MapCharacters != nullptr ? MapCharacters->OwnMan : nullptr;
      if (own != nullptr && own->Horse != nullptr) return ForceNotice("带马时无法使用"), false;
      if (r.InnerForce == 0) return ForceNotice("内力不足"), false;
      if (r.BasicSkills[7].Level < 10) return ForceNotice("轻功等级不足"), false;
      // With art 1305 in lantern slot 8, the teleport command replaces the usual request of kind
      // 5.
      if (Lantern(8) == 1305) {
        if (GameSender != nullptr) GameSender->SendTeleportCommand(43, 0);
        return true;
      }
      break;
    }
    case 5:
    case 6:
      if (r.InnerForce < HeavyCost()) return ForceNotice("内力不足"), false;
      break;
    case 7:
      return RunMedicine();
    default:
      break;
  }
  // Rows 0 to 2 get here without a check of their own. The kinds do not follow the row order: row
  // 3 sends 6 and row 4 sends 5.
  SendForce(kForceKinds[row], 0);
  return true;
}

bool TMir_UseForce::RunMedicine() {
  if (OwnRole == nullptr) return false;
  OwnRole->BeginHealing();
  return true;
}

bool TMir_UseForce::RunAcupoint() {
  if (KnowsArt(3803) && ArtLevel(3803) < 10) return ForceNotice("10级以上才能使用"), false;
  if (!KnowsArt(2708) || ArtLevel(2708) < 10) return ForceNotice("必须搭配「" + ForceArtName(2708) + "」10级以上"), false;
  if (Lantern(6) != 3803 && Lantern(6) != 3843) return ForceNotice("尚未装备" + ForceArtName(3803)), false;
  if (Lantern(7) != 2708) return ForceNotice("尚未装备" + ForceArtName(2708)), false;
  if (GameCursor != nullptr) {
    GameCursor->SetMode(6);
    // The callback captures nothing and reaches the window through the global, so it does not
    // depend on this object still existing.
    GameCursor->ArmClickAction([](uint8_t, uint8_t) { AcupointTargetPicked(); });
  }
  ForceNotice("选择需要医治内伤的人");
  // Render returns early for a hidden window, so it no longer claims the hover while the target is
  // being picked.
  SetVisible(false);
  return true;
}

void TMir_UseForce::AcupointTargetPicked() {
  // An id of 0 means that no player was under the mouse: nothing is sent, but the cursor mode and
  // the window are still ended.
  if (const int32_t id = PickedPlayer()) SendForce(10, id);
  if (GameCursor != nullptr) GameCursor->CancelHeld();
  CloseForceWindow();
}

void TMir_UseForce::Paint(Surface& target) {
  if (WidgetPics != nullptr) WidgetPics->DrawPic(background_, target, Left, Top, true);
  ForceText(target, 2, Left + 100, Top + 35, 0x0540, -1, "施展内功");
}

void TMir_UseForce::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  if (h.Target != nullptr) {
    Surface& t = *h.Target;
    Paint(t);
    const auto caption = [&](int32_t x, int32_t y, const std::string& text) {
      const bool over = h.MouseX >= Left + x && h.MouseX <= Left + x + 88 && h.MouseY >= Top + y &&
                        h.MouseY <= Top + y + 16;
      ForceText(t, 0, Left + x, Top + y, over ? 0x07E0 : 0x001F, over ? 0xF800 : -1, text);
    };
    for (int32_t i = 0; i < 8; ++i) caption(i < 4 ? 124 : 116, 80 + 20 * i, kForceCaptions[i]);
    // The offsets 240 and 260 are rows 8 and 9 of the 80 + 20 * i used in MouseDown, so this
    // choice must follow the row numbers set by ShowForce.
    if (Art1002Row != kAbsent) caption(124, 240, ForceArtName(1002));
    if (AcupointRow != kAbsent) caption(116, Art1002Row != kAbsent ? 260 : 240, "点穴疗伤");
  }
  if (h.MouseX >= Left && h.MouseX < Left + Width && h.MouseY >= Top && h.MouseY < Top + Height) h.SetHover(this);
  Tgk_Form::Render(h);
}
