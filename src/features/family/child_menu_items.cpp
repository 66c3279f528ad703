// The child menu's item pages: mode 4 sends the own child to market with
// the items put on the sell list, mode 5 gives items of the inventory to the
// child, mode 6 takes items of the child back. Items move between the two
// grids by right presses (several units of one item through a number
// prompt) and one request goes out on confirm; the bags and the inventory
// change when the server answers.
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "features/family/child_menu_parts.h"
#include "features/family/family_windows.h"
#include "features/family/mir_childmanager.h"
#include "features/shops/activated_items.h"
#include "requests/gk_msgsender.h"
#include "res/item_table.h"
#include "stage/gk_gameset.h"
#include "ui/gk_button.h"
#include "ui/gk_editor.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_textinputform.h"
#include "windows/gk_noteform.h"
#include "ui/mir_grid.h"
#include "ui/mir_scrollbar.h"
#include "world/gk_scenectrl.h"

namespace {

int32_t ChildItemWeight(uint16_t id) {
  uint16_t index = 0;
  return GetItemRecord(id, index).Weight();
}

// True means refused, with the notice already shown, so callers just return. While the settings
// are absent nothing is refused.
bool ChildItemUnstorable(uint16_t id) {
  if (GameSettings == nullptr || !GameSettings->IsUnstorableItem(true, id)) return false;
  ChildMenuNotice("此物品不可存放");
  return true;
}

// The inventory entries (pages 1..4) of an item key with an extra byte.
int32_t OwnUnitsOf(uint16_t key, uint8_t extra) {
  // Counts the real inventory and not the grid, so units already moved to the right grid but not
  // yet confirmed are still included. The caller has to subtract them.
  if (OwnRole == nullptr) return 0;
  int32_t n = 0;
  for (int p = 0; p < 4; ++p) {
    const InventoryPage& page = OwnRole->Pages[p];
    for (int32_t i = 0; i < page.Length && i < InventoryPage::Capacity; ++i)
      if (page.Entries[i].ItemId == key && page.Entries[i].Extra == extra) ++n;
  }
  return n;
}

// The cells of a grid's pages (or of one page) with the key and extra byte
// (-1: any extra byte).
int32_t GridUnitsOf(const TMir_Grid& grid, uint16_t key, int32_t extra, int32_t onlyPage0 = -1) {
  // The last parameter is a page index counted from 0, so 2 means the third page, and -1 counts
  // all pages.
  int32_t n = 0;
  for (size_t p = 0; p < grid.Cells.size(); ++p) {
    if (onlyPage0 >= 0 && static_cast<int32_t>(p) != onlyPage0) continue;
    for (const GridCell& c : grid.Cells[p])
      if (c.ItemId != 0 && static_cast<uint16_t>(c.ItemId) == key && (extra < 0 || c.Extra == extra)) ++n;
  }
  return n;
}

// Each filled cell counts as one unit; there are no stacks to multiply.
int32_t GridWeight(const TMir_Grid& grid) {
  int32_t w = 0;
  for (const auto& page : grid.Cells)
    for (const GridCell& c : page)
      if (c.ItemId != 0) w += ChildItemWeight(static_cast<uint16_t>(c.ItemId));
  return w;
}

// The text prompt is shared with other windows, so a limit set here stays in force until it is set
// back.
void ChildMenuEditorLimit(int32_t n) {
  if (SharedTextPrompt != nullptr && SharedTextPrompt->TextEditor != nullptr) SharedTextPrompt->TextEditor->SetMaxLength(n);
}

// Taking from the child is refused for these items on the event maps.
bool ChildSpecialMap() {
  if (MapCharacters == nullptr) return false;
  const int32_t map = MapCharacters->OwnCharacter().MapNumber;
  return map == 1744 || map == 1755 || (map >= 1706 && map <= 1721);
}

}  // namespace

