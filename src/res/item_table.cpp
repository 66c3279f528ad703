/*
 * Builds the item catalogue in memory and answers lookups by id, name and key. A load clears what
 * the previous one wrote, checks the file sizes, then unscrambles and checks each record before it
 * keeps its slot. The built-in items are appended next, and only then is the id index built, so it
 * covers them too. Suit stones load last, and that step also empties the item-extra table, which
 * stays empty until server payloads are stored. All tables are globals filled from index 1, so
 * index 0 can mean "not found".
 */
#include "res/item_table.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/errors.h"
#include "res/filelog.h"
#include "res/gk_file.h"
#include "res/scramble_keys.h"
#include "res/table_file.h"

std::array<ItemRecord, kItemTableSize> ItemTable;
uint16_t ItemCount = 0;
// One entry for every 16-bit value, so an id indexes it directly without a range check.
std::array<uint16_t, 65536> ItemIdIndex{};
std::array<SuitStoneRecord, kSuitStoneCapacity + 1> SuitStoneTable;
uint16_t SuitStoneCount = 0;
std::array<ItemExtraRecord, kItemExtraCapacity + 1> ItemExtraTable;
uint16_t ItemExtraCount = 0;

namespace {

constexpr const char* kItem3Name = "Dat\\Item3.dat";
constexpr const char* kItem4Name = "Dat\\Item4.dat";
constexpr const char* kSuitStoneName = "Dat\\SuitStone.dat";
constexpr uint16_t kTradeClassFixedItem = 58276;
// Must equal the number of records AddBuiltInItems writes: the room check and the clearing of a
// later load both count on it.
constexpr size_t kBuiltInItems = 3;

void XorU8(ItemRecord& r, size_t off, uint8_t k) { r.bytes[off] ^= k; }
void XorU16(ItemRecord& r, size_t off, uint16_t k) { r.SetU16(off, r.U16(off) ^ k); }
void XorU32(ItemRecord& r, size_t off, uint32_t k) {
  recbytes::PutU32(&r.bytes[off], recbytes::U32(&r.bytes[off]) ^ k);
}

std::string WholeRecordsMessage(const char* file, size_t size, size_t recordSize) {
  return std::string(file) + ": the file is truncated (" + std::to_string(size) +
         " bytes is not a whole number of " + std::to_string(recordSize) + "-byte records)";
}

// For example, 142 passes (life skill 14, experience), while 143 fails on its last digit and 151
// on the upper bound.
bool IsRequirementCode(int32_t code) {
  if (code == 0 || code == 170 || code == 172) return true;
  // (life skill 0..14) x 10 + 1 for its level, + 2 for its experience.
  return code > 0 && code < 150 && (code % 10 == 1 || code % 10 == 2);
}

// Records refused in one file, with the first reason.
struct Refusals {
  size_t count = 0;
  size_t firstRecord = 0;
  std::string firstFault;
};

// Records 0 .. LoadedItemRecords - 1 may hold what the last load wrote.
size_t LoadedItemRecords = 0;

// Writes just past the last file record and raises ItemCount at the end. The slots are all zero
// beforehand, so fields not set here read as zero; the caller has already kept room for them.
void AddBuiltInItems() {
  ItemRecord* r = &ItemTable[ItemCount + 1];
  r->SetId(48036);
  r->SetKind(38);
  r->SetName("江湖追杀令");
  r->SetDescription("使用後可以直接飞到所欲追杀对象之身边(限定场景)");
  r->SetFullValue(30);
  r->SetTradeClass(10);
  r->SetPrice(1);
  r->SetWeight(1);
  r->SetPictureNumber(40006);
  r->SetPictureName("gd071");

  r = &ItemTable[ItemCount + 2];
  r->SetId(23052);
  r->SetKind(13);
  r->SetName("幸运宝戒");
  r->SetDescription("装备後进行打宝，得到的宝物会得到2倍");
  r->SetEquipSlot(8);
  r->SetU8(172, 200);
  r->SetFullValue(200);
  r->SetTradeClass(1);
  r->SetPrice(1);
  r->SetWeight(1);
  r->SetPictureNumber(23018);
  r->SetPictureName("g1743");

  // The game's token currency; its name is the item's description as well.
  r = &ItemTable[ItemCount + 3];
  r->SetId(63057);
  r->SetKind(46);
  r->SetName("游戏点数");
  r->SetDescription("游戏点数");
  r->SetU8(172, 200);
  r->SetFullValue(200);
  r->SetTradeClass(4);
  r->SetPrice(0);
  r->SetWeight(1);
  r->SetPictureNumber(36003);

  ItemCount = static_cast<uint16_t>(ItemCount + kBuiltInItems);
}

}  // namespace

