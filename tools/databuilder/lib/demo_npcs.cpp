#include "demo_slot_machines.h"
#include "demo_board_dice.h"
#include "demo_wedding.h"
#include "demo_farm.h"
#include "demo_npcs.h"
#include "demo_districts.h"
#include "demo_escort.h"
#include "event_files.h"

#include "demo_popup_npcs.h"
#include "demo_event_lists.h"
#include "demo_growth.h"
#include "demo_stable.h"
#include "demo_cross_server.h"
#include "demo_vexa.h"

#include <algorithm>

#include <cmath>
#include <cstdlib>

#include "battle_field_files.h"
#include "demo_families.h"
#include "demo_game_hall.h"
#include "demo_games.h"
#include "demo_pets.h"
#include "demo_sea.h"
#include "items.h"
#include "mrg_writer.h"
#include "demo_jailer.h"
#include "demo_task_npc.h"
#include "demo_shark_keeper.h"
#include "demo_element_sage.h"
#include "demo_master.h"
#include "demo_sea_hq.h"
#include "demo_holy_forge.h"
#include "demo_pet_merchant.h"
#include "demo_famous_battle.h"
#include "demo_race_steward.h"
#include "demo_champion_king.h"
#include "picture_archives.h"
#include "res/npc_table.h"
#include "role_sprites.h"

namespace fs = std::filesystem;

