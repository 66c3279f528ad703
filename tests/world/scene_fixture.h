// A game stage with its world built: a link that is never connected (the
// requests stay in its queues), a key, the stage machine, the scene
// controller after its world set-up, the sender, cursor and message log.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chars/gk_man.h"
#include "net/gk_commute.h"
#include "requests/gk_msgsender.h"
#include "net/key_schedule.h"
#include "platform/clock.h"
#include "res/frame_now.h"
#include "stage/gk_stagectrl.h"
#include "ui/gk_cursor.h"
#include "windows/gk_controlform.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"
#include "support/ground_fixture.h"
#include "support/link_queues.h"

class SceneTest : public ::testing::Test {
 protected:
  SceneTest() : clock(100000), scoped(clock), groundData(OpenGroundMapsFolder()) {
    savedKey = KeyScheduleOutputs;
    const uint8_t seed[4] = {5, 6, 7, 8};
    KeySchedule(seed);
    savedFrame = FrameNow;
    FrameNow = 100000;
    GameLink = &link;
    GameStage = &stage;
    stage.OwnId = 77;
    MessageLog = &log;
    ControlBar = &bar;
    GameCursor = &cursor;
    GameSender = &sender;
    GameScene = new Tgk_SceneCtrl();
    GameScene->SetUpWorld();
  }
  ~SceneTest() override {
    GameScene->TearDownWorld();
    delete GameScene;
    GameScene = nullptr;
    Tgk_SceneCtrl::FreeLongLivedWorld();
    GameSender = nullptr;
    GameCursor = nullptr;
    ControlBar = nullptr;
    MessageLog = nullptr;
    GameStage = nullptr;
    GameLink = nullptr;
    FrameNow = savedFrame;
    KeyScheduleOutputs = savedKey;
  }

  // Every queued message, urgent queue first, and empties both queues.
  std::vector<std::string> Drain() {
    return DrainQueues(link);
  }
  // The type bytes of the queued messages, and empties the queues.
  std::vector<int> DrainTypes() {
    std::vector<int> types;
    for (const auto& m : Drain()) types.push_back(m.empty() ? -1 : static_cast<uint8_t>(m[0]));
    return types;
  }
  Tgk_Man& Own() { return MapCharacters->OwnCharacter(); }
  // Advances the frame tick and runs one game-stage frame of the scene.
  void Frame(uint32_t ms) {
    FrameNow += ms;
    clock.Advance(ms);
    stage.FlushPendingWalk();
    GameScene->UpdateFrame();
  }
  static std::string SceneChangePayload(uint16_t map, uint16_t x, uint16_t y, uint8_t dir) {
    return Tgk_MsgSender::WordToBytes(map) + Tgk_MsgSender::WordToBytes(x) + Tgk_MsgSender::WordToBytes(y) +
           std::string(1, static_cast<char>(dir));
  }

  FakeClock clock;
  ScopedClock scoped;
  ScopedDataDir groundData;
  KeyScheduleState savedKey;
  uint32_t savedFrame = 0;
  Tgk_Commute link;
  Tgk_StageCtrl stage;
  Tgk_NoteForm log;
  Tgk_ControlForm bar;
  Tgk_Cursor cursor;
  Tgk_MsgSender sender;
};
