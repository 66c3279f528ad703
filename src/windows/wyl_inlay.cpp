/*
 * Builds the inlay window for one mode, decides what may be dropped on its grids and sends the two
 * slots to the server as one packed request. Open replaces the current window, and the drop tests
 * wired up in the constructor then guard the bag and the slots. In mode 4 the item test also fills
 * StoneRecord, HighestLevel and the level texts, which Paint draws later. ConfirmClick reads both
 * slots; modes 1 to 3 then close the window, while mode 4 keeps it so that ShowResult can apply
 * the answer.
 */
#include "windows/wyl_inlay.h"

#include <algorithm>
#include <string>

#include "chars/gk_role.h"
#include "requests/gk_msgsender.h"
#include "res/item_rules.h"
#include "res/item_table.h"
#include "text/gk_tpu_chin.h"
#include "ui/gk_button.h"
#include "ui/gk_menuhandler.h"
#include "ui/mir_grid.h"
#include "ui/modal_close.h"
#include "ui/widget_pics.h"
#include "windows/gk_noteform.h"

TWyl_Inlay* InlayWindow = nullptr;

namespace {

constexpr const char* kInlayTitles[4] = {"属性镶嵌", "天勤强化", "武防镶嵌", "石头强化"};
constexpr const char* kInlayEffectNames[5] = {"攻加", "防加", "闪避加", "反击加", "爆击加"};
constexpr const char* kInlayLevelTexts[3] = {"已达上限", "效果无", "级:"};
constexpr const char* kInlayResultTexts[4] = {"强化失败", "强化成功", "物品损毁", "物品升级"};

// The three strengthening materials by the stone's level: 0..2, 3..6, 7..10.
constexpr uint16_t kInlayMaterialLow = 44119, kInlayMaterialMid = 44120, kInlayMaterialHigh = 44121;

void InlayNotice(const char* text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

uint8_t InlayKindOf(uint16_t id) {
  uint16_t index = 0;
  return GetItemRecord(id, index).Kind();
}

// Records count from 1, so r runs from 1 up to and including SuitStoneCount. Anything else, such
// as a StoneRecord of -1, gives null, which callers must test.
const SuitStoneRecord* InlayStoneRecordAt(int32_t r) {
  if (r < 1 || r > static_cast<int32_t>(SuitStoneCount)) return nullptr;
  return &SuitStoneTable[static_cast<size_t>(r)];
}

// The record's highest level, kept within the 15 levels the record holds.
int32_t InlayRecordHighest(const SuitStoneRecord& s) { return std::min<int32_t>(s.HighestLevel(), TWyl_Inlay::MaxLevel); }

// Words go low byte first: 44119 is 0xAC57 and is added as 0x57, 0xAC.
void InlayPutWord(std::string& out, uint16_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8);
}

struct InlayLayout {
  int32_t left, top, width, height;
  const char* background;
  int32_t okX, okY, cancelX, cancelY, bagX, bagY, itemX, itemY, stoneX, stoneY, titleX, titleY;
};
constexpr InlayLayout kInlayLayoutPlain{277, 24, 483, 363, "psn001", 100, 385, 200, 385, 64, 131, 110, 322, 204, 322, 132, 58};
constexpr InlayLayout kInlayLayoutStone{199, 24, 402, 500, "Suit001", 114, 410, 219, 410, 85, 110, 127, 350, 232, 350, 153, 40};

}  // namespace

