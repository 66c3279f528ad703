// Tab 2's fight commands: PK, the call for help, challenge, joining and
// watching a battle, with the map sets they test, the protection items,
// the pickers of their target modes and the PK questions.
#include <string>
#include <vector>

#include "battle/bx.h"
#include "chars/gk_car.h"
#include "chars/gk_hunter.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_npc.h"
#include "chars/gk_npcmanager.h"
#include "chars/gk_role.h"
#include "features/orgs/gk_groupmanager.h"
#include "requests/gk_msgsender.h"
#include "res/frame_now.h"
#include "res/item_table.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "res/hover_slot.h"
#include "ui/gk_okcancelform.h"
#include "windows/gk_commandform.h"
#include "windows/gk_noteform.h"
#include "windows/spar_request.h"
#include "windows/world_click_callbacks.h"
#include "ui/mir_form.h"
#include "stage/gk_stagectrl.h"
#include "world/gk_scenectrl.h"

// Runs the fight commands in stages: RunFightCommand tests the place and the player and arms a
// target mode, the next press hands a picker the object it hit, and the picker either asks a
// question or goes on to the fight. StartFight then prepares the request and sends it. The call
// for help is sent at once, and sparring opens a list instead. Conditions on the target can be
// tested only after the press, and the PK answers look their target up again because it may have
// gone meanwhile. The hooks held here are optional; one that is unset counts as false or zero.
CommandSeams CommandHooks;

// The cast is not checked at run time, so the hover slot must hold a HoverObject or null. The
// pickers find out the actual kind with dynamic_cast.
HoverObject* PressedObject() { return static_cast<HoverObject*>(GameHover.hovered); }

namespace {

// Both ends belong to the span; a single map is written with Lo equal to Hi.
struct FightSpan {
  int32_t Lo, Hi;
};

bool FightIn(int32_t v, std::initializer_list<FightSpan> spans) {
  for (const FightSpan& s : spans)
    if (v >= s.Lo && v <= s.Hi) return true;
  return false;
}

// Commands 2000, 2003, 2004 and 2007 test this set. Command 2014 has a list of its own, which
// shares 6460..6462 and 17108 with it.
bool IsNoFightScene(int32_t m) {
  return FightIn(m, {{1206, 1206}, {2106, 2106}, {2206, 2206}, {2446, 2446}, {2505, 2505}, {3102, 3102},
                     {4103, 4103}, {4306, 4306}, {4385, 4385}, {5102, 5102}, {5202, 5202}, {6460, 6462},
                     {17108, 17108}});
}
bool IsTournamentMap(int32_t m) { return m == 64 || m == 1744 || m == 1755; }
// Only PK (2000) passes withSea as true, so maps 2885 and 9141 stop PK but not the other commands
// that test headquarters.
bool IsHeadquarters(int32_t m, bool withSea) {
  return FightIn(m, {{9601, 9613}, {9701, 9705}, {9711, 9713}}) || (withSea && (m == 2885 || m == 9141));
}
bool IsHomeMap(int32_t m) { return FightIn(m, {{21000, 21009}, {22000, 22006}, {23001, 24500}}); }
bool IsNoPrivateFight(int32_t m) { return m >= 1706 && m <= 1721; }
// Tested by the pickers at the press, not by the commands, so a target mode can be armed inside an
// inn.
bool IsInnMap(int32_t m) {
  return FightIn(m, {{1309, 1310}, {2822, 2823}, {3309, 3310}, {3320, 3321}});
}

void FightNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

int32_t FightOwnId() { return OwnRole != nullptr ? OwnRole->Id : 0; }
// Without characters this gives 0, which lies in none of the map sets.
int32_t FightMap() { return MapCharacters != nullptr ? MapCharacters->OwnCharacter().MapNumber : 0; }
// Commands use different ranges: id 350 is stopped by 71..400 in the call for help but not by
// 100..300 in PK. A missing role counts as id 0, outside both.
bool FightReserved(int32_t lo, int32_t hi) { return FightOwnId() >= lo && FightOwnId() <= hi; }
// The first test is needed because calling an empty std::function throws.
bool FightHook(const std::function<bool()>& f) { return f && f(); }
// A contest runs (the stage's contest flag).
bool InContest() { return GameStage != nullptr && GameStage->ContestFlag != 0; }
bool FightForbidden(int32_t kind) { return GameScene != nullptr && GameScene->CommandForbiddenHere(kind) != 0; }
bool OwnSelectable() { return MapCharacters == nullptr || MapCharacters->OwnCharacter().IsSelectable(); }
int64_t FightExperience() { return OwnRole != nullptr ? OwnRole->GetCombatExperience() : 0; }

// Arms the target mode: the next press in the world reaches the picker with
// what it hit and the mode at the press.
void ArmFightPicker(int32_t mode, void (Tgk_CommandForm::*picker)(HoverObject*, int32_t)) {
  if (GameCursor == nullptr) return;
  GameCursor->SetMode(mode);
  GameCursor->TargetPicking = 1;
  // Runs long after this function has returned, so it captures only the member pointer, by value,
  // and looks the bar and the cursor up again.
  GameCursor->ArmClickAction([picker](uint8_t, uint8_t shift) {
    if (CommandBar == nullptr || GameCursor == nullptr) return;
    int32_t at = GameCursor->Mode;
    // This is how PK on players is reached: mode 10 becomes 2 when bit 4 of shift is set. Shift 5
    // has the bit, shift 1 does not, and PickPkTarget ignores players in mode 10.
    if (at == 10 && (shift & 4) != 0) at = 2;
    HoverObject* hit = PressedObject();
    (CommandBar->*picker)(hit, at);
  });
}

// Carrying Item forbids PK while the combat experience is below Limit.
struct ProtectionItem {
  uint16_t Item;
  int64_t Limit;
};
constexpr ProtectionItem kProtectionItems[] = {{58528, 10000000}, {37714, 300000000}, {37715, 500000000}};

// A null cart is no escort, so a character without one can be passed straight in.
bool IsEscortCart(const Tgk_Car* cart) { return cart != nullptr && (cart->Type == 0 || cart->Type == 6); }

// The tag comes back to the answer as its second argument and is the only record of the target: a
// target id for players and cart owners, an object index for NPCs.
void AskFight(int32_t tag, const char* question, void (Tgk_CommandForm::*answer)(bool, int32_t)) {
  if (SharedConfirmBox == nullptr) return;
  SharedConfirmBox->AskWithTag(
      tag, question,
      [answer](DialogContext, bool ok, int32_t t) {
        if (CommandBar != nullptr) (CommandBar->*answer)(ok, t);
      },
      CommandBar);
}

}  // namespace

