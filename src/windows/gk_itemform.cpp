/*
 * Runs the inventory window: twenty item slots over four scrollable pages, eight equipment slots
 * and seven waist-pack pockets. Slots hold no item data of their own; on each paint they read the
 * own role by Tag, page and first row, and set Empty and PicId from what they find. Drops and
 * double clicks turn into calls on the role, which carries out the change. A double click also
 * stores the selection that PutOnQuickBar uses later. OpenInventoryWindow compacts the pages
 * before the scroll ranges are computed from their lengths.
 */
#include "windows/gk_itemform.h"

#include <algorithm>
#include <cstdio>

#include "battle/bx_fight.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "features/arts/qel_highlevelskill.h"
#include "net/gk_commute.h"
#include "requests/gk_msgsender.h"
#include "res/frame_now.h"
#include "res/item_rules.h"
#include "res/item_table.h"
#include "stage/gk_gameset.h"
#include "ui/form_closing.h"
#include "ui/gk_button.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_cursor.h"
#include "ui/gk_editor.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_scrollbar.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_commandform.h"
#include "windows/gk_controlform.h"
#include "windows/gk_itemchecks.h"
#include "windows/gk_itemimage.h"
#include "windows/gk_iteminfoform.h"
#include "windows/gk_infoform.h"
#include "windows/gk_infoform2.h"
#include "windows/gk_noteform.h"
#include "windows/gk_sysform.h"
#include "windows/gk_wugonform.h"
#include "windows/vy_purelistform.h"
#include "features/events/dov_showmap.h"
#include "features/events/mir_bonus.h"
#include "features/family/mir_childmanager.h"
#include "windows/list_popups.h"
#include "windows/world_click_callbacks.h"
#include "ui/mir_form.h"
#include "world/gk_scenectrl.h"
#include "world/map/gk_gditemmanager.h"

Tgk_ItemForm* InventoryWindow = nullptr;

// Slot number 5 has no widget here, so the numbers jump from 4 to 6. The names are indexed by slot
// number minus one and therefore do have an entry for 5.
const std::array<int32_t, 8> Tgk_ItemForm::EquipSlotNumbers = {1, 2, 3, 4, 6, 7, 8, 9};
const std::array<const char*, 9> Tgk_ItemForm::EquipSlotNames = {"头盔", "颈",   "衣服", "披风", "左手",
                                                                  "右手", "护腕", "戒子", "靴子"};

namespace {

constexpr uint16_t kWaistPackId = 40943;
constexpr uint16_t kBagItemId = 58276;

// Equipment slot places by widget: layout 2 and layout 1.
struct EquipPlace {
  // y2 is the top in layout 2, y1 in layout 1; in each row y1 lies 35 pixels higher, while x is
  // shared.
  int32_t x, y2, y1;
};
constexpr EquipPlace kEquipPlaces[8] = {{322, 129, 94},  {371, 132, 97},  {379, 220, 185}, {325, 249, 214},
                                        {327, 188, 153}, {399, 177, 142}, {398, 260, 225}, {392, 300, 265}};

// Gives 0 while there are no characters, so the tests for particular map numbers simply fail.
int32_t InvOwnMap() { return MapCharacters != nullptr ? MapCharacters->OwnCharacter().MapNumber : 0; }

bool InvCarries(uint16_t itemId) { return OwnRole != nullptr && OwnRole->CompareItemCount(itemId, 0, 1); }

// The icon rule of the three slot kinds: draws the item's icon at the
// slot, unlocks dragging and shows the item id as the picture.
void InvDrawIcon(Tgk_Image& image, Surface& target, uint16_t itemId, uint16_t key) {
  const WidgetPoint p = image.ScreenPos();
  if (WidgetPics != nullptr) WidgetPics->DrawIcon(target, p.x, p.y, itemId, key, true);
  // Callers set Empty to 1 first and rely on this line to clear it, so Empty tells whether an icon
  // was drawn in the last paint.
  image.Empty = 0;
  image.PicId = itemId;
}

// Leaving a slot closes the window manager's pop-up, whichever it is.
void InvHidePopup() {
  if (GameMenuHandler != nullptr) GameMenuHandler->SetPopup(nullptr);
}

void InvShowPopup(const Tgk_Image& image, uint16_t itemId, uint16_t key, uint8_t extra) {
  const WidgetPoint p = image.ScreenPos();
  if (ItemInfoPopup != nullptr) ItemInfoPopup->ShowItemInfo(itemId, key, extra, p.x, p.y, -1);
}

// Ctrl+press with the chat line open puts the item's link into it; items
// whose link would not say what they are refuse. True when the press was a
// link press (inserted or refused).
bool SlotLinkPress(uint8_t shift, uint16_t id, uint16_t key, uint8_t extra) {
  // A false result lets the caller go on with its normal handling of the press; this covers an
  // empty slot, no Ctrl, and a missing or hidden chat line.
  if (id == 0 || (shift & 4) == 0 || ControlBar == nullptr || ControlBar->ChatEditor == nullptr ||
      ControlBar->ChatEditor->Visible == 0)
    return false;
  if (ItemSpecialKind(id) == 3 || ItemUsesExtraRecordById(id) ||
      InIdRanges(id, {{15901, 15906}, {37186, 37191}, {37309, 37313}})) {
    LogNotice("此类物品无法使用此功能");
    // A refusal also counts as handled, so the same press does not go on to summon or open
    // something.
    return true;
  }
  // Low bytes come first: id 23045 is 0x5A05 and is stored as 05, 5A. The view below needs its
  // explicit length because the first byte is zero and would end a C string at once.
  const char link[6] = {0, static_cast<char>(id & 0xFF), static_cast<char>(id >> 8), static_cast<char>(key & 0xFF),
                        static_cast<char>(key >> 8), static_cast<char>(extra)};
  InsertEditorText(*ControlBar->ChatEditor, std::string_view(link, sizeof link));
  return true;
}

bool IsSummonItem(uint16_t id) { return id == 23045 || id == 23046; }

// The summon request for a bound summon item: 155/53 with the item.
void SendItemSummon(uint16_t id, uint16_t key, uint8_t extra) {
  // Seven bytes: the two codes, id and key with the low byte first, then extra. Zero bytes inside
  // are fine, since std::string keeps its own length.
  if (GameLink != nullptr) {
    std::string m;
    m.push_back(static_cast<char>(155));
    m.push_back(static_cast<char>(53));
    m.push_back(static_cast<char>(id & 0xFF));
    m.push_back(static_cast<char>(id >> 8));
    m.push_back(static_cast<char>(key & 0xFF));
    m.push_back(static_cast<char>(key >> 8));
    m.push_back(static_cast<char>(extra));
    GameLink->QueueMessage(m);
  }
  if (MessageLog != nullptr) MessageLog->ShowNotice("要求召唤询问讯息已送出", 2);
}

// Slots call this from their own mouse handlers, so the hide is queued with the handler instead of
// being done on the spot.
void HideInventoryLater() {
  if (GameMenuHandler != nullptr && InventoryWindow != nullptr) GameMenuHandler->QueueHide(InventoryWindow);
}

}  // namespace

