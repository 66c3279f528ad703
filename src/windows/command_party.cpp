// Tab 2's commands that start no fight: evaluating, the party, the sect
// skills (intimidating, begging, asking alms), party recreation, the pet and
// the mercenary, the board-game lobby, the refused-mail list, affection,
// porters, servants and page boys, the inlay choice and the house.
#include <algorithm>
#include <string>

#include "battle/bx_fight.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_npc.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "features/arts/qel_highlevelskill.h"
#include "features/arts/qel_goldstoveform.h"
#include "games/casino/mir_casino.h"
#include "features/housing/qel_homeattform.h"
#include "features/housing/qel_homehandle.h"
#include "features/orgs/gk_groupmanager.h"
#include "requests/gk_msgsender.h"
#include "res/const_texts.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_textinputform.h"
#include "ui/mir_form.h"
#include "windows/enhance_lists.h"
#include "windows/gk_commandform.h"
#include "windows/gk_itemform.h"
#include "windows/mir_drillwugon.h"
#include "windows/gk_noteform.h"
#include "windows/qel_strongbox.h"
#include "windows/tb_practiceskillform.h"
#include "windows/vy_mercenaryform.h"
#include "chars/vy_pet.h"
#include "stage/gk_gameset.h"
#include "stage/gk_stagectrl.h"
#include "world/gk_scenectrl.h"
#include "world/map/gk_mapctrl.h"

