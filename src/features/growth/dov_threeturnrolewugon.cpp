/*
 * Lets the player pick up to one martial art in each of three columns and sends the picks in one
 * request. The constructor fills the columns from the own role's arts and preselects what the
 * command bar already holds; a press then changes only the chosen row index of a column. Saving
 * turns those indices back into art ids, sends them, copies them to the command bar and closes.
 * The indices mean nothing without the lists, so the ids must be read before closing, which
 * empties the lists.
 */
#include "features/growth/dov_threeturnrolewugon.h"

#include <algorithm>

#include "chars/gk_role.h"
#include "requests/gk_msgsender.h"
#include "res/frame_now.h"
#include "res/practice_rules.h"
#include "ui/gk_button.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_menuhandler.h"
#include "ui/modal_close.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_commandform.h"
#include "windows/gk_noteform.h"
#include "windows/mir_drillwugon.h"
#include "windows/vrn_kfmanager.h"

TDov_ThreeTurnRoleWugon* ThirdTurnWindow = nullptr;

namespace {

// Column edges relative to Left, both inclusive. The press test and the hover test share them, so
// a row lights up exactly where it can be pressed.
constexpr int32_t kThirdTurnLeft[3] = {20, 208, 396};
constexpr int32_t kThirdTurnRight[3] = {184, 372, 560};
// Where each kind's levels end (8 pixels a character).
constexpr int32_t kThirdTurnLevelEnd[3] = {186, 372, 560};

// A negative back asks for text without a background: the colour is passed as 0 and the last flag
// is set. Empty strings are skipped, for instance an art name that was left blank because KFData
// is null.
void ThirdTurnText(Surface& t, int32_t size, int32_t x, int32_t y, int32_t width, int32_t colour, int32_t back,
                   const std::string& s) {
  if (!s.empty()) DrawWidgetText(t, {size, x, y, 1, colour, back < 0 ? 0 : back, width, 20, s, back < 0});
}

}  // namespace

// An existing window is only shown again. The lists are filled by the constructor, so art changes
// made while the window exists do not appear in it.
void OpenThirdTurnWindow() {
  if (ThirdTurnWindow == nullptr) {
    ThirdTurnWindow = new TDov_ThreeTurnRoleWugon();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(ThirdTurnWindow);
  }
  ThirdTurnWindow->Show();
}

// Kind 0 is capped at 500, kind 1 at 250 and kind 2 at 400. Paint writes the same numbers as fixed
// texts, so the two places must change together.
uint16_t TDov_ThreeTurnRoleWugon::LevelCap(int kind) { return kind == 0 ? 500 : kind == 1 ? 250 : 400; }

TDov_ThreeTurnRoleWugon::TDov_ThreeTurnRoleWugon() {
  SetBounds(150, 60, 600, 400);
  SetBorderWidth(8);
  PicId = WidgetPicIndex("ash005");
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetPicture("cls002");
  CloseButton->SetBounds(565, 0, 16, 16);
  CloseButton->SetVisible(true);
  CloseButton->OnClick = [this] { CloseButtonClick(); };
  OkButton = new Tgk_Button(this);
  OkButton->SetPicture("famark24");
  OkButton->SetBounds(500, 345, 30, 70);
  OkButton->SetVisible(true);
  OkButton->OnClick = [this] { SaveClick(); };
  FillArtLists();
}

// The global is cleared only if it still points here, so destroying another instance cannot drop
// the registered window.
TDov_ThreeTurnRoleWugon::~TDov_ThreeTurnRoleWugon() {
  if (ThirdTurnWindow == this) ThirdTurnWindow = nullptr;
  if (GameMenuHandler != nullptr) GameMenuHandler->Forget(this);
}

