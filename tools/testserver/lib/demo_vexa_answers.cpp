#include "demo_vexa_answers.h"
#include "demo_answers.h"

#include <algorithm>

#include "demo_events.h"
#include "demo_items.h"
#include "demo_life.h"
#include "demo_vexa.h"
#include "demo_districts.h"
#include "demo_lying_things.h"
#include "demo_scene.h"
#include "features/events/vexa_war.h"
#include "script.h"
#include "test_server.h"
#include "wire_bytes.h"

namespace testserver {

namespace {

namespace db = databuilder;

// A placement record: id, hero block (level, hero, camp, sight, gold),
// vitals and position.
std::string VexaPlacement(int32_t id, uint8_t hero, uint8_t camp, uint16_t row, uint16_t column) {
  std::string block(48, '\0');
  block[0] = 1;
  block[1] = static_cast<char>(hero);
  block[2] = static_cast<char>(camp);
  block[3] = 6;
  block.replace(38, 4, Le(DemoHeroGold, 4));
  block[42] = 1;
  const std::string vitals = Le(DemoHeroLife, 4) + Le(DemoHeroLife, 4) + Le(200, 4) + Le(200, 4);
  return Le(id, 4) + block + vitals + Le(row, 2) + Le(column, 2) + std::string(4, '\0');
}

int32_t VexaUnitId(int32_t slot, int32_t kind) { return 100000000 + slot * 100000 + kind; }

// A unit joining: camp, cell, direction, sight, no owner, its life block.
std::string VexaUnit(int32_t slot, int32_t kind, uint8_t camp, uint8_t row, uint8_t column, int32_t life) {
  return B(35) + Le(VexaUnitId(slot, kind), 4) + B(camp) + B(row) + B(column) +
         B(4) + B(0) + B(5) + Le(0, 4) + Le(life, 4) + Le(0, 4) + Le(life, 4) +
         std::string(8, '\0');
}

std::string VexaMove(int32_t id, uint16_t fromRow, uint16_t fromColumn, uint16_t toRow, uint16_t toColumn) {
  return Le(id, 4) + Le(fromRow, 2) + Le(fromColumn, 2) + Le(toRow, 2) + Le(toColumn, 2);
}

void VexaLine(TestServer& server, const std::string& text) {
  if (server.OnLine) server.OnLine("hero battle: " + text);
}


// The demo hero 1's skills: the level-1 id of skill button 1..4.
constexpr int32_t kVexaOwnSkillIds[4] = {4083, 4086, 4093, 4090};

void VexaResetOwnHero(DemoVexaHero& hero) {
  for (int i = 0; i < 6; ++i) {
    hero.Cells[i] = 0;
    hero.Counts[i] = 0;
    hero.Skills[i] = 0;
  }
  hero.Skills[1] = 1;
  hero.Points = 3;
  hero.Stood = false;
  hero.Rival = 0;
  hero.RivalLife = 0;
  hero.Lane = false;
  // A pouch of pills in the second cell to use from the display.
  hero.Cells[1] = db::DemoPillItem;
  hero.Counts[1] = 3;
}

std::string VexaCell(int32_t own, int cell, const DemoVexaHero& hero) {
  return B(26) + Le(own, 4) + B(cell) + Le(hero.Cells[cell - 1], 2) + B(hero.Counts[cell - 1]);
}

// The battle's speed and range message (213) for two heroes: an action
// delay of 20 and a walk of three cells each.
std::string VexaSpeeds(int32_t own, int32_t other) {
  return Le(2, 2) + Le(static_cast<uint32_t>(own), 4) + B(20) + B(3) +
         Le(static_cast<uint32_t>(other), 4) + B(20) + B(3);
}

// A confirmed cast takes half the other hero's life; when none is left he
// falls and leaves the field, and the battle is over: the slots are
// cleared and the character is moved back onto the contest ground (below
// the herald, or beside the lane gate, off its cell), which ends the
// battle on the client.
void VexaHitRival(TestServer& server, DemoVexaHero& hero) {
  if (hero.Rival == 0 || hero.RivalLife <= 0) return;
  hero.RivalLife = std::max(0, hero.RivalLife - DemoHeroLife / 2);
  server.Send(252, B(8) + Le(hero.Rival, 4) + Le(hero.RivalLife, 4));
  if (hero.RivalLife > 0) return;
  server.Send(252, B(30) + Le(hero.Rival, 4));
  server.Send(252, B(47));
  DemoSpot back;
  if (hero.Lane) {
    const databuilder::DemoPlace gate = databuilder::DemoPlaceOf("英雄战道");
    back = {gate.Map, static_cast<uint16_t>((gate.X + 1) * 48 + 24), static_cast<uint16_t>((gate.Y + 1) * 48 + 24)};
  } else {
    back = DemoSpotBelow("英雄战场使者");
  }
  const bool lane = hero.Lane;
  hero.Rival = 0;
  server.Send(8, Le(back.Map, 2) + Le(back.X, 2) + Le(back.Y, 2) + B(4));
  server.Send(49, std::string());
  SendDemoGroundOfMap(server, back.Map);
  VexaLine(server, std::string(lane ? "石磊" : "铁面客") + " falls: the hero battle ends, back on map " +
                       std::to_string(back.Map));
}

// The display's requests (type 0xD1 = 209): learning (11), using an item
// (6), dropping one (5) and a cast skill (7); false for other requests.
bool VexaDisplayRequest(TestServer& server, const std::string& m, const DecodedRequest& d, int32_t own,
                        DemoVexaHero& hero) {
  const auto sub = static_cast<uint8_t>(m[1]);
  if (sub == 11 && m.size() >= 3) {
    const auto j = static_cast<int>(DecodedNumber(d, "skill"));
    if (j < 1 || j > 5 || hero.Points == 0) {
      VexaLine(server, "D1 0B " + std::to_string(j) + ": refused");
      return true;
    }
    --hero.Points;
    ++hero.Skills[j];
    server.Send(252, B(21) + Le(own, 4) + B(j) + B(hero.Skills[j]) + B(hero.Points));
    VexaLine(server, "D1 0B " + std::to_string(j) + ": " + (j == 5 ? std::string("all abilities") : "skill " + std::to_string(j)) +
                         " to level " + std::to_string(hero.Skills[j]) + ", " + std::to_string(hero.Points) + " points left");
    return true;
  }
  if ((sub == 6 || sub == 5) && m.size() >= 5) {
    const auto cell = static_cast<int>(DecodedNumber(d, "cell"));
    const auto item = static_cast<uint16_t>(DecodedNumber(d, "item"));
    if (cell < 1 || cell > 6 || hero.Cells[cell - 1] != item || item == 0) {
      VexaLine(server, std::string(sub == 6 ? "D1 06" : "D1 05") + ": no such item in cell " + std::to_string(cell));
      return true;
    }
    if (sub == 6) {
      if (--hero.Counts[cell - 1] == 0) hero.Cells[cell - 1] = 0;
      server.Send(252, VexaCell(own, cell, hero));
      VexaLine(server, "D1 06: used item " + std::to_string(item) + " of cell " + std::to_string(cell) + ", " +
                           std::to_string(hero.Counts[cell - 1]) + " left");
      return true;
    }
    if (m.size() < 9) return true;
    const auto row = static_cast<uint16_t>(DecodedNumber(d, "row"));
    const auto column = static_cast<uint16_t>(DecodedNumber(d, "column"));
    const uint8_t count = hero.Counts[cell - 1];
    hero.Cells[cell - 1] = 0;
    hero.Counts[cell - 1] = 0;
    server.Send(252, VexaCell(own, cell, hero));
    server.Send(252, B(27) + Le(item, 2) + Le(row, 2) + Le(column, 2) + B(count));
    VexaLine(server, "D1 05: dropped item " + std::to_string(item) + " at row " + std::to_string(row) + ", column " +
                         std::to_string(column));
    return true;
  }
  if (sub == 7 && m.size() >= 8) {
    const uint16_t skill = U16At(m, 6);
    for (int b = 1; b <= 4; ++b)
      if (kVexaOwnSkillIds[b - 1] == skill) {
        // The use is confirmed and played on the aimed cells (the own
        // hero's act ends with it): the display's cooldown runs, and the
        // hero may act again.
        server.Send(252, B(49) + B(b));
        if (m.size() >= 16)
          server.Send(252, B(24) + Le(own, 4) + Le(skill, 2) + m.substr(8, 8));
        server.Send(252, B(40));
        VexaLine(server, "D1 07: skill " + std::to_string(skill) + " cast (button " + std::to_string(b) + ")");
        VexaHitRival(server, hero);
        return true;
      }
    VexaLine(server, "D1 07: attack or art " + std::to_string(skill));
    return true;
  }
  return false;
}

}  // namespace

std::vector<std::pair<int, std::string>> DemoVexaOpening(int32_t ownId) {
  std::vector<std::pair<int, std::string>> out;
  out.push_back({2, DemoShownCharacter(DemoRivalHero, 1000, 700, 500, "铁面客")});
  // Camp one: the own hero (slot 1); camp two: the rival (slot 8).
  out.push_back({252, B(3) + B(3) + B(1) + Le(ownId, 4) + B(1) + B(1) +
                          Le(DemoRivalHero, 4) + B(2)});
  out.push_back({252, B(2) + Le(DemoRivalHero, 4) + B(2) + B(2)});
  out.push_back({8, Le(db::kDemoHeroMap, 2) + Le(1200, 2) + Le(1200, 2) + B(4)});
  out.push_back({49, std::string()});
  out.push_back({252, B(4) + B(1) + VexaPlacement(ownId, 1, 1, DemoHeroRow, DemoHeroColumn) +
                          VexaPlacement(DemoRivalHero, 2, 2, 66, 48)});
  out.push_back({213, VexaSpeeds(ownId, DemoRivalHero)});
  out.push_back({252, B(40)});
  out.push_back({252, VexaUnit(1, db::kDemoMansionKind, 2, 60, 50, 10000)});
  out.push_back({252, VexaUnit(2, db::kDemoSoldierKind, 2, 68, 44, 800)});
  out.push_back({252, B(8) + Le(VexaUnitId(1, db::kDemoMansionKind), 4) + Le(9200, 4)});
  out.push_back({252, B(22) + VexaMove(DemoRivalHero, 66, 48, 67, 46)});
  out.push_back({252, B(24) + Le(DemoRivalHero, 4) + Le(4083, 2) + Le(70, 2) + Le(40, 2) +
                          Le(70, 2) + Le(40, 2)});
  out.push_back({252, B(27) + Le(db::DemoPillItem, 2) + Le(68, 2) + Le(46, 2) + B(1)});
  out.push_back({252, B(28) + Le(DemoRivalHero, 4) + Le(db::DemoPillItem, 2) + Le(68, 2) +
                          Le(46, 2)});
  out.push_back({252, B(31) + Le(64, 2) + Le(48, 2) + Le(4086, 2) + B(3)});
  out.push_back({252, B(45) + Le(VexaUnitId(2, db::kDemoSoldierKind), 4)});
  out.push_back({252, B(22) + VexaMove(ownId, DemoHeroRow, DemoHeroColumn, DemoShopRow, DemoShopColumn)});
  return out;
}

std::vector<std::pair<int, std::string>> DemoVexaLaneOpening(int32_t ownId) {
  std::vector<std::pair<int, std::string>> out;
  // Camp one: the own hero (slot 1); camp two: 石磊 (slot 8).
  out.push_back({252, B(3) + B(3) + B(1) + Le(ownId, 4) + B(1) + B(1) +
                          Le(DemoWalkerB, 4) + B(2)});
  out.push_back({8, Le(db::kDemoLaneMap, 2) + Le(800, 2) + Le(600, 2) + B(4)});
  out.push_back({49, std::string()});
  out.push_back({2, DemoShownCharacter(DemoWalkerB, db::kDemoLaneMap, 900, 640, "石磊")});
  out.push_back({252, B(2) + Le(DemoWalkerB, 4) + B(2) + B(2)});
  out.push_back({209, VexaBattleStart(VexaBattleNumberForMap(db::kDemoLaneMap))});
  // Start byte 0: the fight runs already, the heroes are only placed.
  out.push_back({252, B(4) + B(0) + VexaPlacement(ownId, 1, 1, DemoLaneRow, DemoLaneColumn) +
                          VexaPlacement(DemoWalkerB, 2, 2, DemoLaneRivalRow, DemoLaneRivalColumn)});
  // Both heroes' speed and reach (the own hero's gauge fills with it) and
  // the own hero may act: its commands reach the server from now on.
  out.push_back({213, VexaSpeeds(ownId, DemoWalkerB)});
  out.push_back({252, B(40)});
  out.push_back({252, B(44) + Le(DemoWalkerB, 4) + Le(DemoLaneMarkRow, 2) + Le(DemoLaneMarkColumn, 2) +
                          B(db::kDemoLaneMap - 17000)});
  out.push_back({252, B(22) + VexaMove(DemoWalkerB, DemoLaneRivalRow, DemoLaneRivalColumn, DemoLaneWalkRow,
                                              DemoLaneWalkColumn)});
  return out;
}

bool DemoAnswerVexa(TestServer& server, const std::string& m, DemoState& state) {
  return DemoAnswerVexa(server, m, DecodeRequest(m), state);
}

bool DemoAnswerVexa(TestServer& server, const std::string& m, const DecodedRequest& d, DemoState& state) {
  if (m.empty()) return false;
  DemoVexaHero& hero = state.Vexa;
  const auto type = static_cast<uint8_t>(m[0]);
  const int32_t own = state.Battle.OwnId != 0 ? state.Battle.OwnId : DemoOwnId;
  if (type == 107) {
    const std::string answer = DemoEventAnswer(d);
    const int event = answer.size() < 2 ? -1 : (static_cast<uint8_t>(answer[0]) | static_cast<uint8_t>(answer[1]) << 8);
    if (event != db::kDemoHeroHeraldEvent && event != db::kDemoLaneGateEvent) return false;
    DemoAnswerEventReport(server, d);
    VexaResetOwnHero(hero);
    const bool lane = event == db::kDemoLaneGateEvent;
    hero.Lane = lane;
    hero.Rival = lane ? DemoWalkerB : DemoRivalHero;
    hero.RivalLife = DemoHeroLife;
    for (const auto& [t, body] : lane ? DemoVexaLaneOpening(own) : DemoVexaOpening(own))
      server.Send(static_cast<uint8_t>(t), body);
    // Points to learn with and a pouch of pills to use from the display.
    server.Send(252, B(21) + Le(own, 4) + B(1) + B(hero.Skills[1]) + B(hero.Points));
    server.Send(252, VexaCell(own, 2, hero));
    VexaLine(server, lane ? "the lane gate starts the hero battle 1700300 on map 17003 against 石磊"
                          : "the herald starts the hero battle 1700100 on map 17001");
    return true;
  }
  // The shop's purchase: 209, 3, item id.
  if (type == 209 && m.size() >= 4 && static_cast<uint8_t>(m[1]) == 3) {
    const auto item = static_cast<uint16_t>(DecodedNumber(d, "item"));
    int cell = 0;
    while (cell < 6 && hero.Cells[cell] != 0) ++cell;
    if (cell == 6) {
      VexaLine(server, "bought item " + std::to_string(item) + ": no free cell");
      return true;
    }
    hero.Cells[cell] = item;
    hero.Counts[cell] = 1;
    server.Send(252, B(26) + Le(own, 4) + B(cell + 1) + Le(item, 2) + B(1));
    VexaLine(server, "bought item " + std::to_string(item) + " into cell " + std::to_string(cell + 1));
    return true;
  }
  if (type == 209 && m.size() >= 5 && static_cast<uint8_t>(m[1]) == 13) {
    const auto cell = static_cast<int>(DecodedNumber(d, "cell"));
    if (cell >= 1 && cell <= 6) hero.Cells[cell - 1] = hero.Counts[cell - 1] = 0;
    server.Send(252, B(26) + Le(own, 4) + B(cell) + Le(0, 2) + B(0));
    VexaLine(server, "sold cell " + std::to_string(cell));
    return true;
  }
  // The own hero's first stand on the field (209, 12, row, column): the
  // server places it there again (252/34). The heroes are placed with the
  // battle's start, before the client lays out the field, so that first
  // stand is a jump from the field's corner that the view follows; the
  // placement on the laid-out field centres the view on the hero.
  if (type == 209 && m.size() >= 6 && static_cast<uint8_t>(m[1]) == 12) {
    if (hero.Stood) return true;
    hero.Stood = true;
    const uint16_t row = U16At(m, 2), column = U16At(m, 4);
    server.Send(252, B(34) + Le(own, 4) + Le(row, 2) + Le(column, 2));
    VexaLine(server, "D1 0C: the own hero stands on row " + std::to_string(row) + ", column " + std::to_string(column));
    return true;
  }
  if (type == 209 && m.size() >= 2) return VexaDisplayRequest(server, m, d, own, hero);
  return false;
}

DemoAnswerSet DemoVexaAnswersRows() {
  DemoAnswerSet set{"demo_vexa_answers.cpp", {}};
  const auto heroBattlefield = +[](DemoCall& c) {
    return DemoAnswerVexa(c.server, c.Message(), c.Decoded(), c.state);
  };
  set.AddTypes("hero battlefield", {107, 209}, DemoWhen::InGame, heroBattlefield);
  return set;
}

}  // namespace testserver
