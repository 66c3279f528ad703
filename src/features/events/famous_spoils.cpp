/*
 * Runs three modal windows, two for choosing a character and one item shop, and supplies the role
 * battle with its packed character records. OpenFamousServiceWindow creates a window by name
 * unless it is already open; a press then selects a character or item, and the confirm button
 * queues a request and closes the window. The two choosers share paging, hit testing and row
 * drawing through TCastChooserForm and differ in which character each row holds. Prices are
 * compared with OwnRole's BattleSpoils, which ReportBattleSpoils overwrites with the server's
 * figure. Characters and shop entries count from 1, so each table access subtracts 1.
 */
#include "features/events/famous_spoils.h"

#include "battle/bx_role_tables.h"
#include "chars/gk_role.h"
#include "chars/mainrole.h"
#include "features/events/laba_common.h"
#include "net/gk_commute.h"
#include "res/famous_cast_table.h"
#include "res/frame_now.h"
#include "res/item_table.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"

std::unique_ptr<Tdov_FamousSelNpc> FamousCharacterChooser;
std::unique_ptr<Tdov_Famous_BuyItem> FamousItemShop;
std::unique_ptr<TEminentFight_SelectNpc> RoleBattleChooser;

// Price is a single byte in this struct, so no character can cost more than 255 without widening
// the field. The row order fixes the character number, which Confirm sends, and must match the
// order of the Famous cast texts.
const std::array<FamousCharacter, 20> FamousCharacterTable{{
    {200, 30000, 10023, 2316}, {200, 30000, 10179, 2606}, {200, 30000, 10416, 2106}, {200, 30000, 10558, 2812},
    {200, 30000, 10102, 2708}, {150, 25000, 10534, 3867}, {150, 25000, 10562, 2709}, {200, 30000, 10166, 3869},
    {200, 30000, 10140, 3967}, {120, 20000, 10086, 3865}, {120, 20000, 10216, 2508}, {120, 20000, 10217, 3831},
    {200, 30000, 10070, 3607}, {200, 30000, 10532, 3800}, {200, 30000, 10221, 3606}, {150, 25000, 10554, 2901},
    {200, 30000, 10235, 3202}, {200, 30000, 10049, 1107}, {250, 35000, 10178, 3913}, {150, 25000, 10134, 2205},
}};

const std::array<FamousShopEntry, 8> FamousShopTable{{
    {28055, 50}, {28056, 50}, {28168, 150}, {28173, 150}, {28170, 200}, {28202, 300}, {28171, 150}, {28172, 100},
}};

// The columns are figure, kind, speed, hit points, range, battle art and battle value. Position is
// meaning here too: rows 1 to 21 are offered in mode 0 and rows 22 and 23 in mode 1, and the Roles
// texts follow the same order.
const std::array<RoleBattleCharacter, 23> RoleBattleCharacterTable{{
    {10023, 1, 4, 30000, 5, 2316, 2000}, {10051, 1, 4, 30000, 5, 3858, 2000}, {10534, 1, 4, 30000, 5, 3867, 2000},
    {10114, 1, 4, 30000, 5, 2206, 2000}, {10015, 1, 4, 30000, 5, 3402, 2000}, {10390, 1, 4, 30000, 5, 3873, 2000},
    {10102, 1, 4, 30000, 5, 2708, 2000}, {10086, 2, 5, 30000, 5, 3865, 2000}, {10532, 2, 5, 30000, 5, 3800, 2000},
    {10416, 5, 6, 15000, 4, 2107, 2000}, {10134, 6, 3, 30000, 5, 3829, 2000}, {10254, 6, 3, 30000, 5, 3925, 2000},
    {10558, 1, 4, 30000, 5, 2808, 2000}, {10049, 1, 4, 30000, 6, 1107, 2000}, {10178, 1, 4, 30000, 6, 3873, 2000},
    {10300, 1, 4, 30000, 5, 1703, 2000}, {10162, 1, 4, 30000, 5, 1518, 2000}, {10271, 2, 5, 30000, 5, 1210, 2000},
    {10166, 1, 4, 30000, 6, 3869, 2000}, {10216, 4, 6, 15000, 4, 2509, 2000}, {10217, 4, 6, 15000, 4, 3833, 2000},
    {10369, 1, 6, 90000, 7, 3858, 1500}, {10368, 1, 6, 90000, 7, 3862, 1500},
}};

