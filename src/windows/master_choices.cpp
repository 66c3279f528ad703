/*
 * Turns the player's clicks, typed names and list rows into requests to the sender, or into a
 * notice that says why nothing goes out. The menu and the lists that follow it reuse the one
 * OptionListForm, and each fill names the handler that takes the chosen row. A choice that needs
 * another player arms the cursor instead, and its handler reads the clicked character when the
 * click comes. CommandBar carries what must outlast a single call, so it has to be written before
 * the list or the answer that reads it. Most globals are tested for null before use, because a
 * handler may run long after it was set.
 */
#include "windows/master_choices.h"

#include <cstdlib>
#include <exception>
#include <vector>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "windows/qel_learnrestriction.h"
#include "windows/qel_wugontrain.h"
#include "features/orgs/gk_factionmanager.h"
#include "features/orgs/gk_groupmanager.h"
#include "requests/gk_msgsender.h"
#include "stage/gk_gameset.h"
#include "ui/gk_cursor.h"
#include "ui/gk_textinputform.h"
#include "ui/mir_form.h"
#include "windows/gk_commandform.h"
#include "windows/gk_noteform.h"
#include "windows/mir_studywugon.h"
#include "windows/vrn_kfmanager.h"
#include "world/gk_scenectrl.h"
#include "world/map/gk_mapctrl.h"

namespace {

// The special option "师徒关系" lets a master take apprentices.
constexpr int kMasterApprenticeOption = 20;

void MasterNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// The low byte goes first: 0x00012345 becomes 45 23 01 00. Shifting the unsigned value keeps the
// bit pattern of a negative id, so -1 gives four FF bytes.
std::string MasterIdBytes(int32_t id) {
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((static_cast<uint32_t>(id) >> (8 * i)) & 0xFF));
  return s;
}

// A request the link refuses is dropped; nothing was sent.
template <typename Send>
void Send153(Send send) {
  if (GameSender == nullptr) return;
  try {
    // The whole callback runs inside this one try, so when it makes two requests and the first
    // throws, the second is skipped as well.
    send(*GameSender);
  } catch (const std::exception&) {
  }
}

int32_t MasterOwnId() { return OwnRole != nullptr ? OwnRole->Id : 0; }
// 0 means no own role as well as no faction, and the callers treat both alike.
int32_t MasterOwnFaction() { return OwnRole != nullptr ? OwnRole->GetFactionId() : 0; }

// A character without a player record counts as faction 0, which equals the own value of a player
// without a faction.
int32_t MasterFactionOf(const Tgk_Man& man) {
  const Tgk_Player* p = man.Player();
  return p != nullptr ? p->FactionId : 0;
}

// The clicked character when it is another player's, else null.
Tgk_Man* ClickedOtherPlayer() {
  // The cast gives null for an empty click and for an object that is not a character.
  auto* man = dynamic_cast<Tgk_Man*>(PressedObject());
  if (man == nullptr) return nullptr;
  // The own character is ruled out by address here and by id below, so the test still holds while
  // MapCharacters is null.
  if (MapCharacters != nullptr && man == &MapCharacters->OwnCharacter()) return nullptr;
  if (man->Id == MasterOwnId()) return nullptr;
  return man;
}

// The click's two arguments are dropped, since the handlers look up the pressed object themselves.
// A plain function pointer is captured, so nothing can dangle before the click comes.
void ArmMasterPick(void (*onClick)()) {
  if (GameCursor == nullptr) return;
  GameCursor->SetMode(6);
  GameCursor->ArmClickAction([onClick](uint8_t, uint8_t) { onClick(); });
}

// The frame the master's lists share.
void DressMasterList(TMir_Form& list, const char* caption) {
  // A menu choice opens its next list on the form that showed the menu, so the form is closed
  // before it is dressed again.
  list.CloseList();
  list.SetBounds(280, 140, 295, 326);
  list.PictureKey = "cwugon2";
  list.Caption = caption;
  list.CaptionColor = 0x0841;
  list.CaptionTop = 42;
  list.BigCaption = true;
  list.RowColor = 0x001F;
  // The row handlers get the form back through this context and read names and values from it.
  list.ChooseContext = &list;
}