// Rebuilds the three lists from the role's art slots. Names, Ids and Levels grow together, so one
// index addresses the same art in all three. An art listed under several kinds lands in each of
// those columns.
void TDov_ThreeTurnRoleWugon::FillArtLists() {
  for (KindList& l : Lists) l = KindList{};
  if (OwnRole == nullptr) return;
  for (const MartialArtSlot& s : OwnRole->MartialArts) {
    if (s.ArtId == 0) continue;
    if (OwnRole->Castrated == 1 && IsCastrationBarredArt(s.ArtId)) continue;
    for (int k = 0; k < 3; ++k) {
      // The first entry of the art counts (an art may stand twice).
      const auto& table = PracticeRuleTables().ThirdTurnKinds[static_cast<size_t>(k)];
      const auto hit = std::find_if(table.begin(), table.end(), [&s](const ThirdTurnArt& e) { return e.Art == s.ArtId; });
      if (hit == table.end() || s.Level < hit->MinLevel) continue;
      KindList& l = Lists[static_cast<size_t>(k)];
      // The size before the push is the index this art is about to get: with two arts already
      // listed, the new one is row 2. The test must therefore stay ahead of the push_back calls.
      if (CommandBar != nullptr && CommandBar->ThirdTurnArts[static_cast<size_t>(k)] == s.ArtId)
        Chosen[static_cast<size_t>(k)] = static_cast<uint8_t>(l.Ids.size());
      l.Names.push_back(KFData != nullptr ? KFData->GetKFName(s.ArtId, 0) : std::string());
      l.Ids.push_back(s.ArtId);
      l.Levels.push_back(s.Level);
    }
  }
}

void TDov_ThreeTurnRoleWugon::Show() {
  SetVisible(true);
  if (GameMenuHandler == nullptr) return;
  GameMenuHandler->SetFocus(this);
  GameMenuHandler->SetModal(true, this);
}

// Finds the column by x and then the row by y. Rows are 20 apart but react only from top to top +
// 16, so with Top 60 row 1 covers y 150 to 166 and a press at 168 does nothing.
void TDov_ThreeTurnRoleWugon::MouseDown(uint8_t, int32_t x, int32_t y) {
  for (int k = 0; k < 3; ++k) {
    if (x < Left + kThirdTurnLeft[k] || x > Left + kThirdTurnRight[k]) continue;
    const KindList& l = Lists[static_cast<size_t>(k)];
    for (size_t i = 0; i < l.Ids.size(); ++i) {
      const int32_t top = Top + 70 + 20 * static_cast<int32_t>(i);
      if (y < top || y > top + 16) continue;
      // An art at its cap cannot be ticked; the press only shows the notice and leaves the
      // column's earlier choice as it was.
      if (l.Levels[i] >= LevelCap(k)) {
        if (MessageLog != nullptr) MessageLog->ShowNotice("该武功等级已达上限..", 0);
        return;
      }
      uint8_t& chosen = Chosen[static_cast<size_t>(k)];
      // Pressing the chosen art again clears the choice, and pressing another replaces it, which
      // keeps at most one per column.
      if (chosen != kNone && chosen < l.Ids.size() && l.Ids[chosen] == l.Ids[i])
        chosen = kNone;
      else
        chosen = static_cast<uint8_t>(i);
      return;
    }
  }
}

// The request is 0x31 0x5B followed by one word per kind in column order. A kind without a valid
// choice sends 0, so the positions stay fixed.
void TDov_ThreeTurnRoleWugon::SaveClick() {
  std::array<uint16_t, 3> arts{};
  std::string m{0x31, 0x5B};
  for (size_t k = 0; k < 3; ++k) {
    const uint8_t c = Chosen[k];
    arts[k] = c != kNone && c < Lists[k].Ids.size() ? Lists[k].Ids[c] : 0;
    m += Tgk_MsgSender::WordToBytes(arts[k]);
  }
  if (GameSender != nullptr) GameSender->SendRawMessage(m);
  if (CommandBar != nullptr) {
    CommandBar->ThirdTurnArts = arts;
    // Automatic practice starts counting from the current frame if at least one art is set; 0 goes
    // with an empty selection.
    const bool any = arts[0] != 0 || arts[1] != 0 || arts[2] != 0;
    CommandBar->AutoPracticeStart = any ? FrameNow : 0;
  }
  CloseButtonClick();
}