// ---- slot widgets ----

void ItemSlotHover::Enter() {
  // Entering again while already hovering keeps the first start time, so repeated calls cannot
  // delay the pop-up.
  if (Hovering) return;
  Hovering = 1;
  HoverStart = FrameNow;
}

void ItemSlotHover::Leave() { Hovering = 0; }

// Gives true once per hover and then ends it, so the pop-up is not requested again on each paint.
// The wait must exceed 400: a start at 1000 is due from 1401 on.
bool ItemSlotHover::PopupDue() {
  if (!Hovering || FrameNow - HoverStart <= 400) return false;
  Hovering = 0;
  return true;
}

// Turns a slot number into the page and entry it shows now. The outputs are meaningful only on
// true; without the inventory window as parent or without an own role they stay untouched.
bool Tgk_ItemImage::ShownEntry(int32_t slot, int& page, int32_t& index) const {
  const auto* form = dynamic_cast<const Tgk_ItemForm*>(Parent);
  if (form == nullptr || OwnRole == nullptr) return false;
  page = form->CurrentTab();
  // Five entries make a row: with first row 3, slot 7 shows entry 3 * 5 + 7 = 22.
  index = form->FirstRow[static_cast<size_t>(page - 1)] * 5 + slot;
  // Entries at or past the page's length show as empty: the first rows of
  // the last page reach past the 515 entries a page holds.
  return index >= 0 && index < std::min(OwnRole->Pages[page - 1].Length, InventoryPage::Capacity);
}

ItemSlotEntry Tgk_ItemImage::GetSlotEntry(int32_t slot) const {
  int page = 0;
  int32_t index = 0;
  // A slot past the end of the page gives a default entry, which callers recognise by its zero
  // item id.
  if (!ShownEntry(slot, page, index)) return {};
  const InventoryEntry& e = OwnRole->Pages[page - 1].Entries[index];
  return {e.ItemId, e.SecondKey, e.Extra, e.State};
}

void Tgk_ItemImage::Paint(Surface& target) {
  // Outside the inventory window the slot is a plain item picture.
  if (dynamic_cast<const Tgk_ItemForm*>(Parent) == nullptr) return Tgk_Image::Paint(target);
  const ItemSlotEntry e = GetSlotEntry(Tag);
  // A dragged slot draws nothing itself; it passes its item id to the handler as the drag icon.
  // Returning here leaves Empty and PicId as the last normal paint set them.
  if (Dragging) {
    if (GameMenuHandler != nullptr) GameMenuHandler->DragIconId = e.ItemId;
    return;
  }
  // The slot counts as empty until InvDrawIcon runs. An entry the role reports as not usable thus
  // stays Empty, which makes DblClick ignore it and lets worn or pocket items be dropped onto it.
  Empty = 1;
  PicId = 0;
  int page = 0;
  int32_t index = 0;
  if (e.ItemId != 0 && ShownEntry(Tag, page, index) && OwnRole->IsEntryUsable(page, index))
    InvDrawIcon(*this, target, e.ItemId, e.SecondKey);
  ShownItemId = e.ItemId;
  if (!Empty && PopupDue()) InvShowPopup(*this, e.ItemId, e.SecondKey, e.Extra);
}

void Tgk_ItemImage::MouseEnter(int32_t x, int32_t y) {
  Tgk_Image::MouseEnter(x, y);
  Enter();
}

void Tgk_ItemImage::MouseLeave(int32_t x, int32_t y) {
  Tgk_Image::MouseLeave(x, y);
  Leave();
  InvHidePopup();
}

