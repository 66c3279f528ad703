/*
 * Runs two event windows: a ring of 18 prizes around which a lamp travels, and a scrolling ranking
 * table. Button clicks mostly just check the state, light a button as a latch and queue a one-byte
 * event; SpinResult later starts the lamp towards the prize it is given. State and Target, with
 * the lit flags, decide which clicks are accepted, and the role's held key picks the button
 * layout. Both windows live in global owning pointers, and their Close methods act only while that
 * pointer still refers to them.
 */
#include "features/events/flt_laba.h"

#include <algorithm>
#include <cstdio>

#include "features/events/laba_common.h"
#include "res/frame_now.h"
#include "stage/gk_stagectrl.h"
#include "text/character_form.h"
#include "ui/gk_cursor.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_iteminfoform.h"

std::unique_ptr<TFLT_Laba> ChestMachine;
std::unique_ptr<TFLT_KeyKing> ChestRanking;

namespace {


// Gives 0 while there is no own role, so the counts can be taken at any time.
int32_t ChestFreeItems(uint16_t id) { return OwnRole != nullptr ? OwnRole->CountFreeItem(id) : 0; }

constexpr const char* kChestGoldenKeyRefused = "「黄金钥匙」不能使用此功能!";

}  // namespace

// ---- TFLT_Laba ----

const int16_t TFLT_Laba::CellX[CellCount] = {0, 120, 240, 360, 480, 600, 600, 600, 600, 600, 480, 360, 240, 120, 0, 0, 0, 0};
// Pairs with CellX by index and walks the ring clockwise in steps of 120 pixels: cell 0 is the top
// left, 5 the top right (600, 0), 9 the bottom right (600, 480), 14 the bottom left and 17 ends
// just below cell 0.
const int16_t TFLT_Laba::CellY[CellCount] = {0, 0, 0, 0, 0, 0, 120, 240, 360, 480, 480, 480, 480, 480, 480, 360, 240, 120};

TFLT_Laba::TFLT_Laba() : TLampRingForm(CellCount), pictures_(std::make_unique<laba::BigPictures>()) {
  SetBounds(0, 0, 720, 600);
  SetBorderWidth(8);
  laba::CloseButton(this, 695, 0, [this] { Close(); });
  CountKeys();
}

TFLT_Laba::~TFLT_Laba() = default;

// The mode is derived afresh from the held key on each call, so clearing HeldChestKey changes the
// layout and click rules at once. Any other key, or no role, means NormalKeys.
TFLT_Laba::KeyMode TFLT_Laba::CurrentKeyMode() {
  const uint16_t key = OwnRole != nullptr ? OwnRole->HeldChestKey : 0;
  return key == 37333 ? GoldenKey : key == 37509 ? LuckyBox : NormalKeys;
}

// Paint and MouseDown both take positions from here, so a button can be pressed only where it is
// drawn. When the result is false, x and y are left untouched.
bool TFLT_Laba::ButtonPlace(KeyMode mode, Button b, int32_t& x, int32_t& y) {
  struct Place {
    int16_t x, y;
  };
  // Rows follow KeyMode and columns follow Button, so reordering either enum means reordering this
  // table. An x of -1 marks a button the mode lacks: the LuckyBox row keeps only Open and Take.
  static constexpr Place kPlaces[3][ButtonCount] = {
      {{165, 343}, {306, 343}, {445, 343}, {165, 390}, {306, 390}, {445, 390}},
      {{232, 343}, {380, 343}, {232, 390}, {-1, -1}, {380, 390}, {-1, -1}},
      {{-1, -1}, {306, 343}, {-1, -1}, {-1, -1}, {306, 404}, {-1, -1}}};
  const Place& p = kPlaces[mode][b];
  if (p.x < 0) return false;
  x = p.x;
  y = p.y;
  return true;
}

void TFLT_Laba::CountKeys() {
  SilverKeys = ChestFreeItems(37199);
  GoldKeys = ChestFreeItems(37198);
  GoldenKeys = ChestFreeItems(37333);
}