const std::array<const char*, 6> RoleBattleKindNames{"攻击型",     "防御型",     "暗器攻击型",
                                                     "暗器含毒型", "暗器范围型", "医疗型"};

namespace {

// A back colour of 0 also turns on the last field of the text record, so a caller cannot pass
// colour 0 as back with that flag off.
void SpoilsText(Surface& t, int32_t size, int32_t x, int32_t y, uint8_t style, uint16_t colour, uint16_t back,
              int32_t width, int32_t lineHeight, const std::string& text) {
  DrawWidgetText(t, {size, x, y, style, colour, back, width, lineHeight, text, back == 0});
}

// A contest request: the type byte 155, then the bytes as given.
void QueueContest(const std::string& bytes) {
  if (GameLink != nullptr) GameLink->QueueMessage(std::string(1, static_cast<char>(0x9B)) + bytes);
}

// Without an own role the balance counts as 0, and since every price in both tables is above 0,
// each purchase is then refused.
int32_t OwnSpoils() { return OwnRole != nullptr ? OwnRole->BattleSpoils : 0; }

// Widths count bytes, not characters: a name of three double-byte characters is 6 bytes, or 96
// pixels at 16 per byte.
int32_t TextWidth(const std::string& s, int32_t perByte) { return perByte * static_cast<int32_t>(s.size()); }

// An out-of-range character gets a shared empty entry. It is static because the result is a
// reference that callers keep while they draw.
const CastText& FamousCastOf(int32_t character) {
  static const CastText none;
  if (character < 1 || character > 20) return none;
  return FamousCast().Famous[static_cast<size_t>(character - 1)];
}

const CastText& RoleCastOf(int32_t character) {
  static const CastText none;
  if (character < 1 || character > 23) return none;
  return FamousCast().Roles[static_cast<size_t>(character - 1)];
}

// There is no range check: the character must be 1..20. DrawRows meets this by skipping rows whose
// character is 0.
std::string FamousPriceText(int32_t character) {
  return std::to_string(FamousCharacterTable[static_cast<size_t>(character - 1)].Price);
}

// The character must be 1..23. Kind counts from 1 as well: character 10 has kind 5, which picks
// index 4, "暗器范围型".
std::string RoleKindText(int32_t character) {
  const uint8_t kind = RoleBattleCharacterTable[static_cast<size_t>(character - 1)].Kind;
  return kind >= 1 && kind <= 6 ? RoleBattleKindNames[kind - 1U] : "";
}

}  // namespace

// ---- the shared chooser ------------------------------------------------------

TCastChooserForm::TCastChooserForm() {
  SetBounds(100, 60, 599, 422);
  PicId = WidgetPicIndex("merc02");
  AnimTick = FrameNow;
  // Confirm and Cancel are virtual and run only when a button is pressed, after construction, so
  // the derived window's versions are called.
  PicButton(this, 165, 350, 56, 30, "saf001", [this] { Confirm(); });
  PicButton(this, 365, 350, 56, 30, "saf002", [this] { Cancel(); });
}

int32_t TCastChooserForm::CharacterAt(int32_t x, int32_t y) const {
  for (int32_t r = 1; r <= RowsPerPage; ++r) {
    const int32_t c = CharacterOfRow(r);
    if (c == 0) continue;
    // With the window at (100, 60), row 1 covers y 165 to 181 and starts at x 180; a 6-byte name
    // ends at x 276. DrawRows uses the same offsets, so a layout change must be made in both.
    const int32_t right = Left + 80 + TextWidth(NameOf(c), 16);
    if (x >= Left + 80 && x <= right && y >= Top + 80 + 25 * r && y <= Top + 96 + 25 * r) return c;
  }
  return 0;
}

// The arrow boxes are fixed screen positions that do not follow Left and Top, and PaintFrame draws
// the arrows at the same ones. With three pages, next on page 3 gives 1 and previous on page 1
// gives 3; with a single page both stay on 1.
void TCastChooserForm::TurnPageAt(int32_t x, int32_t y) {
  const int32_t pages = PageCount();
  if (x >= 640 && x <= 665 && y >= 380 && y <= 405) Page = static_cast<uint8_t>(Page >= pages ? 1 : Page + 1);
  if (x >= 640 && x <= 665 && y >= 140 && y <= 165) Page = static_cast<uint8_t>(Page <= 1 ? pages : Page - 1);
}

