#include "features/arts/qel_highlevelskill.h"

#include <algorithm>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "requests/gk_msgsender.h"
#include "res/choice_tables.h"
#include "res/item_table.h"
#include "stage/message_reader.h"
#include "windows/choice_answers.h"
#include "windows/gk_noteform.h"
#include "windows/tev_compos.h"
#include "world/map/gk_mapctrl.h"

Tqel_HighLevelSkill* AdvancedSkillState = nullptr;

int32_t Tqel_HighLevelSkill::ProspectRows(int32_t level) {
  // One resource at level 0, one more every three levels, all 33 from 96.
  return std::clamp(level / 3 + 1, 1, ItemChoiceTables::kProspectResources);
}

void Tqel_HighLevelSkill::StartProspecting(int32_t kind, int32_t grade) {
  if (kind < 1 || kind > 11 || grade < 0 || grade > 3) return;
  const int32_t level =
      OwnRole != nullptr ? OwnRole->GetCraftLevel(static_cast<uint8_t>(grade), static_cast<uint8_t>(kind)) : 0;
  ShowProspectList(ProspectRows(level));
}

void Tqel_HighLevelSkill::CollectRestoreCandidates() {
  RestoreCandidates.clear();
  ChosenCandidate = -1;
  if (OwnRole == nullptr) return;
  const TTev_ComPos& table = CreateComposeTable();
  for (int32_t page = 0; page < 2; ++page) {
    const InventoryPage& p = OwnRole->Pages[page];
    const int32_t n = std::min(p.Length, InventoryPage::Capacity);
    for (int32_t i = 0; i < n; ++i) {
      const InventoryEntry& e = p.Entries[i];
      if (e.ItemId == 0) continue;
      const ComposeRecipe* r = table.Recipe(table.RecordOf(e.ItemId));
      if (r == nullptr || r->Materials[0].Id == 0 || r->Materials[0].Id == e.ItemId) continue;
      RestoreCandidates.push_back({e.ItemId, e.SecondKey, r->Materials[0].Id, e.Extra});
    }
  }
}

void Tqel_HighLevelSkill::ShowRestoreList(uint16_t toolId, uint16_t toolKey, uint8_t toolExtra) {
  RestoreTool = {toolId, toolKey, toolExtra};
  CollectRestoreCandidates();
  ShowRestoreCandidates();
}

bool Tqel_HighLevelSkill::HasWorkEnergy() const {
  if (OwnRole == nullptr) return false;
  return OwnRole->Essence >= 30 - (OwnRole->Strength + OwnRole->Constitution) / 8;
}

bool Tqel_HighLevelSkill::IsInWorkRange(int32_t mouseX, int32_t mouseY) const {
  if (OwnRole == nullptr || OwnRole->WorkItemId == 0) return true;
  if (MapCharacters == nullptr || MapView == nullptr) return false;
  const Tgk_Man& own = MapCharacters->OwnCharacter();
  const int64_t dx = static_cast<int64_t>(own.X) - MapView->OriginX - mouseX;
  const int64_t dy = static_cast<int64_t>(own.Y) - MapView->OriginY - mouseY;
  int64_t reach = 32800;
  switch (OwnRole->WorkItemId) {
    case 45204: case 45251: case 45259: case 45302: case 45311: case 45354: reach = 12800; break;
    case 45211: case 45266: case 45318: reach = 32400; break;
    default: break;
  }
  return dx * dx + dy * dy <= reach;
}

bool Tqel_HighLevelSkill::IsGatherToolFor(uint16_t tool, uint8_t kind) {
  switch (tool) {
    case 45204: case 45259: case 45311: return kind == 3;
    case 45251: case 45302: case 45354: return kind == 1;
    case 45211: case 45266: case 45318: return kind == 2;
    default: return false;
  }
}

void Tqel_HighLevelSkill::StartAutoWork(uint8_t kind, uint16_t area, uint8_t extra, uint16_t secondKey, uint16_t tool) {
  if (kind != 4) {
    if (OwnRole != nullptr) OwnRole->AutoWorkState = 2;
    if (MessageLog != nullptr) MessageLog->ShowNotice("工作中... 自动做进阶技能启动", 0);
  }
  if (GameSender != nullptr) GameSender->SendSkillPractice(1, kind, 0, extra, secondKey, tool, area);
}