namespace {

// An inclusive range of map numbers. A single map is written with both ends equal, as in {1206,
// 1206}.
struct PartySpan {
  int32_t Lo, Hi;
};

// True when the value falls inside one of the spans, both ends counted, so 6460, 6461 and 6462 all
// match {6460, 6462}. The spans may stand in any order, because the scan stops at the first match.
bool PartyIn(int32_t v, std::initializer_list<PartySpan> spans) {
  for (const PartySpan& s : spans)
    if (v >= s.Lo && v <= s.Hi) return true;
  return false;
}

void PartyNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// Without a role the id is 0, which lies outside the reserved range below.
int32_t PartyOwnId() { return OwnRole != nullptr ? OwnRole->Id : 0; }
// Map 0 stands for an empty character list. It lies in none of the spans in this file, so the
// place refusals let it pass, while the house command, which needs a match, turns it away.
int32_t PartyMap() {
  return MapCharacters != nullptr && MapCharacters->Count() > 0 ? MapCharacters->OwnCharacter().MapNumber : 0;
}
// Ids 71 to 400 are shut out of most commands here, and silently: the callers return without a
// notice.
bool PartyReserved() { return PartyOwnId() >= 71 && PartyOwnId() <= 400; }
bool PartyRiding() { return MapCharacters != nullptr && MapCharacters->Count() > 0 && MapCharacters->OwnCharacter().Riding != 0; }
// Being in a group and leading one are separate questions: this asks for the player's own group,
// the next for a formation led by the player's id.
bool PartyFormed() { return GroupTable != nullptr && GroupTable->OwnGroup != nullptr; }
bool PartyLeader() { return GroupTable != nullptr && GroupTable->LedFormation(PartyOwnId()) != nullptr; }
bool PartyNoFightScene(int32_t m) {
  return PartyIn(m, {{1206, 1206}, {2106, 2106}, {2206, 2206}, {2446, 2446}, {2505, 2505}, {3102, 3102},
                     {4103, 4103}, {4306, 4306}, {4385, 4385}, {5102, 5102}, {5202, 5202}, {6460, 6462},
                     {17108, 17108}});
}
bool PartyHq(int32_t m) { return PartyIn(m, {{9601, 9613}, {9701, 9705}, {9711, 9713}}); }
// The house command in RunPartyCommand keeps its own, different spans, so a change here does not
// reach it.
bool PartyHomeMap(int32_t m) { return PartyIn(m, {{21000, 21009}, {22000, 22006}, {23001, 24500}}); }
bool PartyForbidden(int32_t kind) { return GameScene != nullptr && GameScene->CommandForbiddenHere(kind) != 0; }
// Sect 0 is the answer when the hook is not set. The sect skills compare with 32, 26 and 10, so
// they then refuse.
uint8_t PartyOwnSect() { return CommandHooks.OwnSect ? CommandHooks.OwnSect() : 0; }
// Below a fifth of the maximum, in whole numbers: with a maximum of 104 the limit is 20, so 19 is
// low and 20 is enough. Without a role nothing counts as low.
bool LowVigour() { return OwnRole != nullptr && OwnRole->Essence < OwnRole->EssenceMax / 5; }
bool LowSpirit() { return OwnRole != nullptr && OwnRole->Spirit < OwnRole->SpiritMax / 5; }
// Decides between the two hiring services: these profession codes get a servant, the others a
// porter.
bool PartyMerchant(int32_t code) { return (code >= 11 && code <= 18) || (code >= 138 && code <= 145); }
void PartyOpen(const char* name) {
  if (CommandHooks.OpenWindow) CommandHooks.OpenWindow(name);
}

// Puts the cursor in picking mode and leaves the rest to the next click. The object under the
// cursor is looked up when that click comes, not now, and the command bar is tested again then,
// since it may have gone in the meantime. The picker is captured by value, so it outlives this
// call.
void ArmPartyPicker(int32_t mode, void (Tgk_CommandForm::*picker)(HoverObject*)) {
  if (GameCursor == nullptr) return;
  GameCursor->SetMode(mode);
  GameCursor->TargetPicking = 1;
  GameCursor->ArmClickAction([picker](uint8_t, uint8_t) {
    if (CommandBar != nullptr) (CommandBar->*picker)(PressedObject());
  });
}

bool PorterRefusedMap(int32_t m) {
  return m == 2885 || m == 9134 || m == 9140 || m == 9141 || m == 10200 || m == 10201 ||
         PartyIn(m, {{9116, 9124}, {9801, 9825}, {10100, 10109}, {10300, 10311}, {10400, 10404}});
}

// The porter's option list: the bank or the safe box.
void ShowPorterChoice() {
  TMir_Form* list = OptionListForm;
  if (list == nullptr) return;
  list->CloseList();
  list->SetBounds(300, 200, 194, 133);
  list->PictureKey = "add009";
  list->Caption = "请选择要存放的方式";
  list->CaptionColor = 0x001F;
  list->RowColor = 0x0841;
  list->RowLeft = 25;
  list->ClearRows();
  list->AddRow("1.存放钱庄");
  list->AddRow("2.存放保险箱");
  // The row number is passed on as it stands and OnPorterTargetChosen gives 1 and 2 their meaning,
  // so the two rows above must keep their order.
  list->OnChoose = [](void*, int32_t row) { OnPorterTargetChosen(row); };
  list->ChooseContext = list;
  // Showing lays the rows out for the whole list; the two rows then go
  // 56 pixels down, 30 apart.
  list->ShowList(1);
  list->SetRowsTop(56);
  list->SetPageRows(30);
}

void ShowInlayChoice() {
  TMir_Form* list = OptionListForm;
  if (list == nullptr) return;
  list->CloseList();
  list->SetBounds(280, 120, 238, 130);
  list->PictureKey = "add005";
  list->Caption = "镶嵌强化";
  list->CaptionColor = 0x0841;
  list->BigCaption = true;
  list->CaptionTop = 30;
  list->RowColor = 0x001F;
  list->ClearRows();
  list->AddRow("武防镶嵌");
  list->AddRow("石头强化");
  list->OnChoose = OnInlayMenuChosen;
  list->ChooseContext = list;
  // The row spacing and top are set after this call, as in the porter's list, because showing lays
  // the rows out anew.
  list->ShowList(1);
  list->SetPageRows(30);
  list->SetRowsTop(75);
}

// Entering the game hall saves what the cursor was doing (the code the hall
// resumes when it closes) and shows the plain arrow; the first case that
// applies.
void EndPendingWork() {
  Tgk_Cursor* c = GameCursor;
  if (c == nullptr) return;
  // An open drill window wins over the cursor's mode, and this branch drops what is held instead
  // of applying shape 0.
  if (DrillWugonForm != nullptr && DrillWugonForm->Visible != 0) {
    c->ActionKind = 1;
    c->CancelHeld();
    return;
  }
  const auto end = [c](uint8_t kind) {
    c->ActionKind = kind;
    c->ApplyShape(0);
  };
  // The order decides the saved code: with mode 22 the result is 2 and an existing furnace window
  // is left as it was, since its branch is not reached.
  if (c->Mode == 22) return end(2);
  if (c->Mode == 47) return end(3);
  if (FurnaceWindow != nullptr) {
    FurnaceWindow->SetVisible(false);
    return end(3);
  }
  // A code 1 or 2 left from earlier becomes 3. With any other code nothing is changed, neither the
  // code nor the shape.
  if (c->ActionKind == 1 || c->ActionKind == 2) return end(3);
}

}  // namespace