TWyl_Inlay::TWyl_Inlay(uint8_t mode) : Mode(mode) {
  const InlayLayout& l = mode == 4 ? kInlayLayoutStone : kInlayLayoutPlain;
  SetBounds(l.left, l.top, l.width, l.height);
  Enabled = 1;
  Visible = 0;
  Background = WidgetPicIndex(l.background);
  OkButton = new Tgk_Button(this);
  OkButton->SetBounds(l.okX, l.okY, 70, 30);
  OkButton->SetPicture("famark24");
  OkButton->OnClick = [this] { ConfirmClick(); };
  CancelButton = new Tgk_Button(this);
  CancelButton->SetBounds(l.cancelX, l.cancelY, 70, 30);
  CancelButton->SetPicture("advskl01");
  CancelButton->OnClick = [] { CloseForm(); };
  BagList = new TMir_Grid(this);
  BagList->SetBounds(l.bagX, l.bagY, 232, 168);
  BagList->SetBackgroundPicture("market03");
  BagList->BuildInlayList(mode);
  BagList->OnItemDropIn = [this](int32_t, int32_t, int32_t, int32_t, int32_t, const std::string&) {
    return CanDropOnBag();
  };
  ItemSlot = new TMir_Grid(this);
  ItemSlot->SetBounds(l.itemX, l.itemY, 38, 38);
  StoneSlot = new TMir_Grid(this);
  StoneSlot->SetBounds(l.stoneX, l.stoneY, 38, 38);
  for (TMir_Grid* slot : {ItemSlot, StoneSlot}) {
    if (mode == 4) slot->SetBackgroundPicture("itmcell");
    slot->Build(1, 1, 0, 2);
  }
  ItemSlot->OnItemDropIn = [this](int32_t id, int32_t key, int32_t, int32_t, int32_t, const std::string&) {
    return CanDropOnItemSlot(static_cast<uint16_t>(id), static_cast<uint16_t>(key));
  };
  StoneSlot->OnItemDropIn = [this](int32_t id, int32_t, int32_t, int32_t, int32_t, const std::string&) {
    return CanDropOnStoneSlot(static_cast<uint16_t>(id));
  };
}

TWyl_Inlay::~TWyl_Inlay() {
  // The pointer is cleared only when it still names this window, so destroying another one leaves
  // the open window registered.
  if (InlayWindow == this) InlayWindow = nullptr;
}

void TWyl_Inlay::Open(uint8_t mode) {
  // Closing comes first because the assignment below would otherwise overwrite the pointer to the
  // open window.
  CloseForm();
  InlayWindow = new TWyl_Inlay(mode);
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(InlayWindow);
  InlayWindow->ShowForm();
}

void TWyl_Inlay::ShowForm() { ShowModalForm(this); }

void TWyl_Inlay::CloseForm() { CloseModalHeldForm(InlayWindow); }

TWyl_Inlay::SlotItem TWyl_Inlay::SlotOf(TMir_Grid* slot) const {
  // A missing grid, a missing cell and item id 0 all give the zero SlotItem, so callers need to
  // test ItemId alone.
  const GridCell* c = slot != nullptr ? slot->CellAt(0, 0) : nullptr;
  if (c == nullptr || c->ItemId == 0) return {};
  return {static_cast<uint16_t>(c->ItemId), static_cast<uint16_t>(c->SecondKey), c->Extra};
}

void TWyl_Inlay::EmptySlot(TMir_Grid* slot) {
  const SlotItem s = SlotOf(slot);
  if (s.ItemId != 0) slot->RemoveItem(s.ItemId, s.SecondKey, s.Extra, 1, -1);
}

// One free cell on the list's current page is enough; free cells on other pages do not count.
bool TWyl_Inlay::CanDropOnBag() {
  const int32_t page = BagList->Page();
  for (int32_t i = 0; i < BagList->CellCount(page); ++i) {
    const GridCell* c = BagList->CellAt(page, i);
    if (c != nullptr && c->ItemId == 0) return true;
  }
  // A tab without items (or with all its cells in use) takes the item back
  // only when it holds nothing at all.
  return BagList->CellCount(page) == 0;
}

bool TWyl_Inlay::CanDropOnItemSlot(uint16_t itemId, uint16_t secondKey) {
  switch (Mode) {
    case 1:
      if (IsPage4ItemKind(InlayKindOf(itemId))) return false;
      // Both bit groups must be non-zero for the item to count as full: 0x1020 is refused, while
      // 0x1000 or 0x0020 alone passes.
      if ((secondKey & 0xF000) != 0 && (secondKey & 0x01E0) != 0) {
        InlayNotice("镶嵌格数已满");
        return false;
      }
      return true;
    case 2: return !IsPage3ItemKind(InlayKindOf(itemId));
    case 3: return ItemUsesExtraRecordById(itemId);
    case 4: {
      if (ItemSpecialKind(itemId) != 4) return false;
      // This test also changes the window: the record found must be stored before UpdateLevelTexts
      // runs, which reads it from StoneRecord.
      StoneRecord = FindSuitStone(itemId);
      const SuitStoneRecord* s = InlayStoneRecordAt(StoneRecord);
      // A stone without a record may still be laid in the slot, but it shows no pips or texts and
      // ConfirmClick sends nothing for it.
      if (s == nullptr) {
        HighestLevel = 0;
        LeftText.clear();
        RightText.clear();
        return true;
      }
      HighestLevel = InlayRecordHighest(*s);
      // Centres the row of pips, 21 pixels each: with Width 402 and a highest level of 10 the row
      // is 210 wide and starts at 96.
      PipsLeft = (Width - 21 * HighestLevel) / 2;
      UpdateLevelTexts(secondKey);
      return true;
    }
    default: return false;
  }
}

