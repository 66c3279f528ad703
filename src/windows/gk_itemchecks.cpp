/*
 * Decides whether the own role may use an item or place it on the shortcut bar, working from the
 * item table and the role's current values. CanUseItem tests the requirement fields of the record,
 * ItemUseLimits the rules tied to single ids, and IsShortcutEligible the bar. Refusals with a text
 * go through RefuseWith, the others just return false. ItemUseLimits is more than a query: for
 * some ids it raises a counter or fills a scroll slot, so call it once per real use.
 */
#include "windows/gk_itemchecks.h"

#include <algorithm>

#include "battle/bx_fight.h"
#include "chars/gk_role.h"
#include "features/arts/qel_highlevelskill.h"
#include "res/item_rules.h"
#include "res/item_table.h"
#include "stage/gk_stagectrl.h"
#include "ui/game_tick.h"
#include "windows/gk_commandform.h"
#include "windows/gk_noteform.h"

// Row 0 belongs to pack 28315 and row 1 to 28316. The closing -1 stands for the pack being used
// up, so row 0 adds 10+3+5+1-1 = 18 items and row 1 adds 15.
const std::array<std::array<GiftPackPair, 5>, 2> GiftPackTable = {{
    {{{58182, 10}, {40270, 3}, {28201, 5}, {58595, 1}, {28315, -1}}},
    {{{58182, 10}, {40270, 3}, {63555, 2}, {28199, 1}, {28316, -1}}},
}};
// Indexed by group minus one; a value equal to its limit already counts as reached.
const std::array<uint16_t, 7> EffectCountLimits = {800, 800, 650, 650, 450, 500, 250};

namespace {

const ItemRecord& CheckedRecord(uint16_t itemId) { return ItemTable[ItemIndexOfId(itemId)]; }

// Whether the role knows the art at the level or above.
bool KnowsArtAtLeast(const Tgk_Role& role, uint16_t art, int32_t level) {
  // The scan stops at 50 entries even when the role's count is larger.
  const int n = std::min<int>(role.MartialArtCount, 50);
  for (int i = 0; i < n; ++i)
    if (role.MartialArts[i].ArtId == art && role.MartialArts[i].Level >= level) return true;
  return false;
}

// The requirement code of an item record: reading, trading or a life skill's
// level (last digit 1) or experience (last digit 2).
bool MeetsRequirementCode(const Tgk_Role& role, int32_t code, int32_t value) {
  if (code == 0) return true;
  // 170 and 172 must be caught before the digits are split: 170 would give skill 17, which the
  // range test below refuses.
  if (code == 170) return role.Skill15Level >= value;
  if (code == 172) return role.Skill16Level >= value;
  // The last digit picks level or experience, the two digits before it the skill: code 131 gives
  // skill 13 and compares its level, 132 its experience.
  const int32_t skill = (code / 10) % 100;
  if (skill < 0 || skill > 14) return false;
  switch (code % 10) {
    case 1: return role.BasicSkills[skill].Level >= value;
    case 2: return role.BasicSkills[skill].Exp >= value;
    default: return true;
  }
}

// Whether the gift of the pack (row 0 or 1) fits the role's load and the
// 300-item limit.
bool GiftFits(const Tgk_Role& role, int row) {
  int64_t weight = 0;
  int64_t count = 0;
  for (const GiftPackPair& p : GiftPackTable[static_cast<size_t>(row)]) {
    // The -1 entry subtracts the weight of the pack itself, since it leaves the load when its
    // contents arrive.
    weight += static_cast<int64_t>(CheckedRecord(static_cast<uint16_t>(p.ItemId)).Weight()) * p.Count;
    count += p.Count;
  }
  weight = std::max<int64_t>(weight, 0);
  count = std::max<int64_t>(count, 0);
  // Both limits are inclusive: 282 carried items plus the 18 of row 0 make exactly 300 and still
  // fit.
  return role.GetMaxLoad() >= role.GetCarriedWeight() + weight && role.CountCarriedItems(false) + count <= 300;
}

// Returns false so that a check can show its notice and refuse in one return statement.
bool RefuseWith(const char* text) {
  LogNotice(text);
  return false;
}

}  // namespace

bool CanUseItem(uint16_t itemId) {
  if (OwnRole == nullptr) return false;
  const Tgk_Role& role = *OwnRole;
  const ItemRecord& r = CheckedRecord(itemId);
  // A sum of exactly 100 is still allowed: satiety 70 with a value of 30 passes, 71 is refused.
  if (r.EffectCode(0) == 40 && r.EffectCode(1) == 52 &&
      static_cast<int64_t>(r.EffectValue(1)) + role.Satiety > 100)
    return RefuseWith("饱食度太高，无法食用");
  uint16_t art = r.RequiredArt();
  int32_t level = r.RequiredArtLevel();
  // Art 3616 at level 60 stands in for 3607. With 3607 at 40 and 3616 at 65, the loop below
  // compares 65 with 60 and lets the item through.
  if (art == 3607 && !KnowsArtAtLeast(role, 3607, 60) && KnowsArtAtLeast(role, 3616, 60)) {
    art = 3616;
    level = 60;
  }
  if (art != 0) {
    const int n = std::min<int>(role.MartialArtCount, 50);
    for (int i = 0; i < n; ++i)
      if (role.MartialArts[i].ArtId == art && role.MartialArts[i].Level < level) return false;
  }
  if (!MeetsRequirementCode(role, r.RequirementCode(), r.RequiredAmount())) return false;
  // Zero means no restriction; other values must equal the role's Sex.
  const uint8_t restriction = r.RequiredRoleType();
  return restriction == 0 || restriction == role.Sex;
}

