// The item catalogue: one 566-byte ItemRecord per item id, read at start-up
// from Dat\Item3.dat and then Dat\Item4.dat (bare records, no count; stored
// partly scrambled), plus three built-in items. Beside it: the suit-stone
// table (Dat\SuitStone.dat, plain 65-byte records) and the item-extra table
// that server messages fill (47-byte records).
//
// Index 0 of ItemTable is an all-zero record: every id without a record leads
// to it, so an unknown item reads as an empty name, kind 0, price 0. (The
// first record of the first item file present is a header; it is skipped.)
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/record_bytes.h"

inline constexpr size_t kItemRecordSize = 566;
// The first record of Dat\Item3.dat is a header, not an item; its first
// four bytes (little-endian) name how many item records follow it in that
// file, so that a file cut at a record boundary is found (0: not named).
inline constexpr size_t kItemHeaderCountAt = 0;
// Records 1..30000 can hold items; index 0 is the empty record.
inline constexpr size_t kItemTableSize = 30001;
inline constexpr size_t kSuitStoneRecordSize = 65;
inline constexpr size_t kSuitStoneCapacity = 100;
inline constexpr size_t kItemExtraRecordSize = 47;
inline constexpr size_t kItemExtraCapacity = 500;

// A record of the item files and of ItemTable, kept as its raw bytes.
struct ItemRecord : recbytes::RawRecord<kItemRecordSize> {

  std::string Name() const { return recbytes::Text(&bytes[0], 64); }
  void SetName(std::string_view t) { recbytes::PutText(&bytes[0], 64, t); }
  // The name's length byte is 0.
  bool NameEmpty() const { return bytes[0] == 0; }
  uint16_t Id() const { return U16(130); }
  void SetId(uint16_t v) { SetU16(130, v); }
  uint8_t StoreClass() const { return U8(132); }
  void SetStoreClass(uint8_t v) { SetU8(132, v); }
  uint8_t Kind() const { return U8(133); }
  void SetKind(uint8_t v) { SetU8(133, v); }
  // Effect pairs 0..2: code at 134 + 8i, value at 138 + 8i.
  int32_t EffectCode(int i) const { return I32(134 + 8 * i); }
  int32_t EffectValue(int i) const { return I32(138 + 8 * i); }
  void SetEffect(int i, int32_t code, int32_t value) {
    SetI32(134 + 8 * i, code);
    SetI32(138 + 8 * i, value);
  }
  uint16_t RequiredArt() const { return U16(158); }
  void SetRequiredArt(uint16_t v) { SetU16(158, v); }
  uint16_t RequiredArtLevel() const { return U16(160); }
  void SetRequiredArtLevel(uint16_t v) { SetU16(160, v); }
  uint8_t EquipSlot() const { return U8(162); }
  void SetEquipSlot(uint8_t v) { SetU8(162, v); }
  uint8_t ActionTime() const { return U8(163); }
  void SetActionTime(uint8_t v) { SetU8(163, v); }
  uint8_t RequiredRoleType() const { return U8(165); }
  void SetRequiredRoleType(uint8_t v) { SetU8(165, v); }
  int32_t RequirementCode() const { return I32(166); }
  void SetRequirementCode(int32_t v) { SetI32(166, v); }
  uint16_t RequiredAmount() const { return U16(170); }
  void SetRequiredAmount(uint16_t v) { SetU16(170, v); }
  uint8_t FullValue() const { return U8(173); }
  void SetFullValue(uint8_t v) { SetU8(173, v); }
  uint16_t RelatedNumber() const { return U16(174); }
  void SetRelatedNumber(uint16_t v) { SetU16(174, v); }
  // The byte at 46 that tells the work filter whether it may offer the item
  // (1 or 2).
  uint8_t FilterKind() const { return U8(46); }
  void SetFilterKind(uint8_t v) { SetU8(46, v); }
  uint8_t TradeClass() const { return U8(176); }
  // The exchange lists: 15 item ids at 472, 15 count bytes at 502.
  uint16_t ExchangeItemId(int i) const { return U16(472 + 2 * i); }
  void SetExchangeItemId(int i, uint16_t v) { SetU16(472 + 2 * i, v); }
  uint8_t ExchangeCount(int i) const { return U8(502 + i); }
  void SetExchangeCount(int i, uint8_t v) { SetU8(502 + i, v); }
  void SetTradeClass(uint8_t v) { SetU8(176, v); }
  int32_t Price() const { return I32(179); }
  void SetPrice(int32_t v) { SetI32(179, v); }
  uint8_t Weight() const { return U8(183); }
  void SetWeight(uint8_t v) { SetU8(183, v); }
  uint16_t PictureNumber() const { return U16(184); }
  void SetPictureNumber(uint16_t v) { SetU16(184, v); }
  // The part codes that name the frames the item adds to a worn figure: the
  // first for female figures, the second for male ones ("" = none).
  std::string FemalePartCode() const { return recbytes::Text(&bytes[186], 6); }
  void SetFemalePartCode(std::string_view t) { recbytes::PutText(&bytes[186], 6, t); }
  std::string MalePartCode() const { return recbytes::Text(&bytes[460], 6); }
  void SetMalePartCode(std::string_view t) { recbytes::PutText(&bytes[460], 6, t); }
  std::string Description() const { return recbytes::Text(&bytes[193], 255); }
  void SetDescription(std::string_view t) { recbytes::PutText(&bytes[193], 255, t); }
  // The map picture's name ("" = none).
  std::string PictureName() const { return recbytes::Text(&bytes[450], 5); }
  void SetPictureName(std::string_view t) { recbytes::PutText(&bytes[450], 5, t); }
  int32_t LevelValue() const { return I32(456); }
  void SetLevelValue(int32_t v) { SetI32(456, v); }
  uint8_t UseKind() const { return U8(467); }
  void SetUseKind(uint8_t v) { SetU8(467, v); }
  int32_t EffectId() const { return I32(468); }
  void SetEffectId(int32_t v) { SetI32(468, v); }
  // The fifteen 16-bit values at 472, numbered 1..15.
  uint16_t TicketValue(int n) const { return U16(472 + 2 * (n - 1)); }
  void SetTicketValue(int n, uint16_t v) { SetU16(472 + 2 * (n - 1), v); }
};
static_assert(sizeof(ItemRecord) == kItemRecordSize);

