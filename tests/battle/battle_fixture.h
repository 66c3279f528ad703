// A running fight with everything the battle code reads: the request
// builder's world (link, key, own character and role, stage), the battle
// screen and the scene controller.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "battle/bx.h"
#include "battle/bx_fight.h"
#include "battle/bx_messages.h"
#include "battle/bx_sender.h"
#include "res/gk_file.h"
#include "requests/msg_sender_fixture.h"
#include "support/temp_dir.h"
#include "world/gk_scenectrl.h"

class BattleTest : public MsgSenderTest {
 protected:
  static constexpr int32_t kOwnId = 4711;

  BattleTest() {
    BattleScreen = &screen;
    GameScene = &scene;
    // Layout files the fight writes for the own id land here, not in the
    // folder the tests were started from; a test may point either folder
    // elsewhere.
    savedDataDir_ = DataDir;
    DataDir = battleData_.path().string() + "/";
    roster.OwnCharacter().Id = kOwnId;
  }
  ~BattleTest() override {
    if (CurrentFight != nullptr) {
      delete CurrentFight;
      CurrentFight = nullptr;
    }
    BattleScreen = nullptr;
    GameScene = nullptr;
    DataDir = savedDataDir_;
  }

  // Starts a battle of the kind with the own fighter in people slot 0.
  TBX_Fight& Start(uint8_t kind, int32_t number = 1000, uint8_t ownCamp = 1) {
    screen.BattleKind = kind;
    screen.StartBattle();
    TBX_Fight& f = *CurrentFight;
    f.BattleKind = kind;
    f.BattleNumber = number;
    f.FightSeed = 777;
    Person(0, kOwnId, ownCamp);
    return f;
  }
  Human& Person(int32_t slot, int32_t id, uint8_t camp) {
    TBX_Fight& f = *CurrentFight;
    Human& h = f.People[slot];
    h.InUse = 1;
    h.CharId = h.Number = id;
    h.Camp = camp;
    h.Life = h.MaxLife = 100;
    if (slot + 1 > f.PeopleHighWater) f.PeopleHighWater = static_cast<uint8_t>(slot + 1);
    f.TablesChanged = 1;
    return h;
  }
  Human& Npc(int32_t slot, int32_t kind, uint8_t camp) {
    TBX_Fight& f = *CurrentFight;
    Human& h = f.Npcs[slot];
    h.InUse = 1;
    h.Number = kind;
    h.CharId = 100000000 + slot * 100000 + kind;
    h.Camp = camp;
    h.Life = h.MaxLife = 100;
    if (slot + 1 > f.NpcHighWater) f.NpcHighWater = static_cast<uint8_t>(slot + 1);
    f.TablesChanged = 1;
    return h;
  }
  // The types of the queued messages, in order, and empties the queues.
  std::vector<int> SentTypes() {
    std::vector<int> out;
    for (const std::string& m : Drain()) out.push_back(m.empty() ? -1 : static_cast<uint8_t>(m[0]));
    return out;
  }

  TempDir battleData_;
  std::string savedDataDir_;
  TBX screen;
  Tgk_SceneCtrl scene;
};