void TCastChooserForm::StepFigure(uint32_t now) {
  // The unsigned subtraction stays right when the tick counter wraps past its maximum, which a
  // comparison of now with AnimTick + 150 would not.
  if (now - AnimTick <= 150) return;
  AnimFrame = static_cast<uint8_t>(AnimFrame >= 6 ? 0 : AnimFrame + 1);
  AnimTick = now;
}

void TCastChooserForm::MouseDown(uint8_t, int32_t x, int32_t y) {
  // The page turns before the row test, so the test already sees the new page. Turning alone
  // leaves the selection as it was, and the figure shown may belong to a character on another
  // page.
  TurnPageAt(x, y);
  if (const int32_t c = CharacterAt(x, y); c != 0) SelectedCharacter = static_cast<uint8_t>(c);
}

void TCastChooserForm::PaintFrame(Surface& t, const std::string& pageText) {
  // A negative PicId or absent pictures skip only the background; the arrows and the page text are
  // still drawn.
  if (PicId >= 0 && WidgetPics != nullptr) WidgetPics->DrawPic(PicId, t, Left, Top, true);
  laba::DrawPicPart(t, "map013", 640, 140, Rect{0, 0, 25, 25});
  laba::DrawPicPart(t, "map014", 640, 380, Rect{0, 0, 25, 25});
  SpoilsText(t, 0, 586, 155, 0, 0xFFFF, 0, 40, 12, pageText);
}

// The second column comes from the function passed in, the price for one window and the kind for
// the other. It is called only for rows that hold a character.
void TCastChooserForm::DrawRows(Surface& t, int32_t mx, int32_t my, std::string (*second)(int32_t), int32_t secondX) {
  const int32_t lit = CharacterAt(mx, my);
  for (int32_t r = 1; r <= RowsPerPage; ++r) {
    const int32_t c = CharacterOfRow(r);
    if (c == 0) continue;
    const std::string name = NameOf(c);
    const int32_t y = Top + 80 + 25 * r;
    SpoilsText(t, 0, Left + 80, y, 0, lit == c ? 0xF800 : 0xFFE0, 0, TextWidth(name, 16), 12, name);
    SpoilsText(t, 0, Left + secondX, y, 0, 0xFFFF, 0, 100, 12, second(c));
    // The selected name is drawn again in the highlight colour over the first pass, so it stays
    // lit wherever the mouse is.
    if (c == SelectedCharacter) SpoilsText(t, 0, Left + 80, y, 0, 0xF800, 0, TextWidth(name, 16), 12, name);
  }
}

void TCastChooserForm::DrawFigure(Surface& t, uint16_t figure) {
  StepFigure(FrameNow);
  if (SpriteEngine != nullptr) SpriteEngine->DrawSpriteOnSurface(525, 300, 0, Rect{}, t, AnimFrame, 4, 1, figure, nullptr);
}

// ---- famous characters -------------------------------------------------------

Tdov_FamousSelNpc::Tdov_FamousSelNpc() = default;

int32_t Tdov_FamousSelNpc::CharacterOfRow(int32_t row) const {
  // Page 3 starts at 1 + 9 * 2 = 19, so its rows 1 and 2 hold characters 19 and 20. Row 3 would be
  // 21 and gives 0, which drawing and hit testing both skip.
  const int32_t c = row + RowsPerPage * (Page - 1);
  return row >= 1 && row <= RowsPerPage && c >= 1 && c <= 20 ? c : 0;
}

std::string Tdov_FamousSelNpc::NameOf(int32_t character) const { return FamousCastOf(character).Name; }

void Tdov_FamousSelNpc::Confirm() {
  if (SelectedCharacter < 1 || SelectedCharacter > 20) return;
  // A balance equal to the price is enough: 200 spoils buy character 1 at 200 but not character 19
  // at 250. A refusal leaves the window open for another choice.
  if (OwnSpoils() < FamousCharacterTable[SelectedCharacter - 1U].Price) {
    laba::Notice("战利金金额不足");
    return;
  }
  // Character 1 is sent as 58000 and character 20 as 58019.
  laba::QueueEvent(std::string{'\x1C', '\x02'} + laba::Word(static_cast<uint16_t>(57999 + SelectedCharacter)));
  CloseWindow();
}

void Tdov_FamousSelNpc::HoldFocus() { laba::FocusModal(this); }

