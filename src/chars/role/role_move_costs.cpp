// What the own fighter's moves cost: the animation time that paces the
// battle commands, and the inner force and killing aura of inner arts and
// skill items.
#include <algorithm>
#include <cstdlib>

#include "battle/bx_fight.h"
#include "chars/gk_role.h"
#include "chars/role/role_battle_rules.h"
#include "chars/role/role_item_lists.h"
#include "stage/gk_stagectrl.h"
#include "stage/main_window.h"
#include "windows/vrn_kfmanager.h"

namespace {

// Arts whose moves take 300 ms whatever the table says.
constexpr IdRange kFixedTimeArts[] = {{1124, 1124}, {2209, 2209}, {2403, 2403}, {2509, 2509}, {2613, 2613},
                                      {3009, 3009}, {3306, 3306}, {3833, 3833}, {3926, 3926}, {3930, 3930},
                                      {3941, 3941}, {3957, 3957}, {3969, 3969}, {3974, 3981}, {4013, 4015},
                                      {8014, 8014}};

// Inclusive ranges of art ids, not move ids; IsTopTierArt divides by 100 before it looks here.
constexpr IdRange kTopTierArts[] = {
    {1050, 1050}, {1054, 1054}, {1125, 1125}, {1129, 1129}, {1214, 1214}, {1217, 1218}, {1335, 1335},
    {1422, 1424}, {1523, 1523}, {1526, 1527}, {1914, 1915}, {2130, 2130}, {2225, 2225}, {2311, 2311},
    {2314, 2315}, {2514, 2514}, {2517, 2518}, {2623, 2623}, {2626, 2628}, {2727, 2727}, {3207, 3207},
    {3210, 3210}, {3313, 3314}, {3613, 3613}, {3616, 3616}, {5500, 5529}};

// Upper limit, in milliseconds, of what GetMoveDuration returns.
constexpr uint32_t kLongestMove = 65500;

// One cost group of the inner arts: the costs at level 150 and per level
// above it, and the fixed costs once the meridians are open (normal and in a
// contest mode).
struct InnerArtGroup {
  // Shorter lists are filled up with zeros, so a search for art 0 would match them. Callers have
  // to rule out 0 first.
  uint16_t arts[13];
  InnerArtCosts costs;
  int32_t fixedForce, fixedAura, contestForce, contestAura;
};

// The contest costs are a tenth of the fixed ones, rounded up: 125 gives 13 and 75 gives 8. Arts
// 5511 to 5520 have a class row below but no cost group.
constexpr InnerArtGroup kInnerArtGroups[] = {
    {{5500, 5501, 5502, 5507, 5509, 5510, 5522, 5523, 5524, 5525, 5526, 5528, 5529},
     {150, 200, 1, 80, 2000}, 100, 10000, 10, 1000},
    {{5503, 5504, 5521, 5527}, {150, 225, 1, 40, 1000}, 125, 5000, 13, 500},
    {{5505}, {150, 250, 1, 20, 500}, 150, 2500, 15, 250},
    {{5508}, {150, 175, 1, 80, 3000}, 75, 11000, 8, 1100},
};

const InnerArtGroup* InnerArtGroupOf(uint16_t art) {
  for (const InnerArtGroup& g : kInnerArtGroups)
    if (std::find(std::begin(g.arts), std::end(g.arts), art) != std::end(g.arts)) return &g;
  return nullptr;
}

struct InnerArtClassRow {
  uint8_t cls;
  uint16_t arts[13];
};

constexpr InnerArtClassRow kInnerArtClasses[] = {
    {11, {5500, 5502, 5504, 5508, 5511, 5513, 5515, 5518, 5523, 5524, 5525, 5527, 5529}},
    {2, {5501, 5503, 5505, 5512, 5514, 5516, 5526}},
    {0, {5507, 5517}},
    {3, {5509, 5519, 5528}},
    {4, {5510, 5520, 5521}},
    {1, {5522}},
};

bool InContestMode() {
  return GameStage != nullptr && (GameStage->EventSwitch1 != 0 || GameStage->EventSwitch2 != 0);
}

// People[0] is the own fighter. Without a fight or a role these helpers give 0, which the checks
// below read as a shortage.
int32_t OwnFighterForce() { return CurrentFight != nullptr ? CurrentFight->People[0].InnerForce : 0; }
int32_t OwnAura() { return OwnRole != nullptr ? OwnRole->KillingAura : 0; }
bool HeavilyWounded() { return OwnRole != nullptr && OwnRole->StatusCounters[23] > 0; }

}  // namespace

