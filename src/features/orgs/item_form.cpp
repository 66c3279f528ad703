// The item transfer window: donations to the headquarters (mode 1), the
// poison craft (2), the medicine box (3) and the sect storage (4). Items of
// the own inventory are copied into up to four tabs, placed into target
// slots and sent, or sent with a count typed after a right click.
#include <algorithm>

#include "chars/gk_role.h"
#include "features/orgs/faction_windows_common.h"
#include "features/orgs/org_windows.h"
#include "features/shops/activated_items.h"
#include "net/gk_commute.h"
#include "platform/surface.h"
#include "requests/gk_msgsender.h"
#include "res/frame_now.h"
#include "res/gk_dxsuritemdb.h"
#include "res/item_table.h"
#include "stage/gk_gameset.h"
#include "text/character_form.h"
#include "ui/gk_button.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_scrollbar.h"
#include "ui/gk_textinputform.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_iteminfoform.h"

// Moves items out of the player's inventory through a window of copies: FillPages copies entries
// into tab pages, the mouse puts copies into slots, and OkClick or CountAnswer packs them into a
// server command. Progress lives in each copy's Mark: 1 free, 2 lying in a slot, 3 not usable, 4
// sent. A copy keeps its position in its page whatever its mark, so grid positions hold until the
// next FillPages. A left release over a slot runs DropOnSlot and then ReleaseOnImage, with
// PendingSlot carrying the target. Paint repeats the coordinates of ImageAt and SlotAt, so a
// layout change must touch all three.
std::unique_ptr<TMir_ItemForm> ItemWindow;