// CloseForm is handed the pointer that owns this window, so callers make this their last step and
// use no member afterwards.
void Tdov_FamousSelNpc::CloseWindow() { laba::CloseForm(FamousCharacterChooser); }

void Tdov_FamousSelNpc::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  // The selection is checked before drawing because it indexes the table directly below. Hover and
  // the base rendering still run if it is out of range.
  if (h.Target != nullptr && SelectedCharacter >= 1 && SelectedCharacter <= 20) {
    Surface& t = *h.Target;
    PaintFrame(t, std::to_string(Page) + "/3");
    SpoilsText(t, 0, 540, 420, 0, 0x07E0, 0, 100, 12, "累计战利金:" + std::to_string(OwnSpoils()));
    const CastText& cast = FamousCastOf(SelectedCharacter);
    SpoilsText(t, 2, Left + 240, Top + 50, 0, 0xFFE0, 0, 132, 20, "名 门 之 战");
    SpoilsText(t, 2, 390, 170, 0, 0x07E0, 0, TextWidth(cast.Name, 12), 20, cast.Name);
    SpoilsText(t, 2, 460, 340, 0, 0xFD55, 0, TextWidth(cast.Skill, 12), 20, cast.Skill);
    SpoilsText(t, 0, 400, 320, 0, 0xFD55, 0, 96, 20, "比武特技");
    DrawRows(t, h.MouseX, h.MouseY, FamousPriceText, 190);
    SpoilsText(t, 0, Left + 170, Top + 92, 0, 0xFD55, 0, 176, 12, "所需战利金:");
    const FamousCharacter& c = FamousCharacterTable[SelectedCharacter - 1U];
    DrawFigure(t, c.Figure);
    SpoilsText(t, 0, 460, 370, 0, 0xFFFF, 0, 200, 20, "HP:" + std::to_string(c.HitPoints));
  }
  if (HitTest(h.MouseX, h.MouseY)) h.SetHover(this);
  Tgk_Form::Render(h);
}

// ---- item shop ---------------------------------------------------------------

Tdov_Famous_BuyItem::Tdov_Famous_BuyItem() {
  SetBounds(220, 80, 357, 217);
  SetBorderWidth(8);
  PicId = WidgetPicIndex("amuse21");
  PicButton(this, 110, 315, 56, 30, "saf001", [this] { Buy(); });
  PicButton(this, 265, 315, 56, 30, "saf002", [] { CloseWindow(); });
  for (size_t i = 0; i < Names.size(); ++i) {
    Names[i] = laba::ItemName(FamousShopTable[i].ItemId);
    // The cut at 30 bytes limits the drawn width and the press area together, since both are
    // computed from the stored name's length.
    if (Names[i].size() > 30) Names[i].resize(30);
  }
}

// Entries 1 to 4 form the left column and 5 to 8 the right, with k as the row within the column.
// Entry 6 has k = 2, so it answers from Top + 123 to Top + 140, and with a 10-byte name from Left
// + 268 to Left + 360.
int32_t Tdov_Famous_BuyItem::EntryAt(int32_t x, int32_t y) const {
  for (int32_t i = 1; i <= 8; ++i) {
    const bool leftColumn = i <= 4;
    const int32_t k = leftColumn ? i : i - 4;
    const int32_t length = static_cast<int32_t>(Names[static_cast<size_t>(i - 1)].size());
    const int32_t x0 = Left + (leftColumn ? 68 : 268);
    const int32_t x1 = leftColumn ? Left + 16 * length : Left + 200 + 16 * length;
    if (x >= x0 && x <= x1 && y >= Top + 53 + 35 * k && y <= Top + 70 + 35 * k) return i;
  }
  return 0;
}

void Tdov_Famous_BuyItem::Buy() {
  if (SelectedItem < 1 || SelectedItem > 8) return;
  const FamousShopEntry& e = FamousShopTable[static_cast<size_t>(SelectedItem - 1)];
  // The own balance is only compared, not reduced; it changes when ReportBattleSpoils stores a new
  // figure. Entry 6 costs 300, so 299 is refused and 300 passes.
  if (OwnSpoils() < e.Price) {
    laba::Notice("战利金金额不足");
    return;
  }
  // The bought item goes onto the shortcut bar with the request.
  AddToShortcutBar(e.ItemId, 0, laba::SlotByte(e.ItemId));
  laba::QueueEvent(std::string{'\x1C', '\x03'} + laba::Word(e.ItemId));
  CloseWindow();
}