MoveTiming GetMoveTiming(int32_t moveId) { return MoveTimings.Find(moveId); }

// Adds up the parts of a self-made art: a part above 80 takes 12 frames, any other 6, zero
// included. Parts 90, 50 and 0 give 24. An unknown art gives 0.
int32_t GetSelfMadeMoveFrames(uint16_t artId) {
  if (KFData == nullptr || GameStage == nullptr) return 0;
  const auto& arts = KFData->SelfMadeArts;
  // Bounded by both the announced count and the array, with a negative count taken as 0.
  const size_t count = std::min<size_t>(static_cast<size_t>(std::max(GameStage->SelfMadeArtCount, 0)), arts.size());
  for (size_t i = 0; i < count; ++i) {
    if (arts[i].ArtId != artId) continue;
    int32_t frames = 0;
    for (uint8_t part : arts[i].Parts) frames += part > 80 ? 12 : 6;
    return frames;
  }
  return 0;
}

// A move id is the art id times 100 plus the move. Self-made arts, above 10000, are timed by their
// parts, others by the timing table; s stretches each frame.
uint32_t GetMoveDuration(int32_t moveId, int32_t s) {
  const int64_t fps = MainWindow != nullptr ? MainWindow->FrameRate : 50;
  // Milliseconds per frame in whole numbers: a rate of 50 gives 1000 / 51 = 19. The added 1 also
  // keeps a rate of 0 from dividing by zero.
  const int64_t t = 1000 / (std::max<int64_t>(fps, 0) + 1);
  const int32_t art = moveId / 100;
  int64_t duration = 0;
  if (art > 10000 && art <= 65535) {
    const int64_t n = GetSelfMadeMoveFrames(static_cast<uint16_t>(art));
    // Below 25 frames s slows the move: 24 frames with s 2 take (19 + 6) * 24 = 600. From 25
    // frames on s has no effect.
    duration = (t + (n < 25 ? 3 * s : 0)) * n;
  } else {
    // With 20 frames, 5 of them slow, pace 30, s 4 and t 19, the normal part is 15 * 23 = 345 and
    // the slow part 5 * 31 = 155, together 500.
    const MoveTiming m = GetMoveTiming(moveId);
    if (m.TotalFrames == 0 && m.PaceValue == 0)
      duration = 300;
    else
      duration = int64_t{m.TotalFrames - m.SlowFrames} * (t + (std::abs(m.PaceValue - 20) * s) / 10) +
                 int64_t{m.SlowFrames} * (t + 3 * s);
    if (InIdRanges(kFixedTimeArts, static_cast<uint32_t>(std::max(art, 0)))) duration = 300;
  }
  return static_cast<uint32_t>(std::clamp<int64_t>(duration, 0, kLongestMove));
}

// The class falls in steps from 10 to 0, which holds from 300 to 600; above 600 it is 10 again.
int32_t DelayClassOfLevel(uint16_t v) {
  if (v < 20) return 10;
  if (v < 40) return 9;
  if (v < 60) return 8;
  if (v < 80) return 6;
  if (v < 100) return 4;
  if (v < 300) return 2;
  if (v <= 600) return 0;
  return 10;
}

bool KnowsHasteArt() {
  return OwnRole != nullptr &&
         std::any_of(std::begin(OwnRole->MartialArts), std::end(OwnRole->MartialArts),
                     [](const MartialArtSlot& a) { return a.ArtId == 3004; });
}