void TFLT_Laba::SetButtonStates(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3, uint8_t b4, uint8_t b5) {
  ButtonLit = {b0, b1, b2, b3, b4, b5};
}

void TFLT_Laba::Show() { laba::FocusModal(this); }

// The lamp counts cells from 1 while ChestRing counts from 0, so a match at index 4 starts the
// lamp for position 5. Of duplicate prizes the first cell wins; with no match neither the lamp nor
// SpinCount changes.
void TFLT_Laba::SpinResult(const PrizeRingEntry& prize) {
  if (OwnRole == nullptr) return;
  for (uint8_t i = 0; i < CellCount; ++i)
    if (OwnRole->ChestRing[i] == prize) {
      ++SpinCount;
      StartLamp(static_cast<uint8_t>(i + 1), FrameNow);
      return;
    }
}

void TFLT_Laba::StartClick() {
  if (State != 0 || Target != 0) return;
  // Auto lies after Take and is left out on purpose: its flag is a lasting switch and must not
  // block a start.
  for (int b = Start; b <= Take; ++b)
    if (ButtonLit[static_cast<size_t>(b)] != 0) return;
  // The lit flag doubles as a latch: a second click is refused until the flags are reset.
  ButtonLit[Start] = 1;
  laba::QueueEvent("\xA3");
}

void TFLT_Laba::OpenClick() {
  // In this mode the button uses the waiting box directly. Resetting PendingBox to -1 keeps Close
  // from using the same box again.
  if (CurrentKeyMode() == LuckyBox) {
    if (PendingBox >= 0 && OwnRole != nullptr) {
      OwnRole->UseItem(3, PendingBox, 0);
      PendingBox = -1;
    }
    return;
  }
  if (State != 0 || Target != 0) return;
  // Lighting Start and Raise as well makes StartClick and RaiseClick refuse from now on.
  ButtonLit[Start] = ButtonLit[Open] = ButtonLit[Raise] = 1;
  laba::QueueEvent("\x9A");
}

void TFLT_Laba::AgainClick() {
  // SpinCount must be exactly 1, so the second opening is offered once, after the first spin.
  if (State == 2 && SpinCount == 1) laba::QueueEvent("\x9B");
}

void TFLT_Laba::RaiseClick() {
  if (State != 0 || Target != 0) return;
  // The check begins at Open, not Start, so raising is still possible after StartClick has lit its
  // own button.
  for (int b = Open; b <= Take; ++b)
    if (ButtonLit[static_cast<size_t>(b)] != 0) return;
  if (CurrentKeyMode() == GoldenKey) {
    laba::Notice(kChestGoldenKeyRefused);
    return;
  }
  if (SilverKeys + GoldKeys <= 0) {
    laba::Notice("没有钥矢可加码");
    return;
  }
  ButtonLit[Raise] = 1;
  laba::QueueEvent("\x9D");
}

void TFLT_Laba::TakeClick() {
  if (State != 2 || Target == 0) return;
  for (int b = Start; b <= Take; ++b) ButtonLit[static_cast<size_t>(b)] = 0;
  // Close queues the collect event itself outside the lucky-box mode, so it is queued separately
  // below only when the window stays open for another round.
  if (CurrentKeyMode() == GoldenKey || ButtonLit[Auto] == 0) {
    Close();
    return;
  }
  // The key counts are those of the last opening (or raise): the server's
  // next opening message counts them again.
  laba::QueueEvent("\x9C");
  if (SilverKeys + GoldKeys <= 0) {
    SetButtonStates(0, 0, 0, 0, 0, 0);
    laba::Notice("没有足够的钥矢,取消自动开启");
  } else if (ChestFreeItems(37197) <= 0) {
    SetButtonStates(0, 0, 0, 0, 0, 0);
    laba::Notice("没有足够的宝盒,取消自动开启");
  } else {
    // Keeps only the Auto flag lit, so the following round is taken automatically too.
    SetButtonStates(0, 0, 0, 0, 0, 1);
    laba::QueueEvent("\x99");
    SpinCount = 0;
    // A Target of 0 hides the won prize in Paint and makes TakeClick refuse until a new spin sets
    // it.
    Target = 0;
  }
}