void ShowMasterScrolling(TMir_Form& list) {
  list.ShowList(2);
  list.SetPageRows(20);
  list.SetRowsTop(58);
}

// The apprentices, one row each until an id of 0; chosen ones act by the
// pending action, or nothing when only listed.
void ShowApprentices(bool choose) {
  TMir_Form* list = OptionListForm;
  if (list == nullptr || OwnRole == nullptr) return;
  DressMasterList(*list, "徒弟名单");
  for (const Tgk_Role::Apprentice& a : OwnRole->ApprenticeList) {
    if (a.Id == 0) break;
    list->AddRow(a.Name);
    // RowValues runs parallel to Rows, and OnApprenticeChosen takes both at row - 1, so a row
    // added without its value would shift the ids after it.
    list->RowValues.push_back(a.Id);
  }
  if (choose)
    list->OnChoose = OnApprenticeChosen;
  else
    list->HoverHighlight = false;
  ShowMasterScrolling(*list);
}

// Teaching data of the character (20), then what it offers (6): the
// answer opens the offer window for the queried master.
void QueryMaster(int32_t who, const std::string& name) {
  // The target and the flag are stored before the requests go out, so that they are in place when
  // the answer arrives.
  if (CommandBar != nullptr) {
    CommandBar->TargetId = who;
    CommandBar->TargetName = name;
    CommandBar->MasterOfferRequested = 1;
  }
  const std::string id = MasterIdBytes(who);
  Send153([&id](Tgk_MsgSender& s) {
    s.SendApprenticeRequest20(id);
    s.SendApprenticeRequest6(id);
  });
}

// Both ends belong to the range.
bool MasterInRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

}  // namespace

void ShowMasterMenu() {
  TMir_Form* list = OptionListForm;
  if (list == nullptr) return;
  // Goes out each time the menu opens, before the rows are built, but not when there is no list
  // form.
  Send153([](Tgk_MsgSender& s) { s.SendTeacherRegister(); });
  DressMasterList(*list, "为人师表");
  // The order of these captions is a contract with the switch in OnMasterMenuChosen: the first is
  // row 1, the last row 7.
  for (const char* row : {"武功传授", "武功条件", "收徒", "寄警告函", "取消警告", "开除徒弟", "徒弟查询"})
    list->AddRow(row);
  list->OnChoose = OnMasterMenuChosen;
  list->ShowList(1);
}

void OnMasterMenuChosen(void*, int32_t row) {
  const std::string own = MasterIdBytes(MasterOwnId());
  const bool hasFaction = MasterOwnFaction() != 0;
  const bool hasApprentices = OwnRole != nullptr && OwnRole->CountApprentices() > 0;
  switch (row) {
    case 1:
      Send153([&own](Tgk_MsgSender& s) { s.SendApprenticeRequest20(own); });
      OpenTeachingWindow()->ShowTeaching();
      return;
    case 2: {
      Send153([&own](Tgk_MsgSender& s) { s.SendApprenticeRequest20(own); });
      TMir_Form* list = OptionListForm;
      if (list == nullptr) return;
      DressMasterList(*list, "传 授 武 功 学 习 条 件 设 定");
      if (KFData != nullptr)
        for (size_t i = 0; i < VRN_KFManager::TeachWindowEntries; ++i) {
          const VRN_KFManager::TeachingEntry& e = KFData->TeachingList.Entries[i];
          // The first empty name ends the list, so entries behind a gap are not shown.
          if (e.Name.empty()) break;
          list->AddRow(e.Name);
          list->RowValues.push_back(e.ArtId);
        }
      list->OnChoose = OnTeachConditionChosen;
      ShowMasterScrolling(*list);
      return;
    }
    case 3:
      // The teaching list is tested before the option, so a player who lacks both is told about
      // the teaching first. The cursor is armed only when both are in order.
      if (KFData == nullptr || KFData->TeachingList.Loaded == 0) {
        MasterNotice("你已经达到师父的条件 但你还没有设定武功传授");
      } else if (GameSettings != nullptr && GameSettings->SpecialOptions[kMasterApprenticeOption] != 0) {
        ArmMasterPick(OnApprenticeClicked);
      } else {
        MasterNotice("请先打开师徒关系开关");
      }
      return;
    case 4:
    case 5:
      // Row 4 stores 2 and row 5 stores 3. OnApprenticeChosen reads the number later to pick the
      // request, so it must be set before the list is shown. It is stored even if a notice
      // follows.
      if (CommandBar != nullptr) CommandBar->ApprenticeAction = static_cast<uint8_t>(row == 4 ? 2 : 3);
      if (!hasFaction)
        MasterNotice("你没有门派 无法使用此指令");
      else if (hasApprentices)
        ShowApprentices(true);
      else
        MasterNotice("你没有徒弟 无法使用此指令");
      return;
    case 6:
      if (CommandBar != nullptr) CommandBar->ApprenticeAction = 1;
      // Fame counts only inside a faction: there 1999 is refused and 2000 passes, while a master
      // without a faction may go on with any fame.
      if (!hasApprentices)
        MasterNotice("你没有徒弟 无法使用此指令");
      else if (!hasFaction || (OwnRole != nullptr && OwnRole->Fame >= 2000))
        ShowApprentices(true);
      else
        MasterNotice("名声低于2000不能开除徒弟");
      return;
    case 7:
      ShowApprentices(false);
      return;
    default:
      return;
  }
}