// Both reversals leave the length bytes at 0 and 193 in place and touch none of the XORed fields.
// Each step undoes itself and no two overlap, which is why a second call restores the record.
void ScrambleItemRecord(ItemRecord& r) {
  std::reverse(r.bytes.begin() + 1, r.bytes.begin() + 21);
  std::reverse(r.bytes.begin() + 194, r.bytes.begin() + 448);
  XorU16(r, 130, scramble::kItemId);
  XorU8(r, 133, scramble::kItemKind);
  // The six words are the three effect pairs in turn: i = 0 is the code at 134, i = 1 its value at
  // 138, i = 5 the last value at 154.
  for (int i = 0; i < 6; ++i) XorU32(r, 134 + 4 * i, scramble::kItemEffect[i]);
  XorU8(r, 162, scramble::kItemEquipSlot);
  XorU8(r, 163, scramble::kItemActionTime);
  XorU8(r, 173, scramble::kItemFullValue);
  XorU32(r, 179, scramble::kItemPrice);
  XorU8(r, 183, scramble::kItemWeight);
  XorU16(r, 184, scramble::kItemPicture);
}

// Expects the unscrambled record, since the equipment slot is stored XORed. The description needs
// no check: its length byte cannot exceed the field's 255.
std::string ItemRecordFault(const ItemRecord& r) {
  struct Text {
    const char* what;
    size_t at, max;
  };
  static constexpr Text kTexts[] = {
      {"name", 0, 64}, {"picture name", 450, 5}, {"female part code", 186, 6}, {"male part code", 460, 6}};
  for (const Text& t : kTexts)
    if (r.bytes[t.at] > t.max)
      return std::string(t.what) + " length " + std::to_string(r.bytes[t.at]) + ", more than " + std::to_string(t.max);
  if (r.EquipSlot() > kLastEquipSlot)
    return "equipment slot " + std::to_string(r.EquipSlot()) + ", not 0.." + std::to_string(kLastEquipSlot);
  if (!IsRequirementCode(r.RequirementCode()))
    return "requirement code " + std::to_string(r.RequirementCode()) +
           ", not 0, 170, 172 or a life skill 0..14 times 10 plus 1 or 2";
  return {};
}

void LoadItemTable() {
  // All three files are read before any table changes, so a read error leaves the earlier
  // catalogue as it was.
  ItemTableFiles files;
  files.item3 = ReadTableFile(DataDir, kItem3Name);
  files.item4 = ReadTableFile(DataDir, kItem4Name);
  files.suitStone = ReadTableFile(DataDir, kSuitStoneName);
  LoadItemTableFrom(files);
}

