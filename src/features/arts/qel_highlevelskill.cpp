/*
 * Holds the role's work on resource areas, the tests of which skills a tool needs, and the lists
 * for prospecting and restoring. Most of it reads OwnRole's CraftSkills, whose entries pair a
 * skill with a category, and turns an entry's level into a grade through AdvancedSkillGrade. Work
 * runs from StartAutoWork through ContinueWork to StopWork, which send actions 1, 2 and 3 of one
 * request, while ApplyGatherResult books what the server reports back. The global objects may be
 * null, so each use is guarded and a missing one skips only its own step or gives a negative
 * answer.
 */
#include "features/arts/qel_highlevelskill.h"

#include <algorithm>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "features/housing/mir_itemnpc.h"
#include "features/housing/mir_itemnpcmanager.h"
#include "requests/gk_msgsender.h"
#include "res/const_texts.h"
#include "res/item_table.h"
#include "stage/message_reader.h"
#include "ui/gk_cursor.h"
#include "windows/choice_answers.h"
#include "windows/gk_commandform.h"
#include "windows/gk_noteform.h"
#include "windows/item_use.h"
#include "windows/tev_compos.h"
#include "world/gk_scenectrl.h"
#include "world/map/gk_mapctrl.h"

Tqel_HighLevelSkill* AdvancedSkillState = nullptr;