namespace {

constexpr int32_t kItemWhite = 0xFFFF;
constexpr int32_t kItemYellow = 0xFFE0;
constexpr uint32_t kOkPause = 1000;

// A run of consecutive item ids: Values[i] is the worth of id First + i. Material indexes
// kMaterialNames, Totals and Donated alike.
struct MaterialRange {
  uint16_t First;
  int32_t Material;
  std::vector<int32_t> Values;
};

// The position in a list decides the id, so inserting a value shifts the worth of the ids after it
// and moves the end of the run. The second run has 7 values and covers 44001 to 44007, right up to
// the third at 44008. Donatable spells out the same ids as ranges and has to follow any change
// here.
const std::vector<MaterialRange>& Materials() {
  static const std::vector<MaterialRange> table = {
      {44151, 0, {60, 30, 15, 8, 4, 1}},
      {44001, 1, {60, 30, 16, 8, 4, 2, 1}},
      {44008, 2, {60, 30, 16, 8, 4, 2, 1, 200, 100, 50, 25, 13, 7, 4}},
      {44157, 3, {10, 40, 80, 150, 300}},
      {44168, 3, {300}},
  };
  return table;
}

const char* const kMaterialNames[4] = {"木材", "石头", "钢铁", "炭火"};

// Trade classes that never leave the inventory this way: placed into a slot
// (class 9 too) or given with a count (class 9 may go).
bool RefusedClass(uint16_t id) {
  uint16_t index = 0;
  const uint8_t c = GetItemRecord(id, index).TradeClass();
  return c == 4 || c == 5 || c == 8 || c == 9 || c == 12;
}

bool RefusedCountClass(uint16_t id) {
  uint16_t index = 0;
  const uint8_t c = GetItemRecord(id, index).TradeClass();
  return c == 4 || c == 5 || c == 8 || c == 12;
}

// Picks the picture variant for simplified Chinese by a suffix: "tab004" becomes "tab004s".
std::string SimplifiedPicture(const std::string& name) { return IsSimplifiedChinese(0) ? name + "s" : name; }

bool InRange(uint16_t id, uint16_t a, uint16_t b) { return id >= a && id <= b; }

bool MedicineId(uint16_t id) {
  return InRange(id, 40805, 40813) || InRange(id, 44213, 44217) || InRange(id, 55004, 55027) ||
         InRange(id, 55601, 55605) || InRange(id, 55701, 55717);
}

// Low byte first, whatever the host's byte order: 44001 is 0xABE1 and goes out as E1 AB.
std::string W16(uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
std::string B8(uint8_t v) { return std::string(1, static_cast<char>(v)); }

}  // namespace

// The mode fixes the layout and the slot count for the window's whole life: two slots for the
// poison pair, 24 for the donation and the medicine box, none for the sect storage, which works
// through the count prompt alone.
TMir_ItemForm::TMir_ItemForm(uint8_t mode) : Mode(mode) {
  if (mode == 2) {
    SetBounds(230, 30, 362, 482);
    SetBackground("psn001", "");
    Slots.resize(2);
  } else if (mode == 4) {
    SetBounds(256, 40, 373, 435);
    SetBackground("ivt001", "");
  } else {
    SetBounds(130, 40, 549, 435);
    SetBackground("ivt001", "");
    Slots.resize(24);
  }
  // Modes 1 and 3 fill page 4 alone and build just that tab button, so another start tab would
  // show an empty grid.
  Tab = mode == 1 || mode == 3 ? 4 : 1;
  // Counts as a send, so OkClick also refuses during the first kOkPause after the window is built.
  LastSend = FrameNow;
  const bool m2 = mode == 2;
  // The tabs: one (tag 4) for the donation and the medicine box, four for
  // the poison craft and the sect storage.
  static const char* const kPoisonTabs[5] = {"", "psn004", "psn005", "psn003", "psn006"};
  for (uint8_t tag = 1; tag <= 4; ++tag) {
    if ((mode == 1 || mode == 3) && tag != 4) continue;
    auto* t = new Tgk_TabButton(this);
    t->SetBounds(16 + 50 * tag, m2 ? 112 : 187, 56, 20);
    t->SetPicture(SimplifiedPicture(m2 ? kPoisonTabs[tag] : "tab00" + std::to_string(tag)));
    t->Tag = tag;
    t->OnClick = [this, tag] { TabClick(tag); };
    TabButtons[tag] = t;
  }
  if (TabButtons[Tab] != nullptr) TabButtons[Tab]->SetSelected(true);
  ScrollBar = new Tgk_ScrollBar(this);
  ScrollBar->SetBounds(269, m2 ? 130 : 205, 26, 166);
  ScrollBar->SetPictures("scr001", "scr002", "scr003");
  // Tab is read when the bar moves, not when the handler is made, so each tab keeps its own scroll
  // row.
  ScrollBar->OnChange = [this] { Scroll[Tab] = ScrollBar->Position; };
  auto* close = new Tgk_CloseButton(this);
  close->SetBounds(m2 ? 320 : mode == 4 ? 307 : 484, m2 ? 35 : 40, 16, 20);
  close->SetPicture("cls002");
  close->OnClick = [this] { ClosePress(); };
  if (mode != 4) {
    PicButton(this, m2 ? 102 : 333, m2 ? 384 : 342, 56, 30, "saf001", [this] { OkClick(); });
    PicButton(this, m2 ? 199 : 405, m2 ? 384 : 342, 56, 30, "saf002", [this] { CancelClick(); });
  }
}

void TMir_ItemForm::SyncScrollBar() {
  if (ScrollBar != nullptr) ScrollBar->SetRange(0, HighestScroll(Tab), Scroll[Tab]);
}

// Finds the run that holds the id and takes the value at its offset: 44010 lies 2 past 44008,
// which gives material 2 and value 16. When no run matches, both outputs stay as the caller set
// them.
bool TMir_ItemForm::MaterialOf(uint16_t id, int32_t& material, int32_t& value) {
  for (const MaterialRange& r : Materials())
    if (id >= r.First && id < r.First + r.Values.size()) {
      material = r.Material;
      value = r.Values[id - r.First];
      return true;
    }
  return false;
}

bool TMir_ItemForm::Donatable(uint16_t id) {
  return InRange(id, 44001, 44021) || InRange(id, 44151, 44161) || id == 44168;
}

// The last scroll row puts the last item row at the top of the grid. 12 items fill 3 rows, (12 +
// 4) / 5 = 3, so the highest scroll is 2; an empty page would give -1 and is held at 0.
int32_t TMir_ItemForm::HighestScroll(uint8_t tab) const {
  const int32_t count = static_cast<int32_t>(Pages[tab].size());
  return std::max(0, (count + 4) / 5 - 1);
}

// Scroll counts rows of five: with Scroll 2, image 7 is row 1, column 2 of the grid and maps to
// entry (2 + 1) * 5 + 2 = 17. Cells past the end of the page give null, and so does an image
// outside 0..19.
TMir_ItemForm::Entry* TMir_ItemForm::ImageEntry(int32_t image) {
  if (image < 0 || image >= 20) return nullptr;
  const size_t at = static_cast<size_t>((Scroll[Tab] + image / 5) * 5 + image % 5);
  return at < Pages[Tab].size() ? &Pages[Tab][at] : nullptr;
}

// Items that were placed, sent or marked unusable leave a gap in the grid rather than closing up.
// Tab 3 also hides one id range, though those items still take up their cells.
bool TMir_ItemForm::ImageShown(int32_t image) {
  const Entry* e = ImageEntry(image);
  if (e == nullptr || e->Id == 0 || e->Mark != 1 || (e->State & 0x7F) >= 16) return false;
  return Tab != 3 || !InRange(e->Id, 47037, 47072);
}

// Takes whole four-byte values only: 10 bytes set the first two totals and leave the other two
// unchanged.
void TMir_ItemForm::UpdateTotals(const std::string& data) {
  for (size_t i = 0; i < 4 && 4 * i + 4 <= data.size(); ++i) Totals[i] = LeValue(data, 4 * i, 4);
}

// Rebuilds the copies from the role's inventory, which resets the marks to 1 or 3. The role's
// pages count from 0 and the tabs from 1, hence the page - 1 in the helper.
void TMir_ItemForm::FillPages() {
  for (auto& p : Pages) p.clear();
  if (OwnRole == nullptr) return;
  const int32_t poison = OwnRole->BasicSkills[8].Level;
  auto add = [&](uint8_t tab, const InventoryEntry& e) {
    // Entries beyond PageMax are left out without a notice.
    if (Pages[tab].size() >= PageMax) return;
    // Entries in any state but 0 and 128 are still copied, so they hold a cell, but mark 3 keeps
    // them from being shown, placed or counted.
    const uint8_t mark = e.State == 0 || e.State == 128 ? 1 : 3;
    Pages[tab].push_back({e.ItemId, e.SecondKey, e.Extra, e.State, mark});
  };
  auto each = [&](int page, auto&& f) {
    const InventoryPage& p = OwnRole->Pages[page - 1];
    for (int32_t i = 0; i < p.Length && i < InventoryPage::Capacity; ++i) f(p.Entries[i]);
  };
  uint16_t index = 0;
  switch (Mode) {
    case 1:
      each(4, [&](const InventoryEntry& e) { add(4, e); });
      break;
    case 2:
      // The poison craft sorts by item, not by inventory page: tab 1 gathers from pages 1 and 2,
      // while page 3 feeds the other three tabs. Tabs 2 and 4 take only what the role's level in
      // BasicSkills[8] reaches.
      for (int page = 1; page <= 2; ++page)
        each(page, [&](const InventoryEntry& e) {
          if (InRange(e.ItemId, 11001, 19999) && GetItemRecord(e.ItemId, index).StoreClass() == 1) add(1, e);
        });
      each(3, [&](const InventoryEntry& e) {
        const ItemRecord& r = GetItemRecord(e.ItemId, index);
        if (InRange(e.ItemId, 46001, 46999) && r.RequiredAmount() <= poison) add(2, e);
        if (InRange(e.ItemId, 31001, 34999) && r.StoreClass() == 2) add(3, e);
        if (InRange(e.ItemId, 43001, 43999) && r.RequiredAmount() <= poison) add(4, e);
      });
      break;
    case 3:
      for (int page = 3; page <= 4; ++page)
        each(page, [&](const InventoryEntry& e) {
          if (MedicineId(e.ItemId)) add(4, e);
        });
      break;
    default:
      for (int page = 1; page <= 4; ++page)
        each(page, [&](const InventoryEntry& e) { add(static_cast<uint8_t>(page), e); });
      break;
  }
}

void TMir_ItemForm::ShowWithTotals(const std::string& data) {
  // Has to run before FillPages, which copies the entries in the order it finds them.
  if (Mode != 2 && OwnRole != nullptr) OwnRole->CompactInventory();
  UpdateTotals(data);
  FillPages();
  // The scroll rows are reset before SyncScrollBar, which hands the current one to the bar.
  Scroll = {};
  SyncScrollBar();
  Shown = true;
  OpenModal();
  if (GameMenuHandler != nullptr) GameMenuHandler->SetModal(false, this);
}

// A count of -1 takes a value back out. Ids without a material change nothing.
void TMir_ItemForm::AddMaterialValue(uint16_t id, int8_t count) {
  int32_t material = 0, value = 0;
  if (MaterialOf(id, material, value)) Donated[static_cast<size_t>(material)] += int64_t{value} * count;
}

// Puts a free copy into a slot and marks it 2. The slot is overwritten without giving back what it
// held, so the caller must have emptied it; otherwise the old item would stay marked 2 and be out
// of reach.
bool TMir_ItemForm::PlaceItem(int32_t slot, int32_t entry, uint8_t tab) {
  if (slot < 0 || slot >= static_cast<int32_t>(Slots.size()) || tab < 1 || tab > 4) return false;
  if (entry < 0 || entry >= static_cast<int32_t>(Pages[tab].size())) return false;
  Entry& e = Pages[tab][static_cast<size_t>(entry)];
  if (e.Id == 0 || e.Mark != 1) return false;
  if ((Mode == 1 || Mode == 3) && tab != 4) return false;
  if ((Mode == 1 && !Donatable(e.Id)) || RefusedClass(e.Id)) {
    FactionNotice("此物品不能捐");
    return false;
  }
  Slots[static_cast<size_t>(slot)] = {e.Id, e.Key, tab, e.Extra};
  e.Mark = 2;
  // The donated sums rise on placing, not on sending, so the window shows the gift before OK is
  // pressed. ReturnEntry takes the value back.
  if (Mode == 1) AddMaterialValue(e.Id, 1);
  return true;
}

// Undoes PlaceItem for one copy. If several copies share id, key and extra, the first one marked 2
// is freed; it makes no difference which, since they are alike. Page 0, the mark of an empty slot,
// is ignored.
void TMir_ItemForm::ReturnEntry(uint16_t id, uint16_t key, uint8_t page, uint8_t extra) {
  if (page < 1 || page > 4) return;
  for (Entry& e : Pages[page])
    if (e.Id == id && e.Key == key && e.Extra == extra && e.Mark == 2) {
      e.Mark = 1;
      if (Mode == 1) AddMaterialValue(id, -1);
      return;
    }
}

// Checks the opposite slot, not the item's own one. Tabs 1 and 2 form a pair, as do 3 and 4: an
// item of tab 3 is refused while slot 1 holds one of tab 2, because its partner must come from tab
// 4. An empty opposite slot accepts either pair.
bool TMir_ItemForm::ItemFitsSlot(uint8_t tab) const {
  if (Slots.size() < 2) return false;
  const uint8_t other = tab == 1 || tab == 3 ? Slots[1].Page : Slots[0].Page;
  const uint8_t partner = tab == 1 ? 2 : tab == 2 ? 1 : tab == 3 ? 4 : 3;
  return other == 0 || other == partner;
}

// Only clears the target and remembers it; placing is left to ReleaseOnImage.
void TMir_ItemForm::DropOnSlot(int32_t image, int32_t slot) {
  if (slot < 0 || slot >= static_cast<int32_t>(Slots.size()) || !ImageShown(image)) return;
  auto empty = [&](Slot& s) {
    if (s.Page != 0) ReturnEntry(s.Id, s.Key, s.Page, s.Extra);
    s = Slot();
  };
  if (Mode == 1 || Mode == 3) {
    empty(Slots[static_cast<size_t>(slot)]);
    PendingSlot = slot;
  } else if (Mode == 2) {
    // Tabs 1 and 3 belong to slot 0, tabs 2 and 4 to slot 1. A drop on the wrong slot changes
    // nothing here.
    const int32_t own = Tab == 1 || Tab == 3 ? 0 : 1;
    if (slot != own || !ItemFitsSlot(Tab)) return;
    empty(Slots[static_cast<size_t>(slot)]);
    PendingSlot = slot;
  }
}

void TMir_ItemForm::ReleaseOnImage(int32_t image) {
  // The target is used up at once, so a release that returns early cannot leave it behind for the
  // next item.
  const int32_t pending = PendingSlot;
  PendingSlot = -1;
  if (Mode == 4) {
    FactionNotice("按右键可输入数量");
    return;
  }
  if (!ImageShown(image)) return;
  const int32_t entry = (Scroll[Tab] + image / 5) * 5 + image % 5;
  if (Mode == 2) {
    const int32_t own = Tab == 1 || Tab == 3 ? 0 : 1;
    if (Slots[static_cast<size_t>(own)].Page == 0 && ItemFitsSlot(Tab)) PlaceItem(own, entry, Tab);
    return;
  }
  int32_t slot = pending;
  // With no slot chosen, as after a plain click, the first empty one is taken. If all are full,
  // slot stays -1 and nothing happens.
  if (slot < 0)
    for (size_t i = 0; i < Slots.size() && slot < 0; ++i)
      if (Slots[i].Page == 0) slot = static_cast<int32_t>(i);
  if (slot >= 0) PlaceItem(slot, entry, Tab);
}

void TMir_ItemForm::ReleaseOnSlot(int32_t slot) {
  if (slot < 0 || slot >= static_cast<int32_t>(Slots.size())) return;
  Slot& s = Slots[static_cast<size_t>(slot)];
  if (s.Page == 0) return;
  // Must come before the slot is cleared, as it needs the slot's id, key, page and extra to find
  // the copy.
  ReturnEntry(s.Id, s.Key, s.Page, s.Extra);
  s = Slot();
}

// Counts free copies by id alone, ignoring key and extra. MarkSent matches the same way, so the
// number offered in the prompt is the number it can mark.
int32_t TMir_ItemForm::AvailableOf(uint8_t tab, const Entry& item) const {
  return static_cast<int32_t>(
      std::count_if(Pages[tab].begin(), Pages[tab].end(), [&](const Entry& e) { return e.Mark == 1 && e.Id == item.Id; }));
}

// Marks up to count free copies as sent and returns how many it found: asked for 10 with 6 free,
// it marks and returns 6.
int32_t TMir_ItemForm::MarkSent(uint8_t tab, const Entry& item, int32_t count, bool material) {
  int32_t marked = 0;
  for (Entry& e : Pages[tab]) {
    if (marked >= count) break;
    if (e.Mark != 1 || e.Id != item.Id) continue;
    e.Mark = 4;
    // These copies never went through PlaceItem, so their value has not been added yet.
    if (material) AddMaterialValue(e.Id, 1);
    ++marked;
  }
  return marked;
}

void TMir_ItemForm::RightClickImage(int32_t image) {
  const Entry* e = ImageEntry(image);
  if (e == nullptr || e->Id == 0) return;
  // Copied by value, because scrolling, changing the tab or refilling the pages before the answer
  // would make the entry pointer mean another item or none.
  Current = *e;
  uint16_t index = 0;
  const std::string name = GetItemRecord(e->Id, index).Name();
  auto ask = [&](const std::string& prompt) {
    if (SharedTextPrompt == nullptr) return;
    // The answer may come after this window was closed, or after another was opened. The callback
    // therefore compares the context with the live window before using it.
    SharedTextPrompt->AskNumber(
        prompt, 0,
        [](DialogContext context, bool ok, int32_t number) {
          if (ItemWindow && ItemWindow.get() == context) ItemWindow->CountAnswer(ok, number);
        },
        this);
  };
  if (Mode == 1) {
    if (!Donatable(e->Id) || RefusedCountClass(e->Id)) return FactionNotice("此物品不能捐");
    ask("请输入要捐「" + name + "」的数量");
  } else if (Mode == 3) {
    if (RefusedCountClass(e->Id)) return FactionNotice("此物品不能捐");
    ask("请输入要存放「" + name + "」的数量" + "(1.." + std::to_string(AvailableOf(4, *e)) + ")");
  } else if (Mode == 4) {
    if (GameSettings != nullptr && GameSettings->IsUnstorableItem(true, e->Id)) return FactionNotice("此物品不可储存");
    if (RefuseActivatedItem(e->Id, e->Key, e->Extra)) return;
    // Fixed when the question is asked, so the answer is held to the limit shown in the prompt.
    LargestCount = AvailableOf(Tab, *e);
    ask("请输入要存放「" + name + "」的数量" + "(1.." + std::to_string(LargestCount) + ")");
  }
}

// The count prompt's answer of the three modes that take one (the donation,
// the medicine box and the sect storage answers).
void TMir_ItemForm::CountAnswer(bool ok, int32_t count) {
  if (!ok || count <= 0 || GameSender == nullptr) return;
  const std::string item = W16(Current.Id) + W16(Current.Key) + B8(Current.Extra);
  if (Mode == 1) {
    // The count travels in a single byte, which holds 255 at most.
    if (count > 255) return FactionNotice("数量过多");
    // The number actually marked is sent, not the one typed, so the message cannot name more
    // copies than the page had free.
    const int32_t marked = MarkSent(4, Current, count, true);
    GameSender->SendWorkCommand(14, 0, item + B8(static_cast<uint8_t>(marked)));
  } else if (Mode == 3) {
    if (count >= 256) return FactionNotice("数量过多");
    const int32_t marked = MarkSent(4, Current, count, false);
    GameSender->SendGameTableCommand(0x98, W16(Current.Id) + B8(static_cast<uint8_t>(marked)));
    if (GameMenuHandler != nullptr) GameMenuHandler->SetModal(true, this);
  } else if (Mode == 4) {
    // A larger number is cut rather than refused: 50 typed with 12 available stores 12.
    count = std::max(0, std::min(count, LargestCount));
    MarkSent(Tab, Current, count, false);
    GameSender->SendFactionCommand(17, item + W16(static_cast<uint16_t>(count)));
    if (GameMenuHandler != nullptr) GameMenuHandler->SetModal(true, this);
  }
}

// Sends what lies in the slots, in the form the mode needs. Presses within kOkPause of the last
// send are dropped without a notice, and so is a press with all slots empty.
void TMir_ItemForm::OkClick() {
  if (Mode == 4 || FrameNow - LastSend < kOkPause || GameSender == nullptr) return;
  // Turns the copy's mark from 2 to 4, so it stays hidden after its slot is cleared.
  auto markSlot = [&](const Slot& s) {
    for (Entry& e : Pages[s.Page])
      if (e.Id == s.Id && e.Key == s.Key && e.Extra == s.Extra && e.Mark == 2) {
        e.Mark = 4;
        return;
      }
  };
  const bool any = std::any_of(Slots.begin(), Slots.end(), [](const Slot& s) { return s.Page != 0; });
  if (!any) return;
  if (Mode == 1) {
    std::string data;
    for (const Slot& s : Slots)
      if (s.Page != 0) {
        // Five bytes per item: id, key, extra. A full window of 24 slots makes 120 bytes.
        data += W16(s.Id) + W16(s.Key) + B8(s.Extra);
        markSlot(s);
      }
    GameSender->SendWorkCommand(2, 0, data);
  } else if (Mode == 2) {
    if (Slots[0].Page == 0 || Slots[1].Page == 0) return;
    std::string data;
    for (const Slot& s : Slots) data += W16(s.Id) + W16(s.Key) + B8(s.Extra);
    GameSender->SendGameTableCommand(2, data);
    LastSend = FrameNow;
    // The window is released here, so nothing may touch its members afterwards. That is also why
    // LastSend is set above and the shared ending below is skipped.
    return ClosePress();
  } else {
    // The medicine box is sent as counts per id, in order of first appearance: slots holding A, B,
    // A give A with 2 and B with 1.
    std::vector<std::pair<uint16_t, uint16_t>> counts;
    for (const Slot& s : Slots) {
      if (s.Page == 0) continue;
      markSlot(s);
      auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == s.Id; });
      if (it == counts.end())
        counts.emplace_back(s.Id, 1);
      else
        ++it->second;
    }
    if (OwnRole != nullptr && OwnRole->MedicineBoxLoaded == 0) GameSender->SendGameTableCommand(0x97, std::string());
    std::string data;
    for (const auto& [id, n] : counts) data += W16(id) + W16(n);
    GameSender->SendGameTableCommand(0x98, data);
  }
  LastSend = FrameNow;
  // Cleared directly and not through ReleaseOnSlot, which is meant for items going back to the
  // inventory tabs.
  for (Slot& s : Slots) s = Slot();
}