// The highest equipment slot an item can be worn in (0: not wearable).
inline constexpr uint8_t kLastEquipSlot = 9;

// Why an unscrambled record cannot be an item, or empty when it can be one:
// a text whose length byte runs past its field, an equipment slot past
// kLastEquipSlot, or a requirement code that names no value of a role (0,
// 170, 172, or a life skill 0..14 times 10 plus 1 for its level or 2 for its
// experience).
std::string ItemRecordFault(const ItemRecord& record);

// Toggles the scrambling of a stored item record: the loader and the data
// builder both apply it (it is its own inverse).
void ScrambleItemRecord(ItemRecord& record);

// A record of Dat\SuitStone.dat: one inlay stone.
struct SuitStoneRecord : recbytes::RawRecord<kSuitStoneRecordSize> {

  uint16_t Key() const { return recbytes::U16(&bytes[0]); }
  void SetKey(uint16_t v) { recbytes::PutU16(&bytes[0], v); }
  uint8_t SocketPosition() const { return bytes[2]; }
  void SetSocketPosition(uint8_t v) { bytes[2] = v; }
  uint8_t AttributeKind() const { return bytes[3]; }
  void SetAttributeKind(uint8_t v) { bytes[3] = v; }
  uint8_t HighestLevel() const { return bytes[4]; }
  void SetHighestLevel(uint8_t v) { bytes[4] = v; }
  // The attribute value at level 1..15.
  int32_t LevelValue(int level) const { return recbytes::I32(&bytes[1 + 4 * level]); }
  void SetLevelValue(int level, int32_t v) { recbytes::PutI32(&bytes[1 + 4 * level], v); }
};
static_assert(sizeof(SuitStoneRecord) == kSuitStoneRecordSize);

// The stones set into one equipment piece, as the server sends them.
struct ItemExtraRecord : recbytes::RawRecord<kItemExtraRecordSize> {