void Tgk_CommandForm::StartFight(int64_t target, uint8_t kind, uint8_t f1, uint8_t f2, uint8_t f3, uint16_t mapKey) {
  // Walking and the held cursor are ended before the null tests, so this happens even when no
  // request can be sent.
  if (MapCharacters != nullptr) MapCharacters->OwnCharacter().StopHere();
  if (GameCursor != nullptr) GameCursor->CancelHeld();
  TBX* b = BattleScreen;
  if (GameScene == nullptr || b == nullptr || GameSender == nullptr) return;
  // The fight kind is the request's second style; the three flags are, in
  // this order, the first style, the target kind (0 an NPC) and the
  // request flag. Every fight command asks with request kind 1.
  GameScene->PrepareBattle(target, 1, f3, f2, f1, kind);
  // Must follow PrepareBattle, as the message is built from the battle screen's request fields.
  // RequestByte3 goes before RequestByte2 in the argument list.
  GameSender->SendAttack(target, b->RequestByte1, b->RequestByte3, b->RequestByte2, b->BattleKind, b->RequestByte4,
                         b->RequestByte5, b->RequestNumber, b->RequestRandom, mapKey, 0);
}

// The first failing test decides which notice appears, so reordering tests changes what the player
// reads. Reserved ids and CommandForbiddenHere refuse without a notice, and unknown command
// numbers do nothing.
void Tgk_CommandForm::RunFightCommand(int32_t own) {
  const int32_t map = FightMap();
  switch (own) {
    case 2000: {
      if (FightReserved(100, 300)) return;
      if (map == 2700) return FightNotice("比武场内只能切磋");
      if (map == 1802) return FightNotice("监狱内无法战斗");
      if (IsTournamentMap(map)) return FightNotice("武林大会中无法PK");
      if (IsNoFightScene(map)) return FightNotice("此场景不能使用此指令");
      if (IsHeadquarters(map, true)) return FightNotice("总坛内无法战斗");
      if (IsHomeMap(map)) return FightNotice("玩家的家内无法战斗");
      if (IsNoPrivateFight(map)) return FightNotice("此处不能私自战斗");
      if (FightForbidden(1)) return;
      if (!OwnSelectable()) return FightNotice("目前无法攻击别人");
      if (FightHook(CommandHooks.OnGhostShip)) return FightNotice("幽灵船不能肉搏");
      for (const ProtectionItem& p : kProtectionItems) {
        // With item 58528 an experience of 9999999 is refused and 10000000 passes; each carried
        // item is held to its own limit.
        if (OwnRole != nullptr && OwnRole->CompareItemCount(p.Item, 0, 1) && FightExperience() < p.Limit)
          return FightNotice("你身上有" + ItemTable[ItemIdIndex[p.Item]].Name() + " 无法攻击别人");
      }
      return ArmFightPicker(10, &Tgk_CommandForm::PickPkTarget);
    }
    case 2002: {
      if (FightReserved(71, 400)) return;
      if (GameScene == nullptr || GameScene->SceneKind != 2) return FightNotice("非战斗中，不得执行本指令");
      if (GroupTable != nullptr && GroupTable->OwnGroup != nullptr) return FightNotice("组队无法求救");
      // A repeated call is dropped silently until more than 2000 units of FrameNow have passed
      // since the last one.
      if (FrameNow - HelpTime <= 2000) return;
      std::vector<int32_t> ids;
      if (MapCharacters != nullptr) MapCharacters->CollectNearbyIds(ids);
      // The count travels in one byte. With 256 ids that byte would read 0 while the ids still
      // followed it.
      if (ids.size() > 255) ids.resize(255);
      std::string m(1, static_cast<char>(ids.size()));
      // Each id is written as four bytes, lowest first: 0x00012345 becomes 45 23 01 00. Two ids
      // make a message of 1 + 8 = 9 bytes.
      for (int32_t id : ids)
        for (int i = 0; i < 4; ++i) m.push_back(static_cast<char>((static_cast<uint32_t>(id) >> (8 * i)) & 0xFF));
      if (GameSender != nullptr) GameSender->SendTypedMessage(109, m);
      HelpTime = FrameNow;
      return;
    }
    case 2003:
      if (FightReserved(100, 300)) return;
      if (map == 2700) return FightNotice("比武场内只能切磋");
      if (IsNoFightScene(map)) return FightNotice("此场景不能使用此指令");
      if (IsTournamentMap(map)) return FightNotice("武林大会中无法叫战");
      if (map == 1802) return FightNotice("监狱内无法战斗");
      if (IsHeadquarters(map, false)) return FightNotice("总坛内无法战斗");
      if (IsHomeMap(map)) return FightNotice("玩家的家内无法战斗");
      if (IsNoPrivateFight(map)) return FightNotice("此处不能私自战斗");
      if (!OwnSelectable()) return FightNotice("目前无法攻击别人");
      if (FightForbidden(7)) return;
      return ArmFightPicker(1, &Tgk_CommandForm::PickBattleTarget);
    case 2005:
    case 2006:
      if (FightReserved(71, 400)) return;
      if (IsTournamentMap(map)) return FightNotice(own == 2005 ? "武林大会中无法交战" : "武林大会中无法参战");
      if (IsHeadquarters(map, false)) return FightNotice("总坛内无法战斗");
      if (IsHomeMap(map)) return FightNotice("玩家的家内无法战斗");
      // Both commands share one picker, and the mode is all that tells it which fight to start: 31
      // for 2005, 6 for 2006.
      return ArmFightPicker(own == 2005 ? 31 : 6, &Tgk_CommandForm::PickBattleTarget);
    case 2007:
      // Ids up to 400 skip the headquarters and home tests; the scene test below holds for
      // everyone.
      if (FightOwnId() > 400) {
        if (IsHeadquarters(map, false)) return FightNotice("总坛内无法战斗");
        if (IsHomeMap(map)) return FightNotice("玩家的家内无法战斗");
      }
      if (IsNoFightScene(map)) return FightNotice("此场景不能使用此指令");
      return ArmFightPicker(12, &Tgk_CommandForm::PickBattleTarget);
    case 2004: {
      if (IsTournamentMap(map)) return FightNotice("武林大会中无法切磋");
      if (IsNoFightScene(map)) return FightNotice("此场景不能使用此指令");
      if (FightForbidden(2) || FightReserved(100, 300)) return;
      TMir_Form* list = OptionListForm;
      if (list == nullptr) return;
      // The option list is a shared form, so it is closed before its bounds, texts, handler and
      // rows are set anew.
      list->CloseList();
      list->SetBounds(300, 200, 194, 133);
      list->PictureKey = "add009";
      list->Caption = "请选择要切磋的方式";
      list->CaptionColor = 0x001F;
      list->RowColor = 0x0841;
      list->RowLeft = 25;
      list->OnChoose = [](void* context, int32_t row) { SparModeChosen(context, row); };
      list->ChooseContext = this;
      list->AddRow("1.近距离切磋");
      list->AddRow("2.远距离切磋");
      // Showing lays the rows out for the whole list; the two rows then go
      // 56 pixels down, 30 apart, clear of each other.
      list->ShowList(1);
      list->SetRowsTop(56);
      list->SetPageRows(30);
      return;
    }
    case 2014: {
      if (FightReserved(100, 300)) return;
      if (map == 2700) return FightNotice("比武场内只能切磋");
      if (FightIn(map, {{64, 64}, {1706, 1721}, {1744, 1744}, {6460, 6462}, {17108, 17108}}))
        return FightNotice("特殊场景不能使用此指令");
      if (map == 1802) return FightNotice("监狱内无法战斗");
      if (!OwnSelectable()) return FightNotice("目前无法攻击别人");
      if (FightForbidden(6) || GameCursor == nullptr) return;
      GameCursor->SetMode(10);
      GameCursor->TargetPicking = 1;
      // Armed directly instead of through ArmFightPicker because PickArrestTarget is no member and
      // takes no mode; the switch from 10 to 2 therefore does not apply here.
      GameCursor->ArmClickAction([](uint8_t, uint8_t) { PickArrestTarget(PressedObject()); });
      return;
    }
    default:
      return;
  }
}