// Move 105403 belongs to art 1054, which is listed. The sign test comes first because the cast
// would turn a negative id into a large one.
bool IsTopTierArt(int32_t moveId) { return moveId >= 0 && InIdRanges(kTopTierArts, static_cast<uint32_t>(moveId / 100)); }

// Overwrites classByte only for a listed art; for others, such as 5506, the caller's value stays.
void AdjustInnerArtSlot(uint8_t& classByte, uint16_t artId) {
  if (artId == 0) return;
  for (const InnerArtClassRow& row : kInnerArtClasses)
    if (std::find(std::begin(row.arts), std::end(row.arts), artId) != std::end(row.arts)) {
      classByte = row.cls;
      return;
    }
}

InnerArtCosts GetInnerArtCosts(uint16_t artId) {
  const InnerArtGroup* g = artId != 0 ? InnerArtGroupOf(artId) : nullptr;
  return g != nullptr ? g->costs : InnerArtCosts{};
}

// An empty text means no objection, which is also the answer outside a fight.
void CheckInnerArtUse(uint16_t artId, int32_t level, std::string& text) {
  text.clear();
  if (CurrentFight == nullptr) return;
  // Levels 1 to 150 are charged as 150; a level of 0 or less stays as given.
  if (level > 0 && level <= 150) level = 150;
  const InnerArtGroup* group = artId != 0 ? InnerArtGroupOf(artId) : nullptr;
  const bool contest = InContestMode();
  const int32_t force = OwnFighterForce();
  const int32_t aura = OwnAura();
  if (level > 250 && OwnRole != nullptr && OwnRole->MeridiansOpened != 0) {
    // Open meridians: fixed costs, whatever the level; arts outside the
    // groups cost nothing here.
    if (group == nullptr) return;
    int32_t need = contest ? group->contestForce : group->fixedForce;
    // The surcharge of 5 percent is cut to whole numbers: 125 becomes 131. It raises the inner
    // force only, not the aura.
    if (HeavilyWounded()) need += need * 5 / 100;
    if (force < need) text = "内力不足";
    if (aura < (contest ? group->contestAura : group->fixedAura)) text = "杀气不足";
    return;
  }
  const InnerArtCosts c = GetInnerArtCosts(artId);
  if (level < c.MinLevel) {
    text = "等级不符";
    return;
  }
  // With MinLevel 150, ForcePerLevel 1 and ForceBase 200, level 200 needs 250, or 262 when heavily
  // wounded. A contest divides after the surcharge, which leaves 26.
  int64_t need = int64_t{level - c.MinLevel} * c.ForcePerLevel + c.ForceBase;
  if (HeavilyWounded()) need += need * 5 / 100;
  int64_t auraNeed = int64_t{level - c.MinLevel} * c.AuraPerLevel + c.AuraBase;
  if (contest) {
    need /= 10;
    auraNeed /= 10;
  }
  // A later shortage replaces the text of an earlier one.
  if (force < need) text = "内力不足";
  if (aura < auraNeed) text = "杀气不足";
}

// The ids repeat in threes: 58603 takes the first cost, 58604 the second, 58605 the third, and
// 58606 the first again.
void CheckSkillItemUse(uint16_t itemId, std::string& text) {
  text.clear();
  if (itemId < 58603 || itemId > 58635) return;
  static constexpr int32_t kCosts[3] = {250, 300, 350};
  static constexpr int32_t kAuras[3] = {10000, 15000, 20000};
  const int j = (itemId - 58603) % 3;
  // A contest lowers only the inner force, 350 to 35; the killing aura is asked in full.
  const int32_t cost = InContestMode() ? kCosts[j] / 10 : kCosts[j];
  if (CurrentFight == nullptr) return;
  // The first failing test gives the text here, whereas in CheckInnerArtUse a later shortage
  // replaces an earlier one.
  if (CurrentFight->BattleKind == 10)
    text = "门派比武,无法使用";
  else if (OwnFighterForce() < cost)
    text = "内力不足";
  else if (OwnAura() < kAuras[j])
    text = "杀气不足";
  else if (!CurrentFight->WeaponFitsSkillItem(itemId))
    text = "手上武器不符";
}