void LoadItemTableFrom(const ItemTableFiles& files) {
  // The table is large (17 MB) and mostly empty: only the records an earlier
  // load filled are cleared, so the pages no load reached stay untouched
  // (clearing or even reading them makes them resident).
  for (size_t i = 0; i < LoadedItemRecords && i < ItemTable.size(); ++i) ItemTable[i].bytes.fill(0);
  // Reset together with the count and the index, so that a throw from the checks below leaves an
  // empty but consistent table.
  LoadedItemRecords = 0;
  ItemCount = 0;
  ItemIdIndex.fill(0);

  struct Source {
    const char* name;
    const std::vector<uint8_t>* bytes;
  };
  std::vector<Source> sources;
  if (files.item3) sources.push_back({kItem3Name, &*files.item3});
  if (files.item4) sources.push_back({kItem4Name, &*files.item4});

  size_t records = 0;
  // Both sizes are checked before the first record is copied, so a bad second file cannot leave
  // the first half loaded.
  for (const auto& s : sources) {
    if (s.bytes->size() % kItemRecordSize != 0)
      throw FileError(WholeRecordsMessage(s.name, s.bytes->size(), kItemRecordSize));
    records += s.bytes->size() / kItemRecordSize;
  }
  // A file cut at a record boundary reads as a shorter table: the first
  // file's header names how many items follow it (0: not named), and an
  // empty file holds not even the header.
  if (files.item3) {
    const std::vector<uint8_t>& item3 = *files.item3;
    if (item3.empty()) {
      WriteErrorLog(std::string(kItem3Name) + " is empty: it holds no header and no items");
    } else {
      // The file is not empty and its size is a multiple of 566 here, so the header is complete. A
      // wrong count is only logged and loading goes on.
      const size_t named = recbytes::U32(item3.data() + kItemHeaderCountAt);
      const size_t held = item3.size() / kItemRecordSize - 1;
      if (named != 0 && named != held)
        WriteErrorLog(std::string(kItem3Name) + " is cut short or damaged: it holds " + std::to_string(held) +
                      " items, its header names " + std::to_string(named));
    }
  }
  // The first record of the first file present is a header, not an item.
  const size_t items = records == 0 ? 0 : records - 1;
  // 30001 slots less the empty record and the three built-in items leave 29997.
  const size_t room = kItemTableSize - 1 - kBuiltInItems;
  if (items > room)
    throw FileError(std::string(kItem3Name) + " and " + kItem4Name + " hold " +
                    std::to_string(items) + " items; the item table has room for " +
                    std::to_string(room));

  // Each record is unscrambled and checked before it goes in: one that no
  // item can have is left out (its id then leads to the empty record, as an
  // id without a record does), and a file most of whose records are such is
  // not an item table and is left out whole. Each file's refusals make one
  // line of the error log.
  bool headerSkipped = false;
  size_t next = 1;
  for (const auto& s : sources) {
    const size_t fileStart = next;
    size_t checked = 0;
    Refusals refused;
    for (size_t off = 0; off < s.bytes->size(); off += kItemRecordSize) {
      // The flag lives outside the file loop: one header is skipped for both files together,
      // matching the records - 1 above.
      if (!headerSkipped) {
        headerSkipped = true;
        continue;
      }
      // The record is unscrambled in its final slot, but next moves on only when it passes. A
      // refused one is zeroed and its slot reused, so the items stay without gaps.
      ItemRecord& r = ItemTable[next];
      std::memcpy(r.bytes.data(), s.bytes->data() + off, kItemRecordSize);
      ScrambleItemRecord(r);
      ++checked;
      std::string fault = ItemRecordFault(r);
      if (fault.empty()) {
        ++next;
        continue;
      }
      if (refused.count++ == 0) {
        // Counted from the start of the file with the header included, so the first item after the
        // header is record 1.
        refused.firstRecord = off / kItemRecordSize;
        refused.firstFault = std::move(fault);
      }
      r.bytes.fill(0);
    }
    if (refused.count == 0) continue;
    const std::string counted = std::to_string(refused.count) + " of " + std::to_string(checked) +
                                " records hold values no item can have (record " +
                                std::to_string(refused.firstRecord) + ": " + refused.firstFault + ")";
    // Strictly more than half: 5 refused of 10 keeps the other five, 6 of 10 drops the file.
    if (refused.count * 2 > checked) {
      // Clears the records this file did get in, so the next file or the built-in items start on
      // zeroed slots.
      for (size_t i = fileStart; i < next; ++i) ItemTable[i].bytes.fill(0);
      next = fileStart;
      WriteErrorLog(std::string(s.name) + " is not an item table: " + counted + "; the file is left out");
    } else {
      WriteErrorLog(std::string(s.name) + ": " + counted + "; those items are left out");
    }
  }
  ItemCount = static_cast<uint16_t>(next - 1);
  // The extra 1 is for index 0: with 100 file items this is 104, covering records 0..103.
  LoadedItemRecords = ItemCount + kBuiltInItems + 1;

  for (size_t i = 1; i <= ItemCount; ++i)
    if (ItemTable[i].Id() == kTradeClassFixedItem) ItemTable[i].SetTradeClass(4);

  AddBuiltInItems();

  for (size_t i = 1; i <= ItemCount; ++i) {
    const ItemRecord& r = ItemTable[i];
    uint16_t& slot = ItemIdIndex[r.Id()];
    // For a repeated id the later record wins, unless it has no name and an earlier one already
    // holds the entry. The built-in items come last and are named, so they replace file items with
    // their ids.
    if (slot == 0 || !r.NameEmpty()) slot = static_cast<uint16_t>(i);
  }

  LoadSuitStonesFrom(files.suitStone);
}

