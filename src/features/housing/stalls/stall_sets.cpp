/*
 * Keeps the rules that the two stall window sets share: their settings, the requested prices, the
 * place test, the purchase limit and the text checks. The windows call these helpers before they
 * send a request, and a refusal comes back as a notice text, a zero or a false. FirstStall runs on
 * the defaults of StallSet and SecondStall on the values of MakeSecondSet, so the functions here
 * read a set's fields and do not ask which set it is.
 */
#include "features/housing/stalls/stall_sets.h"

#include <algorithm>
#include <limits>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "features/housing/mir_itemnpcmanager.h"
#include "features/housing/stalls/stall_windows.h"
#include "requests/gk_msgsender.h"
#include "res/item_table.h"
#include "stage/gk_stagectrl.h"
#include "ui/color_markup.h"
#include "ui/mir_textinputform.h"
#include "windows/gk_controlform.h"
#include "windows/gk_noteform.h"
#include "world/ground/tev_draw.h"
#include "world/gk_scenectrl.h"
#include "world/map/vrn_scenehandle.h"

namespace {

// Starts from the first set's defaults and overrides them, so a field added to StallSet keeps the
// first set's value here until it is set.
StallSet MakeSecondSet() {
  StallSet s;
  s.Number = 2;
  s.PutIn = 41;
  s.TakeOut = 42;
  s.SetPrice = 43;
  s.HawkLine = 44;
  s.SetUp = 45;
  s.PackUp = 46;
  s.Buy = 48;
  s.Timed = true;
  s.LabelSpacing = 26;
  s.CutBytes = 20;
  s.CutMark = ".. x ";
  s.TakeOutOpen = "_";
  s.TakeOutClose = "_";
  s.CancelEnd = "_";
  s.OneRecordPerItem = false;
  s.LimitsPricedKinds = false;
  s.RefusesMap2465 = false;
  return s;
}

}  // namespace

StallSet FirstStall;
StallSet SecondStall = MakeSecondSet();

void StallPriceList::Append(uint16_t item, uint16_t key, uint16_t payItem, uint16_t payCount, uint32_t money) {
  Records.push_back({item, key, payItem, payCount, money});
}

// Later records of the same item stay, and the next oldest becomes the one that Find returns.
void StallPriceList::RemoveFirst(uint16_t item, uint16_t key) {
  const int32_t i = IndexOf(item, key);
  if (i >= 0) Records.erase(Records.begin() + i);
}

int32_t StallPriceList::IndexOf(uint16_t item, uint16_t key) const {
  for (size_t i = 0; i < Records.size(); ++i)
    if (Records[i].ItemId == item && Records[i].SecondKey == key) return static_cast<int32_t>(i);
  return -1;
}

// The pointer leads into the vector, so it holds only until the next Append, RemoveFirst or Clear.
const StallPriceRecord* StallPriceList::Find(uint16_t item, uint16_t key) const {
  const int32_t i = IndexOf(item, key);
  return i < 0 ? nullptr : &Records[static_cast<size_t>(i)];
}

void StallSet::Send(uint8_t code, const std::string& data) const {
  if (GameSender != nullptr) GameSender->SendStallCommand(code, data);
}

// With OneRecordPerItem the old record goes first, so Find returns the newest request. Without it
// the records pile up and Find returns the oldest one still listed.
void StallSet::RecordPrice(uint16_t item, uint16_t key, uint16_t payItem, uint16_t payCount, uint32_t money) {
  if (OneRecordPerItem) PriceList.RemoveFirst(item, key);
  PriceList.Append(item, key, payItem, payCount, money);
}

// A missing control bar counts as expired for a timed set. The notice is a side effect, so this
// suits action handlers and not painting.
bool StallSet::TimeUp() const {
  if (!Timed || (ControlBar != nullptr && ControlBar->StallPeriodLeft > 0)) return false;
  StallNotice("摊位期限已到期！");
  return true;
}