void OnApprenticeChosen(void* context, int32_t row) {
  auto* list = static_cast<TMir_Form*>(context);
  // Rows count from 1. Both vectors are checked because the id comes from one and the name from
  // the other.
  if (list == nullptr || row < 1 || static_cast<size_t>(row) > list->RowValues.size() ||
      static_cast<size_t>(row) > list->Rows.size() || CommandBar == nullptr)
    return;
  const int32_t id = list->RowValues[static_cast<size_t>(row - 1)];
  const std::string name = list->Rows[static_cast<size_t>(row - 1)];
  // Action 1 identifies the apprentice by id, 2 and 3 by name. Any other value sends nothing.
  switch (CommandBar->ApprenticeAction) {
    case 1: Send153([id](Tgk_MsgSender& s) { s.SendApprenticeRequest9(MasterIdBytes(id)); }); break;
    case 2: Send153([&name](Tgk_MsgSender& s) { s.SendApprenticeRequest10(name); }); break;
    case 3: Send153([&name](Tgk_MsgSender& s) { s.SendApprenticeRequest11(name); }); break;
    default: break;
  }
}

void OnTeachConditionChosen(void* context, int32_t row) {
  auto* list = static_cast<TMir_Form*>(context);
  if (list == nullptr || row < 1 || static_cast<size_t>(row) > list->RowValues.size() ||
      static_cast<size_t>(row) > list->Rows.size())
    return;
  const int32_t art = list->RowValues[static_cast<size_t>(row - 1)];
  // Arts 8001 to 8015 keep the system's conditions and get a notice; 8016 would open the window.
  if (MasterInRange(art, 8001, 8015)) {
    MasterNotice("基本武功学习条件比照系统设定");
    return;
  }
  OpenLearnConditionsWindow()->OpenForArt(static_cast<uint16_t>(art), list->Rows[static_cast<size_t>(row - 1)]);
}

void ShowFindMasterList() {
  TMir_Form* list = OptionListForm;
  if (list == nullptr) return;
  list->CloseList();
  list->SetBounds(300, 200, 194, 133);
  list->PictureKey = "add009";
  list->Caption = "请选择";
  list->CaptionColor = 0x0575;
  list->CaptionTop = 22;
  list->BigCaption = true;
  list->RowColor = 0x001F;
  list->AddRow("直接点选玩家");
  list->AddRow("输入玩家名字");
  list->OnChoose = OnFindMasterChosen;
  list->ChooseContext = list;
  list->ShowList(1);
}