// The kind of object decides the rules, tried in the order character, NPC, hunter, cart. The mode
// matters only for the first two; a hunter or a cart is handled in any mode.
void Tgk_CommandForm::PickPkTarget(HoverObject* hit, int32_t mode) {
  if (hit == nullptr) return;
  const int32_t map = FightMap();
  if (map == 66) return FightNotice("港口禁止战斗");
  if (auto* man = dynamic_cast<Tgk_Man*>(hit)) {
    if (mode != 2 || FightHook(CommandHooks.MainWindowBusy)) return;
    if (IsEscortCart(man->Cart.get()) && FightExperience() < 100000)
      return FightNotice("实战经验不足100000,无法劫镖");
    if (IsInnMap(map)) return FightNotice("客栈内无法攻击");
    if (FightIn(map, {{1312, 1312}, {1315, 1315}, {2804, 2804}, {2827, 2827}, {3312, 3312}, {3315, 3315},
                      {8107, 8107}, {8116, 8117}, {8122, 8122}, {10710, 10713}}))
      return FightNotice("该场景无法攻击");
    if (InContest()) return FightNotice("比赛中无法PK其他玩家");
    const int32_t target = man->GetTargetId();
    if (target == -1) return;
    // On map 1801 the question is skipped, but going through ConfirmPkPlayer keeps its tests on
    // the target and the pills.
    if (map == 1801) return ConfirmPkPlayer(true, target);
    // Done before asking, so the player neither walks on nor keeps the target cursor while the
    // question is open.
    if (MapCharacters != nullptr) MapCharacters->OwnCharacter().StopHere();
    if (GameCursor != nullptr) GameCursor->CancelHeld();
    return AskFight(target, "PK其它玩家会有严重后果，确定要攻击吗？", &Tgk_CommandForm::ConfirmPkPlayer);
  }
  if (auto* npc = dynamic_cast<Tgk_NPC*>(hit)) {
    if (npc->NpcId >= 60028 && npc->NpcId <= 60063) return;
    // The NPC's sect is its catalogue record's sect byte; the same byte is
    // the kind the attackable NPCs are told by below.
    const uint8_t sect = npc->SectTitle;
    const uint8_t ownSect = CommandHooks.OwnSect ? CommandHooks.OwnSect() : 0;
    // The test for zero is needed because an unset OwnSect hook gives 0, which would otherwise
    // match an NPC without a sect. A member of the own sect needs mode 2 and a confirmation, and
    // skips the kind ranges below.
    if (sect != 0 && sect == ownSect) {
      if (mode != 2) return;
      if (MapCharacters != nullptr) MapCharacters->OwnCharacter().StopHere();
      return AskFight(npc->ObjectIndex, "PK同门派NPC会有严重后果，确定要攻击吗？", &Tgk_CommandForm::ConfirmPkNpc);
    }
    if (mode != 2 && mode != 10) return;
    const uint8_t kind = npc->SectTitle;
    // Kinds 10..40 and 56..64 can be attacked; 45, for example, ends here without a notice.
    if (!((kind >= 10 && kind <= 40) || (kind >= 56 && kind <= 64))) return;
    if (GameCursor != nullptr) GameCursor->CancelHeld();
    if (npc->NpcId < 10000) return;
    // No question is asked for these NPCs. The object index goes along as the map key, next to the
    // NPC's id.
    return StartFight(npc->NpcId, 1, 0, 0, 1, npc->ObjectIndex);
  }
  if (auto* hunter = dynamic_cast<Tgk_Hunter*>(hit)) return hunter->Attack();
  if (auto* cart = dynamic_cast<Tgk_Car*>(hit)) {
    if (!IsEscortCart(cart)) return;
    if (FightExperience() < 100000) return FightNotice("实战经验不足100000,无法劫镖");
    if (map == 1309 || map == 3309 || map == 3320) return FightNotice("客栈内无法攻击");
    if (InContest()) return FightNotice("比赛中无法PK其他玩家");
    // The fight is with the cart's owner, not the cart, so the owner's id becomes the tag and
    // ConfirmPkPlayer handles the answer.
    const int32_t owner = cart->GetOwnerTargetId();
    if (owner == -1) return;
    if (MapCharacters != nullptr) MapCharacters->OwnCharacter().StopHere();
    if (GameCursor != nullptr) GameCursor->CancelHeld();
    return AskFight(owner, "是否要劫走玩家的镖?", &Tgk_CommandForm::ConfirmPkPlayer);
  }
}

