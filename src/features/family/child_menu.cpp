// The child menu's frame (creation by mode, showing, closing, the load
// capacity) and its status and equipment modes. The item pages (modes 4..6)
// and the filter pages (7..9) live in their own files.
#include <algorithm>
#include <cstdio>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "features/family/child_menu_parts.h"
#include "features/family/family_windows.h"
#include "features/family/mir_childmanager.h"
#include "requests/gk_msgsender.h"
#include "res/item_table.h"
#include "ui/calendar_directions.h"
#include "ui/game_tick.h"
#include "ui/gk_button.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_menuhandler.h"
#include "ui/mir_grid.h"
#include "ui/mir_scrollbar.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_noteform.h"
#include "windows/dov_faceoffform.h"
#include "windows/gk_randompath.h"
#include "windows/item_use.h"
#include "windows/qel_cutbbinfoform.h"

namespace {

struct ChildMenuLayout {
  int32_t left, top, width, height;
  const char* background;
  int32_t closeX, closeY;
};

// The tests rise, so each needs only its upper bound: mode 5 fails the first three and gets kMove.
// OpenChildMenu lets through 1..9, which leaves 7..9 for the last return. The layouts are static,
// so the returned reference stays valid.
const ChildMenuLayout& ChildMenuLayoutOf(uint8_t mode) {
  static const ChildMenuLayout kStatus{240, 30, 523, 458, "inf007", 435, 67};
  static const ChildMenuLayout kEquip{240, 30, 523, 458, "frm004", 435, 67};
  static const ChildMenuLayout kSell{200, 70, 500, 379, "sghost01", 472, 12};
  static const ChildMenuLayout kMove{100, 50, 619, 418, "home15", 560, 56};
  static const ChildMenuLayout kFilter{290, 45, 317, 449, "lote04", 290, 11};
  if (mode <= 2) return kStatus;
  if (mode == 3) return kEquip;
  if (mode == 4) return kSell;
  if (mode <= 6) return kMove;
  return kFilter;
}

// The worn slots the eight equipment cells show, and where.
constexpr int32_t kEquipSlots[8] = {1, 2, 3, 4, 6, 7, 8, 9};
// Paired by index with kEquipSlots, which has no slot 5: index 4 is slot 6 and sits at 323, 185.
// Both tables must keep the same order.
constexpr int32_t kEquipCellPlaces[8][2] = {{318, 126}, {367, 129}, {375, 217}, {321, 246},
                                            {323, 185}, {395, 174}, {394, 257}, {388, 297}};

// Null while there is no child table or it has no own child; callers must test the result.
TMir_ChildMan* ChildMenuKid() { return ChildTable != nullptr ? ChildTable->OwnChild : nullptr; }

uint8_t ChildMenuItemSlot(uint16_t id) {
  uint16_t index = 0;
  return GetItemRecord(id, index).EquipSlot();
}

int32_t ChildMenuItemWeight(uint16_t id) {
  uint16_t index = 0;
  return GetItemRecord(id, index).Weight();
}

}  // namespace

// Without a message log the text is dropped. The void result lets a check refuse and leave in one
// statement, as EquipCellPressed does.
void ChildMenuNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// Returns normally whether the request went out or not, so the caller's following steps run in
// both cases.
void ChildMenuSend(uint8_t sub, const std::string& data) {
  if (GameSender == nullptr) return;
  try {
    GameSender->SendChildCommand(sub, data);
  } catch (const std::exception&) {
    // A request the link refuses is dropped; nothing was sent.
  }
}

void OpenChildMenu(uint8_t mode) {
  // One child menu at a time: a call while one is open changes nothing, and the open menu keeps
  // its mode.
  if (ChildMenuWindow || mode < 1 || mode > 9) return;
  // The window is stored before it is shown because Close acts only on the menu that
  // ChildMenuWindow holds.
  ChildMenuWindow = std::make_unique<TMir_ChildMenu>(mode);
  RegisterFamilyForm(ChildMenuWindow.get());
  ChildMenuWindow->ShowPage();
}

