// Cases for the archive reader, the item table, the message field reader and
// the bit-field writer, taken from what each must do rather than from how it
// is built.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "mrg_writer.h"
#include "platform/errors.h"
#include "res/gk_file.h"
#include "res/identity_check.h"
#include "res/item_table.h"
#include "res/net_common.h"
#include "support/bytes.h"
#include "support/temp_dir.h"

namespace {

class ArchiveCases : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = DataDir;
    DataDir = dir_.path().string() + "/";
  }
  void TearDown() override { DataDir = saved_; }
  TempDir dir_;
  std::string saved_;
};

// A read is not held to its entry: a count beyond the entry's end goes on
// into the bytes stored after it, and only the end of the file stops it (with
// a read error, never a short count).
TEST_F(ArchiveCases, ReadsRunOnIntoTheNextEntryAndFailPastTheFileEnd) {
  databuilder::MrgWriter w;
  w.Add("a", std::string("first"));
  w.Add("b", std::string("second"));
  w.Write(dir_.path() / "two.mrg");
  Tgk_MrgFile mrg("two.mrg");
  const int32_t a = mrg.IndexOf("a");  // "first", stored right before "second"
  const int32_t b = mrg.IndexOf("b");
  ASSERT_EQ(a, 0);
  ASSERT_EQ(b, 1);

  char buf[16] = {};
  int32_t got = -1;
  try {
    got = mrg.ReadAt(a, buf, 8, 0);
  } catch (const std::exception& e) {
    ADD_FAILURE() << "threw " << e.what();
  }
  EXPECT_EQ(got, 8);
  EXPECT_EQ(std::string(buf, 8), "firstsec");
  EXPECT_EQ(mrg.Position(a), 8);

  // Past the end of the file the read fails.
  char big[64];
  EXPECT_ANY_THROW(mrg.ReadAt(b, big, 60, 0)) << "a read past the end of the file must fail";
}

// Record 0 answers for every id that no record carries, and it is the first
// record of the first item file present, kept exactly as stored.
TEST(ItemTableCases, RecordZeroIsTheFirstStoredRecordAsRead) {
  ItemRecord header;
  for (size_t i = 0; i < kItemRecordSize; ++i) header.bytes[i] = static_cast<uint8_t>(i * 7 + 1);
  // The first four bytes stay 0 so that a count of records is not named.
  header.bytes[0] = header.bytes[1] = header.bytes[2] = header.bytes[3] = 0;
  ItemRecord item;
  item.SetId(1234);
  item.SetName("x");
  ScrambleItemRecord(item);

  struct Case {
    const char* what;
    bool inItem3;
  } cases[] = {{"first record of Item3", true}, {"first record of Item4 when Item3 is missing", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> file(header.bytes.begin(), header.bytes.end());
    file.insert(file.end(), item.bytes.begin(), item.bytes.end());
    ItemTableFiles files;
    (c.inItem3 ? files.item3 : files.item4) = file;
    LoadItemTableFrom(files);
    EXPECT_EQ(ItemIndexOfId(4321), 0);
    uint16_t index = 99;
    const ItemRecord& r = GetItemRecord(4321, index);
    EXPECT_EQ(index, 0);
    EXPECT_TRUE(std::equal(r.bytes.begin(), r.bytes.end(), header.bytes.begin()))
        << "record 0 should be the stored first record, unscrambled never";
    EXPECT_EQ(ItemTable[ItemIndexOfId(1234)].Name(), "x");
  }
  LoadItemTableFrom({});
}

// A string field whose declared length runs past the body gives the empty
// text and leaves the cursor behind the two length bytes: what follows is
// still there to read.
TEST(FieldReaderCases, ShortStringKeepsTheRestReadable) {
  TNetCommon_Read in;
  in.SetData(B({0x03, 0x00, 0x61, 0x62}));
  EXPECT_EQ(in.ReadString(), "");
  EXPECT_EQ(in.Position(), 3);
  EXPECT_EQ(in.ReadRest(), "ab");
  EXPECT_TRUE(in.AtEnd());

  in.SetData(B({0x05, 0x00, 0x07, 0x00}));
  EXPECT_EQ(in.ReadString(), "");
  EXPECT_EQ(in.ReadWord(), 7) << "the next field starts behind the length";
}

// Only the mask's 16 bits and the value's 8 bits take part once shifted.
TEST(BitFieldCases, ShiftedMaskAndValueStayWithinTheWord) {
  struct Case {
    const char* what;
    std::array<uint8_t, 3> before;
    uint16_t mask;
    int offset;
    uint8_t value;
    std::array<uint8_t, 3> after;
  } cases[] = {
      {"mask bits shifted out of the word are lost", {0xFF, 0xFF, 0xFF}, 0xFFFF, 4, 0xFF, {0xFF, 0x0F, 0xFF}},
      {"offset 9 starts in byte 1", {0, 0, 0}, 0x3, 9, 0x2, {0x00, 0x04, 0x00}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::array<uint8_t, 3> buffer = c.before;
    SetBitField(buffer, c.mask, c.offset, c.value);
    EXPECT_EQ(buffer, c.after);
  }
}

}  // namespace
