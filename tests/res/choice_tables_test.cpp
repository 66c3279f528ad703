// The item-choice tables: each file reads back what the data builder wrote,
// refuses a wrong count, size or value by its name and keeps the old table,
// and the loader reads the data folder once (a missing file leaves its
// table empty).
#include <gtest/gtest.h>

#include "choice_table_files.h"
#include "res/choice_tables.h"
#include "table_fixture.h"

namespace {

std::vector<uint8_t> Le32(int32_t v) {
  return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
          static_cast<uint8_t>(v >> 24)};
}
std::vector<uint8_t> Cat(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(ItemChoiceTables, FilesReadBackWhatTheBuilderWrote) {
  const ItemChoiceTables t = databuilder::DefaultItemChoiceTables();
  ASSERT_EQ(t.SecretBooks.size(), 245u);
  ASSERT_EQ(t.Manuals.size(), 243u);
  EXPECT_EQ(std::vector<uint16_t>(t.SecretBooks.begin(), t.SecretBooks.begin() + 3),
            (std::vector<uint16_t>{57001, 57004, 57007}));
  EXPECT_EQ(std::vector<uint16_t>(t.Manuals.begin(), t.Manuals.begin() + 3),
            (std::vector<uint16_t>{57701, 57702, 57703}));
  EXPECT_LE(t.SecretBooks.back(), 57499);
  std::string error;
  std::vector<ProspectBaseRow> rows;
  const auto p = WriteProspectBases(t.ProspectBases);
  ASSERT_TRUE(ReadProspectBases(p.data(), p.size(), "p", rows, error)) << error;
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_EQ(rows[3].Tools[1], 45261);
  EXPECT_EQ(rows[3].Base, 59300);
  std::vector<uint16_t> secret, manuals;
  const auto b = WriteBookTables(t.SecretBooks, t.Manuals);
  ASSERT_TRUE(ReadBookTables(b.data(), b.size(), "b", secret, manuals, error)) << error;
  EXPECT_EQ(secret, t.SecretBooks);
  EXPECT_EQ(manuals, t.Manuals);
  std::vector<ItemIdRange> ranges;
  const auto r = WriteRemovableRanges(t.Removable);
  ASSERT_TRUE(ReadRemovableRanges(r.data(), r.size(), "r", ranges, error)) << error;
  ASSERT_EQ(ranges.size(), 16u);
  EXPECT_EQ(ranges[15].Last, 63550);
}

TEST(ItemChoiceTables, BadFilesAreRefusedByName) {
  using Bytes = std::vector<uint8_t>;
  const Bytes row = {0x89, 0xb0, 0xc0, 0xb0, 0xfc, 0xb0, 0x78, 0xe6};  // 45193 45248 45308 -> 59000
  const Bytes zeroTool = {0, 0, 0xc0, 0xb0, 0xfc, 0xb0, 0x78, 0xe6};
  const Bytes topBase = {0x89, 0xb0, 0xc0, 0xb0, 0xfc, 0xb0, 0xdf, 0xff};  // base 65503: base + 33 overflows
  struct Case {
    const char* what;
    int file;  // 0 prospect bases, 1 books, 2 removable ranges
    Bytes bytes;
  } cases[] = {
      {"no count", 0, {1, 0}},
      {"negative count", 0, Le32(-1)},
      {"65 rows", 0, Le32(65)},
      {"count beyond the rows", 0, Cat(Le32(2), row)},
      {"a byte after the rows", 0, Cat(Cat(Le32(1), row), {0})},
      {"tool 0", 0, Cat(Le32(1), zeroTool)},
      {"base too high", 0, Cat(Le32(1), topBase)},
      {"246 secret books", 1, Le32(246)},
      {"no manual count", 1, Cat(Le32(1), {0x49, 0xde})},
      {"244 manuals", 1, Cat(Cat(Le32(0), Le32(244)), {})},
      {"manual list cut short", 1, Cat(Cat(Le32(0), Le32(2)), {0x65, 0xe1})},
      {"book 0", 1, Cat(Cat(Le32(1), {0, 0}), Le32(0))},
      {"a byte after the manuals", 1, Cat(Cat(Le32(0), Le32(0)), {7})},
      {"65 ranges", 2, Le32(65)},
      {"range last before first", 2, Cat(Le32(1), {0x02, 0x9c, 0x01, 0x9c})},
      {"range from 0", 2, Cat(Le32(1), {0, 0, 0x01, 0x9c})},
      {"range cut short", 2, Cat(Le32(1), {0x02, 0x9c})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    std::vector<ProspectBaseRow> rows = {ProspectBaseRow{{1, 2, 3}, 4}};
    std::vector<uint16_t> secret = {9}, manuals = {8};
    std::vector<ItemIdRange> ranges = {{5, 6}};
    bool ok = true;
    if (c.file == 0) ok = ReadProspectBases(c.bytes.data(), c.bytes.size(), "dat\\ProspectBase.dat", rows, error);
    if (c.file == 1) ok = ReadBookTables(c.bytes.data(), c.bytes.size(), "dat\\ProspectBase.dat", secret, manuals, error);
    if (c.file == 2) ok = ReadRemovableRanges(c.bytes.data(), c.bytes.size(), "dat\\ProspectBase.dat", ranges, error);
    EXPECT_FALSE(ok);
    EXPECT_NE(error.find("ProspectBase.dat"), std::string::npos) << error;
    EXPECT_EQ(rows.size(), 1u);
    EXPECT_EQ(secret, std::vector<uint16_t>{9});
    EXPECT_EQ(manuals, std::vector<uint16_t>{8});
    EXPECT_EQ(ranges.size(), 1u);
  }
  EXPECT_THROW(WriteRemovableRanges({{7, 6}}), std::invalid_argument);
  EXPECT_THROW(WriteBookTables(std::vector<uint16_t>(246, 57001), {}), std::invalid_argument);
  EXPECT_THROW(WriteProspectBases({ProspectBaseRow{{1, 0, 3}, 4}}), std::invalid_argument);
}

TEST(ItemChoiceTables, TheLoaderReadsTheDataFolderOnce) {
  ForgetItemChoiceTables();
  {
    TableFolder folder;
    const ItemChoiceTables t = databuilder::DefaultItemChoiceTables();
    folder.Write("dat\\ProspectBase.dat", WriteProspectBases(t.ProspectBases));
    folder.Write("dat\\Removable.dat", WriteRemovableRanges({{40002, 40003}}));
    // No book table: the book lists stay empty.
    EXPECT_EQ(ProspectBase(45313), 59300);
    EXPECT_EQ(ProspectBase(45204), 0);
    EXPECT_EQ(ProspectBase(0), 0);
    EXPECT_TRUE(DiscardableItem(40003));
    EXPECT_FALSE(DiscardableItem(40004));
    EXPECT_TRUE(SecretBookTable().empty());
    EXPECT_TRUE(ManualBookList().empty());
    folder.Write("dat\\Removable.dat", WriteRemovableRanges({}));
    EXPECT_TRUE(DiscardableItem(40003));  // read once
  }
  ForgetItemChoiceTables();
}

}  // namespace