void OnFindMasterChosen(void*, int32_t row) {
  if (row == 1) {
    ArmMasterPick(OnMasterClicked);
  } else if (row == 2 && SharedTextPrompt != nullptr) {
    // The lambda only drops the dialog context and passes the answer on to OnMasterNameEntered.
    SharedTextPrompt->AskText(
        "请输入师父玩家的名字", [](DialogContext, bool ok, const std::string& text) { OnMasterNameEntered(ok, text); },
        CommandBar);
  }
}

void OnMasterNameEntered(bool ok, const std::string& text) {
  if (!ok) return;
  const int index = PlayerRoster != nullptr ? PlayerRoster->IndexOfName(text) : -1;
  const Tgk_Player* p = PlayerRoster != nullptr ? PlayerRoster->GetByIndex(index) : nullptr;
  // A missing roster and a failed look-up both end here as a null record and give the same notice.
  if (p == nullptr) {
    MasterNotice("此人目前不在线上");
    return;
  }
  // Compared by id after the look-up, not by the typed text.
  if (p->Id == MasterOwnId()) {
    MasterNotice("不能查询自己");
    return;
  }
  QueryMaster(p->Id, p->GetName());
}

void OnMasterClicked() {
  // A click on the own character is ignored silently, whereas typing the own name gives a notice.
  if (const Tgk_Man* man = ClickedOtherPlayer()) QueryMaster(man->Id, man->GetName());
}

void OnAskMasterStart() { ArmMasterPick(OnAskMasterClicked); }

void OnAskMasterClicked() {
  const Tgk_Man* man = ClickedOtherPlayer();
  if (man == nullptr) return;
  // The faction rule binds only a player who has one. With own faction 5 the other must also be in
  // 5; with 0 anyone may be asked.
  if (MasterOwnFaction() != 0 && MasterFactionOf(*man) != MasterOwnFaction()) {
    MasterNotice("只能拜同门派的人为师");
    return;
  }
  const int32_t id = man->Id;
  Send153([id](Tgk_MsgSender& s) { s.SendApprenticeRequest7(MasterIdBytes(id)); });
}

void OnApprenticeClicked() {
  const Tgk_Man* man = ClickedOtherPlayer();
  if (man == nullptr) return;
  if (OwnRole != nullptr)
    for (const Tgk_Role::Apprentice& a : OwnRole->ApprenticeList)
      if (a.Id != 0 && a.Id == man->Id) {
        MasterNotice("他已经是你的徒弟了");
        return;
      }
  const int32_t figure = man->GetProfession();
  // The notice calls these two ranges merchants. Both ends count, so 18 is refused and 19 passes.
  if (MasterInRange(figure, 11, 18) || MasterInRange(figure, 138, 145)) {
    MasterNotice("商人无法拜师");
    return;
  }
  const int32_t id = man->Id;
  Send153([id](Tgk_MsgSender& s) { s.SendApprenticeRequest8(MasterIdBytes(id)); });
}

// The gaps between the ranges are deliberate to the test: 3318, 3319, 8119 and 8125 do not match.
bool IsMasterLearningMap(int32_t m) {
  return MasterInRange(m, 1309, 1321) || m == 2804 || MasterInRange(m, 2822, 2833) || MasterInRange(m, 3309, 3317) || m == 3320 ||
         m == 3321 || MasterInRange(m, 8107, 8118) || MasterInRange(m, 8120, 8124) || MasterInRange(m, 8126, 8131) ||
         MasterInRange(m, 23000, 24999);
}