void Tgk_ItemImage::MouseDown(uint8_t shift, int32_t x, int32_t y) {
  Tgk_Image::MouseDown(shift, x, y);
  // A press cancels the waiting pop-up; it can come due again only after the mouse has left and
  // entered once more.
  Hovering = 0;
  if (dynamic_cast<const Tgk_ItemForm*>(Parent) == nullptr) return;
  const ItemSlotEntry e = GetSlotEntry(Tag);
  if (GameCursor != nullptr) GameCursor->QuickSlot = 255;
  // The link press is tested first, so Ctrl on a summon item or the maze map writes a link instead
  // of using it.
  if (SlotLinkPress(shift, e.ItemId, e.SecondKey, e.Extra)) return;
  if (IsSummonItem(e.ItemId)) {
    // The place check shows its own refusal.
    if (OwnRole != nullptr && OwnRole->CanUseItemHere()) {
      // In the inventory, key 0 together with extra 200 means nobody is bound yet. Worn items use
      // another mark, see Tgk_EquipImage::MouseDown.
      if (e.SecondKey != 0 || e.Extra != 200) {
        SendItemSummon(e.ItemId, e.SecondKey, e.Extra);
      } else if (GameCursor != nullptr) {
        // No one bound yet: the next world click picks the person.
        LoadGameCursorFile(101, "cursor\\cur24_02.ani");
        GameCursor->SetMode(101);
        GameCursor->TargetItemRef = e.ItemId;
        // PressedObject is read inside the callback, when the world click happens, and not now,
        // while the mouse is still on the slot.
        GameCursor->ArmClickAction([](uint8_t, uint8_t) {
          if (CommandBar != nullptr) CommandBar->PickGiftAskTarget(PressedObject());
        });
        if (MessageLog != nullptr) MessageLog->ShowNotice("请选择要赠与的对象", 2);
      }
    }
    // The window goes away for every summon item, also when the place check refused.
    HideInventoryLater();
    return;
  }
  if (e.ItemId == kMazeMapItemId) {
    ShowMazeMap();
    HideInventoryLater();
  }
}

// At most n bytes, never half of a double-byte character.
static std::string InvCutWhole(const std::string& text, size_t n) {
  // Steps over whole characters: a byte of 0x80 or more starts a pair. With n = 3 and two
  // double-byte characters it stops after 2 bytes.
  size_t i = 0;
  while (i < text.size()) {
    const size_t step = static_cast<uint8_t>(text[i]) >= 0x80 ? 2 : 1;
    if (i + step > n) break;
    i += step;
  }
  // A lone lead byte at the end can carry i one past the text, hence the min.
  return text.substr(0, std::min(i, text.size()));
}

// Builds the name, "#@#" and the range, such as "(1..12)" for a count of 12. The first cut to 67
// bytes leaves room for the four bytes of "(1..", so a long name can cost the marker but not the
// range. An unknown item gives an empty name.
std::string QuickActionText(uint16_t itemId, int32_t count) {
  const ItemRecord* r = RoleItemRecord(itemId);
  std::string text = r != nullptr ? r->Name() : std::string();
  text += "#@#";
  text = InvCutWhole(text, 67);
  text += "(1..";
  text = InvCutWhole(text, 71);
  return text + std::to_string(count) + ")";
}

void Tgk_ItemImage::DblClick() {
  Tgk_Image::DblClick();
  auto* form = dynamic_cast<Tgk_ItemForm*>(Parent);
  // Empty comes from the last paint, so an entry drawn without an icon cannot be selected.
  if (Empty || form == nullptr || OwnRole == nullptr) return;
  const ItemSlotEntry e = GetSlotEntry(Tag);
  // PutOnQuickBar reads these fields when the amount has been chosen, so they must describe the
  // item that was clicked.
  form->SelectedSecondKey = e.SecondKey;
  form->SelectedExtra = e.Extra;
  if (e.ItemId == 0) return;
  // Nothing while the control bar is hidden or the own character rides in
  // a carriage or sails.
  if (ControlBar != nullptr && ControlBar->Visible == 0) return;
  if (const Tgk_Man* own = MapCharacters != nullptr ? &MapCharacters->OwnCharacter() : nullptr)
    if (own->CarriageId != 0 || own->AboardShip != 0) return;
  form->SelectedItemId = e.ItemId;
  const int32_t special = ItemSpecialKind(e.ItemId);
  // Where key and extra tell items apart, only exact matches are counted; otherwise all free items
  // with the id.
  form->SelectedCount = special == 1 || special == 2 || ItemUsesExtraRecordById(e.ItemId)
                            ? OwnRole->CountItemExact(e.ItemId, e.SecondKey, e.Extra)
                            : OwnRole->CountFreeItem(e.ItemId);
  // Items in these ranges are offered one at a time, whatever amount is carried.
  if (InIdRanges(e.ItemId, {{11179, 11184}, {12180, 12185}, {13104, 13109}, {14094, 14099}, {15118, 15123},
                            {15901, 15906}, {18119, 18124}}))
    form->SelectedCount = 1;
  form->SelectedPage = static_cast<uint8_t>(form->CurrentTab());
  OpenBonusChooser(4, QuickActionText(e.ItemId, form->SelectedCount));
}

void Tgk_EquipImage::Paint(Surface& target) {
  // The Tag is the slot number 1 to 9 and indexes WornSlots with one subtracted, so anything else
  // must stop here.
  if (OwnRole == nullptr || Tag < 1 || Tag > 9) return;
  const WornItemSlot& w = OwnRole->WornSlots[Tag - 1];
  Empty = 1;
  if (w.ItemId != 0) {
    if (Dragging) {
      if (GameMenuHandler != nullptr) GameMenuHandler->DragIconId = w.ItemId;
      return;
    }
    InvDrawIcon(*this, target, w.ItemId, w.SecondKey);
  } else if (GameMenuHandler != nullptr) {
    const WidgetPoint p = ScreenPos();
    const int32_t mx = GameMenuHandler->MouseX, my = GameMenuHandler->MouseY;
    // An empty slot shows its name while the mouse is over a 40 by 40 area from its corner. No
    // hover delay applies, unlike the item pop-up.
    if (mx >= p.x && mx < p.x + 40 && my >= p.y && my < p.y + 40) {
      WidgetTextDraw d;
      d.X = p.x + 2;
      d.Y = p.y + 8;
      d.TextColor = 0xFFFF;
      d.BackColor = 0xF800;
      d.Width = 100;
      d.LineHeight = 15;
      d.Text = Tgk_ItemForm::EquipSlotNames[static_cast<size_t>(Tag - 1)];
      DrawWidgetText(target, d);
    }
  }
  PicId = w.ItemId;
  if (w.ItemId != 0 && PopupDue()) InvShowPopup(*this, w.ItemId, w.SecondKey, w.Extra);
}

