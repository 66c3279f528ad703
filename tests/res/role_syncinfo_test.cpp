#include "res/role_syncinfo.h"

#include <gtest/gtest.h>

#include "tables.h"

namespace {

std::string Bytes(std::initializer_list<int> b) {
  std::string s;
  for (int v : b) s.push_back(static_cast<char>(v));
  return s;
}

TEST(RoleSyncInfo, RequestBodies) {
  EXPECT_EQ(TRole_SyncInfo::BuildExchangeListRequest(), Bytes({0xC1, 0x06, 0x01}));
  EXPECT_EQ(TRole_SyncInfo::BuildMallCatalogueRequest(), Bytes({0xC1, 0x06, 0x02}));
}

TEST(RoleSyncInfo, EachListIsAskedForOncePerStay) {
  TRole_SyncInfo info;
  info.Reset();
  // First use during the stay: a request.
  ASSERT_TRUE(info.ExchangeListRequestIfNeeded().has_value());
  EXPECT_EQ(*info.ExchangeListRequestIfNeeded(), Bytes({0xC1, 0x06, 0x01}));
  info.ReadExchangeList(databuilder::ExchangeListPayload({{100, 5}}));
  // Later uses open the list already held.
  EXPECT_FALSE(info.ExchangeListRequestIfNeeded().has_value());
  EXPECT_TRUE(info.MallCatalogueRequestIfNeeded().has_value());  // the other list is separate
  info.ReadMallCatalogue(databuilder::MallCataloguePayload({}));
  EXPECT_FALSE(info.MallCatalogueRequestIfNeeded().has_value());
  // Leaving and entering the game again: a new request for each.
  info.Reset();
  EXPECT_TRUE(info.ExchangeListRequestIfNeeded().has_value());
  EXPECT_TRUE(info.MallCatalogueRequestIfNeeded().has_value());
}

TEST(RoleSyncInfo, ExchangeList) {
  struct Case {
    const char* what;
    std::string payload;
    std::vector<std::pair<int, int>> entries;
  };
  const Case cases[] = {
      {"two entries", databuilder::ExchangeListPayload({{100, 5}, {65535, 1}}), {{100, 5}, {65535, 1}}},
      {"empty list", Bytes({0, 0}), {}},
      {"empty payload", "", {}},
      {"count beyond the bytes", Bytes({0xFF, 0xFF, 1, 0, 2, 0, 3}), {{1, 2}}},
      {"trailing bytes", Bytes({1, 0, 7, 0, 8, 0, 9, 9}), {{7, 8}}},
  };
  for (const Case& c : cases) {
    TRole_SyncInfo info;
    ExchangeList = {{1, 1}, {2, 2}, {3, 3}};  // replaced by each receipt
    info.ReadExchangeList(c.payload);
    EXPECT_TRUE(info.ExchangeListReceived) << c.what;
    ASSERT_EQ(ExchangeListCount(), static_cast<int>(c.entries.size())) << c.what;
    for (size_t i = 0; i < c.entries.size(); ++i) {
      EXPECT_EQ(ExchangeList[i].ItemId, c.entries[i].first) << c.what;
      EXPECT_EQ(ExchangeList[i].Price, c.entries[i].second) << c.what;
    }
  }
}

TEST(RoleSyncInfo, MallCatalogueReadsBackAndCutsNames) {
  std::vector<TWyl_Bracket> sent = {
      {std::string(40, 'b'), {{"series one", {{1, 2}, {3, 4}}}, {"商城", {}}}},
      {"", {}},
      {"last", {{std::string(31, 's'), {{65535, 65535}}}}},
  };
  TRole_SyncInfo info;
  info.ReadMallCatalogue(databuilder::MallCataloguePayload(sent));
  EXPECT_TRUE(info.MallCatalogueReceived);
  ASSERT_EQ(MallCatalogue.size(), 3u);
  EXPECT_EQ(MallCatalogue[0].Name, std::string(30, 'b'));  // a 40-byte name keeps its first 30
  ASSERT_EQ(MallCatalogue[0].Series.size(), 2u);
  EXPECT_EQ(MallCatalogue[0].Series[0].Name, "series one");
  ASSERT_EQ(MallCatalogue[0].Series[0].Entries.size(), 2u);
  EXPECT_EQ(MallCatalogue[0].Series[0].Entries[1].ItemId, 3);
  EXPECT_EQ(MallCatalogue[0].Series[0].Entries[1].Number, 4);
  EXPECT_EQ(MallCatalogue[0].Series[1].Name, "商城");
  EXPECT_TRUE(MallCatalogue[0].Series[1].Entries.empty());
  EXPECT_EQ(MallCatalogue[1].Name, "");
  EXPECT_EQ(MallCatalogue[2].Series[0].Name, std::string(30, 's'));
  EXPECT_EQ(MallCatalogue[2].Series[0].Entries[0].Number, 65535);
}

TEST(RoleSyncInfo, MallCatalogueCountsAreBoundedByTheBytesPresent) {
  struct Case {
    const char* what;
    std::string payload;
    size_t brackets;
  };
  const Case cases[] = {
      {"empty payload", "", 0},
      {"255 brackets, nothing after", Bytes({0xFF}), 0},
      // 8 bytes hold at most 2 brackets; the first claims 65535 series with
      // only 4 bytes left: one series, whose 65535 entries have no bytes.
      {"huge series count", Bytes({0xFF, 0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF}), 2},
  };
  for (const Case& c : cases) {
    TRole_SyncInfo info;
    info.ReadMallCatalogue(c.payload);
    EXPECT_EQ(MallCatalogue.size(), c.brackets) << c.what;
    size_t series = 0, entries = 0;
    for (const auto& b : MallCatalogue) {
      series += b.Series.size();
      for (const auto& s : b.Series) entries += s.Entries.size();
    }
    EXPECT_LE(series * 4, c.payload.size()) << c.what;
    EXPECT_LE(entries * 4, c.payload.size()) << c.what;
  }
}

}  // namespace