// Answers the list of ShowPorterChoice. Row 2 needs a safe box, and rows other than 1 and 2 do
// nothing.
void OnPorterTargetChosen(int32_t row) {
  if (AdvancedSkillState == nullptr) return;
  if (row == 2 && AdvancedSkillState->HasSafeBox == 0) return PartyNotice("你没有保险箱");
  if (row != 1 && row != 2) return;
  // The choice is recorded before the store opens, so that PorterKind already holds it during the
  // call.
  AdvancedSkillState->PorterKind = static_cast<uint8_t>(row);
  OpenSafeBoxStore(1);
}

// Keeps at least 150 units to each edge of the map: on a map 1000 wide, x may run from 150 to 850.
// A map size of 0, which RunAffection passes when there is no map view, fails for every position.
bool AffectionPlaceOk(int32_t x, int32_t y, int32_t mapWidth, int32_t mapHeight) {
  return x > 149 && mapWidth - x > 149 && y > 149 && mapHeight - y > 149;
}

// Runs one command by its code. Refusals are tested from the top, and the first that applies shows
// its notice and ends the command, so their order decides which notice the player sees. Commands
// that need a target only arm a picker here; their request is sent from the matching Pick method
// after the click.
void Tgk_CommandForm::RunPartyCommand(int32_t own) {
  const int32_t map = PartyMap();
  Tgk_MsgSender* s = GameSender;
  switch (own) {
    case 2001:
      return ArmPartyPicker(6, &Tgk_CommandForm::PickEvaluateTarget);
    case 2008:
      if (PartyRiding()) return PartyNotice("骑马不可组队");
      if (PartyNoFightScene(map)) return PartyNotice("此场景不能使用此指令");
      if (PartyHomeMap(map) && PartyFormed()) return PartyNotice("玩家的家无法组队");
      // This test has its own id range and does not use PartyReserved, so a change to that helper
      // does not alter who may found a party. Both refusals on this line are silent.
      if (PartyForbidden(0) || (PartyOwnId() >= 100 && PartyOwnId() <= 300)) return;
      if (PartyFormed()) return PartyNotice("无法组队");
      if (SharedTextPrompt == nullptr) return;
      // The request waits for the name: CreatePartyNamed sends it when the prompt is answered. The
      // answer goes through CommandBar, tested at that time, and not through the context pointer.
      SharedTextPrompt->AskText(
          "请输入队伍名称",
          [](DialogContext, bool ok, const std::string& name) {
            if (CommandBar != nullptr) CommandBar->CreatePartyNamed(ok, name);
          },
          this);
      return;
    case 2009:
      if (PartyReserved()) return;
      if (PartyRiding()) return PartyNotice("骑马不可组队");
      if (PartyNoFightScene(map)) return PartyNotice("此场景不能使用此指令");
      if (!PartyLeader()) return PartyNotice("你不是队长");
      if (PartyForbidden(0)) return;
      return ArmPartyPicker(6, &Tgk_CommandForm::PickRecruitTarget);
    case 2010:
      if (PartyReserved()) return;
      if (PartyRiding()) return PartyNotice("骑马不可组队");
      if (!PartyLeader()) return PartyNotice("你不是队长");
      return ArmPartyPicker(6, &Tgk_CommandForm::PickExpelTarget);
    case 2011:
      if (PartyReserved() || DiceTableOpen() || !PartyFormed() || s == nullptr) return;
      // A leader sends the same team command as 2012, a plain member a request to leave.
      if (PartyLeader())
        s->SendTeamCommand39();
      else
        s->SendLeaveParty();
      return;
    case 2012:
      if (PartyReserved() || DiceTableOpen()) return;
      // Scene kind 4 blocks this command without a notice; having no scene does not block it.
      if ((GameScene == nullptr || GameScene->SceneKind != 4) && PartyLeader() && s != nullptr) s->SendTeamCommand39();
      return;
    case 2013:
      if (PartyReserved()) return;
      if (PartyHq(map)) return PartyNotice("总坛内无法威吓");
      if (PartyHomeMap(map)) return PartyNotice("玩家的家内无法威吓");
      if (PartyOwnSect() != 32) return PartyNotice("你不具备此项技能");
      if (LowVigour()) return PartyNotice("精不足");
      if (LowSpirit()) return PartyNotice("神不足");
      if (PartyFormed()) return PartyNotice("组队不能威吓");
      return ArmPartyPicker(6, &Tgk_CommandForm::PickIntimidateTarget);
    case 2015:
      if (PartyReserved()) return;
      if (PartyOwnSect() != 26) return PartyNotice(SectSkillRefusals[0]);
      // The animation is loaded into shape 45 before the picker switches the cursor to mode 45.
      if (GameCursor != nullptr) GameCursor->LoadShapeFromFile(45, 45, "cursor\\cur48_01.ani");
      return ArmPartyPicker(45, &Tgk_CommandForm::PickBegTarget);
    case 2016: {
      if (PartyReserved()) return;
      const Tgk_Group* g = GroupTable != nullptr ? GroupTable->LedFormation(PartyOwnId()) : nullptr;
      // Leading is not enough: the formation must also have an entry in its member list.
      if (g == nullptr || g->Members.empty()) return PartyNotice("非队长或无队员");
      const bool hidden = MapCharacters != nullptr && MapCharacters->Count() > 0 &&
                          (MapCharacters->OwnCharacter().Hidden & 0x3F) != 0;
      if (CurrentFight != nullptr || hidden) return PartyNotice("目前无法进行康乐活动");
      if (s != nullptr) s->SendRecreation(2);
      return;
    }
    case 2017:
    case 2018:
      if (PartyReserved()) return;
      // Both pet commands end in the same call; the tests in this block belong to the trade alone.
      // Money and bags are looked at before the pet itself, so someone without a pet but with pet
      // money left gets the money notice.
      if (own == 2018) {
        const Tvy_Pet* pet = MapCharacters != nullptr && MapCharacters->OwnMan != nullptr
                                 ? MapCharacters->OwnMan->Pet.get()
                                 : nullptr;
        if (GameStage != nullptr && GameStage->ContestFlag != 0) return PartyNotice("比赛中无法使用本指令");
        if ((OwnRole != nullptr && OwnRole->GetPetMoney() != 0) || Tgk_Role::PetBagsHaveItems())
          return PartyNotice("目前Q宝还有金钱或物品,无法进行Q宝交易");
        if (pet == nullptr) return PartyNotice("目前无Q宝跟随,无法使用此指令");
        // The null test above must stay first, as this line reads the pet.
        if (pet->Away != 0 || pet->Training != 0) return PartyNotice("Q宝外出或修行去,无法使用此指令");
        if (GameSettings == nullptr || GameSettings->PetTradeSwitch() == 0) return PartyNotice("请先打开Q宝交易开关");
      }
      // The pet window, or the pet trade's partner picker (its window comes
      // with the pet trade).
      return PartyOpen(own == 2017 ? "Tvy_PetForm" : "PetTradePicker");
    case 2019:
      if (PartyReserved()) return;
      if (OwnRole == nullptr || OwnRole->GetMercenaryKind() == 0) return PartyNotice("目前无佣兵跟随,无法使用此指令");
      return OpenOwnMercenaryWindow();
    case 2020:
      if (PartyReserved()) return;
      if (PartyOwnSect() != 10) return PartyNotice(SectSkillRefusals[1]);
      if (LowVigour()) return PartyNotice("精不足");
      if (LowSpirit()) return PartyNotice("神不足");
      if (GameCursor != nullptr) GameCursor->LoadShapeFromFile(45, 45, "cursor\\cur48_01.ani");
      return ArmPartyPicker(45, &Tgk_CommandForm::PickAlmsTarget);
    case 2024:
      if (PartyReserved()) return;
      if (PartyFormed()) return PartyNotice("组队中 无法进入小游戏");
      if ((OwnRole != nullptr && (OwnRole->ShipNumber != 0 || OwnRole->RideLine != 0)))
        return PartyNotice("目前状态无法使用");
      // Called after the refusals, so a refused command leaves the cursor and the furnace window
      // as they were.
      EndPendingWork();
      return PartyOpen("TMir_CasinoMenu");
    case 2025:
      if (s != nullptr) s->SendRoleCommand(3, std::string());
      return;
    case 2027:
      return RunAffection();
    case 2028:
    case 2029:
    case 2030:
    case 2031:
    case 2032: {
      // Sword casting, tailoring, craftsman, weaving, smelting: the system
      // to practise.
      static constexpr uint8_t kSkills[5] = {8, 4, 2, 3, 7};
      // The code picks the entry by its distance from 2028: 2030 gives index 2 and so skill 2. The
      // five case labels must stay consecutive and in the order of the table.
      return TB_PracticeSKillForm::OpenForSkill(kSkills[own - 2028]);
    }
    case 2033:
      return HirePorterOrServant();
    case 2034:
      return DismissPorterOrServant();
    case 2036:
      if (OwnRole == nullptr) return;
      // The price is only tested here: 999 is refused, 1000 passes, and Money is not reduced by
      // this code.
      if (OwnRole->Money < 1000) return PartyNotice("金钱不足 无法雇用书僮");
      if (OwnRole->PageBoyFlag != 0) return PartyNotice("已经有雇用书僮了");
      if (s != nullptr) s->SendHirePageBoy(1);
      // The flag is set at once without waiting for a reply, so a second press is refused straight
      // away.
      OwnRole->PageBoyFlag = 1;
      return;
    case 2037:
      if (OwnRole == nullptr || OwnRole->PageBoyFlag == 0) return;
      if (s != nullptr) s->SendHirePageBoy(2);
      OwnRole->PageBoyFlag = 0;
      return;
    case 2035:
      return ShowInlayChoice();
    case 2022:
      // The house spans come first; the renter and owner tests follow when there is a house state
      // to read.
      if (!PartyIn(map, {{23001, 23946}, {24001, 24644}}))
        return PartyNotice("目前你不在家里面或没有任何房子 无法使用此指令");
      if (HouseState != nullptr) {
        // A rented house is the renter's to use, one not rented the owner's.
        const int32_t own = MapCharacters != nullptr ? MapCharacters->OwnId() : 0;
        if (HouseState->CurRenterId != 0 && own != HouseState->CurRenterId)
          return PartyNotice("此屋已出租...你不是租贷人 无法使用此指令");
        if (HouseState->CurRenterId == 0 && own != HouseState->CurOwnerId)
          return PartyNotice("你不是屋主 无法使用此指令");
      }
      Tqel_homeAttForm::Open();
      return PartyOpen("Tqel_homeAttForm");
    case 2023:
      // Marked before the query goes out, so the flag is in place by the time a reply arrives.
      if (HouseState != nullptr) HouseState->PlotsAskedByCommand = 1;
      if (s != nullptr) s->SendHomeQuery();
      return PartyOpen("Tqel_homeHandle.TaxQuery");
    default:
      return;
  }
}