void Tdov_Famous_BuyItem::HoldFocus() { laba::FocusModal(this); }

void Tdov_Famous_BuyItem::CloseWindow() { laba::CloseForm(FamousItemShop); }

void Tdov_Famous_BuyItem::Paint(Surface& t) {
  if (PicId < 0 || WidgetPics == nullptr) return;
  // The rectangles give left, top, right and bottom in the picture. The left pieces are 287 wide
  // and the right ones 157 from Left + 260, which ends at 417; the last row is 162 high from Top +
  // 220, which ends at 382. Pieces overlap, so the drawing order decides which one shows at the
  // seams.
  const int32_t w = 357, h = 217;
  // Six pieces of the picture frame a 417 x 382 area.
  WidgetPics->DrawPicRect(PicId, t, Left, Top + 160, Rect{0, 55, w - 70, h - 55}, true);
  WidgetPics->DrawPicRect(PicId, t, Left + 260, Top + 160, Rect{200, 55, w, h - 55}, true);
  WidgetPics->DrawPicRect(PicId, t, Left, Top + 220, Rect{0, 55, w - 70, h}, true);
  WidgetPics->DrawPicRect(PicId, t, Left + 260, Top + 220, Rect{200, 55, w, h}, true);
  WidgetPics->DrawPicRect(PicId, t, Left, Top, Rect{0, 0, w - 70, h - 55}, true);
  WidgetPics->DrawPicRect(PicId, t, Left + 260, Top, Rect{200, 0, w, h - 55}, true);
}

void Tdov_Famous_BuyItem::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  if (h.Target != nullptr) {
    Surface& t = *h.Target;
    Paint(t);
    SpoilsText(t, 2, Left + 140, Top + 25, 1, 0xFC00, 0, 242, 12, "名 门 之 战");
    SpoilsText(t, 0, Left + 50, Top + 60, 1, 0xFD55, 0, 200, 16, "物品:");
    SpoilsText(t, 0, Left + 130, Top + 60, 1, 0xFD55, 0, 200, 16, "所需战利金:");
    SpoilsText(t, 0, Left + 270, Top + 300, 0, 0x001F, 0x07E0, 200, 16, "剩余战利金:" + std::to_string(OwnSpoils()));
    const int32_t lit = EntryAt(h.MouseX, h.MouseY);
    for (int32_t i = 1; i <= 8; ++i) {
      const bool leftColumn = i <= 4;
      const int32_t k = leftColumn ? i : i - 4;
      const FamousShopEntry& e = FamousShopTable[static_cast<size_t>(i - 1)];
      const std::string& name = Names[static_cast<size_t>(i - 1)];
      // Icons step by 36 pixels and names by 35, so the two have separate formulas. In the right
      // column i runs from 5 to 8, which puts the icons at Top + 74 to Top + 182.
      if (WidgetPics != nullptr)
        WidgetPics->DrawIcon(t, Left + (leftColumn ? 20 : 220), leftColumn ? Top + 35 + 36 * k : Top + 36 * i - 106,
                             e.ItemId, 0, true);
      uint16_t colour = 0x0841, back = 0;
      // Selection is tested before hover, so the selected entry keeps its colours while the mouse
      // is over it.
      if (i == SelectedItem) {
        colour = 0x07E0;
        back = 0xF800;
      } else if (i == lit) {
        colour = 0x001F;
        back = 0x07E0;
      }
      SpoilsText(t, 0, Left + (leftColumn ? 68 : 268), Top + 53 + 35 * k, 0, colour, back, TextWidth(name, 16), 16, name);
      SpoilsText(t, 0, Left + (leftColumn ? 158 : 358), Top + 53 + 35 * k, 0, 0xFFFF, 0, 100, 16,
               std::to_string(e.Price));
    }
    // The description follows the selection and falls back to the entry under the mouse while
    // SelectedItem is -1. With neither, described is 0 and the block is skipped.
    const int32_t described = SelectedItem >= 1 ? SelectedItem : lit;
    if (described >= 1) {
      SpoilsText(t, 0, Left + 50, Top + 220, 0, 0x001F, 0, 200, 16, "物品说明:");
      std::string text;
      // A standard exception from the lookup or the description leaves the text empty, so the rest
      // of the frame is still drawn.
      try {
        if (const ItemRecord* r = RoleItemRecord(FamousShopTable[static_cast<size_t>(described - 1)].ItemId))
          text = r->Description();
      } catch (const std::exception&) {
        text.clear();
      }
      SpoilsText(t, 0, Left + 100, Top + 250, 0, 0x001F, 0, 200, 16, text);
    }
  }
  // Focus is claimed on every visible frame here, while the two choosers claim it only when they
  // are opened.
  HoldFocus();
  if (HitTest(h.MouseX, h.MouseY)) h.SetHover(this);
  Tgk_Form::Render(h);
}

