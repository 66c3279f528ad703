/*
 * Lists the figures of one category, previews the picked one and sends the choice. ShowCategory
 * sets the category and use mode, MouseDown records a pick found by EntryAt, and OkClick turns
 * both into the command bytes and removes the used item. PlaceOf is the one layout that painting
 * and hit testing share, so text and click areas move together. Categories and entries count from
 * 1, with 0 for none, while the tables are indexed from 0.
 */
#include "windows/qel_cutbbinfoform.h"

#include <array>

#include "chars/gk_role.h"
#include "chars/mainrole.h"
#include "features/family/mir_childmanager.h"
#include "platform/surface.h"
#include "requests/gk_msgsender.h"
#include "res/const_texts.h"
#include "ui/game_tick.h"
#include "ui/gk_button.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "ui/modal_close.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/item_use.h"

Tqel_CutBBInfoForm* CostumeListForm = nullptr;

namespace {

// Each count must equal the number of codes filled in the matching row of kCostumeFigures; a
// larger one would offer entries whose code is 0 and which show no preview.
constexpr int32_t kCostumeEntries[Tqel_CutBBInfoForm::CategoryCount] = {6, 12, 13, 13, 9, 7, 6};
// Paint tells two kinds of code apart: values from 10000 up are drawn as sprites, smaller ones as
// a player figure and cut to one byte. Rows shorter than MaxEntries are padded with 0.
constexpr uint16_t kCostumeFigures[Tqel_CutBBInfoForm::CategoryCount][Tqel_CutBBInfoForm::MaxEntries] = {
    {10416, 10179, 10532, 10102, 10049, 10271},
    {10534, 10216, 10369, 10086, 10533, 10387, 10274, 10109, 10177, 10141, 10411, 10375},
    {10102, 10272, 10023, 10217, 10162, 10163, 10280, 10070, 10240, 10235, 10178, 10316, 10317},
    {10115, 10389, 10113, 10114, 10337, 10336, 10338, 10410, 10334, 10333, 10330, 10088, 10089},
    {10390, 10372, 10134, 10399, 10398, 10357, 10001, 10023, 10367},
    {1, 2, 3, 4, 6, 7, 8},
    {128, 129, 130, 132, 133, 134},
};
// Categories 1..5 are added to this base, so category 1 uses item 58012 and category 5 item 58016.
constexpr uint16_t kCostumeItemBase = 58011;
constexpr uint16_t kPlayerFigureItem = 48018;
// The extra byte of the costume items 58012..58016 in the inventory.
constexpr uint8_t kCostumeItemExtra = 200;

Tgk_Button* CostumeListButton(Tgk_GrBasic* parent, const char* picture, int32_t x) {
  auto* b = new Tgk_Button(parent);
  b->SetBounds(x, 350, 56, 30);
  b->SetPicture(picture);
  b->Enabled = 1;
  return b;
}

}  // namespace

Tqel_CutBBInfoForm::Tqel_CutBBInfoForm() {
  SetBounds(100, 60, 599, 422);
  Enabled = 1;
  Background = WidgetPicIndex("alf001");
  OkButton = CostumeListButton(this, "saf001", 165);
  OkButton->Enabled = 0;
  OkButton->OnClick = [this] { OkClick(); };
  CancelButton = CostumeListButton(this, "saf002", 365);
  CancelButton->OnClick = [this] { Close(); };
}

int32_t Tqel_CutBBInfoForm::EntryCount(int32_t category) {
  return category >= 1 && category <= CategoryCount ? kCostumeEntries[category - 1] : 0;
}

std::string Tqel_CutBBInfoForm::EntryName(int32_t category, int32_t entry) {
  // This also rejects a bad category: EntryCount gives 0 for it, so no entry number passes and the
  // tables are not indexed out of range.
  if (entry < 1 || entry > EntryCount(category)) return std::string();
  if (category == 6) return "男主角" + std::to_string(entry);
  if (category == 7) return "女主角" + std::to_string(entry);
  // The names of all costume categories lie in one flat list; the offset finds where the category
  // starts.
  return CostumeNames[CostumeNameOffsets[category - 1] + static_cast<size_t>(entry - 1)];
}