void Tgk_EquipImage::MouseEnter(int32_t x, int32_t y) {
  Tgk_Image::MouseEnter(x, y);
  Enter();
}

void Tgk_EquipImage::MouseLeave(int32_t x, int32_t y) {
  Tgk_Image::MouseLeave(x, y);
  Leave();
  InvHidePopup();
}

void Tgk_EquipImage::MouseDown(uint8_t shift, int32_t x, int32_t y) {
  Tgk_Image::MouseDown(shift, x, y);
  if (OwnRole == nullptr || Tag < 1 || Tag > 9) return;
  const WornItemSlot& w = OwnRole->WornSlots[Tag - 1];
  // As in the inventory, a link press ends the handling before the summon is looked at.
  if (w.ItemId == 0 || SlotLinkPress(shift, w.ItemId, w.SecondKey, w.Extra)) return;
  if (!IsSummonItem(w.ItemId) || !OwnRole->CanUseItemHere()) return;
  // For a worn summon item a key or extra 1 means someone is bound. Otherwise there is only a
  // notice, because the person is picked from the inventory slot.
  if (w.SecondKey != 0 || w.Extra == 1) {
    SendItemSummon(w.ItemId, w.SecondKey, w.Extra);
    HideInventoryLater();
  } else {
    LogNotice("尚未指定召唤对象");
  }
}

void Tgk_EquipImage::DblClick() {
  if (OwnRole != nullptr) OwnRole->Unequip(Tag);
}

void Tgk_EquipImage::RightMouseDown(uint8_t, int32_t, int32_t) {
  if (OwnRole != nullptr) OwnRole->Unequip(Tag);
}

void TMir_PocketImage::Paint(Surface& target) {
  // Pocket tags start at 0 and index WaistPack directly, unlike the equipment slots.
  if (Dragging || OwnRole == nullptr || Tag < 0 || Tag > 6) return;
  const Tgk_Role::WaistPackSlot& s = OwnRole->WaistPack[Tag];
  Empty = 1;
  if (s.ItemId != 0) InvDrawIcon(*this, target, s.ItemId, s.SecondKey);
  PicId = s.ItemId;
  if (s.ItemId != 0 && PopupDue()) InvShowPopup(*this, s.ItemId, s.SecondKey, s.Extra);
}

void TMir_PocketImage::MouseEnter(int32_t x, int32_t y) {
  Tgk_Image::MouseEnter(x, y);
  Enter();
}

void TMir_PocketImage::MouseLeave(int32_t x, int32_t y) {
  Tgk_Image::MouseLeave(x, y);
  Leave();
  InvHidePopup();
}

void TMir_PocketImage::DblClick() {
  if (OwnRole != nullptr) OwnRole->TakeFromWaistPack(Tag);
}

// ---- the window ----

Tgk_ItemForm::Tgk_ItemForm() {
  // The widgets start at their layout 2 places; UpdateWaistPackLayout moves them when the window
  // opens. Tabs are numbered from 1, item slots and pockets from 0.
  SetBounds(150, 30, 523, 458);
  // The form's own Tag holds the number of the shown tab; ForceTabOneOnShopMaps writes it too.
  Tag = 1;
  BackgroundPic = WidgetPicIndex("frm004");
  const bool simplified = true;
  for (int32_t i = 0; i < 4; ++i) {
    auto* t = new Tgk_TabButton(this);
    t->Tag = i + 1;
    t->SetBounds(28 + 50 * i, 139, 56, 20);
    // Tab 1 gets the picture "tab001s".
    t->SetPicture(std::string("tab00") + std::to_string(i + 1) + (simplified ? "s" : ""));
    t->OnClick = [this] { TabClick(); };
    t->SetVisible(true);
    Tabs[static_cast<size_t>(i)] = t;
  }
  Tabs[0]->SetSelected(true);
  for (int32_t tag = 0; tag < 20; ++tag) {
    auto* s = new Tgk_ItemImage(this);
    s->Tag = tag;
    // The slots fill four rows of five: tag 7 is column 2 of row 1, so it lies at 81 + 80 = 161
    // and 163 + 40 = 203.
    s->SetBounds(81 + 40 * (tag % 5), 163 + 40 * (tag / 5), 36, 36);
    s->OnDblClick = [this](int32_t t) { RememberItem(t); };
    s->OnDrop = [this](Tgk_Image* image, HoverObject* target) { ItemDropped(image, target); };
    s->SetVisible(true);
    Slots[static_cast<size_t>(tag)] = s;
  }
  for (size_t i = 0; i < 8; ++i) {
    auto* e = new Tgk_EquipImage(this);
    // The slot number, not the loop index, goes into Tag, because painting and unequipping use it
    // to find the worn slot.
    e->Tag = EquipSlotNumbers[i];
    e->SetBounds(kEquipPlaces[i].x, kEquipPlaces[i].y2, 36, 36);
    e->OnDrop = [this](Tgk_Image* image, HoverObject* target) { EquipDropped(image, target); };
    e->SetVisible(true);
    EquipSlots[i] = e;
  }
  for (int32_t j = 0; j < 7; ++j) {
    auto* p = new TMir_PocketImage(this);
    p->Tag = j;
    p->SetBounds(119 + 40 * j, 335, 36, 36);
    p->OnDrop = [this](Tgk_Image* image, HoverObject* target) { PocketDropped(image, target); };
    p->SetVisible(true);
    Pockets[static_cast<size_t>(j)] = p;
  }
  ScrollBar = new Tgk_ScrollBar(this);
  ScrollBar->SetBounds(281, 159, 26, 166);
  ScrollBar->SetPictures("scr001", "scr002", "scr003");
  ScrollBar->ArrowStep = 1;
  ScrollBar->PageStep = 4;
  ScrollBar->OnChange = [this] { ScrollChange(); };
  ScrollBar->SetVisible(true);
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(432, 70, 16, 16);
  CloseButton->SetPicture("cls002");
  CloseButton->OnClick = [this] { CloseClick(); };
  CloseButton->SetVisible(true);
  SortButton = new Tgk_Button(this);
  SortButton->SetBounds(288, 143, 12, 12);
  SortButton->SetPicture("scr009");
  SortButton->SetCaption("s");
  SortButton->OnClick = [] {
    if (OwnRole != nullptr) OwnRole->SortInventory();
  };
  SortButton->SetVisible(true);
  BagButton = new Tgk_Button(this);
  BagButton->SetBounds(260, 345, 36, 36);
  BagButton->SetPicture("btn176");
  BagButton->OnClick = [this] { BagClick(); };
  BagButton->OnMouseEnter = [this](int32_t, int32_t) { BagEnter(); };
  BagButton->OnMouseLeave = [this](int32_t, int32_t) { BagLeave(); };
  BagButton->SetVisible(false);
  ScrollBar->SetRange(0, 0, 0);
  // Runs last because the override below also sets BagButton.
  SetVisible(false);
}

