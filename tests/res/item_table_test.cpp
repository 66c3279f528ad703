/*
 * Checks the loading of the item table, the suit stones and the item-extra records received as raw
 * bytes, all of which live in global tables counted from 1. The databuilder functions turn records
 * into file bytes, and the loaders read them back from disk under DataDir or straight from memory.
 * Index 0 of the item table belongs to the file header, so an item lookup answers 0 for an unknown
 * id, while the other two lookups answer -1. Items load in a fixed order, Item3, Item4, then the
 * built-in ones, and the expected indexes follow from it. Each load replaces the previous
 * contents.
 */
#include "res/item_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "items.h"
#include "platform/errors.h"
#include "res/filelog.h"
#include "res/gk_file.h"
#include "res/scramble_keys.h"
#include "support/temp_dir.h"

namespace {

ItemRecord MakeItem(uint16_t id, const std::string& name) {
  ItemRecord r;
  r.SetId(id);
  r.SetName(name);
  return r;
}

// An item with every field the client reads set to a distinct value.
ItemRecord FullItem() {
  ItemRecord r;
  r.SetName("青锋长剑之试作品");
  r.SetId(11001);
  r.SetStoreClass(1);
  r.SetKind(3);
  r.SetEffect(0, 40, -5);
  r.SetEffect(1, 52, 70000);
  // Several values sit at the limit of their field or need its full width: the largest signed
  // 32-bit number here, 65535 for the art level, 255 for the full value, and a negative price. A
  // field read too narrowly or with the wrong sign would not compare equal.
  r.SetEffect(2, 6205, 0x7FFFFFFF);
  r.SetRequiredArt(1203);
  r.SetRequiredArtLevel(65535);
  r.SetEquipSlot(9);
  r.SetActionTime(7);
  r.SetRequiredRoleType(2);
  r.SetRequirementCode(141);  // life skill 14's level
  r.SetRequiredAmount(500);
  r.SetFullValue(255);
  r.SetRelatedNumber(4321);
  r.SetTradeClass(12);
  r.SetPrice(-123456);
  r.SetWeight(200);
  r.SetPictureNumber(65001);
  r.SetDescription(std::string(250, 'd') + "末尾");
  r.SetPictureName("g1234");
  r.SetLevelValue(3);
  r.SetUseKind(6);
  r.SetEffectId(90001);
  // Tickets are numbered from 1 and get 1001 to 1015, so a shift by one position would show.
  for (int n = 1; n <= 15; ++n) r.SetTicketValue(n, static_cast<uint16_t>(1000 + n));
  return r;
}

// Points the global DataDir at a temporary directory for the length of a test. A test writes the
// files it needs with Write and then calls LoadItemTable; a file it does not write is missing for
// the loader.
class ItemTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedDataDir_ = DataDir;
    DataDir = dir_.path().string() + "/";
  }
  // GoogleTest runs TearDown even after a fatal assertion in the test body, so the changed DataDir
  // does not leak into later tests.
  void TearDown() override { DataDir = savedDataDir_; }

  void Write(std::string_view gamePath, const std::vector<uint8_t>& bytes) {
    databuilder::WriteItemTableFile(dir_.path(), gamePath, bytes);
  }

  TempDir dir_;
  std::string savedDataDir_;
};