void OnLearnFromMasterClicked() {
  if (CommandBar == nullptr) return;
  // Cleared first, so a click on something other than a character leaves no old target behind. The
  // new id is stored before the checks; only StudyFromMasterActive tells that they were passed.
  CommandBar->MasterStudyId = 0;
  auto* man = dynamic_cast<Tgk_Man*>(PressedObject());
  if (man == nullptr) return;
  CommandBar->MasterStudyId = man->Id;
  if (man->Id == MasterOwnId() || (MapCharacters != nullptr && man == &MapCharacters->OwnCharacter())) return;
  // Two players without a faction compare as 0 and 0 and pass.
  if (MasterFactionOf(*man) != MasterOwnFaction()) {
    MasterNotice("只能跟同门派的人学武消点");
    return;
  }
  // A trainee is held to the own master; a full member may learn from anyone in the faction.
  const bool trainee = MasterOwnFaction() != 0 && FactionTable != nullptr && FactionTable->OwnTrainee != 0;
  if (trainee && (OwnRole == nullptr || man->Id != OwnRole->MasterPlayer)) {
    MasterNotice("你是见习生只能跟师父学武消点");
    return;
  }
  // Without a scene the map is 0, which is no learning map, so the request is refused.
  const int32_t map = GameScene != nullptr ? GameScene->MapNumber : 0;
  if (!IsMasterLearningMap(map)) {
    MasterNotice("必须在家里面或各城镇内景才能向师父学武消点");
    return;
  }
  // Comes before the last checks, so the character halts even if one of them then refuses.
  if (MapCharacters != nullptr) MapCharacters->OwnCharacter().StopHere();
  if (OwnRole != nullptr && OwnRole->StatusCounters[9] != 0) {
    MasterNotice("昏迷中......");
    return;
  }
  const bool studying = StudyWugonForm != nullptr && StudyWugonForm->Visible;
  const bool grouped = GroupTable != nullptr && GroupTable->GroupOf(MasterOwnId()) != nullptr;
  // An open study window or membership in a group ends the attempt without a notice.
  if (studying || grouped) return;
  CommandBar->StudyFromMasterActive = 1;
  const std::string id = MasterIdBytes(man->Id);
  Send153([&id](Tgk_MsgSender& s) {
    s.SendApprenticeRequest20(id);
    s.SendApprenticeRequest6(id);
  });
}

void GreetMaster() {
  // These tests come first because the routine runs every frame; after one greeting the flag ends
  // it here.
  if (CommandBar == nullptr || CommandBar->MasterGreeted != 0 || OwnRole == nullptr || OwnRole->MasterPlayer == 0 ||
      MapCharacters == nullptr || GameScene == nullptr)
    return;
  const Tgk_Man* master = MapCharacters->GetById(OwnRole->MasterPlayer);
  if (master == nullptr) return;
  Tgk_Man& own = MapCharacters->OwnCharacter();
  int32_t reachX = 0, reachY = 0;
  // The reach depends on the kind of scene, and kinds not listed have no greeting.
  switch (GameScene->SceneKind) {
    case 0: reachX = 130, reachY = 115; break;
    case 1:
    case 6:
    case 8: reachX = 100, reachY = 75; break;
    default: return;
  }
  // The differences are taken in 64 bits so that they cannot overflow. In kind 0 a distance of 130
  // by 115 still greets, 131 across does not.
  const int64_t dx = int64_t{master->X} - own.X, dy = int64_t{master->Y} - own.Y;
  if (std::llabs(dx) > reachX || std::llabs(dy) > reachY) return;
  // Everyone in the 800 x 600 view sees the greeting.
  std::vector<int32_t> ids;
  const int32_t ox = MapView != nullptr ? MapView->OriginX : 0, oy = MapView != nullptr ? MapView->OriginY : 0;
  // The collection stops at 255 viewers.
  for (int i = 0; i < MapCharacters->Count() && ids.size() < 255; ++i) {
    const Tgk_Man* m = MapCharacters->GetByIndex(i);
    if (m == nullptr || m == &own) continue;
    // The far edges are outside: with an origin of 100 the x values 100 to 899 count.
    if (m->X >= ox && m->X < ox + 800 && m->Y >= oy && m->Y < oy + 600) ids.push_back(m->Id);
  }
  own.ShowFaceMessage(27, master->Id);
  // Set before the send, so a failed send is not repeated on the next frame.
  CommandBar->MasterGreeted = 1;
  if (GameSender != nullptr) {
    try {
      GameSender->SendActionToViewers(master->Id, 27, ids, static_cast<int>(ids.size()));
    } catch (const std::exception&) {
    }
  }
}