TMir_ChildMenu::TMir_ChildMenu(uint8_t mode) : Mode(mode) {
  const ChildMenuLayout& l = ChildMenuLayoutOf(mode);
  SetBounds(l.left, l.top, l.width, l.height);
  PicId = WidgetPicIndex(l.background);
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(l.closeX, l.closeY, 16, 16);
  CloseButton->SetPicture("cls002");
  CloseButton->SetVisible(true);
  CloseButton->OnClick = [this] { Close(); };
  Pending = Transfer{};
  UnitsToChild = UnitsBack = -1;
  PendingEquipPage = 0;
  PendingEquipCell = 0;
  // Exactly one builder runs for a mode. Mode is already set by the initialiser list, which
  // BuildStatus relies on to tell mode 1 from mode 2.
  if (mode <= 2)
    BuildStatus();
  else if (mode == 3)
    BuildEquipment();
  else if (mode <= 6)
    BuildItemPages();
  else
    BuildFilters();
}

TMir_ChildMenu::~TMir_ChildMenu() = default;

void TMir_ChildMenu::BuildStatus() {
  Walker = std::make_unique<Tgk_RandomPath>();
  Walker->Speed = 0.004f;
  // Started on the frame clock, the same one DrawTexts later passes to Update; the two must not be
  // mixed with another clock.
  Walker->Start(FrameNow);
  WalkerGroundPicId = WidgetPicIndex("inf003");
  WalkerPicId = WidgetPicIndex("inf006");
  // Mode 1 is a single page and ends here without page buttons.
  if (Mode != 2) return;
  PrevButton = new Tgk_Button(this);
  PrevButton->SetBounds(267, 95, 36, 20);
  PrevButton->SetPicture("arr201");
  PrevButton->OnClick = [this] { PreviousPage(); };
  NextButton = new Tgk_Button(this);
  NextButton->SetBounds(340, 95, 36, 20);
  NextButton->SetPicture("arr202");
  NextButton->OnClick = [this] { NextPage(); };
}

void TMir_ChildMenu::BuildEquipment() {
  LeftGrid = new TMir_Grid(this);
  LeftGrid->SetBounds(76, 159, 202, 185);
  LeftGrid->BuildChildBagView();
  LeftGrid->NoDragOut = 1;
  // The grid reports plain 32-bit values; they are narrowed here to the 16-bit id and key and the
  // 8-bit extra that the requests carry. The cell is passed on too, since the bag item must be
  // found again when it is put on.
  LeftGrid->OnCellRightClick = [this](int32_t id, int32_t key, int32_t extra, int32_t, int32_t cell, const std::string&) {
    LeftItemPressed(static_cast<uint16_t>(id), static_cast<uint16_t>(key), static_cast<uint8_t>(extra), cell);
  };
  for (size_t i = 0; i < EquipCells.size(); ++i) {
    auto* cell = new TMir_Grid(this);
    cell->SetBounds(kEquipCellPlaces[i][0], kEquipCellPlaces[i][1], 36, 36);
    cell->Build(1, 1, 0, 2);
    cell->NoDragOut = 1;
    cell->SetCaption(std::to_string(kEquipSlots[i]));
    cell->OnCellRightClick = [this](int32_t id, int32_t key, int32_t extra, int32_t, int32_t, const std::string&) {
      EquipCellPressed(static_cast<uint16_t>(id), static_cast<uint16_t>(key), static_cast<uint8_t>(extra));
    };
    if (ChildTable != nullptr) {
      // WornSlots counts from 0 while the slot numbers count from 1, so slot 6 is read from index
      // 5. An item id of 0 marks an empty slot, and its cell stays empty.
      const auto& worn = ChildTable->WornSlots[static_cast<size_t>(kEquipSlots[i] - 1)];
      if (worn.ItemId != 0) cell->PutItem(1, static_cast<uint16_t>(worn.ItemId), static_cast<uint16_t>(worn.SecondKey), worn.Extra, 0);
    }
    EquipCells[i] = cell;
  }
}