bool ItemUseLimits(uint16_t itemId, uint16_t secondKey, uint8_t extra) {
  if (OwnRole == nullptr) return false;
  Tgk_Role& role = *OwnRole;
  // These ids have no limit of their own and pass at once.
  if (InIdRanges(itemId, {{28314, 28314}, {28317, 28317}, {28319, 28321}, {33558, 33607}, {37206, 37209},
                          {37216, 37216}, {37218, 37224}, {37227, 37253}, {37258, 37267}, {37278, 37278},
                          {37282, 37282}, {37285, 37286}, {37288, 37288}, {37290, 37292}, {37294, 37295},
                          {37420, 37420}, {37762, 37762}, {40937, 40941}, {40953, 40953}, {40975, 40978},
                          {48011, 48011}, {58133, 58135}, {58213, 58213}, {58424, 58424}, {58496, 58501},
                          {58504, 58506}, {58583, 58584}, {58996, 58997}, {63560, 63560}}))
    return true;
  switch (itemId) {
    case 28315:
    case 28316:
      // Both limits are on the combat experience, as their notices say.
      if (role.GetCombatExperience() > 20000000) return RefuseWith("已超过使用之实战上限");
      // Together with the upper limit, 28316 needs an experience from 5000000 to 20000000, both
      // ends included.
      if (itemId == 28316 && role.GetCombatExperience() < 5000000) return RefuseWith("未达使用之实战上限");
      if (!GiftFits(role, itemId == 28315 ? 0 : 1)) return RefuseWith("空间或负重不足");
      return true;
    case 37217:
    case 37296:
    case 37301:
    case 37302:
      // A load equal to the maximum passes, but a count of 300 does not, because one more item
      // must still fit.
      if (role.GetMaxLoad() < role.GetCarriedWeight() || role.CountCarriedItems(false) >= 300)
        return RefuseWith("空间或负重不足");
      return true;
    case 37299:
      if (role.HeavenHammerCounter != 0) return RefuseWith("天命锤效果仍在");
      // The counter is raised by the check itself, so a second call is refused until something
      // sets it back to zero.
      ++role.HeavenHammerCounter;
      return true;
    case 37306:
      if (role.GoldenHammerCounter != 0) return RefuseWith("黄金锤效果仍在");
      ++role.GoldenHammerCounter;
      return true;
    case 37307:
      if (CurrentFight != nullptr) return RefuseWith("战斗中不能使用此物品");
      return true;
    case 37321:
      if (role.Money > 5800000) return RefuseWith("身上金钱空间不足。不可使用");
      return true;
    case 37339:
    case 37340: {
      if (AdvancedSkillState == nullptr) return false;
      auto& slot = AdvancedSkillState->ScrollSlots[itemId == 37339 ? 0 : 1];
      if (slot.Start != 0) return RefuseWith(itemId == 37339 ? "无极武卷使用中..." : "无极铠卷使用中...");
      // Start 0 marks a free slot, so a use at frame 0 is stored as 1; otherwise the running
      // scroll would look free.
      slot = {itemId, secondKey, extra, FrameNow == 0 ? 1u : FrameNow};
      return true;
    }
    case 33777:
    case 37731:
      if (role.GetFactionId() != 0 || role.Sex != 1) return RefuseWith("使用条件不符");
      return true;
    case 37729:
    case 37730:
      if (role.GetFactionId() != 0 || role.Sex != 2) return RefuseWith("使用条件不符");
      return true;
    case 37466:
      // The command does the work here; false keeps the caller from going on with the normal use.
      if (CommandBar != nullptr) CommandBar->ExecuteCommand(8019);
      return false;
    case 37589:
      if (role.GetOrganisationId() == 0) return RefuseWith("你未加入组织");
      return true;
    case 64819:
      if (role.GetOrganisationId() == 0) return RefuseWith("没有组织不能使用");
      return true;
    default: break;
  }
  if (itemId >= 48044 && itemId <= 48103) {
    if (GameStage == nullptr || GameStage->OnlineTime < 480000) return false;
    // Five consecutive ids share a group: 48052 gives 8 / 5 + 1 = 2. Ids from 48079 on give group
    // 8 or more and are refused before the arrays are indexed.
    const int group = (itemId - 48044) / 5 + 1;
    if (group > 7) return false;
    const int32_t value = role.EffectCountValues[static_cast<size_t>(group - 1)];
    if (value < EffectCountLimits[static_cast<size_t>(group - 1)]) return true;
    return RefuseWith("该效果已达上限");
  }
  // 37750 opens the rename prompt, which the item-use routine shows.
  return false;
}

bool IsShortcutEligible(uint16_t itemId) {
  const ItemRecord& r = CheckedRecord(itemId);
  if (r.Kind() == 44) return RefuseWith("此物品不能放置快捷列上");
  if (r.UseKind() == 1 && (r.EffectId() == 3 || r.EffectId() == 4)) return RefuseWith("此物品不能放置快捷列上");
  if (itemId == 23045 || itemId == 23046) return false;
  if (InIdRanges(itemId, {{28263, 28263}, {28285, 28305}, {28309, 28310}, {28344, 28344}, {37284, 37284},
                          {37300, 37300}, {37338, 37338}, {37368, 37368}}))
    return RefuseWith("此物品不能放置快捷列上");
  return true;
}
