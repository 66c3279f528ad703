// Fixtures for the firework tests: the frame tick and random seed set for a
// test and put back after it, a menu picture archive of firework pictures
// with the cache made from it and a back surface for the map's overlays, and
// the ground items a gift shower drops its gifts into.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "chars/gk_man.h"
#include "mrg_writer.h"
#include "platform/random.h"
#include "platform/surface.h"
#include "res/frame_now.h"
#include "res/gk_cachepicdb.h"
#include "res/gk_file.h"
#include "support/temp_dir.h"
#include "world/map/gk_gditemmanager.h"

class FireworkClock : public ::testing::Test {
 protected:
  FireworkClock(uint32_t now, uint32_t seed) : savedNow(FrameNow), savedSeed(RandSeed) {
    FrameNow = now;
    RandSeed = seed;
  }
  ~FireworkClock() override {
    FrameNow = savedNow;
    RandSeed = savedSeed;
  }
  uint32_t savedNow, savedSeed;
};

// The pictures that fill() adds, written as pic/menu.mrg of a fresh data
// folder; the cache and the overlay surface point at them for the test.
template <class Clock>
class FireworkPictureWorld : public Clock {
 protected:
  explicit FireworkPictureWorld(void (*fill)(databuilder::MrgWriter&))
      : back(800, 600), savedDataDir(DataDir), savedPool(MenuPicPoolSize) {
    std::filesystem::create_directories(dir.path() / "pic");
    databuilder::MrgWriter mrg;
    fill(mrg);
    mrg.Write(dir.path() / "pic" / "menu.mrg");
    DataDir = dir.path().string() + "/";
    MenuPicPoolSize = 1000000;
    cache = std::make_unique<Tgk_CachePicDB>(DataDir + "pic\\menu.mrg");
    savedCache = MenuPicCache;
    MenuPicCache = cache.get();
    Tgk_Man::OverlaySurface = &back;
    back.Fill(0);
  }
  ~FireworkPictureWorld() override {
    Tgk_Man::OverlaySurface = nullptr;
    MenuPicCache = savedCache;
    cache.reset();
    DataDir = savedDataDir;
    MenuPicPoolSize = savedPool;
  }

  TempDir dir;
  Surface back;
  std::string savedDataDir;
  int32_t savedPool;
  std::unique_ptr<Tgk_CachePicDB> cache;
  Tgk_CachePicDB* savedCache = nullptr;
};

// A ground item manager of the test's own in place of the map's.
template <class Clock>
class GiftShowerWorld : public Clock {
 protected:
  GiftShowerWorld() {
    savedItems = GroundItems;
    GroundItems = &items;
  }
  ~GiftShowerWorld() override { GroundItems = savedItems; }
  // Gift records as the server sends them: three 16-bit values each.
  static std::string Records(const std::vector<std::array<uint16_t, 3>>& records) {
    std::string s;
    for (const auto& r : records)
      for (uint16_t v : r) s += std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    return s;
  }
  Tgk_GdItemManager items;
  Tgk_GdItemManager* savedItems = nullptr;
};