void TFLT_Laba::AutoClick() {
  if (State != 0 && State != 2) return;
  if (CurrentKeyMode() == GoldenKey) {
    laba::Notice(kChestGoldenKeyRefused);
    return;
  }
  ButtonLit[Auto] = ButtonLit[Auto] != 0 ? 0 : 1;
  laba::Notice(ButtonLit[Auto] != 0 ? "「开启自动开宝盒，将优先使用究极银钥，用毕银钥后自动使用究极金钥」" : "取消自动开启");
}

void TFLT_Laba::Close() {
  if (ChestMachine.get() != this) return;
  if (CurrentKeyMode() == LuckyBox) {
    // A box still waiting is used on closing, and the held key is then left as it is. Without one,
    // the stored result is shown and the key cleared.
    if (PendingBox >= 0) {
      if (OwnRole != nullptr) OwnRole->UseItem(3, PendingBox, 0);
      PendingBox = -1;
    } else {
      if (!ResultText.empty()) laba::Notice(ResultText);
      if (OwnRole != nullptr) OwnRole->HeldChestKey = 0;
    }
  } else {
    laba::QueueEvent("\x9C");
    if (OwnRole != nullptr) OwnRole->HeldChestKey = 0;
  }
  // Must stay last: it is handed the pointer that owns this object, so no member may be touched
  // afterwards.
  laba::CloseForm(ChestMachine);
}

void TFLT_Laba::ShowCellInfo(int32_t cell) {
  if (OwnRole == nullptr || ItemInfoPopup == nullptr || cell < 0 || cell >= CellCount) return;
  // Render calls this each frame; the popup is filled again only when the cell changes or the
  // popup has been hidden.
  if (ItemInfoPopup->Visible && HoveredCell == cell) return;
  HoveredCell = cell;
  const uint16_t id = OwnRole->ChestRing[static_cast<size_t>(cell)].ItemId;
  if (id != 0) ItemInfoPopup->ShowItemInfo(id, 0, laba::SlotByte(id), 10, Top + 200, -1);
}

void TFLT_Laba::MouseDown(uint8_t, int32_t x, int32_t y) {
  const KeyMode mode = CurrentKeyMode();
  for (int b = Start; b < ButtonCount; ++b) {
    int32_t bx = 0, by = 0;
    if (!ButtonPlace(mode, static_cast<Button>(b), bx, by) || !laba::Inside(x, y, bx, by, bx + 108, by + 34)) continue;
    switch (b) {
      case Start: StartClick(); break;
      case Open: OpenClick(); break;
      case Again: AgainClick(); break;
      case Raise: RaiseClick(); break;
      case Take: TakeClick(); break;
      default: AutoClick(); break;
    }
    return;
  }
}