void Tgk_CommandForm::ConfirmPkPlayer(bool yes, int32_t targetId) {
  if (!yes || MapCharacters == nullptr) return;
  const Tgk_Man* target = MapCharacters->GetById(targetId);
  // The target may have left or changed state since the question was asked; such an answer is
  // dropped silently.
  if (target == nullptr || target->StatusCode != 0 || target->Action == 2 || target->Action == 3) return;
  if (IsMerchantProfession(target->GetProfession())) return FightNotice("无法攻击商人");
  if (OwnRole != nullptr && (OwnRole->PracticePillTimer.Running != 0 || OwnRole->InnerPillTimer.Running != 0))
    return FightNotice("药效期间内，不得PK其他玩家");
  if (!MapCharacters->CanReachMan(targetId)) return;
  // The flags are style 0, target kind 1 and request flag 1; for an NPC the target kind is 0 and a
  // map key is passed as well.
  StartFight(targetId, 1, 0, 1, 1, 0);
}

void Tgk_CommandForm::ConfirmPkNpc(bool yes, int32_t mapKey) {
  if (!yes || mapKey == -1 || NpcList == nullptr) return;
  // The tag was an object index, so the NPC is searched by it again and its NpcId is read afresh
  // for the request.
  const Tgk_NPC* npc = NpcList->FindByObjectIndex(mapKey);
  if (npc == nullptr) return;
  if (GameCursor != nullptr) GameCursor->CancelHeld();
  if (npc->NpcId < 10000) return;
  StartFight(npc->NpcId, 1, 0, 0, 1, static_cast<uint16_t>(mapKey));
}