// Takes a snapshot of the child's data into texts and name lists, then shows the form as the
// focused, modal one. Drawing reads these copies, so a later change in ChildTable does not reach
// them until ShowPage runs again.
void TMir_ChildMenu::ShowPage() {
  if (const TMir_ChildMan* kid = ChildMenuKid()) {
    const uint8_t v = kid->Look;
    // Look holds two ranges in one byte: 0..127 is a boy and 128..255 a girl, whose picture number
    // starts again at 1. Look 5 gives "hbd105" and look 130 gives "hgd103".
    ChildPicture = v <= 127 ? "hbd10" + std::to_string(v) : "hgd10" + std::to_string(v - 127);
    SexText = v <= 127 ? "男" : "女";
    ChildPicId = WidgetPicIndex(ChildPicture);
  }
  if (Mode == 1 && ChildTable != nullptr) {
    BirthdayText = GameDateText(static_cast<uint32_t>(ChildTable->BirthTick));
    // The mother is compared first, so her name wins if both parents' ids are equal. A guardian
    // who is neither leaves the text empty.
    if (ChildTable->GuardianId == ChildTable->MotherId)
      GuardianText = ChildTable->MotherName;
    else if (ChildTable->GuardianId == ChildTable->FatherId)
      GuardianText = ChildTable->FatherName;
    else
      GuardianText.clear();
    ItemCountText = std::to_string(ChildTable->CountCarriedItems());
    WeightText = std::to_string(ChildTable->GetCarriedWeight()) + "/" + std::to_string(ChildTable->ChildLoadCapacity());
  }
  if (Mode == 2 && ChildTable != nullptr) {
    KeptNames.clear();
    PickNames.clear();
    // The loop variable is signed, so an id above 32767 is negative here: 44051 appears as -21485.
    // The cast to uint16_t brings the real id back before the name lookup. Empty entries and ids
    // without a name are skipped, so the shown list has no gaps.
    for (int16_t id : ChildTable->KeepIds)
      if (id != 0 && !FamilyItemName(static_cast<uint16_t>(id)).empty()) KeptNames.push_back(FamilyItemName(static_cast<uint16_t>(id)));
    for (int16_t id : ChildTable->PickIds)
      if (id != 0 && !FamilyItemName(static_cast<uint16_t>(id)).empty()) PickNames.push_back(FamilyItemName(static_cast<uint16_t>(id)));
  }
  // The load is that of the side receiving the items: the child in mode 5, the player in mode 6.
  if (Mode == 5 && ChildTable != nullptr) {
    CurrentWeight = ChildTable->GetCarriedWeight();
    CurrentCount = ChildTable->CountCarriedItems();
  }
  if (Mode == 6 && OwnRole != nullptr) {
    CurrentWeight = OwnRole->GetCarriedWeight();
    CurrentCount = OwnRole->CountAllItems();
  }
  Visible = 1;
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->ShowForm(this, true);
    GameMenuHandler->SetFocus(this);
    GameMenuHandler->SetModal(true, this);
  }
  // The back button starts hidden; NextPage brings it up.
  if (Mode == 2 && PrevButton != nullptr) PrevButton->SetVisible(false);
}

void TMir_ChildMenu::Close() {
  // A menu that is not the current window is left alone. After this call the menu may be gone, so
  // callers take what they need from it first.
  if (ChildMenuWindow.get() == this) CloseFamilyWindow(ChildMenuWindow);
}

// Pages run from 1 to 3. From 3 this goes to 2 and both buttons show; from 2 it reaches 1 and
// hides the back button. The next button is shown first, since a step back from page 3 finds it
// hidden.
void TMir_ChildMenu::PreviousPage() {
  if (NextButton != nullptr) NextButton->SetVisible(true);
  if (StatusPage > 0) --StatusPage;
  if (StatusPage <= 1) {
    StatusPage = 1;
    if (PrevButton != nullptr) PrevButton->SetVisible(false);
  }
}

// The mirror of PreviousPage: reaching page 3 hides the next button, and the clamp keeps further
// calls there.
void TMir_ChildMenu::NextPage() {
  if (PrevButton != nullptr) PrevButton->SetVisible(true);
  ++StatusPage;
  if (StatusPage >= 3) {
    StatusPage = 3;
    if (NextButton != nullptr) NextButton->SetVisible(false);
  }
}

// ---- mode 3: equipment ----

int32_t TMir_ChildMenu::EquipCellOf(int32_t slotIndex) { return slotIndex <= 4 ? slotIndex : slotIndex - 1; }

// Asks for a worn item to be taken off. The item would join the carried ones, so weight and count
// are checked with it included. No grid changes here; ChildUnequipped moves the item.
void TMir_ChildMenu::EquipCellPressed(uint16_t key, uint16_t value, uint8_t extra) {
  if (Mode != 3 || ChildTable == nullptr) return;
  // Presses within RequestGuardMs of the last request are ignored. Elapsed time alone lifts the
  // block, even while RequestSent is still true.
  if (RequestSent && TicksSince(LastRequestTime) < RequestGuardMs) return;
  const int32_t capacity = ChildTable->ChildLoadCapacity();
  if (ChildTable->GetCarriedWeight() + ChildMenuItemWeight(key) > capacity) return ChildMenuNotice("负重不足");
  // The count may exceed the load capacity by 8: with a capacity of 20, an item is accepted at 27
  // carried and refused at 28.
  if (ChildTable->CountCarriedItems() + 1 > capacity + 8) return ChildMenuNotice("空间不足");
  const uint8_t slot = ChildMenuItemSlot(key);
  if (slot < 1 || slot > 9) return;
  // The order is item id, second key, extra byte, slot byte. The single bytes are built with a
  // length, so a zero extra byte stays in the data.
  ChildMenuSend(11, Tgk_MsgSender::WordToBytes(key) + Tgk_MsgSender::WordToBytes(value) +
                        std::string(1, static_cast<char>(extra)) + std::string(1, static_cast<char>(slot)));
  RequestSent = true;
  LastRequestTime = FrameNow;
}