uint16_t Tqel_CutBBInfoForm::FigureCode(int32_t category, int32_t entry) {
  if (entry < 1 || entry > EntryCount(category)) return 0;
  return kCostumeFigures[category - 1][entry - 1];
}

void Tqel_CutBBInfoForm::ShowCategory(int32_t code, uint8_t useMode) {
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->ShowForm(this, true);
    GameMenuHandler->SetFocus(this);
    GameMenuHandler->SetModal(true, this);
  } else {
    SetVisible(true);
  }
  Category = static_cast<uint8_t>(code == 100 ? 6 : code == 200 ? 7 : code);
  UseMode = useMode;
  // A pick the new category does not have would send a figure of nothing.
  if (SelectedEntry > EntryCount(Category)) SelectedEntry = 0;
  // The button follows the pick that survived the category change, as a kept pick may be confirmed
  // without another click.
  OkButton->Enabled = SelectedEntry != 0 ? 1 : 0;
}

void Tqel_CutBBInfoForm::Close() {
  if (CostumeListForm == this)
    CloseModalHeldForm(CostumeListForm);
  else
    SetVisible(false);
}

Tqel_CutBBInfoForm::EntryPlace Tqel_CutBBInfoForm::PlaceOf(int32_t entry) const {
  // Categories 2..4 wrap after eight entries. In category 2, entry 9 lands at Left + 190 and Top +
  // 120, the same height as entry 1.
  const bool secondColumn = (Category >= 2 && Category <= 4) && entry >= 9;
  // Category 5 keeps its nine entries in one column and starts 15 pixels higher, which puts the
  // last at Top + 305.
  if (Category == 5) return {Left + 80, Top + 80 + 25 * entry, Left + 80, 12};
  if (!secondColumn) return {Left + 80, Top + 95 + 25 * entry, Left + 80, Category == 4 ? 9 : 12};
  if (Category == 4) return {Left + 230, Top + 95 + 25 * (entry - 8), Left + 225, 12};
  return {Left + 190, Top + 95 + 25 * (entry - 8), Left + 190, 12};
}

int32_t Tqel_CutBBInfoForm::EntryAt(int32_t x, int32_t y) const {
  for (int32_t i = 1; i <= EntryCount(Category); ++i) {
    const EntryPlace p = PlaceOf(i);
    // The clickable width follows the length of the name in bytes, not in characters: 6 bytes at a
    // pitch of 12 give 72 pixels.
    const auto width = static_cast<int32_t>(EntryName(Category, i).size()) * p.BytePitch;
    // Rows are 25 pixels apart but only 16 high for the mouse, so a click in the gap picks
    // nothing. Where two areas overlap, the lower entry wins.
    if (x >= p.HitX && x < p.HitX + width && y >= p.Y && y < p.Y + 16) return i;
  }
  return 0;
}

void Tqel_CutBBInfoForm::MouseDown(uint8_t, int32_t x, int32_t y) {
  const int32_t entry = EntryAt(x, y);
  if (entry == 0) return;
  SelectedEntry = static_cast<uint8_t>(entry);
  OkButton->Enabled = 1;
}