void TMir_ItemForm::CancelClick() {
  for (size_t i = 0; i < Slots.size(); ++i) ReleaseOnSlot(static_cast<int32_t>(i));
}

void TMir_ItemForm::TabClick(uint8_t tab) {
  if ((Mode != 2 && Mode != 4) || tab < 1 || tab > 4) return;
  // Tab changes first, because SyncScrollBar takes both the range and the position from the tab it
  // names.
  Tab = tab;
  for (uint8_t t = 1; t <= 4; ++t)
    if (TabButtons[t] != nullptr) TabButtons[t]->SetSelected(t == tab);
  Scroll[tab] = std::min(Scroll[tab], HighestScroll(tab));
  SyncScrollBar();
}

void TMir_ItemForm::ClosePress() { ReleaseAndFree(ItemWindow); }

namespace {

// Tests a screen point against a rectangle given relative to the window. The right and bottom
// edges are outside, so width 36 from 66 covers 66 to 101.
bool Inside(const Tgk_GrBasic& w, int32_t x, int32_t y, int32_t left, int32_t top, int32_t width, int32_t height) {
  const int32_t rx = x - w.Left, ry = y - w.Top;
  return rx >= left && rx < left + width && ry >= top && ry < top + height;
}

}  // namespace

// Cells are 36 wide on a step of 40, and the gaps of 4 hit nothing. In mode 1 a point 150 right
// and 255 down from the window's corner falls in column 2 (146..181) and row 1 (250..285), so it
// is image 7.
int32_t TMir_ItemForm::ImageAt(int32_t x, int32_t y) const {
  const bool m2 = Mode == 2;
  const int32_t ix = m2 ? 69 : 66, iy = m2 ? 134 : 210;
  for (int32_t i = 0; i < 20; ++i)
    if (Inside(*this, x, y, ix + 40 * (i % 5), iy + 40 * (i / 5), 36, 36)) return i;
  return -1;
}