void TFLT_Laba::Paint(Surface& target) {
  const KeyMode mode = CurrentKeyMode();
  laba::DrawPic(target, mode == LuckyBox ? "m10_017" : "m10_001", Left, Top);
  // The lamp advances before anything reads LampPos, so the marker and the middle picture show the
  // same cell.
  RunLamp(FrameNow);
  for (uint8_t i = 0; i < CellCount; ++i) {
    const uint16_t id = OwnRole != nullptr ? OwnRole->ChestRing[i].ItemId : 0;
    pictures_->Draw(target, CellX[i], CellY[i], id, Rect{0, 0, 120, 120});
    const int cell = i + 1;
    // Draws one-pixel dividers, with cells counted from 1: upright ones at the left of the top and
    // bottom rows, level ones at the top of the side cells. The bottom corners, 10 and 15, get
    // both.
    if (cell <= 6 || (cell >= 10 && cell <= 15))
      laba::DrawPicPart(target, "m10_015", CellX[i], CellY[i], Rect{2, 0, 3, 120});
    if ((cell >= 7 && cell <= 10) || cell >= 15)
      laba::DrawPicPart(target, "m10_015", CellX[i], CellY[i], Rect{0, 2, 120, 3});
  }
  laba::DrawPic(target, "m10_002", Left, Top);
  laba::DrawPic(target, "m10_015", CellX[LampPos - 1], CellY[LampPos - 1]);
  const bool simplified = IsSimplifiedChinese(0);
  for (int b = Start; b < ButtonCount; ++b) {
    int32_t bx = 0, by = 0;
    if (!ButtonPlace(mode, static_cast<Button>(b), bx, by)) continue;
    // "m10_009".."m10_014" in the simplified form, else "m10_003".."m10_008".
    char name[16];
    // For Again (b = 2) this gives "m10_011" in the simplified form and "m10_005" otherwise.
    std::snprintf(name, sizeof name, "m10_%03d", (simplified ? 9 : 3) + b);
    laba::DrawPicPart(target, name, bx, by,
                      ButtonLit[static_cast<size_t>(b)] != 0 ? Rect{108, 0, 216, 34} : Rect{0, 0, 108, 34});
  }
  if (mode == NormalKeys) {
    laba::Text(target, 2, 180, 435, 0xFFFF, 250, 18, "银钥:" + std::to_string(SilverKeys));
    laba::Text(target, 2, 440, 435, 0xFFE0, 250, 18, "金钥:" + std::to_string(GoldKeys));
  } else if (mode == GoldenKey) {
    laba::Text(target, 2, 300, 435, 0xFFE0, 250, 18, "黄金钥匙:" + std::to_string(GoldenKeys));
  }
  if (OwnRole != nullptr) {
    // Follows the lamp, so the middle picture changes while it runs; the name and count appear
    // only in State 2 with a Target.
    pictures_->Draw(target, 298, 182, OwnRole->ChestRing[LampPos - 1].ItemId, Rect{0, 0, 120, 120});
    if (State == 2 && Target != 0) {
      const PrizeRingEntry& e = OwnRole->ChestRing[Target - 1];
      laba::Text(target, 2, 278, 140, 0xF800, 250, 18, laba::ItemName(e.ItemId) + " X " + std::to_string(e.Count));
    }
  }
}

void TFLT_Laba::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  mouseX_ = h.MouseX;
  mouseY_ = h.MouseY;
  if (h.Target != nullptr) Paint(*h.Target);
  laba::FocusModal(this);
  if (OwnRole != nullptr)
    for (uint8_t i = 0; i < CellCount; ++i) {
      if (!laba::Inside(mouseX_, mouseY_, CellX[i], CellY[i], CellX[i] + 120, CellY[i] + 120)) continue;
      const PrizeRingEntry& e = OwnRole->ChestRing[i];
      // An empty cell ends the search without a hint, as the pointer has already been matched to
      // it.
      if (e.ItemId == 0) break;
      if (h.Target != nullptr)
        laba::Hint(*h.Target, mouseX_ + 10, mouseY_ - 5, laba::ItemName(e.ItemId) + " X " + std::to_string(e.Count));
      ShowCellInfo(i);
      break;
    }
  if (HitTest(h.MouseX, h.MouseY)) h.SetHover(this);
  Tgk_Form::Render(h);
}

// ---- TFLT_KeyKing ----

TFLT_KeyKing::TFLT_KeyKing() {
  SetBounds(280, 40, 500, 450);
  SetBorderWidth(8);
  PicId = WidgetPicIndex("cser_1");
  laba::CloseButton(this, 452, 5, [this] { Close(); });
  PicButton(this, 455, 32, 12, 12, "scr007", [this] { ScrollUp(); });
  PicButton(this, 455, 370, 12, 12, "scr008", [this] { ScrollDown(); });
}

void TFLT_KeyKing::Show() { laba::Focus(this); }

void TFLT_KeyKing::Close() {
  if (ChestRanking.get() != this) return;
  if (GameCursor != nullptr) GameCursor->CancelHeld();
  laba::CloseForm(ChestRanking);
}

// Maps TopRow 0..6 onto 42..345 in whole numbers: row 3 gives 42 + 303 * 3 / 6 = 193.
void TFLT_KeyKing::PlaceThumb() { ThumbY = ThumbMin + (ThumbMax - ThumbMin) * TopRow / (Entries - VisibleRows); }