// Layout 1 moves tabs, slots, scroll bar and sort button up by 13 pixels and the equipment by 35.
// Other values are ignored. The pockets and the bag button are placed in Paint, which reads
// Layout.
void Tgk_ItemForm::SetLayout(uint8_t layout) {
  if (layout != 1 && layout != 2) return;
  const bool one = layout == 1;
  for (size_t i = 0; i < 4; ++i) Tabs[i]->SetTop(one ? 126 : 139);
  for (size_t t = 0; t < 20; ++t) Slots[t]->SetTop((one ? 150 : 163) + 40 * static_cast<int32_t>(t / 5));
  for (size_t i = 0; i < 8; ++i) EquipSlots[i]->SetTop(one ? kEquipPlaces[i].y1 : kEquipPlaces[i].y2);
  ScrollBar->SetBounds(281, one ? 146 : 159, 26, 166);
  SortButton->SetBounds(288, one ? 130 : 143, 12, 12);
  TabRowTop = one ? 126 : 139;
}

// Carrying the waist pack selects layout 1. Background and Layout must change together, since
// Paint uses both.
void Tgk_ItemForm::UpdateWaistPackLayout() {
  const bool carried = InvCarries(kWaistPackId);
  BackgroundPic = WidgetPicIndex(carried ? "Nfrm004" : "frm004");
  Layout = carried ? 1 : 2;
  SetLayout(Layout);
}

void Tgk_ItemForm::UpdateItem62803Flag() {
  Item62803Flag = OwnRole != nullptr && OwnRole->CountItem(62803) > 0 ? 1 : 0;
}

void Tgk_ItemForm::ForceTabOneOnShopMaps() {
  const int32_t map = InvOwnMap();
  // On these two maps tabs 3 and 4 fall back to tab 1.
  if ((map == 1750 || map == 1751) && (Tag == 3 || Tag == 4)) Tag = 1;
}

void Tgk_ItemForm::RefreshScroll() {
  // Must come first: it may change the tab whose range is given to the scroll bar at the end.
  ForceTabOneOnShopMaps();
  for (size_t p = 0; p < 4; ++p) {
    const int32_t length = OwnRole != nullptr ? std::clamp(OwnRole->Pages[p].Length, 0, InventoryPage::Capacity) : 0;
    // The last row is the rounded-up row count minus one: 11 entries give 15 / 5 - 1 = 2. An empty
    // page gives -1, raised to 0.
    LastRow[p] = std::max((length + 4) / 5 - 1, 0);
    // A page that has become shorter pulls its first row back, so the window does not stay
    // scrolled past the end.
    if (FirstRow[p] > LastRow[p]) FirstRow[p] = LastRow[p];
    if (FirstRow[p] < 0) FirstRow[p] = 0;
  }
  const size_t tab = static_cast<size_t>(CurrentTab() - 1);
  ScrollBar->SetRange(0, LastRow[tab], FirstRow[tab]);
}

void Tgk_ItemForm::TabClick() {
  // Compares each button with the current tab, so exactly the matching one is selected.
  for (Tgk_TabButton* t : Tabs) t->SetSelected(t->Tag == CurrentTab());
  RefreshScroll();
}

void Tgk_ItemForm::ScrollChange() {
  // The position is kept per tab, so each page returns to its own row when its tab is chosen
  // again.
  FirstRow[static_cast<size_t>(CurrentTab() - 1)] = std::clamp(ScrollBar->Position, 0, InventoryPage::Capacity / 5);
}

void Tgk_ItemForm::RememberItem(int32_t tag) {
  if (tag < 0 || tag > 19) return;
  RememberedItemId = static_cast<int16_t>(Slots[static_cast<size_t>(tag)]->GetSlotEntry(tag).ItemId);
}

// Tells whether n more items may lie on the ground. The limit itself is not reached: in scene kind
// 0, 698 plus 1 passes and 699 plus 1 does not. In kind 1, maps whose number ends in 00 allow more
// than the others, and further kinds have no limit here.
bool Tgk_ItemForm::GroundHasRoom(int32_t n) {
  const int32_t g = GroundItems != nullptr ? GroundItems->LiveCount : 0;
  const int32_t kind = GameScene != nullptr ? GameScene->SceneKind : 0;
  if (kind == 0) return g + n < 700;
  if (kind == 1) return InvOwnMap() % 100 == 0 ? g + n < 360 : g + n < 80;
  return true;
}