// The 24 slots stand four to a row: slot 6 is column 2, row 1, at 398, 119. Mode 4 has no slots,
// so the loop does not run and the result is -1.
int32_t TMir_ItemForm::SlotAt(int32_t x, int32_t y) const {
  const bool m2 = Mode == 2;
  for (int32_t s = 0; s < static_cast<int32_t>(Slots.size()); ++s) {
    const int32_t sx = m2 ? (s == 0 ? 113 : 208) : 318 + 40 * (s % 4);
    const int32_t sy = m2 ? 326 : 79 + 40 * (s / 4);
    if (Inside(*this, x, y, sx, sy, 36, 36)) return s;
  }
  return -1;
}

void TMir_ItemForm::RightMouseDown(uint8_t, int32_t x, int32_t y) {
  if (const int32_t i = ImageAt(x, y); i >= 0) RightClickImage(i);
}

// A press on an image picks its item up (a shown one only); the release
// acts: over a target slot the item is dropped there first, and the
// image's own release then places it.
void TMir_ItemForm::MouseDown(uint8_t, int32_t x, int32_t y) {
  PressedImage = ImageAt(x, y);
  PressedSlot = PressedImage < 0 ? SlotAt(x, y) : -1;
}

void TMir_ItemForm::MouseUp(uint8_t, int32_t x, int32_t y) {
  const int32_t image = PressedImage, slot = PressedSlot;
  // The press is forgotten before anything acts on it, so one press leads to one action.
  PressedImage = PressedSlot = -1;
  if (image >= 0) {
    if (const int32_t target = SlotAt(x, y); target >= 0) DropOnSlot(image, target);
    // Runs wherever the button is released, so dragging is optional: a plain click places the item
    // too.
    ReleaseOnImage(image);
    return;
  }
  // An item goes back only if the button is released on the slot where it was pressed.
  if (slot >= 0 && SlotAt(x, y) == slot) ReleaseOnSlot(slot);
}