bool StallSet::RunningAlone() const { return Timed && ControlBar != nullptr && ControlBar->StallRunning == 1; }

bool StallSet::Stalling() const { return OwnStallStanding() || RunningAlone(); }

void StallSet::CloseAll() {
  CloseStallWindow(Goods);
  CloseStallWindow(Prices);
  CloseStallWindow(UnitPrice);
  CloseStallWindow(BuyWindow);
  CloseStallWindow(Hawk);
}

// Each ten levels add one kind: level 1 gives 1, level 25 gives 3, levels 90 to 100 give 10.
int32_t PricedKindLimit(int32_t level) {
  if (level < 1 || level > 100) return 0;
  return std::min(level / 10 + 1, 10);
}

// The length is in bytes: five double-byte characters (10 bytes) stay whole, six (12 bytes) take
// the marked form.
std::string StallRowText(const StallSet& set, const std::string& name, uint16_t count) {
  if (name.size() < 11) return name + " X " + std::to_string(count);
  // The cut never ends inside a double-byte character.
  return CutGbk(name, set.CutBytes) + set.CutMark + std::to_string(count);
}

bool IsStallEntryPriced(const Tgk_Role::StallEntry& e) {
  return e.PayItemId != 0 || e.PayItemsPerUnit != 0 || e.MoneyPerUnit != 0;
}

bool OwnStallStanding() {
  return MapCharacters != nullptr && MapCharacters->OwnMan != nullptr && (MapCharacters->OwnMan->StateFlags & 0x08) != 0;
}

void StallNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

std::string StallItemName(uint16_t item) {
  const uint16_t index = ItemIdIndex[item];
  return item != 0 && index < ItemTable.size() ? ItemTable[index].Name() : std::string();
}

std::string StallPlaceRefusal(const StallSet& set) {
  const Tgk_Role* role = OwnRole;
  if (role == nullptr || MapCharacters == nullptr || MapCharacters->OwnMan == nullptr) return "此地不宜摆摊";
  if (role->OnCartId != 0 || role->RidesCartLine != 0 || role->AboardShip != 0 || role->ShipOwnerId != 0)
    return "此地不宜摆摊";
  if (OwnStallStanding()) return "摊位已经摆好了";
  if (role->CountPricedStallItems() == 0) return "目前随身摊内无任何可供贩卖的物品";
  const Tgk_Man& own = *MapCharacters->OwnMan;
  const int32_t x = own.GetX(), y = own.GetY();
  const int32_t kind = GameScene != nullptr ? GameScene->SceneKind : -1;
  if (kind == 0) {
    // The room needed lies beside and below the character. At x = 800, y = 400 the columns run
    // from 660 / 16 = 41 to 940 / 16 = 58 and the rows from 25 to 540 / 16 = 33.
    for (int32_t c = (x - 140) / 16; c <= (x + 140) / 16; ++c)
      for (int32_t r = y / 16; r <= (y + 140) / 16; ++r)
        if ((GroundMap != nullptr && GroundMap->IsBlocked(c, r)) ||
            (WorldObjectList != nullptr && WorldObjectList->IsBlockedAt(c, r)))
          return "这个地方太小了";
  } else if (kind == 1) {
    // GameScene needs no null test here, since kind 1 can only have come from it.
    if (set.RefusesMap2465 && GameScene->MapNumber == 2465) return "此地不宜摆摊";
    const int32_t half = set.RefusesMap2465 ? 125 : 140, depth = set.RefusesMap2465 ? 150 : 140;
    // SceneMap takes the row first, unlike GroundMap above. At x = 500 the first set tests columns
    // 18 to 31, the second 18 to 32.
    for (int32_t c = (x - half) / 20; c <= (x + half) / 20; ++c)
      for (int32_t r = y / 20; r <= (y + depth) / 20; ++r)
        if (SceneMap != nullptr && SceneMap->IsBlocked(r, c)) return "这个地方太小了";
  } else {
    return "此地不宜摆摊";
  }
  if (WorldObjectList != nullptr && WorldObjectList->HitsObject(x, y, 22)) return "这个地方太小了";
  return std::string();
}