bool TWyl_Inlay::CanDropOnStoneSlot(uint16_t itemId) {
  switch (Mode) {
    case 1: return IsPage4ItemKind(InlayKindOf(itemId));
    case 2: return IsPage3ItemKind(InlayKindOf(itemId));
    case 3:
    case 4: {
      const SlotItem item = SlotOf(ItemSlot);
      if (Mode == 3 || item.ItemId == 0) {
        InlayNotice("未放入武器防具,或武器防具不符");
        return false;
      }
      // In mode 4 the second key is the stone's level and picks the material: level 2 asks for
      // 44119, level 3 for 44120 and level 7 for 44121. Above 10 needed stays 0, which skips the
      // material test.
      const uint16_t level = item.SecondKey;
      uint16_t needed = 0;
      if (level <= 2)
        needed = kInlayMaterialLow;
      else if (level <= 6)
        needed = kInlayMaterialMid;
      else if (level <= 10)
        needed = kInlayMaterialHigh;
      if (needed != 0 && itemId != needed) {
        InlayNotice("请放入强化石");
        return false;
      }
      return true;
    }
    default: return false;
  }
}

void TWyl_Inlay::ConfirmClick() {
  const SlotItem item = SlotOf(ItemSlot);
  const SlotItem stone = SlotOf(StoneSlot);
  // The slots go as they are: an empty one gives zeros.
  static constexpr char kPrefix[5] = {0, 0x34, 0x35, 0x37, 0x38};
  // A mode above 4 takes entry 0 instead of reading past the prefixes. Modes 1 and 2 pack 8 bytes:
  // prefix, item id, second key, extra byte and stone id. Modes 3 and 4 add the stone's second key
  // and extra byte, which makes 11.
  std::string payload(1, kPrefix[Mode <= 4 ? Mode : 0]);
  InlayPutWord(payload, item.ItemId);
  InlayPutWord(payload, item.SecondKey);
  payload += static_cast<char>(item.Extra);
  InlayPutWord(payload, stone.ItemId);
  if (Mode == 3 || Mode == 4) {
    InlayPutWord(payload, stone.SecondKey);
    payload += static_cast<char>(stone.Extra);
  }
  if (Mode == 4) {
    // The record is looked up again from the item now in the slot. With a highest level of 10,
    // level 9 is sent and level 10 only gives the notice.
    const SuitStoneRecord* s = InlayStoneRecordAt(FindSuitStone(item.ItemId));
    if (s == nullptr) return;
    if (item.SecondKey >= InlayRecordHighest(*s)) {
      InlayNotice("已达强化上限");
      return;
    }
    if (GameSender != nullptr) GameSender->SendArcadeCommand(payload);
    return;
  }
  if (Mode < 1 || Mode > 3) return;
  if (GameSender != nullptr) GameSender->SendArcadeCommand(payload);
  if (Mode == 2 && OwnRole != nullptr) {
    OwnRole->FateHammerActive = 0;
    OwnRole->GoldHammerActive = 0;
  }
  CloseForm();
}

void TWyl_Inlay::ShowResult(uint8_t result, uint8_t level) {
  if (Mode != 4) return;
  // Only 1 counts as success; any other result shows the failure text. The material slot is
  // emptied in both cases.
  InlayNotice(kInlayResultTexts[result == 1 ? 1 : 0]);
  EmptySlot(StoneSlot);
  GridCell* c = ItemSlot->CellAt(0, 0);
  if (level == 0) {
    InlayNotice(kInlayResultTexts[2]);
    EmptySlot(ItemSlot);
    HighestLevel = 0;
    return;
  }
  if (c == nullptr || c->ItemId == 0) return;
  // Compared before the new level is stored, since afterwards the two would be equal: going from 3
  // to 4 gives the upgrade notice, going from 3 to 2 does not.
  if (static_cast<uint16_t>(c->SecondKey) < level) InlayNotice(kInlayResultTexts[3]);
  c->SecondKey = static_cast<int16_t>(level);
  UpdateLevelTexts(level);
}