void TDov_ThreeTurnRoleWugon::CloseButtonClick() {
  for (KindList& l : Lists) l = KindList{};
  if (ThirdTurnWindow == this)
    CloseModalHeldForm(ThirdTurnWindow);
  else
    SetVisible(false);
  OpenPracticeWindow();
}

void TDov_ThreeTurnRoleWugon::Paint(Surface& t) {
  if (PicId >= 0 && WidgetPics != nullptr) {
    WidgetPics->DrawPicRect(PicId, t, Left, Top, Rect{0, 0, Width - 200, Height}, true);
    WidgetPics->DrawPicRect(PicId, t, Left + 400, Top, Rect{300, 0, 550, Height}, true);
  }
  ThirdTurnText(t, 2, Left + 230, Top + 12, 250, 0xFC00, -1, "领悟武功设定");
  ThirdTurnText(t, 0, Left + 20, Top + 50, 200, 0x0841, -1, "绝学:");
  ThirdTurnText(t, 0, Left + 205, Top + 50, 200, 0x0841, -1, "绝内:");
  ThirdTurnText(t, 0, Left + 390, Top + 50, 200, 0x0841, -1, "格档武功:");
  ThirdTurnText(t, 0, Left + 150, Top + 50, 200, 0xF800, -1, "LV500");
  ThirdTurnText(t, 0, Left + 335, Top + 50, 200, 0xF800, -1, "LV250");
  ThirdTurnText(t, 0, Left + 520, Top + 50, 200, 0xF800, -1, "LV400");
  // These coordinates are absolute and do not follow Left and Top; at the window's place of (150,
  // 60) they lie 130 right and 360 down.
  ThirdTurnText(t, 0, 280, 420, 704, 0xFFFF, 0x07E0, "＊ 三种类型武功,请各选一套设定为「自动修习」");
}

// Layers go from back to front: background and captions, then the rows, then whatever the base
// Render draws.
void TDov_ThreeTurnRoleWugon::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  if (h.Target != nullptr) Paint(*h.Target);
  // The window keeps the focus and the modal state while it is shown.
  h.SetFocus(this);
  h.SetModal(true, this);
  if (h.Target != nullptr) {
    Surface& t = *h.Target;
    for (int k = 0; k < 3; ++k) {
      const KindList& l = Lists[static_cast<size_t>(k)];
      for (size_t i = 0; i < l.Ids.size(); ++i) {
        const int32_t y = Top + 70 + 20 * static_cast<int32_t>(i);
        const bool over = h.MouseX >= Left + kThirdTurnLeft[k] && h.MouseX <= Left + kThirdTurnRight[k] &&
                          h.MouseY >= y && h.MouseY <= y + 16;
        const std::string level = std::to_string(l.Levels[i]);
        const int32_t levelColour = l.Levels[i] >= LevelCap(k) ? 0xF800 : 0x001F;
        ThirdTurnText(t, 0, Left + kThirdTurnLeft[k], y, 192, over ? 0xFFE0 : 0x001F, over ? 0xF800 : -1, l.Names[i]);
        // Right-aligns the level at 8 pixels a digit: level 250 in the first column starts at Left
        // + 186 - 24 = Left + 162.
        ThirdTurnText(t, 0, Left + kThirdTurnLevelEnd[k] - 8 * static_cast<int32_t>(level.size()), y, 40,
                      over ? 0xFFE0 : levelColour, over ? 0xF800 : -1, level);
        // The chosen name is drawn a second time over the row, so its highlight shows with or
        // without the mouse on it.
        if (Chosen[static_cast<size_t>(k)] == i) ThirdTurnText(t, 0, Left + kThirdTurnLeft[k], y, 192, 0xFFE0, 0xF800, l.Names[i]);
      }
    }
  }
  if (h.MouseX >= Left && h.MouseX < Left + Width && h.MouseY >= Top && h.MouseY < Top + Height) h.SetHover(this);
  Tgk_Form::Render(h);
}