void LoadSuitStones() { LoadSuitStonesFrom(ReadTableFile(DataDir, kSuitStoneName)); }

void LoadSuitStonesFrom(const std::optional<std::vector<uint8_t>>& file) {
  for (auto& r : SuitStoneTable) r.bytes.fill(0);
  for (auto& r : ItemExtraTable) r.bytes.fill(0);
  SuitStoneCount = 0;
  ItemExtraCount = 0;
  if (!file) return;
  const std::vector<uint8_t>& bytes = *file;
  size_t off = 0;
  // The length is checked record by record, so leftover bytes after a zero key or the 100th stone
  // raise no error.
  while (SuitStoneCount < kSuitStoneCapacity && off < bytes.size()) {
    if (bytes.size() - off < kSuitStoneRecordSize)
      throw FileError(WholeRecordsMessage(kSuitStoneName, bytes.size(), kSuitStoneRecordSize));
    SuitStoneRecord& r = SuitStoneTable[SuitStoneCount + 1];
    std::memcpy(r.bytes.data(), bytes.data() + off, kSuitStoneRecordSize);
    off += kSuitStoneRecordSize;
    // The slot is wiped because the rest of the record may not be zero, and the count has not yet
    // been raised for it.
    if (r.Key() == 0) {
      r.bytes.fill(0);
      break;
    }
    ++SuitStoneCount;
  }
}

uint16_t ItemIndexOfId(uint16_t id) { return ItemIdIndex[id]; }

const ItemRecord& GetItemRecord(uint16_t id, uint16_t& index) {
  index = ItemIndexOfId(id);
  return ItemTable[index];
}

uint16_t FindItemByName(std::string_view name) {
  // Counting down makes the highest index win; the loop ends at 0 before the unsigned counter
  // could wrap.
  for (size_t i = ItemCount; i >= 1; --i)
    if (ItemTable[i].Name() == name) return static_cast<uint16_t>(i);
  return 0;
}

int FindSuitStone(uint16_t key) {
  for (size_t i = 1; i <= SuitStoneCount; ++i)
    if (SuitStoneTable[i].Key() == key) return static_cast<int>(i);
  return -1;
}

int FindItemExtra(uint16_t key) {
  for (size_t i = 1; i <= ItemExtraCount; ++i)
    if (ItemExtraTable[i].Key() == key) return static_cast<int>(i);
  return -1;
}

int StoreItemExtraRecords(std::span<const uint8_t> payload) {
  int dropped = 0;
  // A 100-byte payload gives two records and ignores 6 bytes. off never passes the size, so the
  // subtraction cannot wrap.
  for (size_t off = 0; payload.size() - off >= kItemExtraRecordSize; off += kItemExtraRecordSize) {
    ItemExtraRecord record;
    std::memcpy(record.bytes.data(), payload.data() + off, kItemExtraRecordSize);
    // Looked up afresh for each record, so a key repeated within one payload replaces its earlier
    // record instead of taking a second slot. Replacing still works when the table is full.
    int slot = FindItemExtra(record.Key());
    if (slot > 0) {
      ItemExtraTable[slot] = record;
    } else if (ItemExtraCount < kItemExtraCapacity) {
      ++ItemExtraCount;
      ItemExtraTable[ItemExtraCount] = record;
    } else {
      ++dropped;
    }
  }
  return dropped;
}