// Mode 4 gets the narrow sell list on the right, modes 5 and 6 two grids of equal size. In mode 5
// the left grid shows the player's inventory, otherwise the child's bag. The right grid is where
// the pending items gather until confirm.
void TMir_ChildMenu::BuildItemPages() {
  LeftGrid = new TMir_Grid(this);
  RightGrid = new TMir_Grid(this);
  const bool sell = Mode == 4;
  LeftGrid->SetBounds(sell ? 30 : 77, sell ? 120 : 121, 202, 185);
  RightGrid->SetBounds(330, sell ? 120 : 121, sell ? 85 : 202, sell ? 164 : 185);
  if (Mode == 5)
    LeftGrid->Build(0, 0, 0, 0);
  else
    LeftGrid->BuildChildBagView();
  if (sell) {
    LeftGrid->SetBackgroundPicture("market03");
    RightGrid->SetBackgroundPicture("advskl02");
    RightGrid->Build(4, 2, 0, 2);
    // The drop of a bag item onto the sell list: unstorable items stay.
    RightGrid->OnItemDropIn = [](int32_t id, int32_t, int32_t, int32_t, int32_t, const std::string&) {
      return !ChildItemUnstorable(static_cast<uint16_t>(id));
    };
  } else {
    RightGrid->Build(4, 5, 0, 2);
    // Dragging out is switched off for modes 5 and 6, so items leave a grid by right press, the
    // path on which weight and places are checked.
    LeftGrid->NoDragOut = 1;
    RightGrid->NoDragOut = 1;
  }
  const int32_t barX = sell ? 85 : 208;  // from the right grid's corner
  RightGrid->AttachScrollBar(Rect{barX, 0, 27, 168}, "scr001", Rect{barX + 5, 4, 20, 18}, "scr002",
                             Rect{barX + 5, 144, 20, 18}, "scr003", Rect{barX + 1, 27, 20, 24}, 120, 4);
  if (RightGrid->ScrollBar != nullptr) {
    RightGrid->ScrollBar->TrackPicture = -1;
    RightGrid->ScrollBar->SetBackgroundPicture("vscrBG1");
  }
  LeftGrid->OnCellRightClick = [this](int32_t id, int32_t key, int32_t extra, int32_t, int32_t cell, const std::string&) {
    LeftItemPressed(static_cast<uint16_t>(id), static_cast<uint16_t>(key), static_cast<uint8_t>(extra), cell);
  };
  RightGrid->OnCellRightClick = [this](int32_t id, int32_t key, int32_t extra, int32_t, int32_t cell, const std::string&) {
    RightItemPressed(static_cast<uint16_t>(id), static_cast<uint16_t>(key), static_cast<uint8_t>(extra), cell);
  };
  ConfirmButton = new Tgk_Button(this);
  ReturnAllButton = new Tgk_Button(this);
  if (sell) {
    ConfirmButton->SetBounds(160, 310, 56, 30);
    ConfirmButton->SetPicture("Buy002");
    ReturnAllButton->SetBounds(290, 310, 56, 30);
    ReturnAllButton->SetPicture("Buy003");
  } else {
    ConfirmButton->SetBounds(170, 332, 74, 32);
    ConfirmButton->SetPicture("pad020");
    ReturnAllButton->SetBounds(377, 332, 74, 32);
    ReturnAllButton->SetPicture("pad021");
  }
  // Both buttons call the general handlers, which choose the action by Mode.
  ConfirmButton->OnClick = [this] { Confirm(); };
  ReturnAllButton->OnClick = [this] { ReturnAll(); };
}

int32_t TMir_ChildMenu::RightGridWeight() const { return RightGrid != nullptr ? GridWeight(*RightGrid) : 0; }

int32_t TMir_ChildMenu::RightGridUnits(uint16_t key, uint8_t extra) const {
  return RightGrid != nullptr ? GridUnitsOf(*RightGrid, key, extra) : 0;
}

// Without the own child nothing fits. A carried bag (300 or 200) lets the
// child take its own 50 on top of the bag's load.
bool TMir_ChildMenu::WeightFits(int32_t more) const {
  // The units already waiting in the right grid are part of the sum. With a 200 bag the capacity
  // is 250: at a CurrentWeight of 180 and 40 waiting, 30 more just fit and 31 do not.
  if (ChildTable == nullptr) return false;
  const int32_t bag = ChildTable->ChildLoadCapacity();
  const int32_t capacity = bag == 50 ? 50 : bag + 50;
  return RightGridWeight() + CurrentWeight + more <= capacity;
}

bool TMir_ChildMenu::PlacesFit(int32_t more) const {
  // The load capacity also serves as the number of places, here plus 8 and without the extra 50 of
  // WeightFits. At capacity 50 and a CurrentCount of 55, three more fit and four do not.
  return ChildTable != nullptr && more + CurrentCount <= ChildTable->ChildLoadCapacity() + 8;
}