namespace {

void AdvancedNotice(const char* text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// The role's first entry (skill, category); null without one.
const CraftSkillEntry* FindSkillEntry(uint8_t skill, uint8_t category) {
  if (OwnRole == nullptr) return nullptr;
  for (const CraftSkillEntry& e : OwnRole->CraftSkills)
    if (e.Skill == skill && e.Category == category) return &e;
  return nullptr;
}

// The resource list of a skill and category: its index among the ten lists
// of ProspectResourceNames, -1 for a pair that prospects nothing.
int32_t ProspectListIndex(uint8_t skill, uint8_t category) {
  // Skills with systems take three neighbouring lists, one for each category 1..3; skill 10 has a
  // single list and accepts only category 0.
  const bool system = category >= 1 && category <= 3;
  switch (skill) {
    case 6: return system ? category - 1 : -1;
    case 1: return system ? 2 + category : -1;
    case 10: return category == 0 ? 6 : -1;
    // The lists lie in the order skill 6 (0..2), skill 1 (3..5), skill 10 (6), skill 9 (7..9);
    // skill 9 with category 2 gives list 8. ProspectResourceNames must keep this order.
    case 9: return system ? 6 + category : -1;
    default: return -1;
  }
}

constexpr int32_t kResourcesPerList = 30;

std::string AdvancedItemName(uint16_t id) {
  const ItemRecord* r = RoleItemRecord(id);
  return r != nullptr ? r->Name() : std::string();
}

}  // namespace

std::vector<std::string> Tqel_HighLevelSkill::ProspectNames(uint8_t skill, uint8_t category) const {
  std::vector<std::string> names;
  const int32_t list = ProspectListIndex(skill, category);
  const CraftSkillEntry* e = FindSkillEntry(skill, category);
  if (list < 0 || e == nullptr) return names;
  // The grade is the number of names offered. Level 12 gives grade 3, so list 3 yields the names
  // at 90, 91 and 92; the cap keeps the reading inside the list's own 30.
  const int32_t n = std::min(AdvancedSkillGrade(e->Level), kResourcesPerList);
  for (int32_t r = 0; r < n; ++r)
    names.push_back(ProspectResourceNames[static_cast<size_t>(list * kResourcesPerList + r)]);
  return names;
}

void Tqel_HighLevelSkill::ShowProspectList(uint8_t skill, uint8_t category) {
  const std::vector<std::string> names = ProspectNames(skill, category);
  // Empty stands for three cases alike: a pair that prospects nothing, a missing entry and an
  // entry of level 0.
  if (names.empty()) return AdvancedNotice("此进阶技能等级不足 无法探勘");
  ShowProspectRows(names);
}

// Each of the three bands holds grades 1..3 in id order: 45283 lies in the band starting at 45282
// and gives 2.
int32_t Tqel_HighLevelSkill::RestorePowderGrade(uint16_t powderId) {
  for (uint16_t first : {45227, 45282, 45334})
    if (powderId >= first && powderId < first + 3) return powderId - first + 1;
  return 0;
}

void Tqel_HighLevelSkill::CollectRestoreCandidates(uint16_t powderId) {
  // Cleared before any early return, so that a choice from an earlier powder can't point into the
  // new list.
  RestoreCandidates.clear();
  ChosenCandidate = -1;
  const int32_t grade = RestorePowderGrade(powderId);
  if (OwnRole == nullptr || grade == 0) return;
  const TTev_ComPos& table = CreateComposeTable();
  // A restorable item's number within its class: 501..530 for grade 1,
  // 601..630 for grade 2, 701..730 for grade 3.
  const int32_t low = 401 + 100 * grade;
  // Weapons by smelting, armour by weaving, of the powder's system.
  struct PageRule {
    int32_t Page;
    uint8_t Skill;
    std::initializer_list<int32_t> Classes;
  };
  // Page is the index into OwnRole->Pages and Skill the craft that must reach the recipe's level;
  // Classes are the item ids divided by 1000.
  static const PageRule kPages[] = {{0, 7, {11, 12, 13, 14, 15, 18}}, {1, 3, {20, 22, 25, 26, 27}}};
  for (const PageRule& rule : kPages) {
    const InventoryPage& p = OwnRole->Pages[rule.Page];
    const int32_t n = std::min(p.Length, InventoryPage::Capacity);
    for (int32_t i = 0; i < n; ++i) {
      const InventoryEntry& e = p.Entries[i];
      const int32_t number = e.ItemId % 1000;
      if (std::find(rule.Classes.begin(), rule.Classes.end(), e.ItemId / 1000) == rule.Classes.end() ||
          number < low || number >= low + 30)
        continue;
      const int32_t key = table.RecordOf(e.ItemId);
      const ComposeRecipe* r = table.Recipe(key);
      // Without a composing record the server has nothing to restore by.
      if (r == nullptr) continue;
      const uint16_t required = r->Skills[0].Level;
      for (const CraftSkillEntry& s : OwnRole->CraftSkills) {
        // The powder's grade serves as the category here: a grade 2 powder needs an entry of
        // category 2, and a high level in another category does not help.
        if (s.Skill != rule.Skill || s.Category != grade || s.Level < required) continue;
        // The row limit ends the whole search, both pages included, and keeps the rows found so
        // far.
        if (RestoreCandidates.size() >= MaxRestoreRows) return;
        RestoreCandidates.push_back({e.ItemId, e.SecondKey, static_cast<uint16_t>(key), e.Extra, required,
                                     AdvancedItemName(e.ItemId)});
      }
    }
  }
}

void Tqel_HighLevelSkill::ShowRestoreList(uint16_t powderId, uint16_t powderKey, uint8_t powderExtra) {
  CreateComposeTable();
  // The powder is stored before the search, so it remains the pending item even when only the
  // notice follows.
  ItemUseState.PendingItem.ItemId = powderId;
  ItemUseState.PendingItem.SecondKey = powderKey;
  ItemUseState.PendingItem.Extra = powderExtra;
  CollectRestoreCandidates(powderId);
  if (RestoreCandidates.empty()) return AdvancedNotice("根据你的等级目前无适合物品可还原");
  ShowRestoreCandidates();
}

// Filters out cases the client can already decide, then asks the server. When the area's object is
// not found, both list checks are skipped and the request goes out regardless. A press on the own
// character does nothing.
void Tqel_HighLevelSkill::AuthoriseWorkerClick(const Tgk_Man* target) {
  if (target == nullptr || (OwnRole != nullptr && target->Id == OwnRole->Id)) return;
  const uint16_t area = CommandBar != nullptr ? CommandBar->WorkersArea : 0;
  const TMir_ItemNpc* object =
      WorldObjectList != nullptr
          ? WorldObjectList->GetByIndex(WorldObjectList->IndexOfId(area, TMir_ItemNpc::ResourceArea))
          : nullptr;
  if (object != nullptr) {
    const auto& workers = object->Workers;
    // Tested before the free places, so that someone already on a full list gets the more exact
    // notice.
    if (std::find(workers.begin(), workers.end(), static_cast<uint32_t>(target->Id)) != workers.end())
      return AdvancedNotice("此人已被授权在此资源区工作");
    // An id of 0 marks a free place; no 0 in the list means that it is full.
    if (std::find(workers.begin(), workers.end(), 0u) == workers.end()) return AdvancedNotice("授权人数已满");
  }
  if (GameSender != nullptr) GameSender->SendAuthoriseWorker(area, target->Id);
}

void Tqel_HighLevelSkill::InviteRepairTarget(const Tgk_Man* target) {
  if (target == nullptr) return;
  const bool self = OwnRole != nullptr && target->Id == OwnRole->Id;
  // The party rule applies to other players only; the own character may be picked while in a
  // party. This return leaves both flags as they were.
  if (!self && target->PartyId != 0) return AdvancedNotice("对方在组队状态下,无法邀请");
  // Both flags are this repair's own: a picked other player leaves no
  // self-repair of an earlier one behind.
  SelfRepair = self ? 1 : 0;
  RepairPending = 1;
  const PendingItemRecord& tool = ItemUseState.PendingItem;
  if (GameSender != nullptr) GameSender->SendRepairInvite(target->Id, tool.ItemId, tool.SecondKey, tool.Extra);
}

bool Tqel_HighLevelSkill::HasWorkEnergy() const {
  if (OwnRole == nullptr) return false;
  // Strength and constitution are added before the division, which drops the remainder: 50 and 30
  // give 80 / 8 = 10, so 20 essence is enough. At a sum of 240 the need is 0.
  return OwnRole->Essence >= 30 - (OwnRole->Strength + OwnRole->Constitution) / 8;
}

bool Tqel_HighLevelSkill::IsInWorkRange(int32_t mouseX, int32_t mouseY) const {
  if (OwnRole == nullptr || OwnRole->WorkItemId == 0) return true;
  if (MapCharacters == nullptr || MapView == nullptr) return false;
  const Tgk_Man& own = MapCharacters->OwnCharacter();
  // Subtracting the view's origin turns the character's map position into view coordinates, the
  // ones the mouse is in. The 64-bit type keeps the squares below from overflowing.
  const int64_t dx = static_cast<int64_t>(own.X) - MapView->OriginX - mouseX;
  const int64_t dy = static_cast<int64_t>(own.Y) - MapView->OriginY - mouseY;
  // Reaches are squared distances, which saves the root: 32800 is about 181 pixels, 32400 is 180
  // and 12800 about 113.
  int64_t reach = 32800;
  switch (OwnRole->WorkItemId) {
    case 45204: case 45251: case 45259: case 45302: case 45311: case 45354: reach = 12800; break;
    case 45211: case 45266: case 45318: reach = 32400; break;
    default: break;
  }
  return dx * dx + dy * dy <= reach;
}

// Each kind has one tool in each of three id bands. The same nine ids appear in IsInWorkRange, so
// a new tool of this sort belongs in both lists.
bool Tqel_HighLevelSkill::IsGatherToolFor(uint16_t tool, uint8_t kind) {
  switch (tool) {
    case 45204: case 45259: case 45311: return kind == 3;
    case 45251: case 45302: case 45354: return kind == 1;
    case 45211: case 45266: case 45318: return kind == 2;
    default: return false;
  }
}

void Tqel_HighLevelSkill::StartAutoWork(uint8_t kind, uint16_t area, uint8_t extra, uint16_t secondKey, uint16_t tool) {
  // Kind 4 sends the same request but neither sets the automatic state nor posts the notice.
  if (kind != 4) {
    if (OwnRole != nullptr) OwnRole->AutoWorkState = 2;
    if (MessageLog != nullptr) MessageLog->ShowNotice("工作中... 自动做进阶技能启动", 0);
  }
  if (GameSender != nullptr) GameSender->SendSkillPractice(1, kind, 0, extra, secondKey, tool, area);
}

void Tqel_HighLevelSkill::ContinueWork(uint8_t kind, uint16_t area, uint8_t extra, uint16_t secondKey,
                                       uint16_t tool) {
  // Changes nothing locally; state, cursor and counters stay as StartAutoWork or the last result
  // left them.
  if (GameSender != nullptr) GameSender->SendSkillPractice(2, kind, 0, extra, secondKey, tool, area);
}

// The order goes out first with the tool and area given by the caller, then the local state is
// reset. WorkZone, WorkArea and the activity's WorkStart and WorkState are not touched here.
void Tqel_HighLevelSkill::StopWork(uint8_t kind, uint16_t area, uint8_t extra, uint16_t secondKey, uint16_t tool) {
  if (OwnRole != nullptr) OwnRole->AutoWorkState = 0;
  if (GameSender != nullptr) GameSender->SendSkillPractice(3, kind, 0, extra, secondKey, tool, area);
  SetWorkState(1);
  LastChangedEntry = 0;
  PracticedEntry = 0;
  if (GameCursor != nullptr) {
    GameCursor->SetMode(0);
    GameCursor->ClickPending = 0;
  }
  if (GameScene != nullptr) GameScene->WorkRunning = 0;
  AdvancedNotice("工作结束");
}

void Tqel_HighLevelSkill::ContinueAreaWork() {
  if (OwnRole == nullptr) return;
  // The area comes from this object and the tool from the role, so both must still describe the
  // running work when the step is sent.
  ContinueWork(WorkZone, WorkArea, OwnRole->WorkItemExtra, OwnRole->WorkItemKey,
               static_cast<uint16_t>(OwnRole->WorkItemId));
}

void Tqel_HighLevelSkill::StopAreaWork() {
  if (OwnRole == nullptr) return;
  StopWork(WorkZone, WorkArea, OwnRole->WorkItemExtra, OwnRole->WorkItemKey, static_cast<uint16_t>(OwnRole->WorkItemId));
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

// Hunting, fishing and cooking keep their entries under category 0; for the other skills a
// category of 0 in a ToolNeed means that 1, 2 or 3 will do.
bool HasSystems(uint8_t skill) { return skill != kHunting && skill != kFishing && skill != kCooking; }

// The requirement of a tool; false for ids outside the table (and for the
// ids that are never met).
bool ToolNeedOf(uint16_t id, ToolNeed& need) {
  // Starts from a fresh ToolNeed, so no second or third skill from earlier use of the caller's
  // variable survives.
  const auto one = [&need](uint8_t skill, uint8_t category) {
    need = ToolNeed{};
    need.Skills[0] = skill;
    need.Category = category;
    return true;
  };
  // A run of three ids (first, first + 1, first + 2) in three bands, each
  // naming the categories 1..3 in id order.
  const auto inTriple = [id](std::initializer_list<uint16_t> firsts, uint8_t& category) {
    // The offset from the first id is the category: 45257 lies in the run starting at 45256 and
    // gives 2. On failure category is left unchanged.
    for (uint16_t f : firsts)
      if (id >= f && id < f + 3) {
        category = static_cast<uint8_t>(id - f + 1);
        return true;
      }
    return false;
  };
  uint8_t c = 0;
  // Single ids that don't follow the run pattern. They don't overlap with the runs below, so the
  // order of the tests has no effect on the result.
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
  // The run only tests membership here; its category is dropped because hunting has no systems.
  if (inTriple({45215, 45270, 45322}, c)) return one(kHunting, 0);
  if ((id >= 45210 && id <= 45213) || (id >= 45265 && id <= 45268) || (id >= 45317 && id <= 45320)) return one(kFishing, 0);
  if (inTriple({45227, 45282, 45334}, c)) {
    // The restore powders: smelting or weaving, any system.
    need = ToolNeed{};
    // Category stays 0 from the reset, so an entry of either skill in any of the categories 1..3
    // is enough.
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

// Levels 1 to 29 gain a grade every 5 levels and 30 to 95 every 3: level 29 gives 6, 30 gives 7,
// 33 gives 8 and 95 gives 28. Levels 96 to 99 give 29, and 30 is reserved for 100 and above.
// ProspectNames uses the result as a list length, so it must stay within 0..30.
int32_t Tqel_HighLevelSkill::AdvancedSkillGrade(int32_t level) {
  if (level <= 0) return 0;
  if (level < 30) return level / 5 + 1;
  if (level <= 95) return (level - 30) / 3 + 7;
  if (level < 100) return 29;
  return 30;
}

bool Tqel_HighLevelSkill::HasGradeFor(int32_t n, uint8_t skill, uint8_t category) const {
  if (OwnRole == nullptr) return false;
  // The first entry with this pair decides and ends the search. Level 0 fails even when n is 0.
  for (const CraftSkillEntry& e : OwnRole->CraftSkills)
    if (e.Skill == skill && e.Category == category) return e.Level != 0 && AdvancedSkillGrade(e.Level) >= n;
  return false;
}

bool Tqel_HighLevelSkill::HasSkillLevel(int32_t kind, uint8_t skill, int32_t level) const {
  if (OwnRole == nullptr) return false;
  const bool anyCategory = kind == 20 || kind == 24;
  // Kind 22 becomes category 2, while a kind such as 2 or 0 is compared as it is. Unlike
  // HasGradeFor, this compares raw levels and goes on past an entry that is too low.
  const int32_t category = kind >= 21 && kind <= 23 ? kind - 20 : kind;
  for (const CraftSkillEntry& e : OwnRole->CraftSkills)
    if (e.Skill == skill && (anyCategory || e.Category == category) && e.Level >= level) return true;
  return false;
}

// One matching entry is enough, even for tools that name several skills; the entry's level is not
// looked at. Tool 45302 asks for lumbering of any system, so an entry of category 1, 2 or 3 passes
// and one of category 0 does not.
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
  // MasterySkills is indexed by skill number less 1 and has no category. One skill above level 0
  // suffices, and the 0 test keeps unused places from reading index -1.
  for (uint8_t skill : skills)
    if (skill != 0 && OwnRole->MasterySkills[skill - 1].Level > 0) return true;
  return false;
}

void Tqel_HighLevelSkill::ApplyGatherResult(const std::string& data, uint32_t now) {
  MessageReader r(data);
  // The fields take 2 + 1 + 1 + 1 + 1 + 4 = 10 bytes. Checking them all at once means that short
  // data is dropped before anything is changed. Category comes before skill in the data.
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
    // WorkZone 1..3 picks the text at index 0..2; the range test keeps other zones from reading
    // outside the array.
    if (WorkZone >= 1 && WorkZone <= 3 && MessageLog != nullptr) MessageLog->ShowNotice(kEmptyHanded[WorkZone - 1], 0);
  } else {
    // An index beyond the table leaves the name empty, yet the notice still appears and the item
    // is still added to the role.
    const uint16_t index = ItemIdIndex[item];
    const std::string name = index < ItemTable.size() ? ItemTable[index].Name() : std::string();
    if (MessageLog != nullptr) MessageLog->ShowNotice(("得到 " + name).substr(0, 69), 0);
    if (OwnRole != nullptr) OwnRole->ChangeItemCount(item, count, 0);
  }
  // Reached after an empty-handed try as well, so experience is updated even when nothing was
  // gathered.
  if (OwnRole == nullptr) return;
  for (size_t i = 0; i < 16; ++i) {
    CraftSkillEntry& e = OwnRole->CraftSkills[i];
    if (e.Skill != skill || e.Category != category) continue;
    e.Level = level;
    e.Exp = exp;
    // Stored as index + 1 because 0 means that no entry changed. Only the first matching entry is
    // updated; without a match the level and experience are dropped.
    LastChangedEntry = static_cast<uint8_t>(i + 1);
    LastChangeTick = now;
    return;
  }
}