void TFLT_KeyKing::ScrollUp() {
  if (TopRow >= 1) --TopRow;
  PlaceThumb();
}

void TFLT_KeyKing::ScrollDown() {
  if (TopRow < Entries - VisibleRows) ++TopRow;
  PlaceThumb();
}

// The reverse of PlaceThumb, but the thumb stays where it was dragged instead of snapping to a
// row. At y = 200 the top row is 6 * 158 / 303 = 3, and row 6 is reached only at 345.
void TFLT_KeyKing::DragThumb(int32_t y) {
  ThumbY = std::clamp(y, ThumbMin, ThumbMax);
  TopRow = (Entries - VisibleRows) * (ThumbY - ThumbMin) / (ThumbMax - ThumbMin);
}

void TFLT_KeyKing::MouseDown(uint8_t, int32_t x, int32_t y) {
  const WidgetPoint o = GetClientOrigin();
  // A drag starts only on the thumb itself, measured from the same client origin Paint uses to
  // draw it.
  dragging_ = laba::Inside(x, y, o.x + 453, o.y + ThumbY, o.x + 468, o.y + ThumbY + 27);
}

void TFLT_KeyKing::MouseDrag(uint8_t, int32_t, int32_t y) {
  if (dragging_) DragThumb(y - GetClientOrigin().y);
}

void TFLT_KeyKing::MouseUp(uint8_t, int32_t, int32_t) { dragging_ = false; }

void TFLT_KeyKing::Paint(Surface& target) {
  if (PicId >= 0) WidgetPics->DrawPic(PicId, target, Left, Top, false);
  laba::DrawPic(target, "cser_3", Left + 24, Top + 40);
  const WidgetPoint o = GetClientOrigin();
  laba::DrawPic(target, "cser_2", o.x + 453, o.y + ThumbY);
  laba::Text(target, 2, 465, Top + 15, 0x07FF, 320, 20, "宝盒风云榜");
  laba::Text(target, 0, Left + 45, Top + 55, 0xFE04, 320, 20, "名次", 1);
  laba::Text(target, 0, Left + 110, Top + 55, 0xFE04, 320, 20, "伺服器名称", 1);
  laba::Text(target, 0, Left + 260, Top + 55, 0xFE04, 320, 20, "玩家姓名", 1);
  laba::Text(target, 0, Left + 380, Top + 55, 0xFE04, 320, 20, "开盒数", 1);
  laba::Text(target, 0, Left + 45, Top + 400, 0xFFFF, 320, 20, "目前开盒数:" + std::to_string(OwnCount), 1);
  for (int32_t r = 0; r < VisibleRows; ++r) {
    const int32_t e = TopRow + r;
    if (e >= Entries) break;
    const int32_t y = Top + 80 + 21 * r;
    const bool hot = laba::Inside(mouseX_, mouseY_, Left + 45, y, Left + 450, y + 16);
    const uint16_t colour = hot ? 0xFFE0 : 0xFFFF;
    const std::string rank = std::to_string(e + 1);
    const auto draw = [&](int32_t x, const std::string& text) {
      DrawWidgetText(target, {0, x, y, 0, colour, hot ? 0xF800 : 0, 192, 20, text, !hot});
    };
    // Moves the start left by 8 pixels per digit so the dots line up: rank 9 starts at Left + 64,
    // rank 10 at Left + 56.
    draw(Left + 72 - 8 * static_cast<int32_t>(rank.size()), rank + ".");
    // Without a stage, or for an entry with no name, the row shows its rank number alone.
    if (GameStage == nullptr) continue;
    const Tgk_StageCtrl::ChestRank& c = GameStage->ChestRankingTable[static_cast<size_t>(e)];
    if (c.Name.empty()) continue;
    draw(390, c.Server);
    draw(538, c.Name);
    draw(670, std::to_string(c.Opened));
  }
}

void TFLT_KeyKing::Render(Tgk_MenuHandler& h) {
  mouseX_ = h.MouseX;
  mouseY_ = h.MouseY;
  RenderSelfAndChildren(h);
}