void TMir_ItemForm::Paint(Surface& target) {
  // The storage window is narrower and has no slots, so the strip of the shared picture from 306
  // to 484, where the slots would be, is left out and the right border is moved up against the
  // grid.
  if (Mode == 4 && PicId >= 0 && WidgetPics != nullptr) {
    WidgetPics->DrawPicRect(PicId, target, Left, Top, Rect{0, 0, 306, 435}, true);
    WidgetPics->DrawPicRect(PicId, target, Left + 306, Top, Rect{484, 0, 550, 435}, true);
  } else {
    DrawBackground(target);
  }
  if (Mode == 1) {
    DrawText(target, Left + 100, Top + 45, 0x07FF, 240, "目前组织总坛物资总量");
    DrawWidgetText(target, {2, Left + 348, Top + 45, 0, kItemWhite, 0, 160, 24, "组织情报", true});
    DrawText(target, Left + 66, Top + 70, kItemWhite, 240, " 种类       数量       捐量");
    for (size_t m = 0; m < 4; ++m) {
      const int32_t y = Top + 90 + 20 * static_cast<int32_t>(m);
      const std::string total = std::to_string(Totals[m]), given = std::to_string(Donated[m]);
      DrawText(target, Left + 66, y, kItemYellow, 64, kMaterialNames[m]);
      // Right-aligned at 8 pixels a digit: "1250" starts 32 pixels left of 206, at 174.
      DrawText(target, Left + 206 - 8 * static_cast<int32_t>(total.size()), y, kItemWhite, 96, total);
      DrawText(target, Left + 290 - 8 * static_cast<int32_t>(given.size()), y, kItemWhite, 96, given);
    }
  } else if (Mode == 4) {
    DrawWidgetText(target, {2, Left + 132, Top + 40, 0, 0x07FF, 0, 160, 24, "门派物品", true});
    DrawText(target, Left + 65, Top + 379, 0xFE04, 160, "按右键可输入数量");
  }
  const bool m2 = Mode == 2;
  const int32_t ix = m2 ? 69 : 66, iy = m2 ? 134 : 210;
  for (int32_t i = 0; i < 20 && ItemIcons != nullptr; ++i)
    if (ImageShown(i)) {
      const Entry* e = ImageEntry(i);
      ItemIcons->DrawIcon(Left + ix + 40 * (i % 5), Top + iy + 40 * (i / 5), e->Id, true);
    }
  // The item under the mouse for more than 400 ms shows its pop-up; leaving
  // the image closes it.
  const int32_t hovered = GameMenuHandler != nullptr ? ImageAt(GameMenuHandler->MouseX, GameMenuHandler->MouseY) : -1;
  const int32_t hoveredSlot = GameMenuHandler != nullptr ? SlotAt(GameMenuHandler->MouseX, GameMenuHandler->MouseY) : -1;
  // One number names what is under the mouse: 0..19 an image, 100 and up a slot (105 is slot 5),
  // -1 nothing. A change of this number restarts the wait.
  const int32_t hover = hovered >= 0 ? hovered : hoveredSlot >= 0 ? 100 + hoveredSlot : -1;
  if (hover != HoverImage) {
    if (HoverShown && GameMenuHandler != nullptr) GameMenuHandler->SetPopup(nullptr);
    HoverImage = hover;
    HoverStart = FrameNow;
    HoverShown = false;
  } else if (hover >= 0 && !HoverShown && FrameNow - HoverStart > 400 && ItemInfoPopup != nullptr) {
    uint16_t id = 0, key = 0;
    uint8_t extra = 0;
    int32_t px = 0, py = 0;
    if (hover < 100 && ImageShown(hover)) {
      const Entry* e = ImageEntry(hover);
      id = e->Id, key = e->Key, extra = e->Extra;
      px = Left + ix + 40 * (hover % 5), py = Top + iy + 40 * (hover / 5);
    } else if (hover >= 100 && Slots[static_cast<size_t>(hover - 100)].Page != 0) {
      const Slot& s = Slots[static_cast<size_t>(hover - 100)];
      id = s.Id, key = s.Key, extra = s.Extra;
      px = Left + (m2 ? (hover == 100 ? 113 : 208) : 318 + 40 * ((hover - 100) % 4));
      py = Top + (m2 ? 326 : 79 + 40 * ((hover - 100) / 4));
    }
    if (id != 0) {
      ItemInfoPopup->ShowItemInfo(id, key, extra, px, py, -1);
      HoverShown = true;
    }
  }
  for (size_t s = 0; s < Slots.size() && ItemIcons != nullptr; ++s) {
    if (Slots[s].Page == 0) continue;
    const int32_t sx = m2 ? (s == 0 ? 113 : 208) : 318 + 40 * static_cast<int32_t>(s % 4);
    const int32_t sy = m2 ? 326 : 79 + 40 * static_cast<int32_t>(s / 4);
    ItemIcons->DrawIcon(Left + sx, Top + sy, Slots[s].Id, true);
  }
}

// The mode counts only when a window is created; one that is already open keeps its own and is
// filled again with the new totals.
TMir_ItemForm& OpenItemWindow(uint8_t mode, const std::string& data) {
  if (!ItemWindow) ItemWindow = std::make_unique<TMir_ItemForm>(mode);
  ItemWindow->ShowWithTotals(data);
  return *ItemWindow;
}