void Tgk_ItemForm::ItemDropped(Tgk_Image* slot, HoverObject* target) {
  if (slot == nullptr || OwnRole == nullptr) return;
  const int page = CurrentTab();
  // The same sum as in ShownEntry, so the entry dropped is the one the slot shows. The bound is
  // the capacity, not the page length.
  const int32_t e = FirstRow[static_cast<size_t>(page - 1)] * 5 + slot->Tag;
  if (e < 0 || e >= InventoryPage::Capacity) return;
  if (target != nullptr) {
    // A drop on a character is not handled here and must not fall through to the ground drop.
    if (dynamic_cast<Tgk_Man*>(target) != nullptr) return;
    if (auto* equip = dynamic_cast<Tgk_EquipImage*>(target)) {
      OwnRole->Equip(equip->Tag, page, e);
      return;
    }
    if (auto* pocket = dynamic_cast<TMir_PocketImage*>(target)) {
      // Pockets take items only while the waist pack is carried.
      if (InvCarries(kWaistPackId)) OwnRole->PutIntoWaistPack(pocket->Tag, page, e);
      return;
    }
    if (auto* shortcut = dynamic_cast<Tgk_ShortCutImage*>(target)) {
      const uint16_t id = OwnRole->Pages[page - 1].Entries[e].ItemId;
      if (id != 0 && IsShortcutEligible(id)) OwnRole->SetQuickSlot(shortcut->Tag, page, e);
      return;
    }
    // Every other widget takes nothing here.
    return;
  }
  // From here on there was no target, so the item is meant for the ground. A fight refuses
  // silently; the later tests show a notice up to the stall test. Without an own character the
  // carriage, ship and stall tests are skipped.
  if (CurrentFight != nullptr) return;
  const int32_t map = InvOwnMap();
  const Tgk_Man* own = MapCharacters != nullptr ? &MapCharacters->OwnCharacter() : nullptr;
  if (IsJailMap(map)) return LogNotice("被关在监狱内的玩家，请维护狱中环境清洁，谢谢合作");
  if (own != nullptr && own->CarriageId != 0) return LogNotice("为维护公共卫生，请勿乱丢东西");
  if (own != nullptr && own->AboardShip != 0) return LogNotice("为维护公共卫生，请勿在船上乱丢东西");
  if (!GroundHasRoom(1)) return LogNotice("地上物太多，暂时无法丢弃");
  if (own != nullptr && WorldClickHooks.HitsObject && WorldClickHooks.HitsObject(own->X, own->Y, kStallObjectKind))
    return LogNotice("请留口饭给别人吧");
  const InventoryEntry& entry = OwnRole->Pages[page - 1].Entries[e];
  // Summon items on page 2 stay in the inventory, without a notice.
  if (page == 2 && (entry.ItemId == 23045 || entry.ItemId == 23046)) return;
  // Asked last, once nothing else stands against the drop.
  if (!OwnRole->CanSendRequest(FrameNow)) return;
  OwnRole->DropItem(page, e);
}

void Tgk_ItemForm::EquipDropped(Tgk_Image* slot, HoverObject* target) {
  auto* itemSlot = dynamic_cast<Tgk_ItemImage*>(target);
  // The target only has to look empty; its position is not passed on, so the role decides where
  // the item goes.
  if (slot != nullptr && itemSlot != nullptr && itemSlot->Empty && OwnRole != nullptr) OwnRole->Unequip(slot->Tag);
}

void Tgk_ItemForm::PocketDropped(Tgk_Image* slot, HoverObject* target) {
  auto* itemSlot = dynamic_cast<Tgk_ItemImage*>(target);
  if (slot != nullptr && itemSlot != nullptr && itemSlot->Empty && OwnRole != nullptr)
    OwnRole->TakeFromWaistPack(slot->Tag);
}

void Tgk_ItemForm::BagClick() {
  // The button's visibility is set only in SetVisible, so the bag may be gone by the time of the
  // click.
  if (!InvCarries(kBagItemId)) return;
  const int32_t map = InvOwnMap();
  if (map == 1744 || map == 1755) return LogNotice("特殊场景不能使用此物品");
  ShowListPopupByCode(255, 121, std::string());
  if (GameMenuHandler != nullptr) GameMenuHandler->QueueHide(this);
}

// Paint draws the hint as long as this is -1.
void Tgk_ItemForm::BagEnter() { BagHint = -1; }

void Tgk_ItemForm::BagLeave() { BagHint = 0; }

void Tgk_ItemForm::CloseClick() {
  // Closing the window during a fight also gives up the battle selection; outside a fight this
  // handler does nothing.
  if (CurrentFight != nullptr) CancelBattleSelection();
}

// Gives the first reason that applies, so the order is the priority. The codes mean different
// things per kind: 2 is the carriage for kind 1 but the mount for kind 2. 0 means not busy, and
// also an unknown kind.
int32_t Tgk_ItemForm::GetBusyState(int32_t kind) {
  if (kind != 1 && kind != 2) return 0;
  const Tgk_Man* own = MapCharacters != nullptr ? &MapCharacters->OwnCharacter() : nullptr;
  if (kind == 1) {
    if (OwnRole != nullptr && OwnRole->RidingByte != 0) return 1;
    if (own != nullptr && own->CarriageId != 0) return 2;
    if (own != nullptr && own->AboardShip != 0) return 3;
    const int32_t scene = GameScene != nullptr ? GameScene->SceneKind : 0;
    // Scene kinds 0 and 1 are the permitted ones; a missing scene counts as 0.
    if (scene != 0 && scene != 1) return 4;
    return 0;
  }
  if (ChildTable != nullptr && ChildTable->OwnChild != nullptr && ChildTable->OwnChild->State == 0) return 1;
  if (OwnRole != nullptr && OwnRole->MountKind != 0) return 2;
  if (OwnRole != nullptr && OwnRole->PetSelector != 0) return 3;
  if (OwnRole != nullptr && OwnRole->MercenarySelector != 0) return 4;
  if (OwnRole != nullptr && OwnRole->HasEscortCargo()) return 5;
  if (own != nullptr && own->Group != nullptr) return 6;
  return 0;
}

