// The checks before a battle command of the player: in order, the first
// that decides ends the test; a refusal shows at most one notice.
#include <string>

#include "battle/bx_commands.h"
#include "battle/bx_fight.h"
#include "battle/bx_role_tables.h"
#include "battle/rules/rules_zones.h"
#include "chars/gk_role.h"
#include "net/gk_commute.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"

namespace {

bool CheckIn(int32_t v, int32_t low, int32_t high) { return v >= low && v <= high; }

template <typename... T>
bool CheckOneOf(int32_t v, T... values) {
  return ((v == values) || ...);
}

uint16_t CheckSceneMap() { return GameScene != nullptr ? GameScene->MapNumber : 0; }

// Battles 9601..9603 count whatever their kind.
bool CheckSiegeType(const TBX_Fight& f) {
  return CheckOneOf(f.BattleKind, 5, 11, 13, 15) || CheckIn(f.BattleNumber, 9601, 9603);
}

// Returns false in every case, so a check can show its notice and refuse in one statement. An
// empty text refuses silently.
bool CheckRefuse(const std::string& notice) {
  if (!notice.empty() && MessageLog != nullptr) MessageLog->ShowNotice(notice, 0);
  return false;
}

// The role checks of kinds 11 and 13; the pending notice they collect.
std::string RoleBattleNotice(TBX_Fight& f, int32_t cmd, uint8_t roleClass, int32_t forceLimit) {
  // The role's notice comes before the one about inner force, and command 27 replaces either. A
  // role class of 0 passes all three role tests.
  std::string pending;
  if (cmd == 3 && CheckIn(roleClass, 3, 6)) pending = "只有攻击型,防御型角色可以使用";
  else if (cmd == 4 && CheckOneOf(roleClass, 1, 2, 6)) pending = "只有暗器型角色可以使用";
  else if (cmd == 6 && CheckIn(roleClass, 1, 5)) pending = "只有医疗型角色可以使用";
  if (pending.empty() && f.Own().InnerForce < forceLimit && CheckIn(cmd, 3, 6)) pending = "内力不足,无法使用";
  if (cmd == 27) pending = "无法使用绝学";
  return pending;
}

// Steps 5 and 6: true or false decide, nullopt-like -1 goes on.
int32_t ByBattleKind(TBX_Fight& f, int32_t cmd) {
  Human& own = f.Own();
  // With one of these arts prepared the command is allowed at once, and the later zone, list and
  // status checks are not reached.
  if (CheckOneOf(own.PreparedArtId, 28267, 28268, 28271, 28272, 28331, 30004)) return 1;
  const uint16_t map = CheckSceneMap();
  switch (f.BattleKind) {
    case 5:
      // These two roles also skip the later checks; IssueArtAttack gives them a siege engine's
      // move.
      if (own.SiegeRole == 1 || own.SiegeRole == 2) return 1;
      break;
    case 10:
      if (cmd == 4 && (CheckIn(map, 1706, 1715) || map == 1717 || map == 1718)) return 0;
      break;
    case 11: {
      // An index outside the table gives class 0 instead of a lookup, and class 0 is not
      // restricted by role.
      const uint8_t roleClass = CheckIn(own.RoleIndex, 1, 36) ? FamousFightRoleAt(own.RoleIndex)[12] : 0;
      const std::string pending = RoleBattleNotice(f, cmd, roleClass, 1);
      // CheckRefuse is called for its notice. As it returns false, the result here is 0, a
      // refusal.
      if (!pending.empty()) return CheckRefuse(pending) ? 1 : 0;
      break;
    }
    case 13: {
      const uint8_t roleClass = CheckIn(own.RoleIndex, 1, 23) ? RoleBattleRoleAt(own.RoleIndex)[14] : 0;
      // The same role rules as in kind 11, but commands 3..6 need 10 points of inner force instead
      // of 1.
      const std::string pending = RoleBattleNotice(f, cmd, roleClass, 10);
      if (!pending.empty()) return CheckRefuse(pending) ? 1 : 0;
      break;
    }
    case 14:
      if (f.BattleNumber == 211400) {
        // The same commands that InitTables switches off for this battle; the lock below then
        // refuses the remaining ones as well.
        if (CheckIn(cmd, 2, 13) || CheckIn(cmd, 15, 21) || cmd == 27) return 0;
        if (BattleControlLock != 0) return 0;
      }
      break;
    case 19:
      return 1;
    case 23:
    case 31:
      if (cmd == 4 || cmd == 16) return 0;
      break;
    case 26:
      if (cmd == 34) {
        // Steps through 0, 1, 2 and back to 0: a value of 2 gives 3, which wraps to 0. The stored
        // value is left alone, only the request goes out. The command ends with 0 because the
        // message was all it had to do.
        int32_t n = Kind26EventValue + 1;
        if (n >= 3) n = 0;
        if (GameLink != nullptr) GameLink->QueueMessage(std::string{'\x31', static_cast<char>(151), static_cast<char>(n)});
        return 0;
      }
      break;
    default:
      break;
  }
  return -1;
}

// Step 9: the pending notice of the command itself; "!" refuses at once.
std::string CommandNotice(TBX_Fight& f, int32_t cmd, bool& atOnce) {
  Human& own = f.Own();
  const Tgk_Role* role = OwnRole;
  const int32_t jing = role != nullptr ? role->Essence : 0, jingMax = role != nullptr ? role->EssenceMax : 0;
  const int32_t shen = role != nullptr ? role->Spirit : 0, shenMax = role != nullptr ? role->SpiritMax : 0;
  switch (cmd) {
    case 5:
      // Needs a thirteenth of the maximum and at least 20 points: a maximum of 1300 asks for 100,
      // while one of 130 would ask for 10 and still needs 20.
      if (jing < jingMax / 13 || shen < shenMax / 13 || jing < 20 || shen < 20) return "精或神不足,无法使用";
      break;
    case 6:
      if (jing < jingMax / 6 || shen < shenMax / 6) return "精或神不足,无法使用";
      break;
    case 8:
      if (CheckSiegeType(f) && own.HoldsTally != 0) return "持有虎符无法闪躲";
      break;
    case 9:
      if (own.StatusValues[8] != 0) return "流血状态无法使用";
      break;
    case 11:
      if (f.BattleKind == 5) return "无法于总坛内使用自动功能";
      if (f.BattleKind == 11) return "无法于NPC比武大会中使用自动功能";
      if (f.BattleKind == 13) return "无法于此战役中使用自动功能";
      break;
    case 16: {
      const TableStructure& b = f.Tables[16];
      // The entry at EntryCount is the last one, as the list counts from 1. The index is held at
      // 16, the end of the array.
      const WugonRd& last = b.Entries[b.EntryCount < 17 ? b.EntryCount : 16];
      // DeployArt holds the art times 100 plus 1, so art 12 would be compared as 1201.
      if (last.ArtId * 100 + 1 == own.DeployArt) return "布阵己经完成";
      // Another fighter of the same camp with a formation blocks this one, but only while
      // DeployRefresh is set and the own fighter has none deployed.
      if (f.DeployRefresh != 0 && own.DeployArt == 0)
        for (int32_t i = 0; i < f.PeopleHighWater && i < TBX_Fight::SlotCount; ++i)
          if (f.People[i].Camp == own.Camp && f.People[i].DeployArt != 0) return "此阵营己经有人布阵";
      break;
    }
    case 21:
      if (role == nullptr || role->GetMercenaryKind() == 0) {
        // Refusing at once keeps steps 10 and 11 from replacing or clearing this notice.
        atOnce = true;
        return "你没有携带佣兵";
      }
      break;
    case 30: case 31: case 32: case 33:
      if (f.EffectRunning[cmd - 30] != 0) return "功效尚未结束无法使用";
      break;
    default:
      break;
  }
  return std::string();
}

// The nullptr must not reach the caller's std::string. Each command in step 10's list test has a
// text here, and one added there needs a case here too.
const char* EmptyListNotice(int32_t cmd) {
  switch (cmd) {
    case 3: case 19: case 27: return "尚未勾选武功或手上武器不符";
    case 4: return "尚未勾选暗器武功";
    case 5: return "尚未学会或未勾选毒术";
    case 6: return "尚未学会或未勾选医术";
    case 16: return "尚未学会或未勾选阵法";
    case 17: return "尚未学会或未勾选内功";
    case 18: return "尚未学会或未勾选轻功";
    default: return nullptr;
  }
}

// True as soon as one art of 5500..5529 has a level above 0.
bool KnowsWeaponArt() {
  if (OwnRole == nullptr) return false;
  for (uint16_t a = 5500; a <= 5529; ++a)
    if (OwnRole->GetMartialArtLevel(a) > 0) return true;
  return false;
}

}  // namespace

