// The portable stall's two window sets share one design; what differs is
// the set's policy below (request codes, time limit, running without the
// owner, name cuts, prompts, pending prices, place test). Each set keeps its
// pending prices and its five windows in a StallSet.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "chars/gk_role.h"

// One price the player asked the server to set.
struct StallPriceRecord {
  uint16_t ItemId = 0;
  uint16_t SecondKey = 0;
  uint16_t PayItemId = 0;
  uint16_t PayItemsPerUnit = 0;
  uint32_t MoneyPerUnit = 0;
};

// The pending prices of one set, in the order they were asked.
class StallPriceList {
 public:
  std::vector<StallPriceRecord> Records;
  void Append(uint16_t item, uint16_t key, uint16_t payItem, uint16_t payCount, uint32_t money);
  // The first record of the item goes; nothing when there is none.
  void RemoveFirst(uint16_t item, uint16_t key);
  // The first record of the item, -1 when none.
  int32_t IndexOf(uint16_t item, uint16_t key) const;
  const StallPriceRecord* Find(uint16_t item, uint16_t key) const;
  void Clear() { Records.clear(); }
};

class StallItemWindow;
class StallPriceWindow;
class StallUnitPriceWindow;
class StallBuyWindow;
class StallHawkWindow;

struct StallSet {
  // 1 or 2.
  int32_t Number = 1;
  // Request sub-codes of type 160.
  uint8_t PutIn = 20, TakeOut = 21, SetPrice = 22, HawkLine = 23, SetUp = 24, PackUp = 25, Buy = 27;
  // The second set: a time limit, a stall that runs without its owner,
  // money kept in it, set-up through the style chooser.
  bool Timed = false;
  // Pixels between the two rows of action labels.
  int32_t LabelSpacing = 30;
  // A name of 11 bytes or more is cut to CutBytes and marked.
  size_t CutBytes = 10;
  const char* CutMark = ".. X ";
  // Around the item name in the take-out prompt.
  const char* TakeOutOpen = "「";
  const char* TakeOutClose = "」";
  // The end of the cancel-sale question.
  const char* CancelEnd = "？";
  // One pending record per item (replaced by each request) or one per request.
  bool OneRecordPerItem = true;
  // Only the first set limits the priced kinds by the merchant level.
  bool LimitsPricedKinds = true;
  // Only the first set refuses map 2465 and tests the narrower scene cells.
  bool RefusesMap2465 = true;

  StallPriceList PriceList;
  StallItemWindow* Goods = nullptr;
  StallPriceWindow* Prices = nullptr;
  StallUnitPriceWindow* UnitPrice = nullptr;
  StallBuyWindow* BuyWindow = nullptr;
  StallHawkWindow* Hawk = nullptr;

  // Sends request `code` of type 160 with the data.
  void Send(uint8_t code, const std::string& data) const;
  // Records a requested price as the set keeps them.
  void RecordPrice(uint16_t item, uint16_t key, uint16_t payItem, uint16_t payCount, uint32_t money);
  // True (with the notice "摊位期限已到期！") while a timed set's time is up.
  bool TimeUp() const;
  // The timed set's stall runs without its owner.
  bool RunningAlone() const;
  // The own character's stall is set up (second set: or runs alone).
  bool Stalling() const;
  // Closes every window of the set that exists.
  void CloseAll();
};

extern StallSet FirstStall;
extern StallSet SecondStall;

// How many kinds may carry a price at once in the first set.
int32_t PricedKindLimit(int32_t merchantLevel);
// "name X count", or the cut name and the set's mark.
std::string StallRowText(const StallSet& set, const std::string& name, uint16_t count);
// The first failing place check's notice; empty when the stall may stand here.
std::string StallPlaceRefusal(const StallSet& set);
// How many units of the entry the own role can pay for and carry.
int32_t MaxBuyable(const Tgk_Role::StallEntry& entry);
// The price of an entry as the stall windows show it, with the joiner
// between goods and money (" " for the goods windows, " + " for buying) and
// the mark between the item name and its count.
std::string StallPriceText(const Tgk_Role::StallEntry& entry, const char* countMark, const char* joiner);
bool IsStallEntryPriced(const Tgk_Role::StallEntry& entry);
// The own character's stall is set up.
bool OwnStallStanding();
void StallNotice(const std::string& text);
std::string StallItemName(uint16_t item);
// A hawking line the server may be sent: whole GBK characters, no markup,
// no forbidden word.
bool HawkLineAcceptable(const std::string& line);
// Digits only, within 32 bits: the value; anything else: -1 (a number too
// large for 32 bits counts as too large, 0x7FFFFFFF + 1 and more: -2).
int64_t ReadStallNumber(const std::string& text);