void Tgk_ItemForm::CheckSectManual(uint16_t itemId) {
  static const struct {
    uint16_t item;
    int32_t sect;
  } kManuals[] = {{33542, 27}, {58184, 10}, {58188, 23}, {58192, 36}, {33617, 14}, {58185, 11},
                  {58189, 25}, {58193, 33}, {33781, 13}, {58186, 12}, {58190, 19}, {58194, 26},
                  {64806, 21}, {58187, 15}, {58191, 32}, {64807, 22}};
  // Item and sect must match in the same row, for instance 58184 with sect 10. A manual of another
  // sect, an unlisted item and a missing role all end at the notice.
  for (const auto& m : kManuals)
    if (m.item == itemId && OwnRole != nullptr && OwnRole->GetFactionId() == m.sect) {
      if (GameSender != nullptr) GameSender->SendRoleCommand(1, std::string());
      return;
    }
  LogNotice("此抄本非所属门派的物品");
}

// Checks everything first and takes essence and spirit only at the end, so a refusal costs
// nothing. The learning points are compared but not reduced here.
bool Tgk_ItemForm::CheckStudyManual(int32_t grade) {
  if (OwnRole == nullptr || grade < 0 || grade > 2) return false;
  static const struct {
    int32_t points, percent, reading, experience;
  } kRows[3] = {{1000, 100, 20, 30}, {2000, 80, 40, 500}, {6000, 50, 70, 1000}};
  const auto& row = kRows[grade];
  Tgk_Role& role = *OwnRole;
  // The price is a share of the maximum, rounded down: grade 1 with a maximum of 501 needs 501 *
  // 80 / 100 = 400.
  const int32_t j = role.EssenceMax * row.percent / 100;
  const int32_t s = role.SpiritMax * row.percent / 100;
  // The comma shows the notice and then yields false as the result.
  if (role.LearningPoints < row.points) return LogNotice("学习点数不足"), false;
  if (role.Essence < j) return LogNotice(("「精」必须" + std::to_string(j) + "以上").c_str()), false;
  if (role.Spirit < s) return LogNotice(("「神」必须" + std::to_string(s) + "以上").c_str()), false;
  if (role.Skill15Level < row.reading)
    return LogNotice(("读书识字必须" + std::to_string(row.reading) + "级以上").c_str()), false;
  // The table counts experience in units of 10000, so grade 0 needs 300000; the wide type keeps
  // the product from overflowing.
  if (role.GetCombatExperience() < static_cast<int64_t>(row.experience) * 10000)
    return LogNotice(("实战经验必须" + std::to_string(row.experience) + "万以上").c_str()), false;
  if (ControlBar != nullptr && ControlBar->HasStatus())
    return LogNotice((ControlBar->StatusText() + "不能修练").c_str()), false;
  const Tgk_Man* own = MapCharacters != nullptr ? &MapCharacters->OwnCharacter() : nullptr;
  // Only the low six bits of the status code matter; the two above them do not block the study.
  if (CurrentFight != nullptr || (own != nullptr && ((own->StatusCode & 0x3F) != 0 || own->CarriageId != 0)))
    return LogNotice("目前状态无法修练"), false;
  // Cannot drop below zero, since both values were compared with their price above.
  role.Essence = static_cast<uint16_t>(role.Essence - j);
  role.Spirit = static_cast<uint16_t>(role.Spirit - s);
  if (GameCursor != nullptr) GameCursor->LoadShapeFromFile(1, 47, "cursor\\cur50_02.ani");
  return true;
}

void Tgk_ItemForm::FillExchangeList(TMir_Form& list, uint8_t mode, uint16_t itemId) {
  // The list remembers which item it was opened for.
  list.Context = itemId;
  const ItemRecord* r = RoleItemRecord(itemId);
  for (int i = 0; r != nullptr && i < 15; ++i) {
    const uint16_t id = r->ExchangeItemId(i);
    // The first zero id ends the list, so fewer than 15 rows may appear.
    if (id == 0) break;
    const ItemRecord* other = RoleItemRecord(id);
    char row[96];
    // A row reads as the name, an x and the count; an unknown item keeps its row with an empty
    // name, so the row numbers still match the record.
    std::snprintf(row, sizeof row, "%sx%d", other != nullptr ? other->Name().c_str() : "", r->ExchangeCount(i));
    list.AddRow(row);
  }
  list.ShowList(mode);
}

// Sends codes 162 and 51, the item id with its low byte first, and the chosen row as one byte.
void Tgk_ItemForm::ExchangeChosen(uint16_t itemId, uint8_t row) {
  if (GameLink == nullptr) return;
  std::string m;
  m.push_back(static_cast<char>(162));
  m.push_back(static_cast<char>(51));
  m.push_back(static_cast<char>(itemId & 0xFF));
  m.push_back(static_cast<char>(itemId >> 8));
  m.push_back(static_cast<char>(row));
  GameLink->QueueMessage(m);
}