int32_t Kind26EventValue = 0;
uint8_t BattleControlLock = 0;

// Reads the command from OwnActionMode, so callers set that first. It is more than a question: it
// can switch the lockstep toggle, clear the sub-choice or send the kind 26 message, so it should
// run once per command.
bool CanUseCommand(TBX_Fight& f) {
  const int32_t cmd = f.CommandState.OwnActionMode();
  Human& own = f.Own();
  // 1..4
  if (f.ViewMode == 6) return CheckRefuse("观战中无法使用");
  if (f.PuppetActive != 0 && CheckOneOf(cmd, 4, 5, 6, 16, 17, 19, 20)) return CheckRefuse("绝学泥偶效用仍在,不得使用此指令");
  if (f.LoseRules.RuleMode() == 1 && f.ResultCode != 0 && own.Life <= 1 && (CheckIn(cmd, 2, 9) || cmd == 27))
    return CheckRefuse("胜败已定,无法使用此功能");
  const uint16_t map = CheckSceneMap();
  if ((map == 1750 || map == 1751) && (cmd == 28 || cmd == 29)) {
    // The toggle is all command 28 does here, which is why the answer is still false.
    if (cmd == 28) f.LockstepToggle = f.LockstepToggle == 0 ? 1 : 0;
    return false;
  }
  // 5, 6
  if (const int32_t decided = ByBattleKind(f, cmd); decided >= 0) return decided == 1;
  // 7
  if (CheckSiegeType(f) && f.HolyBeastDestroyed != 0 &&
      (CheckIn(cmd, 2, 5) || cmd == 10 || cmd == 12 || CheckIn(cmd, 16, 20) || cmd == 27))
    return CheckRefuse("总坛攻防结束,胜败已定,无法使用此功能");
  // 8
  std::string pending;
  if (battle_rules::IsInSafeZone(f, own.Row)) {
    if (CheckIn(cmd, 2, 5) || cmd == 19 || cmd == 20 || cmd == 27) pending = "安全区域中无法攻击";
    else if (cmd == 16) pending = "安全区域内无法布阵";
    else if (cmd == 17 && CheckIn(f.CommandState.OwnSubChoice(), 4, 6)) {
      pending = "安全区域中无法攻击";
      // Clears the refused choice so that it is not judged again with a later command 17.
      f.CommandState.OwnSubChoice() = 0;
    }
    if (!pending.empty()) return CheckRefuse(pending);
  }
  // 9
  if (cmd == 4 && f.BattleKind == 10 && (CheckIn(map, 1706, 1715) || map == 1717 || map == 1718)) return false;
  if (cmd == 26) return false;
  bool atOnce = false;
  pending = CommandNotice(f, cmd, atOnce);
  if (atOnce) return CheckRefuse(pending);
  // 10
  const int32_t force = OwnRole != nullptr ? OwnRole->InnerForce : 0;
  // Replaces an earlier notice. Command 18 needs 5 points, the others just more than 0.
  if (CheckOneOf(cmd, 3, 4, 17, 18, 19) && (force <= 0 || (cmd == 18 && force < 5))) pending = "内力不足,无法使用";
  if (CheckOneOf(cmd, 3, 4, 5, 6, 16, 17, 18, 19, 27)) {
    // An empty list outranks the notice about force. In kind 10 the addition below goes on
    // whichever notice is pending, except for command 16.
    if (f.Tables[cmd].EntryCount == 0) pending = EmptyListNotice(cmd);
    if (cmd != 16 && !pending.empty() && f.BattleKind == 10) pending += ",门派比武须用限用武功";
  }
  // 11
  const bool roleKind = CheckOneOf(f.BattleKind, 11, 13, 15);
  const bool musket = CheckIn(own.WeaponItemId, 14901, 14911);
  // In these kinds the commands need neither a listed art nor inner force, so what steps 9 and 10
  // collected is dropped.
  if (roleKind && CheckOneOf(cmd, 3, 4, 6, 19, 27)) pending.clear();
  // A musket likewise lets commands 3 and 19 through without a listed art.
  if (!roleKind && (cmd == 3 || cmd == 19) && musket) pending.clear();
  if (!roleKind && cmd == 27 && (!KnowsWeaponArt() || own.SiegeRole == 1 || own.SiegeRole == 2)) pending.clear();
  // 12
  if (!pending.empty()) return CheckRefuse(pending);
  // 13
  const char* status = nullptr;
  if (own.StatusValues[3] != 0) status = "麻痹状态下无法使用";
  else if (own.StatusValues[9] != 0) status = "昏迷状态下无法使用";
  else if (own.StatusValues[10] != 0) status = "混乱状态下无法使用";
  if (status != nullptr) {
    // With OwnHaste on the command is still refused, only without a notice.
    if (CheckIn(cmd, 2, 9) || CheckIn(cmd, 16, 20) || cmd == 27) return CheckRefuse(OwnHaste.On != 0 ? std::string() : status);
    pending = status;
  }
  // 14
  if (own.StatusValues[2] != 0 && CheckOneOf(cmd, 3, 9, 27)) pending = "内伤状态无法使用";
  // Of several states that apply, the last one tested gives the text, as each assignment replaces
  // the one before.
  if (own.StatusValues[4] != 0 && CheckOneOf(cmd, 3, 9, 17, 27)) pending = "走火入魔状态无法使用";
  if (own.StatusValues[6] != 0 && (CheckIn(cmd, 2, 9) || CheckOneOf(cmd, 16, 18, 19, 20, 27))) pending = "封穴状态下无法使用";
  // This value is compared by degree, unlike the other states: 150 still passes and 151 refuses.
  if (own.StatusValues[23] > 150 && CheckOneOf(cmd, 2, 3, 4, 6, 16, 17, 18, 19, 27)) pending = "骨折状态无法使用";
  // 15
  if (!pending.empty()) return CheckRefuse(pending);
  return true;
}
