// The move files the data builder writes: every demo art's move loads back
// through the client with its pictures, and the lights, the state show and
// the self-made parts are strips of their frames.
#include <gtest/gtest.h>

#include "art_files.h"
#include "move_files.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"
#include "support/temp_dir.h"
#include "windows/gk_cachepictures.h"
#include "windows/vrn_kfhandle.h"
#include "windows/vrn_kflight.h"
#include "windows/vrn_kfmanager.h"

namespace {

TEST(MoveFilesTest, TheDemoMovesLoadBackWithTheirPictures) {
  TempDir dir;
  const std::string saved = DataDir;
  DataDir = dir.path().string() + "/";
  databuilder::WriteDemoMoves(dir.path());
  VRN_KFManager kf;
  kf.OpenMoveArchives();
  Tgk_CachePictures cache;
  cache.SetBudget(Tgk_CachePictures::ClassBudgets[3]);
  KFAnimCache = &cache;
  ASSERT_NE(kf.ScriptArchives[1], nullptr);
  EXPECT_EQ(kf.ScriptArchives[1]->IndexOf("0"), 0);
  for (const databuilder::DemoArt& a : databuilder::DemoArts()) {
    SCOPED_TRACE(a.Atr.Id);
    int32_t kind = -1;
    const VRN_KFHandle* h = kf.MoveAnim(kf.LoadMoveAnim(a.Atr.Id * 100 + 1, kind, 0, 0));
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(h->PageCount(), 4);
    ASSERT_EQ(h->PictureList.size(), 1u);
    MovePictureRecord r = h->PictureList[0];
    const Tgk_Mem8bit* pic = cache.GetPicture(r);
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->Width, 64);
    EXPECT_EQ(pic->Height, 4 * 64);
    EXPECT_NE(kind, -1);
  }
  // The characters' teleport strips share the archive and are not lost.
  for (const char* name : {"002", "117", "500"}) EXPECT_GE(kf.PictureArchives[1]->IndexOf(name), 0) << name;
  // The self-made parts: 1001 six frames, 1081 twelve, 350 pixels each.
  for (const auto& [name, frames] : {std::pair<const char*, int>{"1001", 6}, {"1040", 6}, {"1081", 12}}) {
    Tgk_MrgFile& a = *kf.PictureArchives[1];
    const int32_t e = a.IndexOf(name);
    ASSERT_GE(e, 0) << name;
    MovePictureRecord r{std::atoi(name), &a, e, 0, 350};
    const Tgk_Mem8bit* pic = cache.GetPicture(r);
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->Height, 350 * frames) << name;
  }
  KFData = &kf;
  TMyImage1 show("048");
  ASSERT_NE(show.Picture, nullptr);
  EXPECT_EQ(show.Picture->Height, 150 * 18);
  KFData = nullptr;
  KFAnimCache = nullptr;
  for (uint8_t kind : {0, 1}) {
    TDOV_CooperateLight light;
    light.Start(kind);
    ASSERT_EQ(light.Running, 1) << int(kind);
    EXPECT_EQ(light.Picture->Height, TDOV_CooperateLight::FrameHeight(kind) * TDOV_CooperateLight::FrameCount(kind));
  }
  DataDir = saved;
}

}  // namespace