// Shows an item as put on: it leaves the bag, the item worn before goes back to the bag, and the
// new one enters the cell. The bag place is emptied first, which frees room for the old item on
// the same page. A remembered page of 0 means no bag place is known, so nothing is removed and the
// old item is placed by its class.
void TMir_ChildMenu::ChildEquipped(uint16_t key, uint16_t value, int32_t slotIndex, uint8_t extra) {
  // slotIndex counts from 0, so slot 6 arrives as 5 and becomes cell 4, closing the gap in
  // kEquipSlots. The range check below must come before EquipCells is indexed.
  const int32_t c = EquipCellOf(slotIndex);
  if (Mode != 3 || LeftGrid == nullptr || c < 0 || c >= static_cast<int32_t>(EquipCells.size())) return;
  TMir_Grid& cell = *EquipCells[static_cast<size_t>(c)];
  if (PendingEquipPage != 0) LeftGrid->RemoveItem(key, value, extra, PendingEquipPage, PendingEquipCell);
  if (GridCell* old = cell.CellAt(0, 0); old != nullptr && old->ItemId != 0) {
    // Copied because old points into the grid, and the values are still needed after RemoveItem
    // has emptied that cell.
    const GridCell was = *old;
    cell.RemoveItem(was.ItemId, was.SecondKey, was.Extra, 1, 0);
    const auto id = static_cast<uint16_t>(was.ItemId), k = static_cast<uint16_t>(was.SecondKey);
    if (PendingEquipPage != 0)
      LeftGrid->AddItemToPage(PendingEquipPage, id, k, was.Extra, 1);
    else
      LeftGrid->AddItemByClass(id, k, was.Extra, 0, 1);
  }
  cell.AddItemToPage(1, key, value, extra, 1);
  // Forgotten once used, so a later call cannot remove an item from this old place.
  PendingEquipPage = 0;
  PendingEquipCell = 0;
}

// Moves the item from its worn cell back to the bag. No bag place is remembered for it, so the
// grid picks one by class. An empty cell ends the call without a change.
void TMir_ChildMenu::ChildUnequipped(int32_t slotIndex) {
  const int32_t c = EquipCellOf(slotIndex);
  if (Mode != 3 || LeftGrid == nullptr || c < 0 || c >= static_cast<int32_t>(EquipCells.size())) return;
  TMir_Grid& cell = *EquipCells[static_cast<size_t>(c)];
  GridCell* old = cell.CellAt(0, 0);
  if (old == nullptr || old->ItemId == 0) return;
  const GridCell was = *old;
  cell.RemoveItem(was.ItemId, was.SecondKey, was.Extra, 1, 0);
  LeftGrid->AddItemByClass(static_cast<uint16_t>(was.ItemId), static_cast<uint16_t>(was.SecondKey), was.Extra, 0, 1);
}