// The left text tells the effect of the current level, the right one that of the next level or
// that the limit is reached. Level n + 1 is read only while n is below highest, which is at most
// 15, so it stays within the record.
void TWyl_Inlay::UpdateLevelTexts(int32_t level) {
  const SuitStoneRecord* s = InlayStoneRecordAt(StoneRecord);
  if (s == nullptr) return;
  const int32_t highest = InlayRecordHighest(*s);
  const int32_t n = std::clamp(level, 0, MaxLevel);
  const uint8_t kind = s->AttributeKind();
  const std::string name = kind >= 1 && kind <= 5 ? kInlayEffectNames[kind - 1] : "";
  if (n == 0)
    LeftText = std::string("0") + kInlayLevelTexts[2] + kInlayLevelTexts[1];
  else
    LeftText = std::to_string(n) + kInlayLevelTexts[2] + name + std::to_string(s->LevelValue(n));
  if (n >= highest)
    RightText = kInlayLevelTexts[0];
  else
    RightText = std::to_string(n + 1) + kInlayLevelTexts[2] + name + std::to_string(s->LevelValue(n + 1));
  // The left text ends 16 pixels before the centre, counting 8 pixels a byte: with Width 402, ten
  // bytes start at 201 - 16 - 80 = 105. The right text starts at 217.
  LeftTextX = Width / 2 - 16 - static_cast<int32_t>(LeftText.size()) * 8;
  RightTextX = Width / 2 + 16;
}

void TWyl_Inlay::Paint(Surface& target) {
  if (WidgetPics != nullptr && Background >= 0) WidgetPics->DrawPic(Background, target, Left, Top, true);
  BagList->Paint(target);
  ItemSlot->Paint(target);
  StoneSlot->Paint(target);
  const InlayLayout& l = Mode == 4 ? kInlayLayoutStone : kInlayLayoutPlain;
  if (Mode == 4) {
    const SlotItem item = SlotOf(ItemSlot);
    // Dropping the stone back on the bag does not reset the level, so an emptied slot is noticed
    // here; 0 hides the pips and texts below.
    if (item.ItemId == 0) HighestLevel = 0;
    const int32_t pips = WidgetPicIndex("Suit002");
    for (int32_t i = 0; i < HighestLevel && WidgetPics != nullptr && pips >= 0; ++i) {
      // The picture holds two pips side by side: the right one marks a level reached, the left one
      // a level still open. At level 3 of 10, pips 0 to 2 use the right one.
      const Rect part = i < item.SecondKey ? Rect{19, 0, 38, 20} : Rect{0, 0, 19, 20};
      WidgetPics->DrawPicRect(pips, target, Left + PipsLeft + 21 * i, Top + 290, part, true);
    }
    if (HighestLevel > 0 && GameFont != nullptr) {
      GameFont->DrawText(Left + LeftTextX, Top + 320, 0, 0xFFFF, 0, 400, 18, LeftText, target, true);
      GameFont->DrawText(Left + 193, Top + 320, 0, 0xFE04, 0, 40, 18, "=>", target, true);
      GameFont->DrawText(Left + RightTextX, Top + 320, 0, 0xFFFF, 0, 400, 18, RightText, target, true);
    }
  }
  if (GameFont == nullptr || Mode < 1 || Mode > 4) return;
  GameFont->DrawBigText(Left + l.titleX, Top + l.titleY, 0, 0xFE04, 0, 180, 18, kInlayTitles[Mode - 1], target, true);
  if (Mode == 4) GameFont->DrawBigText(Left + 189, Top + 360, 0, 0xF800, 0, 40, 18, "?", target, true);
}

void TWyl_Inlay::Render(Tgk_MenuHandler& handler) {
  if (!Visible) return;
  RenderSelfAndChildren(handler);
}
