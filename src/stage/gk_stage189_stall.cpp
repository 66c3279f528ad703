// Type 189, the personal (portable) stall. Sub-codes 21..33 serve the first
// window set (TB_), 41..60 the second (TK_), which adds the stall's time and
// the money kept in it; 41..52 do what 21..32 do, with the differences in
// the signs (26/46) and the closed stalls (27/47).
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "features/housing/mir_itemnpcmanager.h"
#include "features/housing/stalls/stall_windows.h"
#include "platform/errors.h"
#include "res/filelog.h"
#include "res/frame_now.h"
#include "res/item_table.h"
#include "stage/gk_stagectrl.h"
#include "stage/message_reader.h"
#include "ui/color_markup.h"
#include "ui/mir_textinputform.h"
#include "windows/gk_controlform.h"
#include "windows/gk_noteform.h"
#include "world/map/gk_gditemmanager.h"

namespace {


// The bound is tested on the index that GetItemRecord fills in, not on the id itself, and the
// throw comes before a caller can use the record.
const ItemRecord& StallItemRecord(uint16_t itemId) {
  uint16_t index = 0;
  const ItemRecord& r = GetItemRecord(itemId, index);
  if (index > 30000) throw RangeError("type 189: an item beyond the item table");
  return r;
}

// A stall entry of a payload without an extra byte: the item's own.
StallEntry EntryOf(uint16_t item, uint16_t key, uint16_t count) {
  StallEntry e;
  e.ItemId = item;
  e.SecondKey = key;
  // The payload has no such byte, so the value comes from the item table, and an id beyond that
  // table throws here, before the entry reaches the role.
  e.Extra = StallItemRecord(item).FullValue();
  e.Count = count;
  return e;
}

// The stall name colours by style (RGB565); the second set also knows 0.
constexpr uint16_t kStallColours[11] = {0xA800, 0xF800, 0x0540, 0x001F, 0xAD60, 0xFC00,
                                        0xF81F, 0xA815, 0x0015, 0xAAA0, 0xA800};

// A call-out sentence as it may be drawn: no markup, no broken characters,
// at most limit bytes.
std::string SignText(const std::string& text, size_t limit) { return CutGbk(PlainPlayerText(text), limit); }

// The 20-byte limit applies to call-outs kept by a character, the 50-byte one to those of the
// second set, which are shared in the world-object list.
constexpr size_t kOwnSentenceBytes = 20;
constexpr size_t kSharedSentenceBytes = 50;
constexpr size_t kSentenceSlots = 5;

// Whole seconds of a time in days, kept within the 32-bit range (a
// malformed double gives 0).
int32_t SecondsOfDays(double days) {
  // Half a day gives 43200. 30000 days would be 2592000000 and is held at 2147483647. A NaN has to
  // be caught first, because clamp would let it through to the integer cast.
  const double s = days * 86400.0;
  if (!std::isfinite(s)) return 0;
  return static_cast<int32_t>(std::clamp(s, static_cast<double>(std::numeric_limits<int32_t>::min()),
                                         static_cast<double>(std::numeric_limits<int32_t>::max())));
}

}  // namespace

// Sub-code 21 becomes code 1 and 33 becomes code 13.
void Tgk_StageCtrl::HandlePersonalStall(uint8_t sub, const std::string& body) { HandleStallSubCode(sub - 20, 1, body); }

void Tgk_StageCtrl::HandlePersonalStall2(uint8_t sub, const std::string& body) {
  // 41 becomes code 1 and 52 becomes code 12, so code 13 is reached from the first set only. 53
  // goes on to the switch below and does nothing.
  if (sub <= 52) return HandleStallSubCode(sub - 40, 2, body);
  MessageReader r(body);
  Tgk_ControlForm* bar = ControlBar;
  switch (sub) {
    case 54: {
      const int32_t left = SecondsOfDays(r.Double());
      if (bar == nullptr) return;
      // The seconds left and the tick belong together: the number is true as of the frame time
      // stored beside it, so both must be set in one go.
      bar->StallPeriodLeft = left;
      bar->StallPeriodTick = FrameNow;
      // Without the time item in the role's possession the period state stays as it was.
      if (OwnRole != nullptr && OwnRole->CountItem(StallTimeItem) > 0) bar->StallPeriodState = 1;
      return;
    }
    case 55: {
      const int32_t left = SecondsOfDays(r.Double());
      if (bar == nullptr) return;
      bar->StallExtraLeft = left;
      bar->StallExtraTick = FrameNow;
      bar->StallExtraState = 2;
      return;
    }
    case 56:
      if (bar != nullptr) bar->StallOpen = 1;
      return;
    case 57: {
      const uint8_t state = r.U8();
      if (bar == nullptr) return;
      bar->StallPeriodState = state;
      // State 2 makes the period count from now. The seconds left are not in this message and stay
      // as sub-code 54 set them.
      if (state == 2) bar->StallPeriodTick = FrameNow;
      return;
    }
    case 58:
      if (bar != nullptr) bar->StallExtraState = 1;
      return;
    default:
      return;
  }
}