bool Tgk_CommandForm::DiceTableOpen() const { return CommandHooks.DiceTableOpen && CommandHooks.DiceTableOpen(); }

// The ride is tested here because time passes while the prompt is open, and the tests made before
// it may no longer hold.
void Tgk_CommandForm::CreatePartyNamed(bool ok, const std::string& name) {
  if (!ok) return;
  if (OwnRole != nullptr && OwnRole->RideLine != 0) return;
  if (GameSender != nullptr) GameSender->SendCreateTeam(name);
}

void Tgk_CommandForm::RunAffection() {
  if (Tgk_ItemForm::GetBusyState(2) != 0) return PartyNotice("请勿携带非相关者");
  if (OwnRole == nullptr) return;
  if (OwnRole->RideLine != 0) return PartyNotice("目前状态，无法使用此指令");
  // The cost side depends on the sex: value 1 needs 50 Essence, other values need 50 Spirit.
  // Exactly 50 is enough.
  if (OwnRole->Sex == 1 && OwnRole->Essence < 50) return PartyNotice("精不足,无法使用");
  if (OwnRole->Sex != 1 && OwnRole->Spirit < 50) return PartyNotice("神不足,无法使用");
  if (OwnRole->StatusCounters[9] >= 31) return PartyNotice("昏迷中......");
  const Tgk_Man* man = MapCharacters != nullptr && MapCharacters->Count() > 0 ? &MapCharacters->OwnCharacter() : nullptr;
  const int32_t w = MapView != nullptr ? MapView->MapWidth : 0, h = MapView != nullptr ? MapView->MapHeight : 0;
  // Without an own character there is no position to test, and the notice is the same as for a
  // spot too near the edge.
  if (man == nullptr || !AffectionPlaceOk(man->X, man->Y, w, h)) return PartyNotice("此位置不行");
  if (GameSender != nullptr) GameSender->SendRoleCommand(13, std::string());
}