// A right press on a bag item of the equipment page: the look item and the
// costume items close the menu and open their choosers (the costume's extra
// byte kept as the pending item), the baby item is handed over, an item with
// a worn slot is put on.
void ChildMenuEquipPress(TMir_ChildMenu& menu, uint16_t key, uint16_t value, uint8_t extra, int32_t cell) {
  if (menu.RequestSent && TicksSince(menu.LastRequestTime) < TMir_ChildMenu::RequestGuardMs) return;
  if (key == 40759) {
    // The look chooser starts from the child's face and figure.
    const TMir_ChildMan* kid = ChildTable != nullptr ? ChildTable->OwnChild : nullptr;
    // The child comes from ChildTable, not from the menu, so its face and look can still be read
    // after the menu closes.
    menu.Close();
    if (kid != nullptr) OpenChildLookChooser(kid->Face, kid->Look, 2);
    return;
  }
  const uint8_t slot = ChildMenuItemSlot(key);
  if (slot >= 1 && slot <= 9) {
    ChildMenuSend(10, Tgk_MsgSender::WordToBytes(key) + Tgk_MsgSender::WordToBytes(value) +
                          std::string(1, static_cast<char>(extra)) + std::string(1, static_cast<char>(slot)));
    if (ChildTable != nullptr) ChildTable->MarkCarried(key, value, extra, 18);
    menu.RequestSent = true;
    menu.LastRequestTime = FrameNow;
    // Stored from 1 because 0 means that no item is waiting; the first page is kept as 1.
    // ChildEquipped uses this place to remove the right item from the bag.
    menu.PendingEquipPage = static_cast<uint8_t>(menu.LeftGrid->Page() + 1);
    menu.PendingEquipCell = cell;
    return;
  }
  if (key == 58011) {
    menu.Close();
    if (GameSender != nullptr) {
      try {
        // The length 2 is needed: without it the string would end at the zero byte and the command
        // would be one byte short.
        GameSender->SendBabyCommand(std::string("\x01\x00", 2) + std::string(1, static_cast<char>(extra)));
      } catch (const std::exception&) {
      }
    }
    if (ChildTable != nullptr) ChildTable->RemoveCarriedItem(1, key, value, extra);
    return;
  }
  if (key >= 58012 && key <= 58016) {
    // Filled from the arguments before the menu closes. The item id also picks the list: 58012
    // opens list 1, 58014 list 3 and 58016 list 5.
    ItemUseState.PendingItem = {key, value, extra, cell};
    menu.Close();
    OpenCostumeList(key - 58011, 10);
  }
}

// ---- drawing ----

void TMir_ChildMenu::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  mouseX_ = h.MouseX;
  mouseY_ = h.MouseY;
  RenderSelfAndChildren(h);
}

void TMir_ChildMenu::Paint(Surface& target) {
  // Drawn from back to front: the background first, then the grids, then the texts, which would
  // otherwise be covered.
  if (WidgetPics != nullptr && PicId >= 0) WidgetPics->DrawPic(PicId, target, Left, Top, true);
  if (LeftGrid != nullptr) LeftGrid->Paint(target);
  if (RightGrid != nullptr) RightGrid->Paint(target);
  DrawTexts(target);
}