void Tqel_CutBBInfoForm::OkClick() {
  if (SelectedEntry == 0) return;
  const bool playerFigure = Category == 6 || Category == 7;
  // The female figures are entries 8..13 of the male category on the wire.
  if (Category == 7) {
    // Female entry 2 becomes category 6, entry 9, and so leaves as the bytes 7 and 9. Both members
    // are changed in place, which is why the form closes afterwards.
    Category = 6;
    SelectedEntry = static_cast<uint8_t>(SelectedEntry + 7);
  }
  const uint8_t kept = ItemUseState.PendingItem.Extra;
  // The braces build a string of exactly three characters, so an extra byte of 0 is still sent.
  const std::string data{static_cast<char>(Category + 1), static_cast<char>(SelectedEntry), static_cast<char>(kept)};
  const uint16_t item = playerFigure ? kPlayerFigureItem : static_cast<uint16_t>(kCostumeItemBase + Category);
  if (UseMode == 10) {
    if (GameSender != nullptr) GameSender->SendBabyCommand(data);
    // The bag entry the child menu used, as it kept it.
    const PendingItemRecord& used = ItemUseState.PendingItem;
    // The child's bag is updated at once, without waiting for a reply.
    if (ChildTable != nullptr) ChildTable->RemoveCarriedItem(1, item, used.SecondKey, used.Extra);
  } else {
    if (GameSender != nullptr) GameSender->SendItemEffectCommand(data);
    if (OwnRole != nullptr) {
      // A quick slot of 255 means that the item was not taken from the quick bar.
      const bool fromBar = GameCursor != nullptr && GameCursor->QuickSlot != 255;
      if (fromBar) OwnRole->ClearQuickSlot(GameCursor->QuickSlot);
      // The removal has to name the extra byte the inventory entry carries: 200 for costume items
      // and for anything used from the bar, the kept byte for a player figure item used from the
      // bag.
      const uint8_t extra = fromBar || !playerFigure ? kCostumeItemExtra : kept;
      OwnRole->RemoveItem(item, 0, 0, extra);
    }
  }
  Close();
}

void Tqel_CutBBInfoForm::Paint(Surface& target) {
  if (WidgetPics != nullptr && Background >= 0) WidgetPics->DrawPic(Background, target, Left, Top, true);
  DrawWidgetText(target, {2, Left + 240, Top + 50, 0, 0x07E0, 0, 192, 20, "变装列表", true});
  const int32_t hovered = EntryAt(mouseX_, mouseY_);
  for (int32_t i = 1; i <= EntryCount(Category); ++i) {
    const EntryPlace p = PlaceOf(i);
    const int32_t colour = i == hovered || i == SelectedEntry ? 0xF800 : 0xFFE0;
    DrawWidgetText(target, {0, p.X, p.Y, 0, colour, 0, 300, 12, EntryName(Category, i), true});
  }
  if (SelectedEntry == 0) return;
  // At most one frame is advanced per paint, however long the pause was, and frame 6 is followed
  // by frame 0.
  if (TicksSince(PreviewTick) > PreviewStepMs) {
    PreviewFrame = (PreviewFrame + 1) % PreviewFrames;
    PreviewTick = FrameNow;
  }
  const uint16_t code = FigureCode(Category, SelectedEntry);
  if (SpriteEngine == nullptr || code == 0) return;
  if (code >= 10000) {
    SpriteEngine->DrawSpriteOnSurface(525, 300, 0, Rect{}, target, PreviewFrame, 4, 1, code, nullptr);
  } else {
    std::array<uint16_t, 3> worn{};
    SpriteEngine->DrawFigureOnSurface(525, 300, 0, 0, Rect{}, target, worn, PreviewFrame, 4, 1,
                                      static_cast<uint8_t>(code), nullptr);
  }
}

void Tqel_CutBBInfoForm::Render(Tgk_MenuHandler& h) {
  // Paint receives no handler, so the mouse position is stored here first; storing it after
  // drawing would leave the highlight one frame behind.
  mouseX_ = h.MouseX;
  mouseY_ = h.MouseY;
  RenderSelfAndChildren(h);
}

void OpenCostumeList(int32_t code, uint8_t useMode) {
  if (CostumeListForm == nullptr) {
    CostumeListForm = new Tqel_CutBBInfoForm();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(CostumeListForm);
  }
  CostumeListForm->ShowCategory(code, useMode);
}
