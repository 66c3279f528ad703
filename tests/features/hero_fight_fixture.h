// A hero battle (kind 19) running over the chat world: the battle screen, a
// fight whose 101 x 101 grid is walkable everywhere, the mode's window and
// empty hero slots; helpers hand a message to the mode, put the own
// character on a map and place a person in the fight.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "battle/bx.h"
#include "battle/bx_fight.h"
#include "features/events/dov_warkind19form.h"
#include "features/events/vexa_store.h"
#include "features/events/vexa_war.h"
#include "windows/chat_fixture.h"

class HeroFightWorld : public ChatWorld {
 protected:
  HeroFightWorld() {
    ClearVexaSlots();
    BattleScreen = &screen;
    fight = std::make_unique<TBX_Fight>();
    CurrentFight = fight.get();
    fight->BattleKind = 19;
    fight->FighterLimit = 50;
    fight->GridExtent = 100;
    for (int r = 0; r <= 100; ++r)
      for (int c = 0; c <= 100; ++c) fight->Walk(r, c).Walkable = 1;
    WarKindWindow = new Tdov_Warkind_19_Form();
  }
  ~HeroFightWorld() override {
    TDov_VexaStore::CloseShop();
    delete WarKindWindow;
    WarKindWindow = nullptr;
    CurrentFight = nullptr;
    BattleScreen = nullptr;
    ClearVexaSlots();
  }
  void Send(const std::string& payload) { HandleVexaMessage(payload); }
  void OnMap(int32_t map) { men.OwnCharacter().MapNumber = map; }
  Human& Person(int32_t slot, int32_t id, uint8_t camp, uint8_t row = 10, uint8_t column = 10) {
    Human& h = fight->People[slot];
    h.InUse = 1;
    h.CharId = h.Number = id;
    h.Camp = camp;
    h.Life = h.MaxLife = 100;
    h.Row = row;
    h.Column = column;
    if (slot + 1 > fight->PeopleHighWater) fight->PeopleHighWater = static_cast<uint8_t>(slot + 1);
    return h;
  }

  TBX screen;
  std::unique_ptr<TBX_Fight> fight;
};