// Both grids must exist, and the source must be one of them, since the target is chosen by
// comparing addresses. Units go one by one, each removed before it is added, so a failed removal
// ends the move without creating an item. The cell -1 names no particular cell, unlike the single
// presses, which pass the cell that was pressed.
void TMir_ChildMenu::MoveUnits(TMir_Grid& from, int32_t page, uint16_t key, uint16_t value, uint8_t extra, int32_t count) {
  TMir_Grid& to = &from == LeftGrid ? *RightGrid : *LeftGrid;
  for (int32_t i = 0; i < count; ++i) {
    if (!from.RemoveItem(key, value, extra, page, -1)) break;
    if (&to == RightGrid)
      to.AddItemToPage(1, key, value, extra, 1);
    else
      to.AddItemByClass(key, value, extra, 0, 1);
  }
}

// The callback receives only the direction and the number, so Pending and the unit limit must be
// set before this call. The editor is cut to three digits for the question and set to 16 again
// when the answer comes.
void TMir_ChildMenu::AskAmount(bool toChild, const std::string& prompt) {
  if (SharedTextPrompt == nullptr) return;
  PromptAnswered = 0;
  ChildMenuEditorLimit(3);
  SharedTextPrompt->AskNumber(
      prompt, 0,
      [toChild](DialogContext, bool ok, int32_t n) {
        ChildMenuEditorLimit(16);
        if (ChildMenuWindow) ChildMenuWindow->AmountAnswered(toChild, ok, n);
      },
      this);
}

void TMir_ChildMenu::LeftItemPressed(uint16_t k, uint16_t w, uint8_t e, int32_t cell) {
  if (LeftGrid == nullptr) return;
  // The grid counts its pages from 0, while RemoveItem and the add calls count from 1.
  const int32_t page = LeftGrid->Page() + 1;
  const std::string name = FamilyItemName(k);
  switch (Mode) {
    case 3:
      return ChildMenuEquipPress(*this, k, w, e, cell);
    case 4:
      // Selling needs no check of weight or places, because the goods leave the child. One press
      // moves one cell, without a prompt.
      if (ChildItemUnstorable(k)) return;
      if (LeftGrid->RemoveItem(k, w, e, page, cell)) RightGrid->AddItemToPage(1, k, w, e, 1);
      return;
    case 5: {
      if (RefuseActivatedItem(k, w, e)) return;
      const int32_t units = OwnUnitsOf(k, e);
      // A single unit moves at once after the checks. Otherwise the player is asked for a number,
      // and the same checks run in AmountAnswered for the whole amount.
      if (units == 1) {
        if (ChildItemUnstorable(k)) return;
        if (!WeightFits(ChildItemWeight(k))) return ChildMenuNotice("负重不足");
        if (!PlacesFit(1)) return ChildMenuNotice("空间不足");
        if (LeftGrid->RemoveItem(k, w, e, page, cell)) RightGrid->AddItemToPage(1, k, w, e, 1);
        return;
      }
      // Units already in the right grid are taken off the offer: with 12 carried and 5 moved, the
      // prompt allows 1..7.
      UnitsToChild = units - RightGridUnits(k, e);
      // The page is stored with the item, so the move draws from the page that was pressed even if
      // another one is shown when the answer comes.
      Pending = Transfer{k, w, e, page, 0};
      // The notice is information only and decides nothing. It subtracts the carried weight from
      // the bag's own load, 300 for item 58413 and 200 for 58415, without the extra 50 that
      // WeightFits allows.
      if (ChildTable != nullptr && MessageLog != nullptr) {
        if (ChildTable->CountCarried(58413, 200) > 0)
          MessageLog->ShowNotice("小孩剩余负重:" + std::to_string(300 - ChildTable->GetCarriedWeight()), 2);
        else if (ChildTable->CountCarried(58415, 200) > 0)
          MessageLog->ShowNotice("小孩剩余负重:" + std::to_string(200 - ChildTable->GetCarriedWeight()), 2);
      }
      return AskAmount(true, "请输入要存放於小孩身上「" + name + "」" + "物品的数量" + "(1.." + std::to_string(UnitsToChild) + ")");
    }
    case 6: {
      if (k >= 58404 && k <= 58406 && ChildSpecialMap()) return ChildMenuNotice("特殊场景,不能取出此物品");
      int32_t units = GridUnitsOf(*LeftGrid, k, e);
      // A bag counts as one unit however many the child has, so it skips the prompt and reaches
      // the overload test below, which the prompt path does not have.
      if (units >= 1 && (k == 58413 || k == 58415)) units = 1;
      if (units != 1) {
        UnitsToChild = units;
        Pending = Transfer{k, w, e, page, 0};
        return AskAmount(true, "请输入要取出「" + name + "」" + "物品的数量" + "(1.." + std::to_string(units) + ")");
      }
      // Only bags on the third page of the child's grid count here, with any extra byte. The total
      // covers all pages, including the bag about to be taken.
      const int32_t bags13 = GridUnitsOf(*LeftGrid, 58413, -1, 2), bags15 = GridUnitsOf(*LeftGrid, 58415, -1, 2);
      const int32_t total = GridWeight(*LeftGrid);
      bool overloaded = false;
      // Taking the only 58413 is refused above a total of 50 if no 58415 is there, and above 150
      // if one is. A total of 120 therefore passes with a 58415 and fails without it. When two
      // 58413 are present, taking one is not tested.
      if (k == 58413 && bags13 < 2) overloaded = (bags15 == 0 && total > 50) || total > 150;
      // The last 58415 matters only when no 58413 is present to carry the load.
      if (k == 58415 && bags15 <= 1 && bags13 == 0 && total > 50) overloaded = true;
      if (overloaded) return ChildMenuNotice("取出后负重将不足,请先取出其它物品");
      // Here the items come to the player, so the limits are those of the own role. The test on
      // places passes at 299 items and refuses at 300.
      if (OwnRole != nullptr && OwnRole->GetMaxLoad() < ChildItemWeight(k) + CurrentWeight) return ChildMenuNotice("负重不足");
      if (OwnRole != nullptr && OwnRole->CountAllItems() + 1 > 300) return ChildMenuNotice("空间不足");
      if (LeftGrid->RemoveItem(k, w, e, page, cell)) RightGrid->AddItemToPage(1, k, w, e, 1);
      return;
    }
    default:
      return;
  }
}

