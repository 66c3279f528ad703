// Issuing the player's battle commands: the command chosen on the panel is
// checked, opens its sub-menu, acts at once or prepares the marks of its
// target; the own move is sent from here.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "battle/bx.h"
#include "battle/bx_buttons.h"
#include "battle/bx_commands.h"
#include "battle/bx_fight.h"
#include "battle/bx_msg_common.h"
#include "battle/bx_role_tables.h"
#include "battle/bx_sender.h"
#include "battle/bx_steps.h"
#include "battle/rules/rules_behaviour.h"
#include "battle/rules/rules_costs.h"
#include "battle/rules/rules_formations.h"
#include "battle/rules/rules_marks.h"
#include "battle/rules/rules_paths.h"
#include "battle/rules/rules_special_cells.h"
#include "battle/rules/rules_zones.h"
#include "chars/gk_role.h"
#include "chars/role/role_battle_rules.h"
#include "net/gk_commute.h"
#include "windows/gk_infoform.h"
#include "windows/gk_itemform.h"
#include "windows/gk_noteform.h"
#include "windows/gk_sysform.h"
#include "windows/gk_wugonform.h"
#include "windows/vrn_kfmanager.h"
#include "world/gk_scenectrl.h"

namespace {

void IssueNotice(const char* text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

bool IssueIn(int32_t v, int32_t low, int32_t high) { return v >= low && v <= high; }

// The byte after the worn weapon's id: the low byte of its second key, whose
// bits 2..7 count a gun's bullets left.
uint8_t OwnAmmunitionByte() {
  // Without a role this gives 0, which counts as an empty gun.
  return OwnRole != nullptr ? static_cast<uint8_t>(OwnRole->WornSlots[5].SecondKey & 0xFF) : 0;
}

void AttackMarks(TBX_Fight& f) {
  battle_rules::MarkBattleCells(f, 2, 0);
  battle_rules::MarkBattleCells(f, 5, 0);
}

// The art of entry `entry` of the button's list (the last one by default).
int32_t EntryArt(const TBX_Fight& f, int32_t cmd, int32_t entry = -1) {
  const TableStructure& b = f.Tables[cmd];
  // Lists count from 1, so EntryCount itself is the index of the last entry. The clamp to 16 keeps
  // an overlong count inside the array.
  const int32_t i = entry < 0 ? b.EntryCount : entry;
  return b.Entries[i < 17 ? i : 16].ArtId;
}

// The art becomes the own move at the own role's level of it.
void MoveOfArt(TBX_Fight& f, int32_t art) {
  Human& own = f.Own();
  // A move id is the art times 100 plus the grade: art 5500 at grade 3 gives 550003.
  own.MoveId = VRN_KFManager::GetOwnMoveGrade(art) + art * 100;
  own.MoveLevel = OwnRole != nullptr ? OwnRole->GetMartialArtLevel(static_cast<uint16_t>(art)) : 0;
}

void MoveOfLastEntry(TBX_Fight& f, int32_t cmd) { MoveOfArt(f, EntryArt(f, cmd)); }

void QueueBytes(std::initializer_list<uint8_t> bytes) {
  // Without a connection the message is dropped, not kept for later.
  if (GameLink == nullptr) return;
  std::string m;
  for (uint8_t b : bytes) m.push_back(static_cast<char>(b));
  GameLink->QueueMessage(m);
}

// The command is dropped: no continuous action, nothing prepared.
void DropCommand(TBX_Fight& f) {
  CancelContinuousAction(f);
  f.CommandState.OwnActionMode() = 0;
  f.CommandState.RepeatPending = 0;
}

bool OwnPersonMusket(const Human& own) {
  return IssueIn(own.WeaponItemId, 14901, 14911) && own.CharId < 100000000 && own.ActionTimer != 0;
}

// The ultimate arts pick one of their moves by the level band.
void UltimateMove(Human& own, int32_t art) {
  // Relies on MoveOfArt having set MoveLevel, and replaces the move id it built. At level 0 that
  // id stays.
  const int32_t l = own.MoveLevel;
  if (l < 1) return;
  const bool fiveMoves = IssueIn(art, 5500, 5505) || art == 5507 || art == 5509 || art == 5510 || IssueIn(art, 5521, 5529);
  if (fiveMoves) {
    // Each level band has its own five moves: 1..5 up to level 179, 11..15 for 180..199, and 6..10
    // from 200 on. Art 5500 at level 190 thus gets one of 550011..550015.
    const int32_t offset = l <= 179 ? 1 : (l <= 199 ? 11 : 6);
    own.MoveId = art * 100 + offset + std::rand() % 5;
  } else if (art == 5508) {
    // The same scheme with three moves per band, so level 190 gives 550807..550809.
    const int32_t offset = l <= 179 ? 1 : (l <= 199 ? 7 : 4);
    own.MoveId = art * 100 + offset + std::rand() % 3;
  }
}

// Commands 3 and 27: false when the command ended without marks.
bool IssueArtAttack(TBX_Fight& f, int32_t cmd) {
  Human& own = f.Own();
  // In kind 15 the server gets the attack with the own cell at once. No target is marked, hence
  // the false.
  if (f.BattleKind == 15) {
    if (battle_rules::IsInSafeZone(f, own.Row)) {
      IssueNotice("安全区域范围攻击无效");
    } else {
      QueueBytes({155, 35, own.Row, own.Column});
      ReturnPreparedItems(f);
    }
    return false;
  }
  if (OwnPersonMusket(own)) {
    KTime* t = f.TimerOf(own.ActionTimer);
    // A timer that has started and not yet run out means the gun is still being made ready.
    if (t != nullptr && t->StartDate != 0 && !t->Expired()) {
      IssueNotice("火枪准备中");
      return false;
    }
    if (t != nullptr) t->Running = 1;
    // FC keeps bits 2..7, the bullets, and ignores the two low bits: a byte of 7 leaves one
    // bullet, a byte of 3 none. Weapons 14909..14911 are not tested.
    if (IssueIn(own.WeaponItemId, 14901, 14908) && (OwnAmmunitionByte() & 0xFC) == 0) {
      IssueNotice("已无弹药,请装填..");
      return false;
    }
    own.GunAimed = 0;
  }
  const int32_t art = EntryArt(f, cmd);
  // In kind 19 the move is already set, so the art from the list does not replace it.
  if (f.BattleKind == 19) {
    if (own.MoveId == 801201) {
      own.MoveStyle = 8;
      own.StyleBase2 = 1;
      own.MoveLevel = 200;
    }
  } else {
    MoveOfArt(f, art);
  }
  // Has to follow MoveOfArt, whose level it reads and whose move id it overwrites.
  if (cmd == 27) UltimateMove(own, art);
  if (f.BattleKind == 5 && (own.SiegeRole == 1 || own.SiegeRole == 2)) SiegeEngineMove(own);
  battle_rules::ApplyFormationArt(f, art);
  ComputeMoveStyle(f, 0);
  // These prepared arts use a fixed move in place of the chosen art's. The values are set after
  // ComputeMoveStyle so that they are the ones in force when the cells are marked.
  switch (own.PreparedArtId) {
    case 28267: case 28268: case 28271: case 28272: case 28331:
      own.MoveId = 801001;
      own.MoveStyle = 8;
      own.StyleBase = 2;
      own.StyleBase2 = 1;
      break;
    case 30004:
      own.MoveId = 801001;
      own.MoveStyle = 5;
      own.StyleBase = 8;
      own.StyleBase2 = 4;
      break;
    default:
      break;
  }
  // Sets the kind 19 values once more, after the style computation and the prepared arts, so that
  // they hold for the marking below.
  if (f.BattleKind == 19 && own.MoveId == 801201) {
    own.MoveStyle = 8;
    own.StyleBase2 = 1;
    own.MoveLevel = 200;
  }
  AttackMarks(f);
  return true;
}

// Command 4: false when it ended without marks.
bool IssueHiddenWeapon(TBX_Fight& f) {
  Human& own = f.Own();
  const uint8_t k = f.BattleKind;
  if (k == 15) {
    QueueBytes({155, 37});
    ReturnPreparedItems(f);
    return false;
  }
  own.PreparedItemCount = 1;
  const int32_t art = EntryArt(f, 4);
  // Kinds 11 and 13 go on without preparing a hidden weapon. Elsewhere a failed preparation drops
  // the whole command, so no repeat stays pending.
  if (k != 11 && k != 13 && !PrepareHiddenWeapon(f, art)) {
    DropCommand(f);
    return false;
  }
  MoveOfArt(f, art);
  ComputeMoveStyle(f, 0);
  // The second area routine of the thrown nets marks as the first one does
  // until the rules give it its own shape.
  AttackMarks(f);
  return true;
}

// For commands that need no target: the result is noted, the command sent and the turn's choice
// closed in one go.
void ActAtOnce(TBX_Fight& f, uint8_t result) {
  f.Own().ActionResult = result;
  SendBattleCommand(222, 0, 0);
  FinishOwnCommand(f, 1);
}

void IssueRest(TBX_Fight& f, bool show) {
  // Rest is refused here in any case; `show` and the map only decide whether the player is told.
  if (f.BattleKind == 12 && f.ViewMode == 3 && f.BattleNumber == 100) {
    if (show && GameScene != nullptr && GameScene->MapNumber == 2807) IssueNotice("生死擂台无法休息");
    return;
  }
  // The role and siege kinds 11, 13 and 15 allow rest whatever the reserves are.
  if (f.BattleKind != 11 && f.BattleKind != 13 && f.BattleKind != 15) {
    const Tgk_Role* r = OwnRole;
    // A missing role or a maximum of 0 counts as an empty reserve and avoids dividing by zero.
    // Both reserves need a fifth: 160 of 800 passes, 159 does not.
    const double jing = r != nullptr && r->EssenceMax > 0 ? double(r->Essence) / r->EssenceMax : 0;
    const double shen = r != nullptr && r->SpiritMax > 0 ? double(r->Spirit) / r->SpiritMax : 0;
    if (jing < 0.2 || shen < 0.2) {
      IssueNotice("精或神不足无法休息");
      return;
    }
  }
  ActAtOnce(f, 9);
}

void IssueFlee(TBX_Fight& f) {
  // The only refusal that leaves the command open; the paths below all finish it, even those that
  // merely show a notice.
  if (f.IsRobberWithLoot()) {
    IssueNotice("你太逊了吧,有没有搞错呀,劫镖者还想逃亡,休想!");
    return;
  }
  Human& own = f.Own();
  const bool isOwn = own.Number == BattleOwnCharId();
  if (isOwn && f.BattleKind == 13 && f.BattleNumber != 9601) {
    // Just these two cells count as exits in kind 13, apart from battle 9601, which falls to the
    // general rule at the end.
    if ((own.Row == 27 && own.Column == 32) || (own.Row == 26 && own.Column == 20)) {
      if (GameLink != nullptr) GameLink->QueueMessage(std::string("\x9B\x1B", 2));
    } else {
      IssueNotice("此处非逃离点");
    }
  } else if (isOwn && (IssueIn(f.BattleKind, 23, 25) || f.BattleKind == 28 || f.BattleKind == 29 ||
                        f.BattleKind == 31)) {
    if (battle_rules::IsTeleportCell(f, own.Row, own.Column) || battle_rules::IsEscapeCell(f, own.Row, own.Column))
      SendBattleCommand(249, 0, 0);
    else
      IssueNotice("此处非逃离点");
  } else {
    // Three ways out: a flee cell, worn item 26029, or a light-body art of level 20 or more, which
    // works from any cell.
    const bool exitCell = std::as_const(f).Walk(own.Row, own.Column).FleePoint == 1 || OwnRoleBattle.TenthWornItem == 26029;
    const int32_t level = OwnRole != nullptr ? OwnRole->GetMartialArtLevel(OwnRole->LightBodyArt) : 0;
    if (exitCell || level >= 20) SendBattleCommand(249, 0, 0);
    else IssueNotice("此处非逃离点");
  }
  FinishOwnCommand(f, 1);
  own.ActionResult = 0;
}

void AttributeWeapon(TBX_Fight& f, int32_t cmd) {
  f.Own().ActionResult = static_cast<uint8_t>(cmd);
  const uint16_t w = OwnRole != nullptr ? OwnRole->WornSlots[5].ItemId : 0;
  // The weapon's number range decides which message goes out. A weapon in none of the ranges sends
  // nothing, yet the command is finished all the same.
  const bool elemental = IssueIn(w, 11180, 11184) || IssueIn(w, 12181, 12185) || IssueIn(w, 13105, 13109) ||
                         IssueIn(w, 14095, 14099) || IssueIn(w, 15119, 15123) || IssueIn(w, 18120, 18124);
  // Commands 30..33 become 1..4 in the message.
  const char n = static_cast<char>(cmd - 29);
  if (GameLink != nullptr) {
    if (elemental) GameLink->QueueMessage(std::string{'\x31', '\x73', n});
    else if (IssueIn(w, 15901, 15906)) GameLink->QueueMessage(std::string{'\x31', '\x37', n});
  }
  FinishOwnCommand(f, 1);
}

}  // namespace

void CancelContinuousAction(TBX_Fight& f) {
  // Returning early keeps the notice from appearing when nothing was running, so refusal paths can
  // call this freely.
  if (f.ContinuousAction == 0) return;
  f.ContinuousAction = 0;
  f.CtrlMark = 0;
  if (MessageLog != nullptr) MessageLog->ShowNotice("取消连续动作", 0);
}

// Takes the chosen command through the readiness, weapon and charging tests, then through
// CanUseCommand. A button with several entries opens its sub-menu, and IssueSubListCommand carries
// on from there; the rest act here or mark their target cells.
void IssueBattleCommand(TBX_Fight& f, bool show) {
  Human& own = f.Own();
  CommandMenuState& m = f.CommandState;
  const int32_t cmd = m.ChosenCommand;
  // In a lockstep fight only the window commands 12..15 may be used before the own fighter is
  // ready.
  if (IsLockstepFight() && !IssueIn(cmd, 12, 15) && own.CommandReady == 0) return;
  // Full points end the charging first, so the test further down no longer blocks the command.
  if (own.SectSkillPoints == 50) own.SectSkillCharging = 0;
  bool musketShot = false;
  if (own.CharId == BattleOwnCharId() && IssueIn(own.WeaponItemId, 14901, 14911)) {
    if (cmd == 3) {
      // Firing the musket breaks off the charging instead of being blocked by it.
      own.SectSkillCharging = 0;
      musketShot = true;
    } else if (cmd == 2) {
      IssueNotice("火枪,无法用于(一般攻击)");
      return;
    }
  }
  if (own.SectSkillCharging == 1 && !musketShot) {
    IssueNotice("门技集气状态中..");
    return;
  }
  if (f.BattleKind == 19 && IssueIn(cmd, 12, 33)) return;
  // Must be set before the check, because CanUseCommand reads the command from here. A refusal
  // puts it back to 0.
  m.OwnActionMode() = static_cast<uint8_t>(cmd);
  if (!CanUseCommand(f)) {
    CancelContinuousAction(f);
    m.OwnActionMode() = 0;
    m.RepeatPending = 0;
    return;
  }
  // OwnActionMode stays set while the sub-menu is open, since IssueSubListCommand takes its
  // command from it. With one entry or none the command goes on without a menu.
  if (cmd >= 0 && cmd < TBX_Fight::ButtonCount && f.Tables[cmd].EntryCount > 1) {
    ++m.CommandMenuLevel;
    return;
  }
  m.CommandMenuOpen = 0;
  m.RepeatBlocked = 0;
  switch (cmd) {
    case 1:
      MarkMoveCells(f);
      break;
    case 2:
      // Without a role the weapon id is 0.
      own.MoveId = WeaponMoveId(false, OwnRole != nullptr ? OwnRole->WornSlots[5].ItemId : 0);
      own.MoveStyle = 7;
      own.StyleBase = 2;
      own.StyleBase2 = 0;
      AttackMarks(f);
      break;
    case 3: case 27:
      // The helper has ended or refused the command itself, so the target flags and the view below
      // are left alone.
      if (!IssueArtAttack(f, cmd)) return;
      break;
    case 4:
      if (!IssueHiddenWeapon(f)) return;
      break;
    case 5: case 6: case 19:
      // With these guns command 19 sets no move and marks no cells, but it still reaches the
      // target flags below.
      if (cmd == 19 && own.CharId < 100000000 && IssueIn(own.WeaponItemId, 14901, 14908)) break;
      MoveOfLastEntry(f, cmd);
      ComputeMoveStyle(f, 0);
      AttackMarks(f);
      break;
    case 7: case 8:
      ActAtOnce(f, static_cast<uint8_t>(cmd));
      break;
    case 9:
      IssueRest(f, show);
      break;
    case 10:
      IssueFlee(f);
      break;
    case 11:
      own.ActionResult = 11;
      f.AutoActionOn = 1;
      SendBattleCommand(222, 0, 0);
      FinishOwnCommand(f, 1);
      IssueNotice("自动功能开启");
      break;
    case 12:
      if (OwnRole != nullptr) OwnRole->CompactInventory();
      OpenInventoryWindow();
      // Set here because the reset above cleared it for every command.
      m.RepeatBlocked = 1;
      break;
    case 13:
      OpenMartialArtsWindow();
      break;
    case 14:
      OpenSystemMenu();
      break;
    case 15:
      OpenAttributeWindow();
      break;
    case 16:
      battle_rules::IssueFormationCommand(f, EntryArt(f, 16));
      break;
    case 20:
      // Command 20 has a fixed art, 3899, and a fixed level of 5 that does not depend on the role.
      // 389900 is the art times 100, as in MoveOfArt.
      own.MoveId = VRN_KFManager::GetOwnMoveGrade(3899) + 389900;
      own.MoveLevel = 5;
      ComputeMoveStyle(f, 0);
      AttackMarks(f);
      break;
    case 18:
      // The range comes first because own.Range is handed to the marking on the next line.
      SetJumpRange(f, RangeHalving.On != 0);
      battle_rules::MarkCellsAround(f, own.Row, own.Column, own.Camp, own.Range, 1);
      battle_rules::MarkBattleCells(f, 8, 0);
      break;
    case 30: case 31: case 32: case 33:
      AttributeWeapon(f, cmd);
      break;
    default:
      break;
  }
  if (IssueIn(cmd, 2, 6) || cmd == 17 || cmd == 19 || cmd == 20 || IssueIn(cmd, 22, 25) || cmd == 27) UpdateTargetFlags(f);
  // A pending repeat leaves the view where it is.
  if (m.RepeatPending == 0) CenterViewOnOwnFighter(f, own.PosX, own.PosY);
}

int32_t OwnJumpKind(TBX_Fight& f) {
  // Gives 0 for walking, 1 for a jump and 2 for a jump with light-body art 1005. A fighter already
  // jumping counts even if the command is no longer 18.
  if (f.CommandState.OwnActionMode() != 18 && f.Own().Jumping == 0) return 0;
  return OwnRole != nullptr && OwnRole->LightBodyArt == 1005 ? 2 : 1;
}

namespace {

void StartOwnMove(TBX_Fight& f, int32_t row, int32_t column, int32_t jump) {
  Human& own = f.Own();
  // The zone check and the move both come before the command is finished, while Row and Column are
  // still handed over as the starting cell.
  battle_rules::CheckZoneOnMove(f, row, column);
  battle_rules::MoveFighterTo(f, 0, row, column, own.Row, own.Column, 1, 0);
  BattleCellDestination(f, row, column, own.DestX, own.DestY);
  own.Jumping = static_cast<uint8_t>(jump);
  if (jump != 0) {
    own.MoveFlag = 0;
    const double dx = static_cast<double>(own.DestX) - own.RestX, dy = static_cast<double>(own.DestY) - own.RestY;
    // Straight-line distance from the rest point, rounded by adding a half before the cut: 10
    // across and 12 down give 15.62, stored as 16. The cap keeps the cast within an int32_t.
    own.MoveDistance = static_cast<int32_t>(std::min(std::sqrt(dx * dx + dy * dy) + 0.5, 2147483647.0));
  }
  battle_rules::CancelOwnFormation(f);
  own.ActionResult = 0;
  FinishOwnCommand(f, 1);
  // Set after FinishOwnCommand, so the action code of the move is the one that remains when the
  // fighter starts off.
  own.ActionCode = 1;
  MoveOwnFighterTo(f, row, column);
}

// The first NPC the own character brought along (its mercenary); -1 none.
int32_t OwnMercenarySlot(const TBX_Fight& f) {
  const int32_t ownId = BattleOwnCharId();
  for (int32_t s = 0; s < TBX_Fight::SlotCount; ++s)
    if (f.Npcs[s].InUse != 0 && f.Npcs[s].OwnerId == ownId) return s;
  return -1;
}

void OrderMercenary(TBX_Fight& f, int32_t choice) {
  const int32_t slot = OwnMercenarySlot(f);
  // Choices 1..8 are behaviours 0..7, and a higher one tells the mercenary to hold guard.
  if (choice <= 8) {
    if (OwnRole == nullptr || OwnRole->GetMercenaryKind() == 0) return;
    // The mode is stored with the role even when the mercenary has no slot in this fight; the
    // fighter's own behaviour is changed only if it has one.
    OwnRole->SetMercenaryMode(static_cast<uint8_t>(choice - 1));
    if (slot < 0) return;
    f.Npcs[slot].NpcBehaviour = static_cast<uint8_t>(choice - 1);
    battle_rules::InitAndCopyFighterAI(f, slot);
  } else if (slot >= 0) {
    f.Npcs[slot].GuardHold = 1;
  }
}

// Command 17's choice passes its art's sub-menu mask and the role's state.
bool InnerArtChoiceAllowed(TBX_Fight& f, int32_t art, int32_t choice) {
  if (IssueIn(choice, 1, 8)) {
    // Bit choice - 1 must be set: mask 9 (binary 1001) lets choices 1 and 4 through. Choices
    // beyond 8 are not held against the mask.
    if ((InnerArtMask(art) & (1 << (choice - 1))) == 0) return false;
  }
  // Exactly 250 is enough; 249 is refused.
  if (choice == 4 && (OwnRole == nullptr || OwnRole->InnerForceMax < 250)) {
    IssueNotice("最大内力须大于250");
    return false;
  }
  // While this state lasts, choices 1 and 3..6 are blocked.
  if (f.Own().StatusValues[6] != 0 && (choice == 1 || IssueIn(choice, 3, 6))) {
    IssueNotice("封穴状态下无法使用");
    return false;
  }
  return true;
}

}  // namespace

// The second half of a command whose button has several entries. The command comes from
// OwnActionMode, left there by IssueBattleCommand, and the choice from the highlighted line.
void IssueSubListCommand(TBX_Fight& f) {
  CommandMenuState& m = f.CommandState;
  Human& own = f.Own();
  const int32_t cmd = m.OwnActionMode();
  const int32_t choice = m.HighlightedItem;
  // Noted before the check, since CanUseCommand judges some choices of command 17 by it.
  m.OwnSubChoice() = static_cast<uint8_t>(choice);
  if (!CanUseCommand(f)) {
    CancelContinuousAction(f);
    m.CommandMenuLevel = 0;
    if (f.ViewMode != 6) f.PanelDirty = 1;
    m.OwnActionMode() = 0;
    m.RepeatPending = 0;
    return;
  }
  if (cmd < 0 || cmd >= TBX_Fight::ButtonCount) return;
  const int32_t entries = f.Tables[cmd].EntryCount;
  // For these two commands the last line of the list cancels: with 10 entries choice 9 is carried
  // out and 10 closes the selection.
  if ((cmd == 21 || cmd == 17) && choice > entries - 1) {
    CenterViewOnOwnFighter(f, own.PosX, own.PosY);
    CancelBattleSelection(f);
    return;
  }
  if (cmd == 21) {
    OrderMercenary(f, choice);
    FinishOwnCommand(f, 1);
    return;
  }
  // For command 17 the art stands in entry 1, and the choice says what to do with it. For other
  // commands the choice picks the art itself.
  if (cmd == 17 && !InnerArtChoiceAllowed(f, EntryArt(f, 17, 1), choice)) return;
  m.CommandMenuOpen = 0;
  // The list has no entry beyond 16. The menu is already closed by then, so such a choice ends
  // without a move.
  if (choice >= 17) return;
  const int32_t art = EntryArt(f, cmd, cmd == 17 ? 1 : choice);
  if (cmd == 16) {
    // A formation from the list deploys as the single-entry button does.
    battle_rules::IssueFormationCommand(f, art);
    return;
  }
  MoveOfArt(f, art);
  ComputeMoveStyle(f, 0);
  AttackMarks(f);
  CenterViewOnOwnFighter(f, own.PosX, own.PosY);
  UpdateTargetFlags(f);
}

void RequestOwnMove(TBX_Fight& f, int32_t row, int32_t column) {
  f.MoveRequested = 1;
  // The jump kind is worked out before the call runs, because StartOwnMove overwrites Jumping and
  // finishes the command that OwnJumpKind looks at.
  StartOwnMove(f, row, column, OwnJumpKind(f));
  SendBattleCommand(211, static_cast<uint8_t>(row), column);
}

void NoteSpecialItem(TBX_Fight& f, int32_t item) {
  if (item == 48007) {
    // Stays at 1 however often the item is noted.
    if (f.SpecialItemCount == 0) f.SpecialItemCount = 1;
  } else if (item == 48005) {
    // Only one guard at a time: a second item 48005 shows the notice and changes nothing.
    if (f.GuardSummoned != 0) IssueNotice("贴身护卫己经被召唤");
    else f.GuardSummoned = 1;
  }
}