// code: the first set's sub-code less 20 (1..13); set: 1 or 2.
void Tgk_StageCtrl::HandleStallSubCode(int code, int set, const std::string& body) {
  // Both sets share this body. The set number matters only where a stall's windows, the form of
  // the signs or the closing of the own stall differ.
  MessageReader r(body);
  Tgk_Role* role = OwnRole;
  switch (code) {
    case 1:
      // A row is three 16-bit values and one byte. Of 17 bytes, two rows are read and the last
      // three bytes are ignored.
      while (r.Has(7)) {
        const uint16_t item = r.U16();
        const uint16_t key = r.U16();
        const uint16_t count = r.U16();
        r.Skip(1);
        if (role != nullptr) role->AddStallItem(EntryOf(item, key, count));
      }
      return;
    case 2:
    case 3: {
      StallEntry e;
      e.ItemId = r.U16();
      e.SecondKey = r.U16();
      e.Extra = r.U8();
      e.Count = r.U16();
      // The name is looked up before the role is tested, so an id beyond the item table throws
      // before goods have moved.
      const std::string name = StallItemRecord(e.ItemId).Name();
      if (role == nullptr) return;
      // Code 2 moves goods from the character into the stall and code 3 moves them back. Each side
      // is updated here, so both calls of a branch are needed to keep the total number of pieces.
      if (code == 2) {
        role->AddStallItem(e);
        role->RemoveItems(e.ItemId, e.SecondKey, e.Extra, 0, e.Count);
        StallNotice("已将" + std::to_string(e.Count) + "个" + name + "放入随身摊");
      } else {
        // AddItem is called once per piece: a count of 3 makes three calls.
        for (uint16_t i = 0; i < e.Count; ++i) role->AddItem(e.ItemId, e.SecondKey, e.Extra, 0);
        StallNotice("已将" + std::to_string(e.Count) + "个" + name + "放入身上");
        role->RemoveStallItem(e.ItemId, e.SecondKey, e.Extra, e.Count, 1);
      }
      return;
    }
    case 4: {
      const uint16_t item = r.U16();
      const uint16_t key = r.U16();
      const uint8_t result = r.U8();
      // Any other result leaves the waiting price request in place as well.
      if (result != 1 && result != 2) return;
      StallNotice(result == 1 ? "变更价格成功" : "变更价格失败");
      // Only a success changes prices, but the request is dropped further down after a failure
      // too. Otherwise the next answer for the same item and key would meet the old request.
      if (result == 1) {
        if (role != nullptr) role->ApplyStallPriceList(item, key);
        StallSet& stall = set == 1 ? FirstStall : SecondStall;
        if (stall.Goods != nullptr) stall.Goods->UpdatePrice(item, key);
        if (stall.Prices != nullptr) stall.Prices->UpdatePrice(item, key);
      }
      // Answers match the second set's requests in the order they went.
      SecondStall.PriceList.RemoveFirst(item, key);
      return;
    }
    case 5: {
      const uint8_t number = r.U8();
      const uint8_t result = r.U8();
      const std::string text = "设定第" + std::to_string(number) + "句对话";
      // A result other than 1 or 2 shows the sentence number without an outcome.
      StallNotice(result == 1 ? text + "成功" : result == 2 ? text + "失败" : text);
      return;
    }
    case 6:
      return set == 1 ? ReadStallSigns(r) : ReadStallSigns2(r);
    case 7:
      while (r.Has(4)) {
        const int32_t id = r.I32();
        if (WorldObjectList != nullptr)
          WorldObjectList->RemoveStall(static_cast<uint32_t>(id));
        else if (set == 2 && role != nullptr && id == role->Id && ControlBar != nullptr)
          ControlBar->StallOpen = 0;
      }
      return;
    case 8: {
      // Five 16-bit values and one 32-bit value make the 14 bytes. A shorter offer is dropped
      // whole, so no half-filled entry is shown.
      if (!r.Has(14)) return;
      StallEntry e;
      e.ItemId = r.U16();
      e.SecondKey = r.U16();
      e.Count = r.U16();
      e.PayItemId = r.U16();
      e.PayItemsPerUnit = r.U16();
      e.MoneyPerUnit = static_cast<uint32_t>(r.I32());
      e.Extra = StallItemRecord(e.ItemId).FullValue();
      EnsureStallBuy(set == 1 ? FirstStall : SecondStall).ShowOffer(e);
      return;
    }
    case 9: {
      const uint8_t kind = r.U8();
      const uint16_t item = r.U16();
      const uint16_t key = r.U16();
      const uint16_t count = r.U16();
      if (role == nullptr) return;
      // Kind 1 reports a sale from the own stall, kind 2 the outcome of a purchase by the own
      // character.
      if (kind == 1 && count != 0) {
        const int32_t at = role->FindStallItem(item, key);
        if (at < 0) return;
        // This must be a copy taken before the removal: RemoveStallItem may take the entry away,
        // and its price in items is still needed below.
        const StallEntry sold = *role->StallEntries[static_cast<size_t>(at)];
        role->RemoveStallItem(item, key, 0, count, 0);
        // Both values must be set for a price in items. The payment goes into the stall, not to
        // the character: 3 sold at 5 items each add 15. Without the cap, 1000 at 100 each would
        // wrap from 100000 to 34464.
        if (sold.PayItemId != 0 && sold.PayItemsPerUnit != 0) {
          // What the buyer paid in items: the sold count times the items per
          // unit (the entry holds at most 1,000).
          const uint32_t paid = std::min<uint32_t>(uint32_t{count} * sold.PayItemsPerUnit, 0xFFFF);
          role->AddStallItem(EntryOf(sold.PayItemId, 0, static_cast<uint16_t>(paid)));
        }
      } else if (kind == 2) {
        // For a purchase, a count of 0 means failure. It is handled before the item lookup, so the
        // id is not checked then.
        if (count == 0) return StallNotice("购买失败");
        const ItemRecord& record = StallItemRecord(item);
        for (uint16_t i = 0; i < count; ++i) role->AddItem(item, key, record.FullValue(), 0);
        StallNotice("购买" + std::to_string(count) + "个" + record.Name() + "成功");
      }
      return;
    }
    case 10: {
      const int32_t owner = r.I32();
      const uint8_t itemKey = r.U8();
      if (GroundItems != nullptr) GroundItems->RemoveItem(owner, itemKey);
      return;
    }
    case 11: {
      uint8_t records = 0;
      while (!r.AtEnd()) {
        const uint8_t slot = r.U8();
        const std::string text = r.ShortString();
        // Slots count from 1 and the array from 0, so slot 0 must be refused before the
        // subtraction below.
        if (slot < 1 || slot > kSentenceSlots) throw RangeError("type 189: a call-out slot outside 1..5");
        if (role != nullptr) role->HawkLines[slot - 1] = SignText(text, kOwnSentenceBytes);
        // The count follows the rows read, not the highest slot, and is stored after each row. An
        // empty message leaves the old count and sentences.
        ++records;
        if (role != nullptr) role->HawkLineCount = records;
      }
      return;
    }
    case 12:
      // A price row has no count, so the entry handed on carries only the ids and the prices.
      while (r.Has(12)) {
        StallEntry e;
        e.ItemId = r.U16();
        e.SecondKey = r.U16();
        e.PayItemId = r.U16();
        e.PayItemsPerUnit = r.U16();
        e.MoneyPerUnit = static_cast<uint32_t>(r.I32());
        if (role != nullptr) role->SetStallItemPrices(e);
      }
      return;
    case 13: {
      const uint16_t level = r.U16();
      const int32_t points = r.I32();
      if (role == nullptr) return;
      role->MerchantLevel = level;
      role->StallPoints = points;
      return;
    }
    default:
      return;
  }
}