// The smallest of payment, free places and free load wins. A price of 2 items and 100 money, with
// 7 items and 250 money at hand, pays for min(3, 2) = 2 units. An entry without a price gives 0.
// The stall's own stock is not looked at; ShowOffer applies it.
int32_t MaxBuyable(const Tgk_Role::StallEntry& e) {
  const Tgk_Role* role = OwnRole;
  if (role == nullptr) return 0;
  uint8_t payExtra = 0;
  if (e.PayItemId != 0) {
    const uint16_t index = ItemIdIndex[e.PayItemId];
    if (index < ItemTable.size()) payExtra = ItemTable[index].FullValue();
  }
  const int64_t have = e.PayItemId != 0 ? role->CountItemExact(e.PayItemId, 0, payExtra) : 0;
  int64_t n = 0;
  if (e.PayItemsPerUnit > 0 && e.MoneyPerUnit > 0)
    n = std::min<int64_t>(have / e.PayItemsPerUnit, role->Money / e.MoneyPerUnit);
  else if (e.PayItemsPerUnit > 0)
    n = have / e.PayItemsPerUnit;
  else if (e.MoneyPerUnit > 0)
    n = role->Money / e.MoneyPerUnit;
  if (n <= 0) return 0;
  const int64_t free = 300 - int64_t{role->CountCarriedItems(true)};
  int64_t cap = free;
  const uint16_t index = ItemIdIndex[e.ItemId];
  const int32_t weight = index < ItemTable.size() ? ItemTable[index].Weight() : 0;
  // An item without weight is bound by the free places alone. An overloaded role makes this
  // negative, which the last line turns into 0.
  if (weight > 0) cap = (int64_t{role->GetMaxLoad()} - role->GetCarriedWeight()) / weight;
  return static_cast<int32_t>(std::max<int64_t>(std::min({n, free, cap}), 0));
}

// An unpriced entry gives an empty text, which the hover code reads as no price. A pay item
// without a known name is left out.
std::string StallPriceText(const Tgk_Role::StallEntry& e, const char* countMark, const char* joiner) {
  std::string text;
  const std::string name = StallItemName(e.PayItemId);
  if (e.PayItemId != 0 && !name.empty()) text = name + countMark + std::to_string(e.PayItemsPerUnit);
  if (e.MoneyPerUnit != 0) text += (text.empty() ? "金钱 " : std::string(joiner) + "金钱 ") + std::to_string(e.MoneyPerUnit);
  return text;
}

bool HawkLineAcceptable(const std::string& line) {
  if (line != PlainPlayerText(line)) return false;
  for (size_t i = 0; i < line.size(); ++i) {
    const auto b = static_cast<uint8_t>(line[i]);
    if (b < 0x20 || b == 0x7F || b == 0x80 || b == 0xFF) return false;
    if (b < 0x80) continue;
    // A double-byte character: lead 0x81..0xFE, trail 0x40..0xFE but 0x7F.
    if (i + 1 >= line.size()) return false;
    // The trail byte is consumed with its lead, because it may have the value of an ASCII
    // character.
    const auto t = static_cast<uint8_t>(line[++i]);
    if (t < 0x40 || t == 0x7F || t == 0xFF) return false;
  }
  return GameStage == nullptr || !GameStage->IsFilteredWord(line);
}

int64_t ReadStallNumber(const std::string& text) {
  if (text.empty()) return -1;
  int64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    // Beyond 32 bits the value stays one above the 32-bit range.
    v = std::min<int64_t>(v * 10 + (c - '0'), int64_t{std::numeric_limits<uint32_t>::max()} + 1);
  }
  return v;
}