void Tdov_Famous_BuyItem::MouseDown(uint8_t, int32_t x, int32_t y) {
  // A press outside the names keeps the earlier selection.
  if (const int32_t e = EntryAt(x, y); e != 0) SelectedItem = e;
}

// ---- role-battle chooser -----------------------------------------------------

TEminentFight_SelectNpc::TEminentFight_SelectNpc() = default;

int32_t TEminentFight_SelectNpc::CharacterOfRow(int32_t row) const {
  // The contest has just two rows and ignores Page. In mode 0 the last page holds characters 19 to
  // 21, and the upper limit keeps the contest's 22 and 23 out of the group battle.
  if (Mode == 1) return row == 1 ? 22 : row == 2 ? 23 : 0;
  const int32_t c = row + RowsPerPage * (Page - 1);
  return row >= 1 && row <= RowsPerPage && c >= 1 && c <= 21 ? c : 0;
}

std::string TEminentFight_SelectNpc::NameOf(int32_t character) const { return RoleCastOf(character).Name; }

void TEminentFight_SelectNpc::ShowChooser(uint8_t side, uint8_t mode) {
  Mode = mode;
  Side = side;
  if (Mode == 1) {
    Page = 1;
    // A selection below 22 would name a character the contest does not list, so it is raised to 22
    // before the first frame; 23 is kept.
    if (SelectedCharacter < 22) SelectedCharacter = 22;
  }
  laba::FocusModal(this);
}

// The two modes differ in the bytes after 0x1A. Mode 0 sends the character as it is and then the
// side, while mode 1 shifts it by 19, so 22 goes out as 41 and 23 as 42. No spoils are checked in
// either.
void TEminentFight_SelectNpc::Confirm() {
  const FamousCastTexts& cast = FamousCast();
  if (Mode == 0) {
    QueueContest(std::string{'\x1A', static_cast<char>(SelectedCharacter), static_cast<char>(Side), '\x01'});
    // The side is tested because it indexes the group names. Another value is still sent but
    // brings no notice.
    if (Side == 1 || Side == 2) laba::Notice("加入了《" + cast.Groups[Side - 1U] + "》");
  } else {
    QueueContest(std::string{'\x1A', static_cast<char>(SelectedCharacter + 19), '\x01', '\x02'});
    if (SelectedCharacter == 22 || SelectedCharacter == 23) laba::Notice("您扮演" + RoleCastOf(SelectedCharacter).Name);
  }
  CloseWindow();
}

void TEminentFight_SelectNpc::CloseWindow() { laba::CloseForm(RoleBattleChooser); }

void TEminentFight_SelectNpc::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  if (h.Target != nullptr && SelectedCharacter >= 1 && SelectedCharacter <= 23) {
    Surface& t = *h.Target;
    PaintFrame(t, std::to_string(Page) + (Mode == 1 ? "/1" : "/3"));
    const FamousCastTexts& texts = FamousCast();
    // Only the title and the page total depend on the mode; figure, skill and numbers come from
    // the same table for both.
    if (Mode == 0)
      SpoilsText(t, 2, Left + 180, Top + 50, 0, 0xFFE0, 0, 240, 20, texts.Groups[0] + " VS " + texts.Groups[1]);
    else
      SpoilsText(t, 2, Left + 120, Top + 35, 0, 0xFFE0, 0, 384, 20, texts.ContestTitle);
    SpoilsText(t, 0, Left + 420, Top + 60, 0, 0x07E0, 0, 240, 20, "(请选择欲扮演的角色)");
    const CastText& cast = RoleCastOf(SelectedCharacter);
    SpoilsText(t, 2, 390, 170, 0, 0x07E0, 0, TextWidth(cast.Name, 12), 20, cast.Name);
    SpoilsText(t, 2, 460, 340, 0, 0xFD55, 0, TextWidth(cast.Skill, 12), 20, cast.Skill);
    SpoilsText(t, 0, 400, 320, 0, 0xFD55, 0, 96, 20, "比武特技");
    DrawRows(t, h.MouseX, h.MouseY, RoleKindText, 190);
    SpoilsText(t, 0, Left + 182, Top + 90, 0, 0xFD55, 0, 128, 12, "人物类型");
    const RoleBattleCharacter& c = RoleBattleCharacterTable[SelectedCharacter - 1U];
    DrawFigure(t, c.Figure);
    SpoilsText(t, 0, 460, 370, 0, 0xFFFF, 0, 200, 20, "HP:" + std::to_string(c.HitPoints));
    SpoilsText(t, 0, 530, 370, 0, 0x07E0, 0, 200, 20,
             "攻距:" + std::to_string(c.Range) + "速度:" + std::to_string(c.Speed));
  }
  if (HitTest(h.MouseX, h.MouseY)) h.SetHover(this);
  Tgk_Form::Render(h);
}