// First set: the signs of stalls of characters on the map, each keeping its
// own call-outs.
void Tgk_StageCtrl::ReadStallSigns(MessageReader& r) {
  while (r.Left() > 9) {
    const int32_t id = r.Id();
    const uint8_t style = r.U8();
    r.Skip(1);
    // The length byte counts goods of three bytes each: 4 means 12 bytes.
    const std::string goods = r.Bytes(size_t{r.U8()} * 3);
    const uint8_t count = r.U8();
    Tgk_Man* man = MapCharacters != nullptr ? MapCharacters->GetById(id) : nullptr;
    if (man == nullptr) {
      // The call-outs of an absent character must still be read, or the next row would begin in
      // the middle of them.
      for (uint8_t i = 0; i < count; ++i) r.ShortString();
      continue;
    }
    if (WorldObjectList == nullptr) WorldObjectList = new TMir_ItemNpcManager();
    WorldObjectList->LoadPictures(TMir_ItemNpc::Stall);
    // The message gives no position, so the stall is put where the character stands now, and that
    // spot is remembered in StallX and StallY.
    WorldObjectList->AddStallWithGoods(static_cast<uint32_t>(id), man->X, man->Y, style, 0, goods);
    man->StallX = man->X;
    man->StallY = man->Y;
    // The style is the index into the colour table, hence the test before the lookup. Style 0 is
    // refused here although the table has an entry for it.
    if (style < 1 || style > 10) throw RangeError("type 189/26: a stall style outside 1..10");
    man->StallColour = kStallColours[style];
    man->StallLineCount = count;
    if (count == 0) continue;
    // Old sentences are wiped first, so that two new ones do not leave three of an earlier five
    // behind them.
    man->StallLines.fill(std::string());
    for (uint8_t i = 0; i < count; ++i) {
      if (i >= kSentenceSlots) throw RangeError("type 189/26: a sixth call-out");
      man->StallLines[i] = SignText(r.ShortString(), kOwnSentenceBytes);
    }
  }
}

