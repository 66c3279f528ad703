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
      // The count sizes the list; entries past the bytes read as 0.
      {"count beyond the bytes", Bytes({3, 0, 1, 0, 2, 0, 3}), {{1, 2}, {0, 0}, {0, 0}}},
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

TEST(RoleSyncInfo, MallCatalogueCountsSizeTheListsPastTheBytes) {
  struct Case {
    const char* what;
    std::string payload;
    size_t brackets;
    size_t firstSeries;   // series of the first bracket
    size_t firstEntries;  // entries of its first series
  };
  const Case cases[] = {
      {"empty payload", "", 0, 0, 0},
      {"255 brackets, nothing after", Bytes({0xFF}), 255, 0, 0},
      // A bracket with two series, one of them present: the other is empty.
      {"series count beyond the bytes", Bytes({1, 1, 0, 'a', 2, 0, 0, 0, 1, 0, 7, 0, 8, 0}), 1, 2, 1},
      // The first bracket claims 65535 series, its first series 65535
      // entries, and the bytes end there: every list past the end is 0.
      {"huge counts", Bytes({0xFF, 0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF}), 255, 65535, 65535},
  };
  for (const Case& c : cases) {
    TRole_SyncInfo info;
    info.ReadMallCatalogue(c.payload);
    ASSERT_EQ(MallCatalogue.size(), c.brackets) << c.what;
    if (c.brackets == 0) continue;
    ASSERT_EQ(MallCatalogue[0].Series.size(), c.firstSeries) << c.what;
    if (c.firstSeries > 0) {
      EXPECT_EQ(MallCatalogue[0].Series[0].Entries.size(), c.firstEntries) << c.what;
    }
    size_t entries = 0;
    for (size_t b = 0; b < MallCatalogue.size(); ++b) {
      if (b > 0) {
        EXPECT_TRUE(MallCatalogue[b].Series.empty()) << c.what;
      }
      for (size_t s = 1; s < MallCatalogue[b].Series.size(); ++s) {
        EXPECT_EQ(MallCatalogue[b].Series[s].Name, "") << c.what;
        entries += MallCatalogue[b].Series[s].Entries.size();
      }
    }
    EXPECT_EQ(entries, 0u) << c.what << ": only the series being read when the bytes end is padded";
  }
  // The entry present is read; the missing ones are 0.
  TRole_SyncInfo info;
  info.ReadMallCatalogue(cases[2].payload);
  EXPECT_EQ(MallCatalogue[0].Name, "a");
  EXPECT_EQ(MallCatalogue[0].Series[0].Entries[0].ItemId, 7);
  EXPECT_EQ(MallCatalogue[0].Series[0].Entries[0].Number, 8);
  info.ReadMallCatalogue(cases[3].payload);
  EXPECT_EQ(MallCatalogue[0].Series[0].Entries[65534].ItemId, 0);
}

}  // namespace