// ---- spoils, openers ---------------------------------------------------------

void ReportBattleSpoils(int32_t spoils) {
  if (OwnRole == nullptr) return;
  OwnRole->BattleSpoils = spoils;
}

// True means the name is known, even if the window was already open. An open window is left
// untouched, so a and b have no effect on it.
bool OpenFamousServiceWindow(const std::string& name, int32_t a, int32_t b) {
  if (name == "Tdov_FamousSelNpc") {
    if (!FamousCharacterChooser) laba::MakeForm(FamousCharacterChooser)->HoldFocus();
    return true;
  }
  if (name == "Tdov_Famous_BuyItem") {
    if (!FamousItemShop) laba::MakeForm(FamousItemShop)->HoldFocus();
    return true;
  }
  if (name == "TEminentFight_SelectNpc") {
    if (!RoleBattleChooser) {
      TEminentFight_SelectNpc* w = laba::MakeForm(RoleBattleChooser);
      // The selection is set before ShowChooser, which takes focus. Any b other than 1 opens mode
      // 0.
      if (b == 1) w->SelectedCharacter = 22;
      w->ShowChooser(static_cast<uint8_t>(a), static_cast<uint8_t>(b == 1 ? 1 : 0));
    }
    return true;
  }
  return false;
}

void DropFamousSpoilsWindows() {
  laba::DropForm(FamousCharacterChooser);
  laba::DropForm(FamousItemShop);
  laba::DropForm(RoleBattleChooser);
}

// Each record is packed by byte position: 0 name length, 1 to 9 name, 10 to 13 battle art, 14
// kind, 15 speed, 16 to 19 hit points, 20 to 23 battle value, 24 range. The table is rebuilt from
// scratch, so calling this again does not add records.
void FillRoleBattleTable() {
  RoleBattleTable.assign(RoleBattleCharacterTable.size(), RoleBattleRole{});
  for (size_t i = 0; i < RoleBattleCharacterTable.size(); ++i) {
    const RoleBattleCharacter& c = RoleBattleCharacterTable[i];
    RoleBattleRole& r = RoleBattleTable[i];
    // The battle's name field holds 9 bytes; a double-byte character is
    // never split.
    const std::string& name = FamousCast().Roles[i].Name;
    size_t n = 0;
    while (n < name.size()) {
      // A byte from 0x81 up starts a two-byte character unless it is the last byte. A name of five
      // such characters stops at n = 8, because 8 + 2 exceeds 9, and keeps four whole characters.
      const size_t step = static_cast<uint8_t>(name[n]) >= 0x81 && n + 1 < name.size() ? 2 : 1;
      if (n + step > 9) break;
      n += step;
    }
    r[0] = static_cast<uint8_t>(n);
    for (size_t b = 0; b < n; ++b) r[1 + b] = static_cast<uint8_t>(name[b]);
    const auto put32 = [&r](size_t at, uint32_t v) {
      // The lowest byte goes first: 30000 is 0x7530 and is stored as 30 75 00 00 in hex.
      for (size_t b = 0; b < 4; ++b) r[at + b] = static_cast<uint8_t>(v >> (8 * b));
    };
    put32(10, c.BattleArt);
    r[14] = c.Kind;
    r[15] = c.Speed;
    put32(16, static_cast<uint32_t>(c.HitPoints));
    put32(20, static_cast<uint32_t>(c.BattleValue));
    r[24] = c.Range;
  }
}
