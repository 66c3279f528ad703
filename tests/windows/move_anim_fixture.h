// Move animations over a fresh data folder (with dat/ and pic/), a fake
// clock, the move manager and the animation picture cache with the first
// class's budget, and no sound player. WriteArchive writes a picture or
// script archive of named entries under the folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "mrg_writer.h"
#include "platform/clock.h"
#include "res/gk_file.h"
#include "support/temp_dir.h"
#include "windows/gk_cachepictures.h"
#include "windows/vrn_kfhandle.h"
#include "windows/vrn_kflight.h"
#include "windows/vrn_kfmanager.h"

class MoveArchiveWorld : public ::testing::Test {
 protected:
  MoveArchiveWorld() : clock(1000), scoped(clock) {
    savedDataDir_ = DataDir;
    DataDir = dir_.path().string() + "/";
    std::filesystem::create_directories(dir_.path() / "dat");
    std::filesystem::create_directories(dir_.path() / "pic");
    KFData = &kf;
    KFAnimCache = &cache;
    cache.SetBudget(Tgk_CachePictures::ClassBudgets[0]);
    VRN_KFHandle::PlaySound = nullptr;
  }
  ~MoveArchiveWorld() override {
    TDOV_PureShow::FreeShow();
    delete CooperationLight;
    CooperationLight = nullptr;
    KFData = nullptr;
    KFAnimCache = nullptr;
    DataDir = savedDataDir_;
  }
  void WriteArchive(const std::string& name, const std::vector<std::pair<std::string, std::vector<uint8_t>>>& entries) {
    databuilder::MrgWriter w;
    for (const auto& e : entries) w.Add(e.first, e.second);
    w.Write(dir_.path() / name);
  }

  FakeClock clock;
  ScopedClock scoped;
  TempDir dir_;
  std::string savedDataDir_;
  VRN_KFManager kf;
  Tgk_CachePictures cache;
};
