#include "demo_role.h"
#include "demo_battle.h"

#include "demo_board_games.h"

#include "chars/gk_role.h"
#include "art_files.h"
#include "demo_advanced_skills.h"
#include "demo_items.h"
#include "demo_rebirth_imp.h"
#include "demo_life_skills.h"

#include <algorithm>
#include "script.h"
#include "wire_bytes.h"

namespace testserver {

namespace {

std::string ItemBytes(uint16_t id, uint16_t key, uint8_t extra) {
  return Le(id, 2) + Le(key, 2) + static_cast<char>(extra);
}

// One record of the attribute list: code, flag byte (1 not negative), value.
std::string AttributeBytes(uint8_t code, int64_t v) {
  return std::string(1, static_cast<char>(code)) + (v < 0 ? '\0' : '\x01') +
         Le(static_cast<uint32_t>(v), 4);
}

constexpr uint32_t kDemoExperience = 123456;

}  // namespace

std::string DemoItemList() {
  using namespace databuilder;
  const std::vector<DemoCarried> items = DemoCarriedItems();
  std::string list = Le(items.size(), 2);
  for (const DemoCarried& c : items) list += ItemBytes(c.ItemId, c.SecondKey, c.Extra);
  return list;
}

std::string DemoWornItems() {
  std::string worn(9 * 5, '\0');
  worn.replace(2 * 5, 5, ItemBytes(databuilder::DemoRobeItem, 1, 100));
  // The weapon slot: the spear with its two system stones.
  worn.replace(5 * 5, 5, ItemBytes(databuilder::DemoSpearItem, databuilder::DemoWornSpearInlay, 100));
  // The shoes: Alt+J, then a press on the ground, jumps (second key 1: the
  // piece's effect is on).
  worn.replace(8 * 5, 5, ItemBytes(databuilder::DemoJumpShoesItem, 1, 100));
  return worn;
}

DemoLooks DemoCreatedLooks(const std::string& creation) {
  DemoLooks looks;
  size_t at = 2;  // past the birthplace
  for (int text = 0; text < 2; ++text) {
    if (at >= creation.size()) return looks;
    at += 1 + static_cast<uint8_t>(creation[at]);
  }
  at += 7;  // the attributes
  if (at + 2 > creation.size()) return looks;
  const auto face = static_cast<uint8_t>(creation[at]);
  const auto figure = static_cast<uint8_t>(creation[at + 1]);
  const bool body = (figure >= 1 && figure <= 9) || (figure >= 128 && figure <= 135);
  if (!body) return looks;
  looks.Figure = figure;
  looks.Face = face;
  return looks;
}

std::string DemoRoleRecord(bool gameMaster, DemoLooks looks) {
  std::string r(Tgk_Role::RoleRecordSize, '\0');
  const auto put = [&r](size_t at, uint64_t v, int bytes) { r.replace(at, static_cast<size_t>(bytes), Le(v, bytes)); };
  if (gameMaster) {
    put(71, 1, 1);  // game master
    // The privileged (test-server) account: the alchemy furnace crafts an
    // item a second instead of every five minutes.
    put(72, 1, 1);
  }
  put(0, DemoEssenceMax, 2);
  put(2, DemoEssence, 2);
  put(4, DemoRoleQi, 4);  // qi
  put(8, 950, 4);
  put(12, DemoSpirit, 2);
  put(14, 260, 2);
  put(16, 180, 4);  // inner force and its maximum
  put(20, 400, 4);
  const uint8_t attributes[] = {20, 15, 18, 12, 16, 14, 10};  // strength .. constitution
  for (size_t i = 0; i < std::size(attributes); ++i) put(24 + i, attributes[i], 1);
  put(32, 850, 2);  // learning points
  put(42, kDemoExperience, 4);
  put(70, 80, 1);  // satiety
  put(73, 75, 1);  // water
  put(87, 5000, 4);  // money
  put(91, 300, 4);   // fame
  put(141, DemoBirthMonth, 1);  // the birthday's month
  put(142, DemoBirthDay, 1);    // and day
  put(145, looks.Sex(), 1);  // the sex, which the figure shows
  put(160, 2000 + 120, 2);  // morality 120
  put(171, 2000, 2);
  put(213, 30, 2);          // the first basic skill at level 30
  // The ninth, basic poison, at the level that lets the imp gourd raise an imp.
  put(213 + 6 * 8, databuilder::kDemoPoisonSkillLevel, 2);
  // The eleven life skills: level and experience.
  for (size_t i = 0; i < 11; ++i) {
    put(461 + i * 5, DemoLifeSkillLevels[i], 1);
    put(462 + i * 5, DemoLifeSkillLevels[i] * 137u, 4);
  }
  put(Tgk_Role::RoleRecordOffset(230), looks.Face, 1);    // the portrait
  put(Tgk_Role::RoleRecordOffset(231), looks.Figure, 1);  // the figure, shown in its clothing on every map
  // For the attribute window: a killing aura, a sect skill, reading and
  // trading, and one condition (status counter 6) that
  // also turns its health map to "unwell".
  put(Tgk_Role::RoleRecordOffset(55), 120, 4);
  put(Tgk_Role::RoleRecordOffset(73), 3, 1);
  put(Tgk_Role::RoleRecordOffset(74), 640, 4);
  put(Tgk_Role::RoleRecordOffset(170), 12, 2);
  put(Tgk_Role::RoleRecordOffset(172), 8, 2);
  put(Tgk_Role::RoleRecordOffset(61) + 4 + 2 * DemoCondition, 1, 2);
  // The demo arts: slots 0..15 follow the art count, slots 16..49 the
  // record's tail; each slot is flag, level, value and art id.
  const std::vector<databuilder::DemoArt> arts = databuilder::DemoArts();
  const size_t count = std::min<size_t>(arts.size(), 50);
  put(Tgk_Role::RoleRecordOffset(180), count, 1);
  const size_t low = Tgk_Role::RoleRecordOffset(180) + 1;
  const size_t high = Tgk_Role::RoleRecordOffset(246) + 4 + 4;
  for (size_t i = 0; i < count; ++i) {
    const size_t at = i < 16 ? low + 9 * i : high + 9 * (i - 16);
    put(at + 1, arts[i].Level, 2);
    put(at + 7, static_cast<uint32_t>(arts[i].Atr.Id), 2);
  }
  // The first sword art is the active sword art (active slot 2).
  put(Tgk_Role::RoleRecordOffset(84) + 1 + 2 * 2, 6301, 2);
  // An art the practice window takes whatever the hand holds: dodging
  // (basic skill 13, no weapon of its own) known at 40, its first art in
  // its slot. Both dodging arts (levels 30 and 60) pass the level test
  // (40 / 2 against 30 / 3 and 60 / 3).
  // The fifteen art slots follow code 84's byte, the basic skills (level
  // and proficiency, six bytes each) follow them.
  const size_t preparedArts = Tgk_Role::RoleRecordOffset(84) + 1;
  put(preparedArts + 30 + 6 * (kDemoDodgeSkill - 1), kDemoDodgeSkillLevel, 2);
  put(preparedArts + 2 * (kDemoDodgeSkill - 1), kDemoDodgeArt, 2);
  return r;
}

int DemoEssenceAt(int n) {
  const int steps = (DemoEssence - 100) / 30 + 1;
  return DemoEssence - 30 * (n % steps);
}

std::string DemoAttributeList(int n, int64_t moneyDelta, bool withMoney) {
  std::string list =
      AttributeBytes(22, DemoEssenceAt(n)) + AttributeBytes(43, kDemoExperience + 250 * static_cast<int64_t>(n));
  if (withMoney) list += AttributeBytes(60, std::max<int64_t>(0, DemoMoneyAt(n) + moneyDelta));
  return list;
}

uint32_t DemoShopMoney(const DemoState& state) {
  return static_cast<uint32_t>(std::max<int64_t>(0, DemoMoneyAt(state.RoleTicks) + state.Shop.MoneyDelta));
}

void DemoRoleTick(TestServer& server, DemoState& state, uint64_t nowMs) {
  if (!state.InGame || !server.HasClient()) return;
  if (state.NextRoleTickMs == 0) state.NextRoleTickMs = nowMs + DemoRoleTickMs;
  if (nowMs < state.NextRoleTickMs) return;
  state.NextRoleTickMs = nowMs + DemoRoleTickMs;
  ++state.RoleTicks;
  const std::string list = DemoAttributeList(state.RoleTicks, state.Shop.MoneyDelta, !state.Dice.HouseOpen);
  server.Send(123, list);
  server.Send(138, std::string(1, '\x02'));
  if (server.OnLine) {
    server.OnLine("sent type=123 essence=" + std::to_string(static_cast<uint8_t>(list[2]) |
                                                             static_cast<uint8_t>(list[3]) << 8) +
                  " experience=" + std::to_string(kDemoExperience + 250 * static_cast<uint32_t>(state.RoleTicks)));
    server.OnLine("sent type=138 sub=2 recovery tick");
  }
}

}  // namespace testserver