// The way back from the right grid. Mode 4 returns the pressed cell directly, while modes 5 and 6
// ask for a number unless exactly one unit is there. No weight or place is tested, since the items
// return to the side they came from.
void TMir_ChildMenu::RightItemPressed(uint16_t k, uint16_t w, uint8_t e, int32_t cell) {
  if (RightGrid == nullptr || LeftGrid == nullptr) return;
  if (Mode == 4) {
    if (RightGrid->RemoveItem(k, w, e, 1, cell)) LeftGrid->AddItemByClass(k, w, e, 0, 1);
    return;
  }
  if (Mode != 5 && Mode != 6) return;
  if (ChildItemUnstorable(k)) return;
  const int32_t units = RightGridUnits(k, e);
  if (units == 1) {
    if (RightGrid->RemoveItem(k, w, e, 1, cell)) LeftGrid->AddItemByClass(k, w, e, 0, 1);
    return;
  }
  UnitsBack = units;
  Pending = Transfer{k, w, e, 1, 0};
  const std::string name = FamilyItemName(k);
  // The wording follows the mode because the direction turns round: a right press takes back from
  // the child in mode 5 but gives back to it in mode 6.
  const std::string ask = Mode == 5 ? "请输入要取出「" : "请输入要存放於小孩身上「";
  AskAmount(false, ask + name + "」" + "物品的数量" + "(1.." + std::to_string(units) + ")");
}