// ---- the skill tests ----------------------------------------------------------------------------

namespace {

// The skills by number.
constexpr uint8_t kLumbering = 1, kCraftsman = 2, kWeaving = 3, kTailoring = 4, kHunting = 5, kMining = 6,
                  kSmelting = 7, kSwordCasting = 8, kFarming = 9, kFishing = 10, kCooking = 11;
// A requirement: up to three skills (0 unused) and a category (0 any of 1..3;
// skills without systems always use category 0).
struct ToolNeed {
  uint8_t Skills[3] = {0, 0, 0};
  uint8_t Category = 0;
};

bool HasSystems(uint8_t skill) { return skill != kHunting && skill != kFishing && skill != kCooking; }

// The requirement of a tool; false for ids outside the table (and for the
// ids that are never met).
bool ToolNeedOf(uint16_t id, ToolNeed& need) {
  const auto one = [&need](uint8_t skill, uint8_t category) {
    need = ToolNeed{};
    need.Skills[0] = skill;
    need.Category = category;
    return true;
  };
  // A run of three ids (first, first + 1, first + 2) in three bands, each
  // naming the categories 1..3 in id order.
  const auto inTriple = [id](std::initializer_list<uint16_t> firsts, uint8_t& category) {
    for (uint16_t f : firsts)
      if (id >= f && id < f + 3) {
        category = static_cast<uint8_t>(id - f + 1);
        return true;
      }
    return false;
  };
  uint8_t c = 0;
  switch (id) {
    case 45205: case 45260: case 45312: return one(kMining, 1);
    case 45252: case 45303: case 45355: return one(kMining, 2);
    case 45253: case 45304: case 45356: return one(kMining, 3);
    case 45204: case 45259: case 45311: return one(kMining, 0);
    case 45209: case 45264: case 45316: return one(kLumbering, 1);
    case 45254: case 45305: case 45357: return one(kLumbering, 2);
    case 45255: case 45306: case 45358: return one(kLumbering, 3);
    case 45251: case 45302: case 45354: return one(kLumbering, 0);
    case 45214: case 45269: case 45321: return one(kFarming, 0);
    case 45244: return one(kCraftsman, 0);
    case 45242: case 45243: case 45297: case 45298: case 45349: case 45350: return one(kCooking, 0);
    default: break;
  }
  if (inTriple({45201, 45256, 45308}, c)) return one(kMining, c);
  if (inTriple({45206, 45261, 45313}, c)) return one(kLumbering, c);
  if (inTriple({45221, 45276, 45328}, c)) return one(kFarming, c);
  if (inTriple({45218, 45273, 45325}, c) || inTriple({45239, 45294, 45346}, c)) return one(kWeaving, c);
  if (inTriple({45224, 45279, 45331}, c)) return one(kSmelting, c);
  if (inTriple({45230, 45285, 45337}, c)) return one(kTailoring, c);
  if (inTriple({45236, 45291, 45343}, c)) return one(kSwordCasting, c);
  if (inTriple({45245, 45299, 45351}, c)) return one(kCraftsman, c);
  if (inTriple({45215, 45270, 45322}, c)) return one(kHunting, 0);
  if ((id >= 45210 && id <= 45213) || (id >= 45265 && id <= 45268) || (id >= 45317 && id <= 45320)) return one(kFishing, 0);
  if (inTriple({45227, 45282, 45334}, c)) {
    // The restore powders: smelting or weaving, any system.
    need = ToolNeed{};
    need.Skills[0] = kSmelting;
    need.Skills[1] = kWeaving;
    return true;
  }
  if (inTriple({45233, 45288, 45340}, c)) {
    // The repair tools: tailoring, sword casting or craftsman, any system.
    need = ToolNeed{};
    need.Skills[0] = kTailoring;
    need.Skills[1] = kSwordCasting;
    need.Skills[2] = kCraftsman;
    return true;
  }
  return false;
}

}  // namespace

int32_t Tqel_HighLevelSkill::AdvancedSkillGrade(int32_t level) {
  if (level <= 0) return 0;
  if (level < 30) return level / 5 + 1;
  if (level <= 95) return (level - 30) / 3 + 7;
  if (level < 100) return 29;
  return 30;
}