void Tgk_CommandForm::HirePorterOrServant() {
  Tqel_HighLevelSkill* a = AdvancedSkillState;
  // With no character list the profession is 0, which is no merchant code, so the porter's branch
  // is taken.
  const int32_t figure =
      MapCharacters != nullptr && MapCharacters->Count() > 0 ? MapCharacters->OwnCharacter().GetProfession() : 0;
  if (PartyMerchant(figure)) {
    if (a != nullptr && a->ServantHired != 0) return PartyNotice("已经有雇用仆人了");
    if (GameSender != nullptr) GameSender->SendHireServant();
    // Set locally so that the next call is refused and DismissPorterOrServant knows there is a
    // servant to report.
    if (a != nullptr) a->ServantHired = 1;
    return PartyNotice("已经成功雇用仆人了");
  }
  // A tick other than 0 means a porter is already at work; the dismissal below reads it the same
  // way.
  if (a != nullptr && a->PorterTick != 0) return PartyNotice("脚夫雇用中...");
  if (PorterRefusedMap(PartyMap())) return PartyNotice("此处不可使用脚夫指令");
  const bool busy = CurrentFight != nullptr || PartyFormed() || PartyRiding() ||
                    (OwnRole != nullptr && (OwnRole->ShipNumber != 0 || OwnRole->RideLine != 0));
  if (busy) return PartyNotice("目前状态无法使用");
  ShowPorterChoice();
  // The list request goes out as soon as the choice is shown. The row chosen later is handled by
  // OnPorterTargetChosen.
  if (GameSender != nullptr) GameSender->SendPorterListRequest();
}