  uint16_t Key() const { return recbytes::U16(&bytes[0]); }
  void SetKey(uint16_t v) { recbytes::PutU16(&bytes[0], v); }
  uint16_t ItemId() const { return recbytes::U16(&bytes[3]); }
  void SetItemId(uint16_t v) { recbytes::PutU16(&bytes[3], v); }
  uint8_t SocketCount() const { return bytes[5]; }
  void SetSocketCount(uint8_t v) { bytes[5] = v; }
  // Sockets 1..3: attribute kind (0 = empty socket) and value.
  uint8_t SocketKind(int socket) const { return bytes[10 + 4 * (socket - 1)]; }
  uint16_t SocketValue(int socket) const { return recbytes::U16(&bytes[12 + 4 * (socket - 1)]); }
  void SetSocket(int socket, uint8_t kind, uint16_t value) {
    bytes[10 + 4 * (socket - 1)] = kind;
    recbytes::PutU16(&bytes[12 + 4 * (socket - 1)], value);
  }
};
static_assert(sizeof(ItemExtraRecord) == kItemExtraRecordSize);

// ---- The tables ----

// Records 1..ItemCount are the items; every other record is all zero.
extern std::array<ItemRecord, kItemTableSize> ItemTable;
// The index of the last valid record (0: no items).
extern uint16_t ItemCount;
// The record index of each item id; 0 for an id that no record carries.
extern std::array<uint16_t, 65536> ItemIdIndex;

// Slots 1..SuitStoneCount hold the stones (slot 0 unused).
extern std::array<SuitStoneRecord, kSuitStoneCapacity + 1> SuitStoneTable;
extern uint16_t SuitStoneCount;
// Slots 1..ItemExtraCount hold the records (slot 0 unused).
extern std::array<ItemExtraRecord, kItemExtraCapacity + 1> ItemExtraTable;
extern uint16_t ItemExtraCount;

// The contents of the three files, each absent when the file does not exist.
struct ItemTableFiles {
  std::optional<std::vector<uint8_t>> item3;
  std::optional<std::vector<uint8_t>> item4;
  std::optional<std::vector<uint8_t>> suitStone;
};

// Loads ItemTable from DataDir + "Dat\Item3.dat" and "Dat\Item4.dat", builds
// ItemIdIndex, loads the suit stones and empties the item-extra table. A
// missing file is skipped. Throws FileError (naming the file) for a file that
// cannot be read, whose size is not a whole number of records, or when the
// two files together hold more items than the table has room for; the
// start-up shows that message. A record that cannot be an item
// (ItemRecordFault) is left out, and a file in which such records are more
// than half is left out whole; either writes one line per file, naming it,
// the count and the first refused record with its reason, to ErrorLog.
void LoadItemTable();
// The same from file contents already read.
void LoadItemTableFrom(const ItemTableFiles& files);

// Reads DataDir + "Dat\SuitStone.dat" (when present) into the suit-stone
// table and empties the item-extra table. Reading stops at a zero key, after
// 100 records or at the end of the file. Throws FileError when the file
// cannot be read or ends inside a record that would be read.
void LoadSuitStones();
void LoadSuitStonesFrom(const std::optional<std::vector<uint8_t>>& file);

// The record index of an item id, 0 when no record carries it.
uint16_t ItemIndexOfId(uint16_t id);
// The record of an item id (the empty record 0 for an unknown id); index
// receives the record index.
const ItemRecord& GetItemRecord(uint16_t id, uint16_t& index);
// The highest record index whose name equals name byte for byte; 0 if none.
uint16_t FindItemByName(std::string_view name);

// The 1-based slot of the first suit stone with that key, -1 when absent.
int FindSuitStone(uint16_t key);
// The 1-based slot of the first item-extra record with that key, -1 when absent.
int FindItemExtra(uint16_t key);
// Stores the whole 47-byte records of a server payload (a shorter rest is
// ignored): a record whose key is present replaces that record, any other is
// appended. A full table (500 records) takes no new records: the result is the
// number of records dropped for that reason (0 normally), for the caller's log.
int StoreItemExtraRecords(std::span<const uint8_t> payload);