bool Tqel_HighLevelSkill::HasGradeFor(int32_t n, uint8_t skill, uint8_t category) const {
  if (OwnRole == nullptr) return false;
  for (const CraftSkillEntry& e : OwnRole->CraftSkills)
    if (e.Skill == skill && e.Category == category) return e.Level != 0 && AdvancedSkillGrade(e.Level) >= n;
  return false;
}

bool Tqel_HighLevelSkill::HasSkillLevel(int32_t kind, uint8_t skill, int32_t level) const {
  if (OwnRole == nullptr) return false;
  const bool anyCategory = kind == 20 || kind == 24;
  const int32_t category = kind >= 21 && kind <= 23 ? kind - 20 : kind;
  for (const CraftSkillEntry& e : OwnRole->CraftSkills)
    if (e.Skill == skill && (anyCategory || e.Category == category) && e.Level >= level) return true;
  return false;
}

bool Tqel_HighLevelSkill::HasSkillForTool(uint16_t toolId) const {
  ToolNeed need;
  if (OwnRole == nullptr || !ToolNeedOf(toolId, need)) return false;
  for (const CraftSkillEntry& e : OwnRole->CraftSkills) {
    if (e.Skill == 0) continue;
    for (uint8_t skill : need.Skills) {
      if (skill == 0 || e.Skill != skill) continue;
      if (!HasSystems(skill)) {
        if (e.Category == 0) return true;
      } else if (need.Category == 0 ? (e.Category >= 1 && e.Category <= 3) : e.Category == need.Category) {
        return true;
      }
    }
  }
  return false;
}

bool Tqel_HighLevelSkill::HasMasteryForTool(uint16_t toolId) const {
  if (OwnRole == nullptr || toolId < 45401 || toolId > 45440) return false;
  // The records by tool (first and second band of 20 ids).
  const int32_t k = (toolId - 45401) % 20 + 1;
  // Up to three skills (0 unused).
  uint8_t skills[3] = {0, 0, 0};
  if (k <= 2) skills[0] = kMining;
  else if (k <= 4) skills[0] = kLumbering;
  else if (k <= 7) skills[0] = kFishing;
  else if (k == 8) skills[0] = kFarming;
  else if (k <= 11) skills[0] = kHunting;
  else if (k <= 13) skills[0] = kWeaving;
  else if (k == 14) skills[0] = kSmelting;
  else if (k == 15) skills[0] = kTailoring;
  else if (k == 16) skills[0] = kTailoring, skills[1] = kSwordCasting, skills[2] = kCraftsman;
  else if (k == 17) skills[0] = kSwordCasting;
  else if (k == 18) skills[0] = kCooking;
  else skills[0] = kCraftsman;
  for (uint8_t skill : skills)
    if (skill != 0 && OwnRole->MasterySkills[skill - 1].Level > 0) return true;
  return false;
}

void Tqel_HighLevelSkill::ApplyGatherResult(const std::string& data, uint32_t now) {
  MessageReader r(data);
  if (!r.Has(10)) return;
  const uint16_t item = r.U16();
  const uint8_t count = r.U8();
  const uint8_t category = r.U8();
  const uint8_t skill = r.U8();
  const uint8_t level = r.U8();
  const int32_t exp = r.I32();
  if (count == 0) {
    static const char* const kEmptyHanded[] = {"好硬的木头,手都长水泡了...", "鱼都不吃饵,等到快睡着...",
                                               "好难挖,手都长水泡了..."};
    if (WorkZone >= 1 && WorkZone <= 3 && MessageLog != nullptr) MessageLog->ShowNotice(kEmptyHanded[WorkZone - 1], 0);
  } else {
    const uint16_t index = ItemIdIndex[item];
    const std::string name = index < ItemTable.size() ? ItemTable[index].Name() : std::string();
    if (MessageLog != nullptr) MessageLog->ShowNotice(("得到 " + name).substr(0, 69), 0);
    if (OwnRole != nullptr) OwnRole->ChangeItemCount(item, count, 0);
  }
  if (OwnRole == nullptr) return;
  for (size_t i = 0; i < 16; ++i) {
    CraftSkillEntry& e = OwnRole->CraftSkills[i];
    if (e.Skill != skill || e.Category != category) continue;
    e.Level = level;
    e.Exp = exp;
    LastChangedEntry = static_cast<uint8_t>(i + 1);
    LastChangeTick = now;
    return;
  }
}