TEST_F(ItemTableTest, ReadsBackEveryFieldTheWriterStored) {
  const ItemRecord full = FullItem();
  Write("Dat/Item3.dat", databuilder::BuildItem3File(std::vector<ItemRecord>{full}));
  LoadItemTable();

  // One item from the file plus the three built-in items; the header is not counted.
  ASSERT_EQ(ItemCount, 1 + 3);
  // The 99 is a value the lookup must overwrite; the first item after the header has index 1.
  uint16_t index = 99;
  const ItemRecord& r = GetItemRecord(11001, index);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(r.Name(), full.Name());
  EXPECT_EQ(r.Id(), 11001);
  EXPECT_EQ(r.StoreClass(), 1);
  EXPECT_EQ(r.Kind(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(r.EffectCode(i), full.EffectCode(i)) << i;
    EXPECT_EQ(r.EffectValue(i), full.EffectValue(i)) << i;
  }
  EXPECT_EQ(r.RequiredArt(), 1203);
  EXPECT_EQ(r.RequiredArtLevel(), 65535);
  EXPECT_EQ(r.EquipSlot(), 9);
  EXPECT_EQ(r.ActionTime(), 7);
  EXPECT_EQ(r.RequiredRoleType(), 2);
  EXPECT_EQ(r.RequirementCode(), 141);
  EXPECT_EQ(r.RequiredAmount(), 500);
  EXPECT_EQ(r.FullValue(), 255);
  EXPECT_EQ(r.RelatedNumber(), 4321);
  EXPECT_EQ(r.TradeClass(), 12);
  EXPECT_EQ(r.Price(), -123456);
  EXPECT_EQ(r.Weight(), 200);
  EXPECT_EQ(r.PictureNumber(), 65001);
  EXPECT_EQ(r.Description(), full.Description());
  EXPECT_EQ(r.PictureName(), "g1234");
  EXPECT_EQ(r.LevelValue(), 3);
  EXPECT_EQ(r.UseKind(), 6);
  EXPECT_EQ(r.EffectId(), 90001);
  for (int n = 1; n <= 15; ++n) EXPECT_EQ(r.TicketValue(n), 1000 + n) << n;
  // Comparing the raw bytes also covers positions that none of the accessors above read.
  EXPECT_EQ(r.bytes, full.bytes);
}

TEST(ItemRecordLayout, FieldsSitAtTheirOffsetsAndTheFileIsScrambled) {
  ItemRecord r = FullItem();
  // Texts are stored with a length byte in front, so the characters of the name start at byte 1.
  // Numbers are little-endian.
  EXPECT_EQ(r.bytes[0], r.Name().size());
  EXPECT_EQ(r.bytes[130] | (r.bytes[131] << 8), 11001);
  EXPECT_EQ(r.bytes[176], 12);
  EXPECT_EQ(r.bytes[184] | (r.bytes[185] << 8), 65001);
  // The description's length byte: 250 letters and two characters of two bytes each make 254.
  EXPECT_EQ(r.bytes[193], 254);
  EXPECT_EQ(r.bytes[450], 5);
  // 90001 does not fit in 16 bits, so the third byte has to be included.
  EXPECT_EQ(r.bytes[468] | (r.bytes[469] << 8) | (r.bytes[470] << 16), 90001);

  const auto file = databuilder::BuildItem4File(std::vector<ItemRecord>{r});
  // An Item4 file has no header, so one item makes exactly one record.
  ASSERT_EQ(file.size(), kItemRecordSize);
  EXPECT_EQ(file[0], r.bytes[0]);  // the length byte stays
  // Scrambling reverses the order of characters: bytes 1 and 20 of the name trade places, and in
  // the description byte 194 takes the value of byte 447.
  EXPECT_EQ(file[1], r.bytes[20]);
  EXPECT_EQ(file[20], r.bytes[1]);
  EXPECT_EQ(file[194], r.bytes[447]);
  EXPECT_EQ(file[448], r.bytes[448]);  // description character 255 stays
  // The id is XORed with a fixed 16-bit key, so applying the same key again gives the id back.
  EXPECT_EQ(static_cast<uint16_t>(file[130] | (file[131] << 8)), 11001 ^ scramble::kItemId);
  EXPECT_EQ(file[176], 12);  // trade class is stored plain
}

TEST_F(ItemTableTest, BuiltInItemsExist) {
  Write("Dat/Item3.dat", databuilder::BuildItem3File(std::vector<ItemRecord>{MakeItem(100, "甲")}));
  LoadItemTable();
  ASSERT_EQ(ItemCount, 4);
  struct Case {
    uint16_t id, index;
    uint8_t kind, fullValue, tradeClass, weight, slot, byte172;
    int32_t price;
    uint16_t picture;
    const char* pictureName;
  } cases[] = {
      {48036, 2, 38, 30, 10, 1, 0, 0, 1, 40006, "gd071"},
      {23052, 3, 13, 200, 1, 1, 8, 200, 1, 23018, "g1743"},
      {63057, 4, 46, 200, 4, 1, 0, 200, 0, 36003, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    // The file supplies one item, so the built-in ones take indexes 2, 3 and 4 in a fixed order.
    // The ASSERT stops the test before a wrong index is used to read the table.
    ASSERT_EQ(ItemIndexOfId(c.id), c.index);
    const ItemRecord& r = ItemTable[c.index];
    EXPECT_EQ(r.Id(), c.id);
    EXPECT_EQ(r.Kind(), c.kind);
    EXPECT_EQ(r.FullValue(), c.fullValue);
    EXPECT_EQ(r.TradeClass(), c.tradeClass);
    EXPECT_EQ(r.Weight(), c.weight);
    EXPECT_EQ(r.EquipSlot(), c.slot);
    EXPECT_EQ(r.U8(172), c.byte172);
    EXPECT_EQ(r.Price(), c.price);
    EXPECT_EQ(r.PictureNumber(), c.picture);
    EXPECT_EQ(r.PictureName(), c.pictureName);
    EXPECT_FALSE(r.NameEmpty());
  }
  EXPECT_EQ(ItemTable[2].Name(), "江湖追杀令");
  EXPECT_EQ(ItemTable[2].Description(), "使用後可以直接飞到所欲追杀对象之身边(限定场景)");
  EXPECT_EQ(ItemTable[3].Name(), "幸运宝戒");
  EXPECT_EQ(ItemTable[3].Description(), "装备後进行打宝，得到的宝物会得到2倍");
  // The third built-in item carries the same text as name and description, so the two are compared
  // with each other.
  EXPECT_EQ(ItemTable[4].Name(), ItemTable[4].Description());
  EXPECT_EQ(ItemTable[4].Name().size(), 8u);
}

TEST_F(ItemTableTest, UnknownIdAnswersTheEmptyRecordNotTheHeader) {
  ItemRecord header = MakeItem(777, "header");
  // The header gets an id, a name and a price of its own, so returning it for an unknown id would
  // differ from an empty record.
  header.SetPrice(99);
  Write("Dat/Item3.dat",
        databuilder::BuildItemFile(std::vector<ItemRecord>{MakeItem(5, "五")}, &header));
  LoadItemTable();
  uint16_t index = 99;
  const ItemRecord& r = GetItemRecord(4321, index);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(r.bytes, ItemRecord{}.bytes);
  EXPECT_EQ(ItemIndexOfId(777), 0);  // the header is no item
}

TEST_F(ItemTableTest, IdZeroIsIndexedLikeAnyOther) {
  Write("Dat/Item3.dat", databuilder::BuildItem3File(
                             std::vector<ItemRecord>{MakeItem(5, "五"), MakeItem(0, "零")}));
  LoadItemTable();
  // Id 0 is a real key here and finds the second item. It is the index 0 in an answer, not the id
  // 0 in a question, that stands for "not found".
  EXPECT_EQ(ItemIndexOfId(0), 2);
}

TEST_F(ItemTableTest, WithoutItem3TheFirstRecordOfItem4IsTheHeader) {
  Write("Dat/Item4.dat", databuilder::BuildItem4File(
                             std::vector<ItemRecord>{MakeItem(10, "一"), MakeItem(20, "二")}));
  LoadItemTable();
  // The record with id 10 has taken the header's place at index 0, so its lookup gives the same
  // answer as an unknown id. One item remains from the file, and with the three built-in ones the
  // count is 4.
  EXPECT_EQ(ItemIndexOfId(10), 0);
  EXPECT_EQ(ItemIndexOfId(20), 1);
  EXPECT_EQ(ItemCount, 1 + 3);
}

TEST_F(ItemTableTest, Item4RecordsFollowItem3AndOverrideOnlyWithAName) {
  struct Case {
    const char* what;
    std::string item4Name;
    uint16_t expectedIndex;
  } cases[] = {
      {"named override wins", "新名", 2},
      {"empty name keeps the first", "", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Write("Dat/Item3.dat", databuilder::BuildItem3File(std::vector<ItemRecord>{MakeItem(300, "旧名")}));
    Write("Dat/Item4.dat", databuilder::BuildItem4File(std::vector<ItemRecord>{MakeItem(300, c.item4Name)}));
    LoadItemTable();
    // Both records stay in the table and are counted. Only the answer for the id changes: index 1
    // is the Item3 record and index 2 the one from Item4.
    EXPECT_EQ(ItemCount, 2 + 3);
    EXPECT_EQ(ItemIndexOfId(300), c.expectedIndex);
  }
}

TEST_F(ItemTableTest, BuiltInItemReplacesAFileRecordOfTheSameId) {
  Write("Dat/Item3.dat", databuilder::BuildItem3File(std::vector<ItemRecord>{MakeItem(23052, "文件里的")}));
  LoadItemTable();
  // The file's record is at index 1 and the built-in items follow at 2, 3 and 4. The id leads to
  // the built-in one at 3, but the older record is still there when read by index.
  EXPECT_EQ(ItemIndexOfId(23052), 3);
  EXPECT_EQ(ItemTable[1].Name(), "文件里的");
}

TEST_F(ItemTableTest, FindItemByNameAnswersTheHighestIndex) {
  Write("Dat/Item3.dat", databuilder::BuildItem3File(std::vector<ItemRecord>{
                             MakeItem(1, "同名"), MakeItem(2, "别名"), MakeItem(3, "同名")}));
  LoadItemTable();
  // Whole names are compared, so a name's first character alone finds nothing. The built-in ring
  // is found as well: three file items plus its second place among the built-in ones gives 5.
  EXPECT_EQ(FindItemByName("同名"), 3);
  EXPECT_EQ(FindItemByName("别名"), 2);
  EXPECT_EQ(FindItemByName("同"), 0);
  EXPECT_EQ(FindItemByName("幸运宝戒"), 5);
}

TEST_F(ItemTableTest, OneFixedItemAlwaysGetsTradeClassFour) {
  ItemRecord r = MakeItem(58276, "定");
  r.SetTradeClass(1);
  Write("Dat/Item3.dat", databuilder::BuildItem3File(std::vector<ItemRecord>{r}));
  LoadItemTable();
  // The file says 1; the loader overrides it for this id.
  EXPECT_EQ(ItemTable[ItemIndexOfId(58276)].TradeClass(), 4);
}

TEST_F(ItemTableTest, NoItemFilesLeavesOnlyTheBuiltIns) {
  LoadItemTable();
  // Without a file there is still an unused index 0, so the built-in items take 1 to 3.
  EXPECT_EQ(ItemCount, 3);
  EXPECT_EQ(ItemIndexOfId(48036), 1);
  EXPECT_EQ(ItemIndexOfId(63057), 3);
  EXPECT_EQ(SuitStoneCount, 0);
}

TEST_F(ItemTableTest, LoadingAgainStartsFromAnEmptyTable) {
  Write("Dat/Item3.dat", databuilder::BuildItem3File(std::vector<ItemRecord>{MakeItem(1, "a"), MakeItem(2, "b")}));
  LoadItemTable();
  Write("Dat/Item3.dat", databuilder::BuildItem3File(std::vector<ItemRecord>{MakeItem(7, "c")}));
  LoadItemTable();
  EXPECT_EQ(ItemIndexOfId(2), 0);
  // The first load filled indexes 1 to 5 and the second one fills 1 to 4. Index 5 must be blank
  // again, or an item of the earlier load would remain behind the count.
  EXPECT_EQ(ItemTable[5].bytes, ItemRecord{}.bytes);
}

TEST(ItemTableLimits, RefusesBadFilesWithTheFileName) {
  const std::vector<uint8_t> oneItem = databuilder::BuildItem3File(std::vector<ItemRecord>{MakeItem(1, "a")});
  std::vector<uint8_t> truncated = oneItem;
  // One byte less means that the size is no longer a multiple of the record size.
  truncated.pop_back();
  struct Case {
    const char* what;
    ItemTableFiles files;
    const char* fileInMessage;  // nullptr: loads
  };
  std::vector<Case> cases;
  cases.push_back({"item3 truncated", {truncated, std::nullopt, std::nullopt}, "Item3.dat"});
  cases.push_back({"item4 truncated", {oneItem, truncated, std::nullopt}, "Item4.dat"});
  // 29997 items and the three built-in ones fill the table to its limit of 30000.
  cases.push_back({"exactly full", {databuilder::BuildItem3File(std::vector<ItemRecord>(29997)), std::nullopt, std::nullopt}, nullptr});
  // The first of the 29000 records is the header, so 28999 items and 999 from Item4 make 29998.
  // With the three built-in ones that is 30001, one over the limit, and the error names the file
  // that was added last.
  cases.push_back({"one item too many",
                   {std::vector<uint8_t>(29000 * kItemRecordSize), std::vector<uint8_t>(999 * kItemRecordSize), std::nullopt},
                   "Item4.dat"});
  // One whole record and ten bytes of a second. Filling with 1 gives the first record a key other
  // than zero, so reading goes on and meets the incomplete one.
  std::vector<uint8_t> stones(kSuitStoneRecordSize + 10, 1);
  cases.push_back({"suit stone truncated", {oneItem, std::nullopt, stones}, "SuitStone.dat"});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.fileInMessage) {
      EXPECT_NO_THROW(LoadItemTableFrom(c.files));
      continue;
    }
    try {
      LoadItemTableFrom(c.files);
      ADD_FAILURE() << "not refused";
    } catch (const FileError& e) {
      EXPECT_NE(std::string(e.what()).find(c.fileInMessage), std::string::npos) << e.what();
    }
  }
  // Loads the "exactly full" row once more, because the rows after it have been tried since. The 2
  // is that row's position in cases, so a row inserted before it would need a new number here.
  LoadItemTableFrom(cases[2].files);
  EXPECT_EQ(ItemCount, 30000);
  EXPECT_EQ(ItemIndexOfId(63057), 30000);
}

// Returns the whole file as bytes; a file that cannot be opened gives an empty string.
std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Records that no item can have are left out with a line in the error log,
// and a file made mostly of them is no item table: the rest of the table
// (the other file, the built-in items) still loads.
TEST(ItemTableLimits, LeavesOutRecordsNoItemCanHave) {
  // Builds item 600 and lets the caller spoil one field. That id is used for bad records alone, so
  // looking it up afterwards shows whether one got in.
  auto bad = [](auto spoil) {
    ItemRecord r = MakeItem(600, "坏");
    spoil(r);
    return r;
  };
  const ItemRecord good1 = MakeItem(501, "一"), good2 = MakeItem(502, "二");
  // The noise is a whole number of records, so it gets past the size check and is judged by its
  // contents. The generator starts from a fixed number and its unsigned arithmetic wraps, which
  // gives the same bytes on each run.
  std::vector<uint8_t> noise(21 * kItemRecordSize);
  uint32_t x = 12345;
  for (uint8_t& b : noise) b = static_cast<uint8_t>((x = x * 1103515245 + 12345) >> 16);
  struct Case {
    const char* what;
    std::vector<uint8_t> item3;
    std::vector<uint16_t> loaded;  // ids that must load
    const char* logged;            // nullptr: nothing logged
  };
  // The spoiled record stands between two good ones and is reported as record 2, counted from 1
  // without the header. One bad record in three is left out alone; two in three, as in the "mostly
  // bad" row, refuse the whole file, the good item included.
  auto withBad = [&](ItemRecord r) { return databuilder::BuildItem3File(std::vector<ItemRecord>{good1, r, good2}); };
  const Case cases[] = {
      {"good file", databuilder::BuildItem3File(std::vector<ItemRecord>{good1, good2}), {501, 502}, nullptr},
      {"name longer than its field", withBad(bad([](ItemRecord& r) { r.bytes[0] = 65; })), {501, 502},
       "Dat\\Item3.dat: 1 of 3 records hold values no item can have (record 2: name length 65, more than 64)"},
      {"picture name longer than its field", withBad(bad([](ItemRecord& r) { r.bytes[450] = 6; })), {501, 502},
       "record 2: picture name length 6, more than 5"},
      {"equipment slot past 9", withBad(bad([](ItemRecord& r) { r.SetEquipSlot(10); })), {501, 502},
       "record 2: equipment slot 10, not 0..9"},
      {"requirement code of skill 15", withBad(bad([](ItemRecord& r) { r.SetRequirementCode(151); })), {501, 502},
       "record 2: requirement code 151"},
      {"negative requirement code", withBad(bad([](ItemRecord& r) { r.SetRequirementCode(-1); })), {501, 502},
       "record 2: requirement code -1"},
      {"mostly bad", databuilder::BuildItem3File(std::vector<ItemRecord>{good1, bad([](ItemRecord& r) { r.SetEquipSlot(200); }),
                                                                         bad([](ItemRecord& r) { r.bytes[0] = 200; })}),
       {}, "Dat\\Item3.dat is not an item table: 2 of 3 records hold values no item can have (record 2: "},
      {"random bytes", noise, {}, "Dat\\Item3.dat is not an item table: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir logs;
    // The logs must exist before the load that writes to them. ErrorLog is read before
    // FreeGameLogs, since its file name is asked from the object.
    CreateGameLogs(logs.path().string());
    ItemTableFiles files;
    files.item3 = c.item3;
    files.item4 = databuilder::BuildItem4File(std::vector<ItemRecord>{MakeItem(700, "四")});
    LoadItemTableFrom(files);
    const std::string log = ReadFile(ErrorLog->FileName());
    FreeGameLogs();
    for (uint16_t id : c.loaded) EXPECT_NE(ItemIndexOfId(id), 0) << id;
    EXPECT_EQ(ItemIndexOfId(600), 0);
    // Item4 and the built-in items follow whatever Item3 left.
    const uint16_t kept = static_cast<uint16_t>(c.loaded.size());
    // With two items kept, the Item4 record is at 3, the built-in items at 4 to 6, and index 7 is
    // blank. With none kept, the Item4 record is at 1: it counts as an item and not as a header,
    // even though Item3 was refused.
    EXPECT_EQ(ItemCount, kept + 1 + 3);
    EXPECT_EQ(ItemIndexOfId(700), kept + 1);
    EXPECT_EQ(ItemIndexOfId(63057), kept + 4);
    EXPECT_EQ(ItemTable[kept + 5].bytes, ItemRecord{}.bytes);
    if (c.logged == nullptr) {
      EXPECT_EQ(log.find("Item3.dat"), std::string::npos) << log;
    } else {
      EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    }
  }
}

// A file cut at a record boundary is still whole records: the header's
// count of items shows what is missing, and an empty file is named as such.
TEST(ItemTableLimits, AnEmptyOrShortenedItem3IsNamedInTheErrorLog) {
  const std::vector<uint8_t> whole =
      databuilder::BuildItem3File(std::vector<ItemRecord>{MakeItem(501, "一"), MakeItem(502, "二"), MakeItem(503, "三")});
  // The count includes the header, so 3 records leave two items and 1 record leaves none, while
  // the header still names three.
  const auto cut = [&](size_t records) {
    return std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(records * kItemRecordSize));
  };
  struct Case {
    const char* what;
    std::vector<uint8_t> item3;
    size_t items;        // the file's items that load
    const char* logged;  // nullptr: nothing logged
  };
  const Case cases[] = {
      {"whole file", whole, 3, nullptr},
      {"the last record cut off", cut(3), 2, "Dat\\Item3.dat is cut short or damaged: it holds 2 items, its header names 3"},
      {"only the header left", cut(1), 0, "Dat\\Item3.dat is cut short or damaged: it holds 0 items, its header names 3"},
      {"empty", {}, 0, "Dat\\Item3.dat is empty: it holds no header and no items"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir logs;
    CreateGameLogs(logs.path().string());
    ItemTableFiles files;
    files.item3 = c.item3;
    LoadItemTableFrom(files);
    const std::string log = ReadFile(ErrorLog->FileName());
    FreeGameLogs();
    // The built-in items are added whatever state Item3 is in, even when it is empty.
    EXPECT_EQ(ItemCount, c.items + 3);
    if (c.logged == nullptr) {
      EXPECT_EQ(log, "");
    } else {
      EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    }
  }
}

// Reading stops at whichever comes first: a record with key 0, the hundredth record or the end of
// the file. A missing file is no error and gives an empty table.
TEST(SuitStones, ReadUntilZeroKeyHundredRecordsOrEndOfFile) {
  auto stones = [](int n) {
    std::vector<SuitStoneRecord> v(n);
    for (int i = 0; i < n; ++i) {
      v[i].SetKey(static_cast<uint16_t>(61800 + i));
      v[i].SetSocketPosition(static_cast<uint8_t>(1 + i % 3));
      v[i].SetAttributeKind(4);
      v[i].SetHighestLevel(15);
      // Stone number and level are both part of the value: the second stone, i = 1, has 101 at
      // level 1 and 115 at level 15, so mixing up either one is noticed.
      for (int level = 1; level <= 15; ++level) v[i].SetLevelValue(level, i * 100 + level);
    }
    return v;
  };
  struct Case {
    const char* what;
    std::optional<std::vector<uint8_t>> file;
    int expectedCount;
  } cases[] = {
      {"missing", std::nullopt, 0},
      {"terminated", databuilder::BuildSuitStoneFile(stones(3), true), 3},
      {"no zero key ends at the end of the file", databuilder::BuildSuitStoneFile(stones(3), false), 3},
      {"hundred without zero key", databuilder::BuildSuitStoneFile(stones(100), false), 100},
      {"more than a hundred", databuilder::BuildSuitStoneFile(stones(130), false), 100},
      {"empty file", std::vector<uint8_t>{}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LoadSuitStonesFrom(c.file);
    EXPECT_EQ(SuitStoneCount, c.expectedCount);
  }
  // Records after a zero key and a partial record behind it are never read.
  std::vector<uint8_t> file = databuilder::BuildSuitStoneFile(stones(2), true);
  // These 30 bytes would be refused as an incomplete record if reading did not stop at the zero
  // key before them.
  file.insert(file.end(), 30, 0xEE);
  LoadSuitStonesFrom(file);
  ASSERT_EQ(SuitStoneCount, 2);
  // Keys start at 61800, so 61801 belongs to the second stone, and the table counts from 1. Key
  // 61802 was not written and answers -1.
  EXPECT_EQ(FindSuitStone(61801), 2);
  EXPECT_EQ(FindSuitStone(61802), -1);
  const SuitStoneRecord& s = SuitStoneTable[2];
  EXPECT_EQ(s.SocketPosition(), 2);
  EXPECT_EQ(s.AttributeKind(), 4);
  EXPECT_EQ(s.HighestLevel(), 15);
  EXPECT_EQ(s.LevelValue(1), 101);
  EXPECT_EQ(s.LevelValue(15), 115);
  EXPECT_EQ(s.bytes[5], 101);  // level 1 at offset 5
}

// Sockets 1 and 3 are filled and socket 2 is left as it was, so that a reader using the wrong
// spacing between sockets would pick up a value where none belongs.
ItemExtraRecord Extra(uint16_t key, uint16_t item, uint8_t sockets) {
  ItemExtraRecord r;
  r.SetKey(key);
  r.SetItemId(item);
  r.SetSocketCount(sockets);
  r.SetSocket(1, 3, 120);
  r.SetSocket(3, 5, 65535);
  return r;
}

TEST(ItemExtra, StoresWholeRecordsReplacingByKey) {
  LoadSuitStonesFrom(std::nullopt);
  auto payload = databuilder::BuildItemExtraPayload(std::vector<ItemExtraRecord>{Extra(7, 34481, 2), Extra(9, 34482, 1)});
  // The answer is the number of records that found no room, so 0 means that all were stored.
  EXPECT_EQ(StoreItemExtraRecords(payload), 0);
  ASSERT_EQ(ItemExtraCount, 2);
  const ItemExtraRecord& r = ItemExtraTable[FindItemExtra(7)];
  EXPECT_EQ(r.ItemId(), 34481);
  EXPECT_EQ(r.SocketCount(), 2);
  EXPECT_EQ(r.SocketKind(1), 3);
  EXPECT_EQ(r.SocketValue(1), 120);
  EXPECT_EQ(r.SocketKind(2), 0);
  EXPECT_EQ(r.SocketKind(3), 5);
  EXPECT_EQ(r.SocketValue(3), 65535);
  EXPECT_EQ(r.bytes[10], 3);
  // Sockets 1 and 3 have their kinds at bytes 10 and 18, eight bytes apart for two sockets.
  EXPECT_EQ(r.bytes[18], 5);

  // The same key replaces in place; a short rest is ignored.
  payload = databuilder::BuildItemExtraPayload(std::vector<ItemExtraRecord>{Extra(9, 34999, 3)});
  // A record has 47 bytes, so 46 more are one short of another. Had they been read as a record,
  // its key would be 0x0101, which is looked up below.
  payload.insert(payload.end(), 46, 0x01);
  StoreItemExtraRecords(payload);
  EXPECT_EQ(ItemExtraCount, 2);
  EXPECT_EQ(FindItemExtra(9), 2);
  EXPECT_EQ(ItemExtraTable[2].ItemId(), 34999);
  EXPECT_EQ(FindItemExtra(0x0101), -1);

  struct Case {
    size_t size;
    int stored;
  } sizes[] = {{0, 0}, {46, 0}, {47, 1}, {93, 1}, {94, 2}};
  for (const auto& c : sizes) {
    SCOPED_TRACE(c.size);
    LoadSuitStonesFrom(std::nullopt);  // empties the item-extra table
    std::vector<uint8_t> bytes(c.size, 0);
    // Each record needs a key of its own, here 1, 2 and so on in its first byte, because equal
    // keys would replace one another and lower the count. With 93 bytes the second record is one
    // byte short and is dropped.
    for (size_t i = 0; i < c.size; i += 47) bytes[i] = static_cast<uint8_t>(i / 47 + 1);
    StoreItemExtraRecords(bytes);
    EXPECT_EQ(ItemExtraCount, c.stored);
  }
}

TEST(ItemExtra, AFullTableTakesNoNewRecords) {
  LoadSuitStonesFrom(std::nullopt);
  std::vector<ItemExtraRecord> many;
  for (int k = 1; k <= 502; ++k) many.push_back(Extra(static_cast<uint16_t>(k), 1, 0));
  // The table holds 500 records, so of the keys 1 to 502 the last two are turned away and counted
  // in the answer.
  EXPECT_EQ(StoreItemExtraRecords(databuilder::BuildItemExtraPayload(many)), 2);
  EXPECT_EQ(ItemExtraCount, 500);
  EXPECT_EQ(FindItemExtra(501), -1);
  // Replacing still works when full.
  EXPECT_EQ(StoreItemExtraRecords(databuilder::BuildItemExtraPayload(std::vector<ItemExtraRecord>{Extra(500, 42, 1)})), 0);
  // The keys were added in order from 1, so key 500 sits at index 500.
  EXPECT_EQ(ItemExtraTable[500].ItemId(), 42);
}

}  // namespace
