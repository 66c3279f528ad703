/*
 * Combines one headquarters necklace with one attribute stone through a single queued request. The
 * current map decides which necklace and stone ids the list offers, and the drop handlers of the
 * two slots record what is put in. An item dropped back on the list clears its slot and record, so
 * the request, built from the records alone, matches what the slots show.
 */
#include "features/growth/dov_zonecompound.h"

#include <algorithm>

#include "chars/gk_role.h"
#include "features/pets/dov_newholy.h"
#include "net/gk_commute.h"
#include "ui/gk_menuhandler.h"
#include "ui/modal_close.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_noteform.h"

Tdov_ZoneCompound* NecklaceUpgradeWindow = nullptr;

namespace {

// Low byte first: 24034 (0x5DE2) becomes E2 5D.
std::string CompoundWord(uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }

bool IsNecklace(uint16_t id) { return id >= 24034 && id <= 24038; }
bool IsStone(uint16_t id) { return id >= 44037 && id <= 44041; }

void Mismatch() {
  if (MessageLog != nullptr) MessageLog->ShowNotice("属性不合", 0);
}

TMir_Grid* OneCell(Tgk_Form* parent, int32_t x, int32_t y) {
  auto* g = new TMir_Grid(parent);
  g->SetBounds(x, y, 38, 38);
  g->Build(1, 1, 0, 2);
  return g;
}

}  // namespace

// Only one window exists at a time; a call while it is open leaves its slots as they are.
// Registration comes before Open, which takes focus and the modal state from the same handler.
void OpenNecklaceUpgrade() {
  if (NecklaceUpgradeWindow != nullptr) return;
  NecklaceUpgradeWindow = new Tdov_ZoneCompound();
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(NecklaceUpgradeWindow);
  NecklaceUpgradeWindow->Open();
}

Tdov_ZoneCompound::Tdov_ZoneCompound() {
  SetBounds(277, 24, 483, 363);
  PicId = WidgetPicIndex("psn001");
  Enabled = 1;
  CompoundButton = new Tgk_Button(this);
  CompoundButton->SetBounds(100, 385, 70, 30);
  CompoundButton->SetPicture("famark24");
  CompoundButton->SetVisible(true);
  CompoundButton->OnClick = [this] { CompoundClick(); };
  CancelButton = new Tgk_Button(this);
  CancelButton->SetBounds(200, 385, 70, 30);
  CancelButton->SetPicture("advskl01");
  CancelButton->SetVisible(true);
  CancelButton->OnClick = [this] { Close(); };
  List = new TMir_Grid(this);
  List->SetBounds(64, 131, 272, 50);
  List->Build(0, 0, 0, 0);
  // The list has a drop handler as well, because taking an item back out of a slot must also
  // forget its record.
  List->OnItemDropIn = [this](int32_t id, int32_t, int32_t, int32_t, int32_t, const std::string&) {
    return ListItemEntering(static_cast<uint16_t>(id));
  };
  NecklaceSlot = OneCell(this, 110, 322);
  NecklaceSlot->OnItemDropIn = [this](int32_t id, int32_t key, int32_t extra, int32_t, int32_t, const std::string&) {
    return NecklaceEntering(static_cast<uint16_t>(id), static_cast<uint16_t>(key), static_cast<uint8_t>(extra));
  };
  StoneSlot = OneCell(this, 204, 322);
  StoneSlot->OnItemDropIn = [this](int32_t id, int32_t key, int32_t extra, int32_t, int32_t, const std::string&) {
    return StoneEntering(static_cast<uint16_t>(id), static_cast<uint16_t>(key), static_cast<uint8_t>(extra));
  };
  SetVisible(true);
}

// Necklace and stone share one offset k, so they always form a pair. Both outputs are set to 0
// first, which is what a map outside the range returns.
void Tdov_ZoneCompound::WantedItems(int32_t map, uint16_t& necklace, uint16_t& stone) {
  necklace = stone = 0;
  if (map < 9601 || map > 9613) return;
  // 9601..9605 and 9606..9610 in turn; 9611..9613 with the fifth pair.
  const int32_t k = map >= 9610 ? 4 : (map - 9601) % 5;
  necklace = static_cast<uint16_t>(24034 + k);
  stone = static_cast<uint16_t>(44037 + k);
}