void Tgk_CommandForm::PickBattleTarget(HoverObject* hit, int32_t mode) {
  if (mode == 2) return PickPkTarget(hit, mode);
  // With the other modes gone, the last call of the function is reached by mode 12 alone.
  if (mode != 1 && mode != 6 && mode != 12 && mode != 31) return;
  if (mode == 1) {
    if (hit == nullptr) return;
    if (FightMap() == 66) return FightNotice("港口禁止战斗");
  }
  auto* man = dynamic_cast<Tgk_Man*>(hit);
  if (man == nullptr) return;
  // Only the challenge has tests of place and profession here, and it takes its target from
  // GetTargetId; the other modes use GetBattleTargetId.
  if (mode == 1) {
    if (IsInnMap(FightMap())) return FightNotice("客栈内无法攻击");
    const int32_t target = man->GetTargetId();
    if (target == -1) return;
    if (IsMerchantProfession(man->GetProfession())) return FightNotice("无法对商人进行叫战");
    return StartFight(target, 2, 0, 1, 1, 0);
  }
  const int32_t target = man->GetBattleTargetId();
  if (target == -1) return;
  if (mode == 6) return StartFight(target, 5, 0, 1, 1, 0);
  if (mode == 31) return StartFight(target, 8, 0, 1, 1, 0);
  // Mode 12 is the only one here to start with style 2 and request flag 0; the others pass 0 and
  // 1.
  StartFight(target, 6, 2, 1, 0, 0);
}