void Tgk_CommandForm::DismissPorterOrServant() {
  Tqel_HighLevelSkill* a = AdvancedSkillState;
  const int32_t figure =
      MapCharacters != nullptr && MapCharacters->Count() > 0 ? MapCharacters->OwnCharacter().GetProfession() : 0;
  if (PartyMerchant(figure)) {
    // The notice depends on the flag, so it must come before the flag is cleared. The request
    // below is sent even when no servant was marked as hired.
    if (a != nullptr && a->ServantHired != 0) PartyNotice("脚夫功能已取消");
    if (a != nullptr) a->ServantHired = 0;
    if (GameSender != nullptr) GameSender->SendServiceRequest53();
    return;
  }
  if (a == nullptr || a->PorterTick == 0) return;
  // The porter is stopped on this side first, then the cancellation is sent.
  StopPorter(true);
  if (GameSender != nullptr) GameSender->SendPorterCancel();
  PartyNotice("成功取消雇用脚夫");
}

// Works for players and NPCs, and remembers the target's name for later use. Clicking oneself or
// anything else does nothing.
void Tgk_CommandForm::PickEvaluateTarget(HoverObject* hit) {
  if (GameSender == nullptr) return;
  if (auto* man = dynamic_cast<Tgk_Man*>(hit)) {
    if (man->Id == PartyOwnId()) return;
    if (PlayerRoster != nullptr && PlayerRoster->GetById(man->Id) != nullptr)
      TargetName = PlayerRoster->GetById(man->Id)->GetName();
    GameSender->SendLookAt(man->Id);
  } else if (auto* npc = dynamic_cast<Tgk_NPC*>(hit)) {
    TargetName = npc->Name;
    // NPC ids are moved up by 100,000,000 to keep them apart from player ids in the same request:
    // NPC 1234 goes out as 100001234. The cast comes before the addition so that the sum is made
    // in 64 bits.
    GameSender->SendLookAt(static_cast<int64_t>(npc->NpcId) + 100000000);
  }
}