void Tgk_ItemForm::PutOnQuickBar(bool ok, int32_t count) {
  if (!ok || count <= 0 || OwnRole == nullptr) return;
  // The entered amount may exceed what the double click counted, so it is cut to that.
  count = std::min(count, SelectedCount);
  const int page = ItemPage(SelectedItemId);
  if (page < 1 || page > 4) return;
  // Read before the loop, so that the page the player was on can be put back afterwards.
  const int16_t savedPage = GameSettings != nullptr ? GameSettings->ShortcutPageNumber : 1;
  const bool exact = ItemSpecialKind(SelectedItemId) == 1;
  InventoryPage& p = OwnRole->Pages[page - 1];
  const int32_t length = std::clamp(p.Length, 0, InventoryPage::Capacity);
  int32_t put = 0;
  for (int32_t i = 0; i < length && put < count; ++i) {
    const InventoryEntry& e = p.Entries[i];
    // Drops the top bit: 0x80 counts as state 0 and is accepted.
    const uint8_t state = e.State & 0x7F;
    if (e.ItemId != SelectedItemId) continue;
    bool counts = state == 0;
    // Page 3 also accepts state 4, compared without the mask, so 0x84 does not qualify.
    if (page == 3) counts = counts || e.State == 4;
    // For special kind 1 on pages 1 and 2 the entry must also match the key and extra of the
    // clicked item, as in the count taken by DblClick.
    if (page <= 2 && exact) counts = counts && e.SecondKey == SelectedSecondKey && e.Extra == SelectedExtra;
    if (!counts) continue;
    OwnRole->PutOnQuickSlot(page, i);
    ++put;
  }
  // The order matters: save the bar first, then restore the page number, then load the page with
  // that number.
  if (ControlBar != nullptr) ControlBar->SaveShortcutPage();
  if (GameSettings != nullptr) GameSettings->ShortcutPageNumber = savedPage;
  if (ControlBar != nullptr) ControlBar->LoadShortcutPage();
}

void Tgk_ItemForm::SetVisible(bool flag) {
  Tgk_Form::SetVisible(flag);
  // The null test covers calls made before the constructor has created the button. Showing and
  // hiding the window both look up the bag again.
  if (BagButton != nullptr) BagButton->SetVisible(InvCarries(kBagItemId));
}

void Tgk_ItemForm::Paint(Surface& target) {
  if (WidgetPics != nullptr && BackgroundPic >= 0) WidgetPics->DrawPic(BackgroundPic, target, Left, Top, true);
  if (BagHint == -1) {
    const WidgetPoint o = GetClientOrigin();
    const std::string hint = "百纳袋";
    const int32_t x = o.x + BagButton->Left, y = o.y + BagButton->Top + 38;
    // The box is sized by bytes, 8 pixels each plus 4: a six-byte text gives 52.
    target.FillRect(Rect{x, y, x + 8 * static_cast<int32_t>(hint.size()) + 4, o.y + BagButton->Top + 57}, 0xFFE0);
    WidgetTextDraw d;
    d.X = x;
    d.Y = y;
    d.TextColor = 0x0841;
    d.Transparent = true;
    d.LineHeight = 19;
    d.Width = 8 * static_cast<int32_t>(hint.size()) + 4;
    d.Text = hint;
    DrawWidgetText(target, d);
  }
  // In layout 2 the pockets are shrunk to nothing instead of being hidden; layout 1 gives them
  // their row again.
  for (int32_t j = 0; j < 7; ++j) {
    TMir_PocketImage* p = Pockets[static_cast<size_t>(j)];
    if (Layout == 1)
      p->SetBounds(119 + 40 * j, 335, 36, 36);
    else
      p->SetBounds(0, 0, 0, 0);
  }
  if (Layout == 1)
    BagButton->SetBounds(410, 337, 36, 36);
  else
    BagButton->SetBounds(260, 345, 36, 36);
  // The advanced attack and defence values of the worn equipment.
  if (AdvancedSkillState != nullptr) AdvancedSkillState->DrawAdvancedStats(target, Left, Top, BagButton->Visible != 0, Layout);
}

void Tgk_ItemForm::Render(Tgk_MenuHandler& handler) {
  if (!Visible) return;
  // The own map can change while the window is open, so the tab rule is applied on each render
  // too.
  ForceTabOneOnShopMaps();
  if (handler.Target != nullptr) Paint(*handler.Target);
  if (handler.MouseX >= Left && handler.MouseX < Left + Width && handler.MouseY >= Top &&
      handler.MouseY < Top + Height)
    handler.SetHover(this);
  Tgk_Form::Render(handler);
}

// A missing object is no objection: each test refuses only when its object exists and says so.
bool InventoryMayOpen() {
  if (MapCharacters != nullptr && MapCharacters->OwnCharacter().MoveAnimating != 0) return false;
  if (CommandBar != nullptr && CommandBar->InventoryAllowed == 0) return false;
  if (GameScene != nullptr && GameScene->SceneKind == 9) return false;
  return AdvancedSkillState == nullptr || AdvancedSkillState->OperationPending == 0;
}

void OpenInventoryWindow() {
  if (InventoryWindow == nullptr || !InventoryMayOpen()) return;
  // Compacting can change the page lengths, so it has to precede RefreshScroll, which computes the
  // rows from them.
  if (OwnRole != nullptr) OwnRole->CompactInventory();
  InventoryWindow->RefreshScroll();
  if (GameMenuHandler != nullptr) GameMenuHandler->SetFocus(InventoryWindow);
  InventoryWindow->SetVisible(true);
  // The other main windows give way, both attribute windows included.
  SetFormShown(CommandBar, false);
  SetFormShown(InfoWindow, false);
  SetFormShown(InfoWindow2, false);
  SetFormShown(SystemWindow, false);
  SetFormShown(WugonWindow, false);
  // The role may have gained or lost the waist pack since the last opening, so layout and
  // background are chosen anew.
  InventoryWindow->UpdateWaistPackLayout();
  InventoryWindow->UpdateItem62803Flag();
  if (AdvancedSkillState != nullptr) {
    // Recomputed at opening, before Paint has this state draw the advanced values.
    AdvancedSkillState->RecalcEquipStats(0);
    AdvancedSkillState->RecalcIceStats(0);
  }
}