// Second set: one shared set of call-outs in the world-object list; the
// position comes with the message.
void Tgk_StageCtrl::ReadStallSigns2(MessageReader& r) {
  int32_t offMap = 0;
  std::string firstOffMap;
  while (r.Left() > 9) {
    const int32_t id = r.I32();
    // In this message y comes before x.
    const int32_t y = r.I32();
    const int32_t x = r.I32();
    const uint8_t style = r.U8();
    const uint8_t state = r.U8();
    const std::string goods = r.Bytes(size_t{r.U8()} * 3);
    const uint8_t count = r.U8();
    std::array<std::string, kSentenceSlots> sentences{};
    for (uint8_t i = 0; i < count; ++i) {
      const std::string text = r.ShortString();
      // Only five are kept; further ones are read past.
      if (i < kSentenceSlots) sentences[i] = SignText(text, kSharedSentenceBytes);
    }
    const std::string title = PlainPlayerText(r.ShortString());
    // The test waits until the whole row has been read, so that continue lands on the start of the
    // next row.
    if (!IsMapPoint(x, y)) {
      // Read past; the others of the message are still shown.
      if (offMap++ == 0) firstOffMap = std::to_string(x) + ", " + std::to_string(y);
      continue;
    }
    if (WorldObjectList == nullptr) WorldObjectList = new TMir_ItemNpcManager();
    TMir_ItemNpcManager& list = *WorldObjectList;
    list.LoadPictures(TMir_ItemNpc::Stall);
    // The stall's talk: styles above 10 take the colour of style 0.
    TMir_ItemNpcManager::TalkRecord& talk = list.StallTalkRecord;
    // One talk record serves all rows, so it is filled anew before each AddStallWithTalk call.
    talk.TalkColour = kStallColours[style <= 10 ? style : 0];
    talk.TalkCount = count;
    if (count != 0) talk.TalkLines = sentences;
    talk.TalkIndex = 0;
    talk.TalkTick = 0;
    talk.OwnerName = title;
    list.AddStallWithTalk(static_cast<uint32_t>(id), x, y, style, state, goods);
    if (OwnRole != nullptr && id == OwnRole->Id && ControlBar != nullptr) ControlBar->StallOpen = 1;
  }
  // Skipped rows are reported once per message, with their number and the first position, rather
  // than line by line.
  if (offMap != 0 && ErrorLog != nullptr)
    ErrorLog->WriteError("type 189/46: " + std::to_string(offMap) + " stall sign(s) off the map skipped, the first at (" +
                         firstOffMap + ")");
}