void TMir_ChildMenu::DrawTexts(Surface& target) {
  // Positions are relative to the window's corner, so the texts follow Left and Top.
  auto text = [&](int32_t x, int32_t y, int32_t colour, const std::string& s, uint8_t style = 0, int32_t size = 0,
                  int32_t back = 0) {
    DrawWidgetText(target, {size, Left + x, Top + y, style, colour, back, 400, 20, s, back == 0});
  };
  // The order of the mode tests matters: with 7..9 and 3 gone, the test for 4 and above means
  // 4..6, and only 1 and 2 reach the portrait.
  if (Mode >= 7) return DrawFilters(target);
  if (Mode == 3) {
    text(105, 345, 0xFFE0, "(请按滑鼠右键装备)", 1);
    return;
  }
  if (Mode >= 4) {
    static const char* const kTitles[3] = {"贩卖物品", "放置物品", "取出物品"};
    if (Mode == 4) {
      text(200, 35, 0x07FF, kTitles[0], 0, 1);
      text(354, 100, 0xFFFF, "欲卖物品", 1);
    } else {
      const bool give = Mode == 5;
      // The title index is the mode less 4, so mode 5 takes the second title and mode 6 the third.
      text(265, 43, give ? 0x0015 : 0xA815, kTitles[Mode - 4], 0, 1);
      text(123, 75, give ? 0x001F : 0xF81F, give ? "本身物品" : "小孩物品", 0, 1);
      text(407, 75, give ? 0x001F : 0xF81F, give ? "小孩" : "本身", 0, 1);
    }
    if (WidgetPics != nullptr) {
      const int32_t scroll = WidgetPicIndex("itmscrl");
      if (Mode == 4) WidgetPics->DrawPic(scroll, target, Left + 415, Top + 120, true);
      if (Mode >= 5) {
        WidgetPics->DrawPic(scroll, target, Left + 282, Top + 120, true);
        WidgetPics->DrawPic(scroll, target, Left + 538, Top + 120, true);
      }
    }
    return;
  }
  // Modes 1 and 2: the portrait, the name under it and the walker.
  if (WidgetPics != nullptr && ChildPicId >= 0) WidgetPics->DrawPic(ChildPicId, target, Left + 103, Top + 130, true);
  if (const TMir_ChildMan* kid = ChildMenuKid()) {
    // Centres the name in a strip 130 wide starting at 72, at 8 pixels a byte: 6 bytes give 72 +
    // 41 = 113. The cast to a signed type matters for names over 16 bytes, where the difference
    // turns negative and the text moves left: 20 bytes give 57.
    const int32_t x = 72 + ((130 - 8 * static_cast<int32_t>(kid->Name.size())) >> 1);
    text(x, 208, 0xFFFF, kid->Name);
  }
  if (Walker) {
    // The walker advances as part of drawing, so its position is brought up to date just before it
    // is used.
    Walker->Update(FrameNow);
    if (WidgetPics != nullptr) {
      if (WalkerGroundPicId >= 0) WidgetPics->DrawPic(WalkerGroundPicId, target, Left + 86, Top + 239, true);
      // The picture holds two 12-pixel steps side by side; StepFrame chooses which half is cut
      // out.
      const int32_t sx = Walker->StepFrame != 0 ? 12 : 0;
      if (WalkerPicId >= 0)
        WidgetPics->DrawPicRect(WalkerPicId, target, Left + 80 + Walker->PosX, Top + 233 + Walker->PosY, Rect{sx, 0, sx + 12, 12},
                                true);
    }
  }
  if (Mode == 1) {
    static const char* const kLabels[10] = {"姓名:",     "性别:",     "生日:",         "父亲名字:",     "母亲名字:",
                                            "监护人:",   "身上物品数量:", "负重/负重Max:", "补气的最低值:", "补内力的最低值:"};
    // Label i stands at 136 + 20 * i, and the values below repeat these heights by hand: the
    // birthday, label 2, is at 176. A new label means moving both.
    for (int32_t i = 0; i < 10; ++i) text(215, 136 + 20 * i, 0xFFE0, kLabels[i]);
    if (ChildTable == nullptr) return;
    text(263, 136, 0xFFFF, ChildMenuKid() != nullptr ? ChildMenuKid()->Name : std::string());
    text(263, 156, 0xFFFF, SexText);
    text(263, 176, 0xFFFF, BirthdayText);
    text(295, 196, 0xFFFF, ChildTable->FatherName);
    text(295, 216, 0xFFFF, ChildTable->MotherName);
    text(279, 236, 0xFFFF, GuardianText);
    text(327, 256, 0xFFFF, ItemCountText);
    text(335, 276, 0xFFFF, WeightText);
    text(327, 296, 0xFFFF, std::to_string(ChildTable->BreathThreshold));
    text(343, 316, 0xFFFF, std::to_string(ChildTable->RefillTarget));
    return;
  }
  // The pages below read ChildTable directly, so they depend on this test.
  if (ChildTable == nullptr) return;
  if (StatusPage == 1) {
    text(215, 136, 0xFFE0, "一般技能  等级    熟练度");
    static const char* const kSkills[4] = {"伐木", "捕鱼", "采矿", "农夫"};
    for (int32_t i = 0; i < 4; ++i) {
      text(231, 156 + 20 * i, 0xFFE0, kSkills[i]);
      // Names and skills are paired by index, so kSkills must keep the order of WorkSkills.
      const auto& s = ChildTable->WorkSkills[static_cast<size_t>(i)];
      char line[32];
      // Right-aligns the level in 3 places and the proficiency in 12, to stand under the heading's
      // columns.
      std::snprintf(line, sizeof line, "%3s%12s", std::to_string(s.Level).c_str(), std::to_string(s.Proficiency).c_str());
      text(304, 156 + 20 * i, 0xFFFF, line);
    }
    return;
  }
  const bool kept = StatusPage == 2;
  text(285, 136, 0xFFE0, kept ? "保留资源" : "设定捡取物品");
  // A set flag covers everything, so its one line replaces the list of names.
  if (kept ? ChildTable->KeepResources : ChildTable->PickUpAll) {
    text(230, 156, 0xFFFF, kept ? "全部保留" : "全部捡取");
    return;
  }
  const auto& names = kept ? KeptNames : PickNames;
  // At most ten names fit: the first nine run down from 156 to 316, and the tenth starts a second
  // column at 327, 156. Further names are not shown.
  for (size_t i = 0; i < names.size() && i < 10; ++i) {
    if (i == 9)
      text(327, 156, 0xFFFF, names[i]);
    else
      text(215, 156 + 20 * static_cast<int32_t>(i), 0xFFFF, names[i]);
  }
}