void Tgk_CommandForm::PickRecruitTarget(HoverObject* hit) {
  auto* man = dynamic_cast<Tgk_Man*>(hit);
  // Ids 100 to 400 are passed over without a notice; the other refusals below do give one.
  if (man == nullptr || (man->Id >= 100 && man->Id <= 400)) return;
  // The target must be someone else, be in no party yet and be within reach by the character
  // list's own test.
  const bool recruitable =
      man->Id != PartyOwnId() && man->PartyId == 0 && MapCharacters != nullptr && MapCharacters->CanReachMan(man->Id);
  if (!recruitable) return PartyNotice("所选对象无法加入队伍");
  if (GameSender != nullptr) GameSender->SendInviteToTeam(man->Id);
}

void Tgk_CommandForm::PickExpelTarget(HoverObject* hit) {
  auto* man = dynamic_cast<Tgk_Man*>(hit);
  if (man == nullptr) return;
  const Tgk_Group* g = GroupTable != nullptr ? GroupTable->OwnGroup : nullptr;
  // The null test of the group stands before the search because the search reads its member list.
  if (man->Id == PartyOwnId() || g == nullptr || std::find(g->Members.begin(), g->Members.end(), man->Id) == g->Members.end()) return PartyNotice("所选对象无法加入队伍");
  if (GameSender != nullptr) GameSender->SendJoinTeam(man->Id);
}

void Tgk_CommandForm::PickIntimidateTarget(HoverObject* hit) {
  auto* npc = dynamic_cast<Tgk_NPC*>(hit);
  if (npc == nullptr) return;
  // Both values are stored before the query is sent, and also for NPC ids from 40001 up, for which
  // no query goes out.
  IntimidatedNpc = npc->NpcId;
  IntimidatedMapKey = npc->ObjectIndex;
  if (npc->NpcId < 40001 && GameSender != nullptr) GameSender->SendNpcQuery(npc->NpcId);
}

void Tgk_CommandForm::PickBegTarget(HoverObject* hit) {
  auto* npc = dynamic_cast<Tgk_NPC*>(hit);
  if (npc != nullptr && npc->NpcId < 40001 && GameSender != nullptr) GameSender->SendNpcRequest143(npc->NpcId);
}

void Tgk_CommandForm::PickAlmsTarget(HoverObject* hit) {
  auto* npc = dynamic_cast<Tgk_NPC*>(hit);
  if (npc == nullptr) return;
  // The NPC's kind byte, as the PK picker reads it: its record's sect byte
  // (the NPCs of a sect are no one to ask for alms).
  const uint8_t kind = npc->SectTitle;
  // Both ends are included: kinds 10 and 37 are refused, 9 and 38 go on to the id test.
  if (kind >= 10 && kind <= 37) return PartyNotice("你找错对象了");
  if (npc->NpcId < 40001 && GameSender != nullptr) GameSender->SendNpcRequest154(npc->NpcId);
}
