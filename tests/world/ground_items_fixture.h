// The ground items and corpses with what they read: the request sender on
// an unconnected link, the own character and role, the cursor, a scene
// controller for the scene kind and map, the map view, the player roster,
// and a few items in the item table.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "chars/gk_player.h"
#include "requests/msg_sender_fixture.h"
#include "res/frame_now.h"
#include "res/hover_slot.h"
#include "res/item_table.h"
#include "ui/gk_cursor.h"
#include "world/gk_scenectrl.h"
#include "world/map/gk_bodymanager.h"
#include "world/map/gk_gditemmanager.h"
#include "world/map/gk_mapctrl.h"

class GroundItemsTest : public MsgSenderTest {
 protected:
  static constexpr int32_t kOwnId = 7;
  // Items of the table: id, weight.
  static constexpr uint16_t kLight = 500;   // weight 5
  static constexpr uint16_t kHeavy = 501;   // weight 6
  static constexpr uint16_t kLoad = 502;    // weight 95, worn
  static constexpr uint16_t kOther = 503;   // weight 1
  static constexpr uint16_t kSkeleton = Tgk_Body::SkeletonItem;  // weight 0

  GroundItemsTest() {
    savedNow = FrameNow;
    FrameNow = 100000;
    const struct {
      uint16_t id;
      uint8_t weight;
    } items[] = {{kLight, 5}, {kHeavy, 6}, {kLoad, 95}, {kOther, 1}, {kSkeleton, 0}};
    for (size_t i = 0; i < std::size(items); ++i) {
      saved[i] = ItemTable[i + 1];
      ItemTable[i + 1] = ItemRecord{};
      ItemTable[i + 1].SetId(items[i].id);
      ItemTable[i + 1].SetKind(1);
      ItemTable[i + 1].SetWeight(items[i].weight);
      ItemTable[i + 1].SetPictureName("t" + std::to_string(i + 1));
      ItemIdIndex[items[i].id] = static_cast<uint16_t>(i + 1);
    }
    PlayerRoster = &players;
    GameScene = &scene;
    MapView = &view;
    GameCursor = &cursor;
    GroundItems = &items_;
    GroundBodies = &bodies;
    scene.SceneKind = 0;
    role.Id = kOwnId;
    roster.AddMan(kOwnId);
    roster.AddMan(kStranger);
    GameHover.hovered = nullptr;
  }
  ~GroundItemsTest() override {
    GameHover.hovered = nullptr;
    GroundBodies = nullptr;
    GroundItems = nullptr;
    GameCursor = nullptr;
    MapView = nullptr;
    GameScene = nullptr;
    PlayerRoster = nullptr;
    for (size_t i = 0; i < std::size(saved); ++i) {
      ItemIdIndex[ItemTable[i + 1].Id()] = 0;
      ItemTable[i + 1] = saved[i];
    }
    FrameNow = savedNow;
  }

  // The mouse over the own character, another character or nothing.
  void HoverOwn() { GameHover.hovered = roster.OwnMan; }
  void HoverStranger() { GameHover.hovered = roster.GetById(kStranger); }
  void HoverNothing() { GameHover.hovered = nullptr; }
  // Carrying capacity 100 and 95 carried.
  void LoadRole() {
    role.Strength = 20;
    role.WornSlots[0].ItemId = kLoad;
  }
  // The bytes the pick-up request of these values queues.
  std::string PickUpBytes(uint16_t x, uint16_t y, uint8_t extra, uint16_t id, uint16_t key) {
    Drain();
    sender->SendPickUp(x, y, extra, id, key);
    const auto out = Drain();
    return out.empty() ? std::string() : out[0];
  }
  bool Noticed(const char* text) const { return log.IsNoticeQueued(text); }
  // Whether the object is in the map view's draw list.
  bool InDrawList(const void* object) const {
    for (int32_t i = 0; i < view.DrawCount; ++i)
      if (view.DrawList[static_cast<size_t>(i)].Object == object) return true;
    return false;
  }

  static constexpr int32_t kStranger = 8;
  uint32_t savedNow = 0;
  ItemRecord saved[5];
  Tgk_PlayerManager players;
  Tgk_SceneCtrl scene;
  Tgk_MapCtrl view;
  Tgk_Cursor cursor;
  Tgk_GdItemManager items_;
  Tgk_BodyManager bodies;
};