// By what the code does, toChild means from the left grid to the right one. In mode 6 that is the
// move from the child towards the player.
void TMir_ChildMenu::AmountAnswered(bool toChild, bool ok, int32_t n) {
  PromptAnswered = 1;
  // The range is tested first: a cancel answers -1 and is told so too; only
  // a confirmed answer moves anything.
  if (n <= 0 || n > (toChild ? UnitsToChild : UnitsBack)) return ChildMenuNotice("请输入正确数量");
  if (!ok || LeftGrid == nullptr || RightGrid == nullptr) return;
  const Transfer t = Pending;
  if (!toChild) return MoveUnits(*RightGrid, 1, t.Key, t.Value, t.Extra, n);
  if (Mode == 5) {
    if (ChildItemUnstorable(t.Key)) return;
    // Weight is tested for the whole amount before anything moves, so five units of weight 3 need
    // room for 15. A refusal moves nothing, rather than as many as would fit.
    if (!WeightFits(n * ChildItemWeight(t.Key))) return ChildMenuNotice("负重不足");
    if (!PlacesFit(n)) return ChildMenuNotice("空间不足");
  } else if (OwnRole != nullptr && OwnRole->CountAllItems() + 1 > 500) {
    return ChildMenuNotice("空间不足");
  }
  MoveUnits(*LeftGrid, t.Page, t.Key, t.Value, t.Extra, n);
}

// Undoes the pending moves of the item pages by emptying the right grid into the left. Nothing is
// sent, since no request has gone out before confirm.
void TMir_ChildMenu::ReturnAll() {
  if (LeftGrid != nullptr && RightGrid != nullptr && Mode >= 4 && Mode <= 6) RightGrid->MoveAllTo(1, *LeftGrid);
  if (Mode >= 7) ClearTicks();
}

// Writes id, key and extra byte for each filled cell of the right grid's first page, the page the
// moves add to. No count goes in front, and an empty grid sends no request at all.
void TMir_ChildMenu::SendEntries(uint8_t sub) {
  std::string data;
  if (RightGrid != nullptr && !RightGrid->Cells.empty())
    for (const GridCell& c : RightGrid->Cells[0])
      if (c.ItemId != 0)
        data += Tgk_MsgSender::WordToBytes(static_cast<uint16_t>(c.ItemId)) +
                Tgk_MsgSender::WordToBytes(static_cast<uint16_t>(c.SecondKey)) + std::string(1, static_cast<char>(c.Extra));
  if (!data.empty()) ChildMenuSend(sub, data);
}

// Common entry of the confirm button for the item and filter pages. Modes 5 and 6 close even when
// there was nothing to send.
void TMir_ChildMenu::Confirm() {
  if (Mode == 4) return SellConfirm();
  if (Mode == 5 || Mode == 6) {
    SendEntries(Mode == 5 ? 8 : 9);
    return Close();
  }
  if (Mode >= 7) FilterConfirm();
}

// The journey is planned and its first line loaded whether or not anything
// is sold (the page only opens while the child follows, so no journey is
// under way); a home no journey leaves from is refused rather than sent as
// route 0.
void TMir_ChildMenu::SellConfirm() {
  // The list stops at 255 entries because its length travels in a single byte, where 256 would
  // read as 0.
  std::vector<GridCell> sold;
  if (RightGrid != nullptr && !RightGrid->Cells.empty())
    for (const GridCell& c : RightGrid->Cells[0])
      if (c.ItemId != 0 && sold.size() < 255) sold.push_back(c);
  if (ChildTable == nullptr) return Close();
  const uint16_t leg1 = ChildTable->PlanJourney();
  if (sold.empty()) {
    // With nothing to sell the child still sets out, but no request is sent; without a route the
    // page just closes.
    if (leg1 != 0) ChildTable->FollowFirstLeg();
    return Close();
  }
  if (leg1 == 0) {
    ChildMenuNotice("目前状态，无法使用此指令");
    return Close();
  }
  // The request opens with the route number and the count, followed by id, key and extra byte per
  // item. The count must match the entries appended below, which is why both come from the same
  // collected list.
  std::string data = Tgk_MsgSender::WordToBytes(leg1) + std::string(1, static_cast<char>(sold.size()));
  for (const GridCell& c : sold) {
    const auto id = static_cast<uint16_t>(c.ItemId), key = static_cast<uint16_t>(c.SecondKey);
    ChildTable->MarkCarried(id, key, c.Extra, 16);
    data += Tgk_MsgSender::WordToBytes(id) + Tgk_MsgSender::WordToBytes(key) + std::string(1, static_cast<char>(c.Extra));
  }
  ChildMenuSend(15, data);
  // The first leg starts only after the items are marked and the request is sent. The refusals
  // above return earlier, so they leave the child's items unmarked.
  ChildTable->FollowFirstLeg();
  Close();
}
