// The martial-arts files the data builder writes: the demo's placeholder
// arts load back through the client's loader.
#include <gtest/gtest.h>

#include <set>

#include "art_files.h"
#include "res/gk_file.h"
#include "support/temp_dir.h"
#include "windows/vrn_kfmanager.h"

namespace {

TEST(ArtFilesTest, TheDemoArtsLoadBackThroughTheClient) {
  TempDir dir;
  const std::string saved = DataDir;
  DataDir = dir.path().string() + "/";
  const auto arts = databuilder::DemoArts();
  databuilder::WriteArtFiles(dir.path(), arts, databuilder::DemoLearnRecords());
  VRN_KFManager kf;
  kf.LoadFiles();
  DataDir = saved;
  ASSERT_EQ(kf.Records.size(), arts.size());
  EXPECT_EQ(kf.GetKFName(6101, 0), "刀法6101");
  EXPECT_EQ(kf.GetKFName(630205, 0), "剑法6302");
  EXPECT_EQ(kf.GetAtrListFlag(7701), 1);
  EXPECT_EQ(kf.GetAtrWindowKind(7801), 1);
  // Names only, for the teaching lists.
  EXPECT_EQ(kf.GetKFName(8006, 0), "基本内功");
  EXPECT_EQ(kf.GetKFName(8015, 0), "拆招卸力");
  EXPECT_EQ(kf.GetKFName(1001, 0), "罗汉拳");
  EXPECT_EQ(kf.Learn.size(), 15u);
  // Every category 1..15 has two arts, and no id is a special move's.
  std::set<int> categories;
  for (const auto& a : arts) {
    if (a.Atr.Category1 != 0) categories.insert(a.Atr.Category1);
    EXPECT_EQ(VRN_KFManager::SpecialMoveNameIndex(a.Atr.Id * 100 + 1), -1) << a.Atr.Id;
  }
  EXPECT_EQ(categories.size(), 15u);
  EXPECT_LE(arts.size(), 50u) << "a role knows 50 arts at most";
}

}  // namespace