namespace databuilder {

namespace {

constexpr uint16_t NpcRgb(int r, int g, int b) {
  return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

bool InOval(int c, int r, double cx, double cy, double rx, double ry) {
  const double dx = (c + 0.5 - cx) / rx, dy = (r + 0.5 - cy) / ry;
  return dx * dx + dy * dy <= 1.0;
}

NpcRecord DemoNpc(uint16_t id, const char* name, uint16_t sprite, uint8_t sect, int16_t standing) {
  NpcRecord r;
  r.SetId(id);
  r.SetName(name);
  r.SetFigure(sprite);
  r.SetU8(82, sect);
  r.SetU16(83, static_cast<uint16_t>(standing));
  return r;
}

// A fighter of the demo battle: its life and maximum life, the common shape.
NpcRecord BattleNpc(uint16_t id, const char* name, uint16_t sprite, int32_t life) {
  NpcRecord r = DemoNpc(id, name, sprite, 0, 0);
  r.SetLife(life);
  r.SetI32(37, life);
  return r;
}

// The sparring master knows one martial art of the demo (6101, level 30):
// half of its attacks are that art, shown by its name over the fighter.
NpcRecord SparrerWithArt(NpcRecord r) {
  r.SetArt(1, 6101, 30);
  return r;
}

// 8 directions of `frames` frames each, all of one size and offset.
template <class F>
std::vector<uint8_t> DirectionsEntry(const Palette256& palette, int frames, int16_t x, int16_t y, uint16_t w,
                                     uint16_t h, F px) {
  std::vector<SpriteFrame> all;
  for (int d = 0; d < 8; ++d)
    for (int f = 0; f < frames; ++f) all.push_back(ShapeFrame(x, y, w, h, [&](int c, int r) { return px(c, r, d, f); }));
  return BuildSpriteFrameEntry(palette, all);
}

// The shop keeper: a round figure in a long brown coat and a wide hat, the
// feet at the ground point like the other NPC figures.
std::vector<uint8_t> MerchantEntry(bool walking) {
  enum : uint8_t { kFace = 1, kHat, kCoat, kSash, kEye, kShoe };
  Palette256 p{};
  p[kFace] = NpcRgb(235, 195, 155);
  p[kHat] = NpcRgb(60, 45, 30);
  p[kCoat] = NpcRgb(150, 95, 45);
  p[kSash] = NpcRgb(220, 180, 40);
  p[kEye] = NpcRgb(20, 20, 20);
  p[kShoe] = NpcRgb(50, 35, 25);
  return DirectionsEntry(p, 8, -22, 52 - 80, 44, 80, [walking](int c, int r, int d, int f) -> uint8_t {
    const int swing = walking ? static_cast<int>(std::lround(3 * std::sin(f * 0.785))) : 0;
    if (r < 10 && InOval(c, r, 22, 8, 18, 4)) return kHat;
    if (InOval(c, r, 22, 16, 8, 8)) {
      const int eyeShift = d == 2 ? -4 : d == 6 ? 4 : d == 1 || d == 3 ? -2 : d == 5 || d == 7 ? 2 : 0;
      if (d != 0 && r == 16 && (c == 19 + eyeShift || c == 25 + eyeShift)) return kEye;
      return d == 0 ? kHat : kFace;
    }
    if (r >= 40 && r < 43 && c >= 10 && c < 34) return kSash;
    if (r >= 24 && r < 74) {
      const int flare = (r - 24) / 8;
      if (c >= 12 - flare && c < 32 + flare) return kCoat;
      if (r < 44 && ((c >= 6 && c < 12 - flare + 6) || (c >= 32 + flare - 6 && c < 38))) return kCoat;
    }
    if (r >= 74 && r < 80 && (std::abs(c - 16 - swing) < 4 || std::abs(c - 28 + swing) < 4)) return kShoe;
    return 0;
  });
}

// The wolf: a grey body, a head toward its facing and four legs that trot.
std::vector<uint8_t> WolfEntry(bool walking) {
  enum : uint8_t { kFur = 1, kBelly, kDark, kEye };
  Palette256 p{};
  p[kFur] = NpcRgb(120, 120, 125);
  p[kBelly] = NpcRgb(185, 185, 180);
  p[kDark] = NpcRgb(55, 55, 60);
  p[kEye] = NpcRgb(240, 200, 40);
  // Drawn on a 60 x 44 grid, shown a third larger.
  return DirectionsEntry(p, 8, -40, 52 - 58, 80, 58, [walking](int c80, int r58, int d, int f) -> uint8_t {
    const int c = c80 * 3 / 4, r = r58 * 3 / 4;
    const bool left = d >= 1 && d <= 3, right = d >= 5 && d <= 7;
    const int headX = left ? 10 : right ? 50 : 30;
    const int headY = d == 0 ? 8 : d == 4 ? 20 : 12;
    const int trot = walking ? (f % 4 < 2 ? 2 : -2) : 0;
    if (InOval(c, r, headX, headY, 8, 7)) {
      if (d != 0 && r == headY - 1 && (c == headX - 3 || c == headX + 3)) return kEye;
      return kFur;
    }
    if (r < headY - 4 && r >= headY - 10 && (std::abs(c - headX + 5) < 2 || std::abs(c - headX - 5) < 2))
      return kDark;  // ears
    const int tailX = left ? 56 : right ? 4 : 30;
    if (InOval(c, r, tailX, 18, 4, 6)) return kDark;
    if (InOval(c, r, 30, 24, 20, 9)) return r > 27 ? kBelly : kFur;
    if (r >= 30 && r < 44) {
      for (int legX : {16, 24, 36, 44}) {
        const int shift = (legX == 16 || legX == 36) ? trot : -trot;
        if (std::abs(c - legX - shift) < 2) return r >= 41 ? kDark : kFur;
      }
    }
    return 0;
  });
}

// The sparring dummy: a wooden post with two arm pegs and a head knob on a
// cross of planks. It stands only on the battle field, whose figures are
// drawn from a point 24 pixels above their cell's centre: its planks reach
// that far lower, so that a click on its drawn feet lands on its cell. It
// never walks: every frame is the same.
std::vector<uint8_t> DummyEntry() {
  enum : uint8_t { kWood = 1, kGrain, kRope, kPlank };
  Palette256 p{};
  p[kWood] = NpcRgb(170, 115, 60);
  p[kGrain] = NpcRgb(120, 75, 35);
  p[kRope] = NpcRgb(225, 205, 150);
  p[kPlank] = kDemoDummyFeetColor;
  static_assert(kDemoDummyFeetColor == NpcRgb(97, 61, 29));
  return DirectionsEntry(p, 8, -24, 52 + 24 - 84, 48, 84, [](int c, int r, int d, int) -> uint8_t {
    if (InOval(c, r, 24, 9, 8, 8)) return r == 9 && (c == 21 || c == 27) && d != 0 ? kGrain : kWood;  // head knob
    if (r >= 30 && r < 36) {
      // The arm pegs: long across the facing, short toward it.
      const int reach = d == 0 || d == 4 ? 22 : d == 2 || d == 6 ? 8 : 16;
      if (std::abs(c - 24) < reach) return r == 30 || r == 35 ? kGrain : kWood;
    }
    if (r >= 16 && r < 76 && std::abs(c - 24) < 6) {
      if (r == 26 || r == 27 || r == 52 || r == 53) return kRope;
      return (c + r / 7) % 5 == 0 ? kGrain : kWood;
    }
    if (r >= 76 && r < 84 && (std::abs(c - 24) < 22 && r >= 80)) return kPlank;  // the cross of planks
    if (r >= 76 && r < 84 && std::abs(c - 24) < 4) return kPlank;
    return 0;
  });
}

}  // namespace

std::vector<NpcRecord> DemoNpcRecords() {
  // In ascending id order, as the table is searched.
  std::vector<NpcRecord> records = {
      // The two sparring partners of the demo battle.
      BattleNpc(kDemoDummyKind, "木人桩", kDemoDummySprite, 300),
      SparrerWithArt(BattleNpc(kDemoSparrerKind, "陪练武师", 10001, 500)),
      DemoNpc(kDemoStorytellerId, "说书人", 10001, 0, 400),
      DemoNpc(kDemoCrierId, "告示官", 10001, 0, 0),
      DemoNpc(kDemoGuideId, "问路人", 10001, 0, 351),
      DemoNpc(kDemoMerchantId, "杂货商", kDemoMerchantSprite, 0, 0),
      // A fighter of a sect: its sect name shows above its name in green,
      // and the attack cursor may challenge it.
      DemoNpc(kDemoFighterId, "武师", 10001, 25, 500),
      DemoNpc(kDemoFortuneTellerId, "算命先生", 10001, 0, 300),
      DemoNpc(kDemoDrillMasterId, "教头", 10001, 0, 500),
      DemoNpc(kDemoBoardKeeperId, "榜文官", 10001, 0, 0),
      DemoNpc(kDemoBankerId, "钱庄掌柜", 10001, 0, 0),
      DemoNpc(kDemoBountyOfficerId, "赏金官", 10001, 0, 0),
      DemoNpc(kDemoMidwifeId, "稳婆", 10001, 0, 300),
      DemoNpc(kDemoPetKeeperId, "Q宝管家", 10001, 0, 0),
      DemoNpc(kDemoGamesKeeperId, "游戏总管", 10001, 0, 0),
      DemoNpc(kDemoLotterySellerId, "彩票商", 10001, 0, 0),
      DemoNpc(kDemoMatchmakerId, "月老", 10001, 0, 0),
      DemoNpc(kDemoSlotAttendantId, "拉霸机", 10001, 0, 0),
      DemoNpc(kDemoDiceKeeperId, "骰子庄家", 10001, 0, 0),
      DemoNpc(kDemoWolfId, "野狼", kDemoWolfSprite, 0, -400),
      DemoNpc(kDemoTrapNpcId, "机关", 10001, 0, 0),
      DemoNpc(kDemoEscortBossNpc, "镖局老板", 10001, 0, 0),
  };
  for (const NpcRecord& r : DemoFamilyNpcRecords()) records.push_back(r);
  records.push_back(DemoFerrymanRecord());
  records.push_back(DemoFarmKeeperRecord());
  records.push_back(DemoEventNpcRecord());
  records.push_back(DemoTeacherRecord());
  for (const NpcRecord& r : DemoCrossServerNpcRecords()) records.push_back(r);
  records.push_back(DemoRecordsKeeperRecord());
  records.push_back(DemoStableKeeperRecord());
  records.push_back(DemoJailerRecord());
  for (const NpcRecord& r : DemoTaskNpcRecords()) records.push_back(r);
  records.push_back(DemoSharkKeeperRecord());
  records.push_back(DemoElementSageRecord());
  records.push_back(DemoTeachingElderRecord());
  records.push_back(DemoArtMasterRecord());
  records.push_back(DemoSeaEnvoyRecord());
  records.push_back(DemoEraserRecord());
  for (const NpcRecord& r : DemoVexaNpcRecords()) records.push_back(r);
  for (const NpcRecord& r : DemoFamousNpcRecords()) records.push_back(r);
  for (const NpcRecord& r : DemoPetMerchantNpcRecords()) records.push_back(r);
  for (const NpcRecord& r : DemoRaceStewardRecords()) records.push_back(r);
  records.push_back(DemoKingEnvoyRecord());
  // The village's service posts: one record each, named as on the map.
  const DemoWorld& world = DemoWorldEvents();
  std::vector<const std::vector<TTev_Object>*> maps = {&world.Village.Objects};
  for (const auto& [map, objects] : world.Districts) maps.push_back(&objects);
  for (const std::vector<TTev_Object>* objects : maps)
    for (const TTev_Object& o : *objects)
      if (o.ObjType == MapNpcObject && o.Id >= kDemoPostIdBase && o.Id < kDemoPostIdBase + 3200)
        records.push_back(DemoNpc(static_cast<uint16_t>(o.Id), o.Name.c_str(), 10001, 0, 0));
  std::ranges::sort(records, {}, [](const NpcRecord& r) { return r.Id(); });
  return records;
}

void WriteDemoNpcs(const fs::path& dir) {
  const std::vector<NpcRecord> records = DemoNpcRecords();
  WriteItemTableFile(dir, "Dat\\Npc3.Dat", BuildNpcFile(records, false));
  MrgWriter sprites;
  for (bool walking : {true, false}) {
    const std::string suffix = walking ? "w" : "s";
    sprites.Add("role\\" + std::to_string(kDemoMerchantSprite) + suffix + ".cp", MerchantEntry(walking));
    sprites.Add("role\\" + std::to_string(kDemoWolfSprite) + suffix + ".cp", WolfEntry(walking));
    sprites.Add("role\\" + std::to_string(kDemoDummySprite) + suffix + ".cp", DummyEntry());
  }
  AddHolyBeastSprites(sprites);
  WriteGameArchive(dir, "role\\NPC02.mrg", sprites);
}

}  // namespace databuilder