void Tdov_ZoneCompound::FillList() {
  uint16_t necklace = 0, stone = 0;
  WantedItems(OwnCharacterMap(), necklace, stone);
  // Off the headquarters maps this returns before the clearing, so the list keeps what it had.
  if (necklace == 0) return;
  for (auto& page : List->Cells) page.clear();
  if (OwnRole == nullptr) return;
  const struct {
    int32_t page;
    uint16_t id;
  } wanted[] = {{2, necklace}, {4, stone}};
  for (const auto& w : wanted) {
    const InventoryPage& p = OwnRole->Pages[w.page - 1];
    // The clamp keeps a negative or oversized Length within the entries. Every entry with the
    // wanted id is listed, so several necklaces of one kind all appear, each with its own second
    // key.
    for (int32_t i = 0; i < std::clamp(p.Length, 0, InventoryPage::Capacity); ++i) {
      const InventoryEntry& e = p.Entries[i];
      if (e.ItemId == w.id) List->PutItem(w.page, e.ItemId, e.SecondKey, e.Extra, e.State);
    }
  }
}

void Tdov_ZoneCompound::Open() {
  FillList();
  if (GameMenuHandler == nullptr) return;
  GameMenuHandler->SetFocus(this);
  GameMenuHandler->SetModal(true, this);
}

// The registered window goes through the shared modal close, which is handed the global itself;
// any other instance is just hidden.
void Tdov_ZoneCompound::Close() {
  if (NecklaceUpgradeWindow == this) {
    CloseModalHeldForm(NecklaceUpgradeWindow);
    return;
  }
  SetVisible(false);
}

// Checks the kind only, not whether the necklace belongs to the current map; FillList does that
// narrowing when it fills the list. A refused item leaves the earlier record untouched.
bool Tdov_ZoneCompound::NecklaceEntering(uint16_t itemId, uint16_t secondKey, uint8_t extra) {
  if (!IsNecklace(itemId)) {
    Mismatch();
    return false;
  }
  Necklace = {itemId, secondKey, extra};
  return true;
}

bool Tdov_ZoneCompound::StoneEntering(uint16_t itemId, uint16_t secondKey, uint8_t extra) {
  if (!IsStone(itemId)) {
    Mismatch();
    return false;
  }
  Stone = {itemId, secondKey, extra};
  return true;
}

// Decides by item id range alone, so any necklace clears the necklace slot, whatever its second
// key.
bool Tdov_ZoneCompound::ListItemEntering(uint16_t itemId) {
  auto empty = [](TMir_Grid* slot) {
    // Assigning blank cells keeps each page at its size; a plain clear would leave the slot with
    // no cell to drop into.
    for (auto& page : slot->Cells) page.assign(page.size(), GridCell{});
  };
  if (IsNecklace(itemId)) {
    Necklace = {};
    empty(NecklaceSlot);
  } else if (IsStone(itemId)) {
    Stone = {};
    empty(StoneSlot);
  }
  return true;
}

void Tdov_ZoneCompound::CompoundClick() {
  // Twelve bytes: the two-byte head, then id, second key and extra of the necklace, then the same
  // five bytes for the stone. With a slot empty or no link nothing is queued.
  if (Necklace.ItemId != 0 && Stone.ItemId != 0 && GameLink != nullptr)
    GameLink->QueueMessage(std::string("\x96\xC8", 2) + CompoundWord(Necklace.ItemId) + CompoundWord(Necklace.SecondKey) +
                           static_cast<char>(Necklace.Extra) + CompoundWord(Stone.ItemId) + CompoundWord(Stone.SecondKey) +
                           static_cast<char>(Stone.Extra));
  Close();
}

void Tdov_ZoneCompound::Paint(Surface& t) {
  List->Paint(t);
  if (WidgetPics != nullptr && PicId >= 0) WidgetPics->DrawPic(PicId, t, Left, Top, true);
  DrawWidgetText(t, {2, Left + 132, Top + 58, 0, 0xFE04, 0, 180, 18, "属性升级", true});
  DrawWidgetText(t, {0, Left + 115, Top + 302, 0, 0x001F, 0, 180, 18, "项链", true});
  DrawWidgetText(t, {0, Left + 200, Top + 302, 0, 0x07E0, 0, 180, 18, "属性石", true});
}

void Tdov_ZoneCompound::Render(Tgk_MenuHandler& handler) { RenderSelfAndChildren(handler); }
