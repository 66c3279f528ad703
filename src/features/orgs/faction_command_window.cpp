// The faction command window: three tabs of command cells through which a
// member of a player-made faction gives every faction command. Each command
// checks its rule on the client's copy first and refuses with a notice.
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "features/orgs/faction_windows_common.h"
#include "features/orgs/gk_factionmanager.h"
#include "features/orgs/org_windows.h"
#include "requests/gk_msgsender.h"
#include "stage/gk_stagectrl.h"
#include "ui/gk_button.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "ui/mir_okcancelform.h"
#include "ui/mir_textinputform.h"
#include "ui/widget_pics.h"
#include "windows/gk_commandform.h"
#include "windows/list_popups.h"
#include "ui/widget_text.h"
#include "windows/vy_purelistform.h"

namespace {

constexpr int32_t kLabelCommand = 0x0841;
constexpr int32_t kHighlightCommand = 0xF800;

// The position gives the command code: entry n - 1 of tab t is code t * 100 + n, so
// kTab1Command[3] is code 104. The order has to agree with the cases in ExecuteCommand.
const char* const kTab1Command[13] = {"开山立派", "门派规范", "清理门户", "掌门让位", "权责分配", "门派点数", "门派成员",
                               "寄警告函", "取消警告", "门派记事", "门人师承", "开除见习", "确定并派"};
const char* const kTab2Command[4] = {"位阶封号", "门派发信", "门派特赦", "物品管理"};
const char* const kTab3Command[11] = {"门派状况", "门派规范", "门派捐款", "门派物品", "掌门罢免", "掌门推举",
                               "门派记事", "查推举票", "正式入派", "警告名单", "并派投票"};
const char* const kTabNamesCommand[3] = {"掌门", "师兄姊", "门派人员"};
// Left, top, right and bottom of each tab label, measured from the window's corner.
constexpr int32_t kTabRectsCommand[3][4] = {{45, 65, 77, 81}, {115, 65, 163, 81}, {192, 65, 256, 81}};

// Without a role this is 0, which ExecuteCommand treats as belonging to no faction.
int32_t OwnFactionCommand() { return OwnRole != nullptr ? OwnRole->GetFactionId() : 0; }
int32_t OwnCharacterIdCommand() { return MapCharacters != nullptr ? MapCharacters->OwnId() : 0; }
int32_t OwnMapCommand() { return MapCharacters != nullptr ? MapCharacters->OwnCharacter().MapNumber : 0; }

void RequestCommand(int kind, const std::string& data = std::string()) {
  if (GameSender != nullptr) GameSender->SendFactionCommand(kind, data);
}

// Closes the faction window (when open); nothing of it may be used after.
void CloseFactionCommand() {
  if (FactionWindow) FactionWindow->CloseWindow();
}

// Codes 104, 108, 109 and 201 all send the same request 36. The number stored here, 4, 1, 2 or 3,
// is what tells them apart on the client, so it is set before the request goes out.
void SetPendingCommand(int32_t action) {
  if (CommandBar != nullptr) CommandBar->PendingFactionAction = action;
}

}  // namespace

TMir_MyFactionForm::TMir_MyFactionForm() {
  SetBounds(275, 65, 300, 400);
  SetVisible(false);
}

const char* TMir_MyFactionForm::CommandLabel(int32_t code) {
  const int32_t tab = code / 100, n = code % 100;
  // Code 205 splits into tab 2 and n 5. A number beyond the tab's cell count, or an unknown tab,
  // gives an empty label instead of reading past a table.
  if (tab < 1 || tab > 3 || n < 1 || n > CellCount[tab]) return "";
  return tab == 1 ? kTab1Command[n - 1] : tab == 2 ? kTab2Command[n - 1] : kTab3Command[n - 1];
}

void TMir_MyFactionForm::ShowWindow() {
  // Reopens on the tab saved in the command bar; a missing bar or a value outside 1 to 3 falls
  // back to the first tab.
  CurrentTab = CommandBar != nullptr && CommandBar->FactionTab >= 1 && CommandBar->FactionTab <= 3 ? CommandBar->FactionTab : 1;
  ShowModal();
}

void TMir_MyFactionForm::CloseWindow() {
  // Saved before the release below, which ends this object. Callers must not use the window after
  // CloseWindow.
  if (CommandBar != nullptr) CommandBar->FactionTab = CurrentTab;
  if (FactionWindow.get() == this) ReleaseAndFree(FactionWindow);
}

// Hides the window without freeing it and gives up modality so a prompt can take the input. The
// prompt's answer method then has to close the window, otherwise it would linger unseen.
void TMir_MyFactionForm::HideForPrompt() {
  Visible = 0;
  if (GameMenuHandler != nullptr) GameMenuHandler->SetModal(false, this);
}

int32_t TMir_MyFactionForm::HitTestCommand(int32_t x, int32_t y, int32_t* originX, int32_t* originY) const {
  const int32_t tab = CurrentTab >= 1 && CurrentTab <= 3 ? CurrentTab : 1;
  const int32_t rx = x - Left, ry = y - Top;
  for (int32_t n = 1; n <= CellCount[tab]; ++n) {
    // Cells run in two columns, odd numbers on the left. Number 4 is in row 1 on the right, so it
    // answers to x 169 to 233 and y 135 to 151 inside the window, both ends included.
    const int32_t row = (n - 1) / 2;
    const bool left = n % 2 == 1;
    const int32_t x0 = left ? 58 : 169, x1 = left ? 122 : 233;
    const int32_t y0 = 100 + 35 * row, y1 = 116 + 35 * row;
    if (rx < x0 || rx > x1 || ry < y0 || ry > y1) continue;
    // The origin is the corner of the drawn plate, which lies 12 left of and 5 above the clickable
    // box.
    if (originX != nullptr) *originX = left ? 46 : 157;
    if (originY != nullptr) *originY = 95 + 35 * row;
    return tab * 100 + n;
  }
  return 0;
}

int32_t TMir_MyFactionForm::HitTestTab(int32_t x, int32_t y) const {
  for (int32_t t = 0; t < 3; ++t)
    if (Hit(x, y, kTabRectsCommand[t][0], kTabRectsCommand[t][1], kTabRectsCommand[t][2], kTabRectsCommand[t][3])) return t + 1;
  return 0;
}

void TMir_MyFactionForm::Found() {
  const Tgk_Role* role = OwnRole;
  if (role == nullptr || FactionTable == nullptr) return;
  // Widened to 64 bits before multiplying so a long time cannot overflow. The limit of 500 is
  // reached at an OnlineTime of 24000, since 24000 * 75 / 3600 = 500.
  const int64_t hours = static_cast<int64_t>(GameStage != nullptr ? GameStage->OnlineTime : 0) * 75 / 3600;
  // The conditions are tried from top to bottom and the first that fails supplies the notice; null
  // means that all of them passed. Reordering them changes which reason a player sees first.
  const char* refusal = FactionTable->OwnHasFounded >= 1                 ? "你已经开创过门派了喔"
                        : hours < 500                                   ? "你在线时间还不够喔！"
                        : OwnFactionCommand() != 0                             ? "你已经有门派或师承了！"
                        : role->Fame < 3000                             ? "名声不足"
                        : role->WorldExperience < 3000                  ? "江湖历练不足"
                        : role->GetCombatExperience() < 8000000         ? "实战经验不足"
                        : role->BasicSkills[5].Level < 80               ? "基本内功等级不足"
                        : role->BasicSkills[12].Level < 80              ? "闪躲踪跃等级不足"
                        : role->BasicSkills[13].Level < 80              ? "拆招卸力等级不足"
                        : role->CountSelfMadeArts(0) < 1                ? "创立门派至少需自创一套武功"
                        : role->Money < 5000000                         ? "门派设立金需500万"
                        : role->CountApprentices() < 10                 ? "徒弟人数不足"
                        : role->ApprenticeSupport < 150                 ? "徒弟支持度不足"
                                                                        : nullptr;
  if (refusal != nullptr) {
    FactionNotice(refusal);
    return;
  }
  // This frees the window, so the rest of the method works with globals and locals alone.
  CloseFactionCommand();
  RequestCommand(31);
  TMir_OKCancelForm* box = SharedCountdownConfirmBox;
  if (box == nullptr) return;
  box->AskWithCountdown(
      0, "系统已经通知你的徒弟群们，请耐心等候它们的同意权",
      [](DialogContext, bool ok, int32_t) {
        if (CommandBar != nullptr) CommandBar->FoundingWaitEnded(ok);
      },
      60, CommandBar);
  // Set after the question is put up. With both buttons hidden the player can't answer the box,
  // and it stays up for its countdown of 60.
  box->ShowCountdown = 1;
  if (box->OkButton != nullptr) box->OkButton->SetVisible(false);
  if (box->CancelButton != nullptr) box->CancelButton->SetVisible(false);
}

void TMir_MyFactionForm::ExecuteCommand(int32_t code) {
  // Saved up front because many of the commands below free the window.
  if (CommandBar != nullptr) CommandBar->FactionTab = CurrentTab;
  const int32_t f = OwnFactionCommand(), c = OwnCharacterIdCommand();
  const bool master = FactionTable != nullptr && FactionTable->IsMaster(f, c);
  // In jail everything is refused except a master's code 104.
  if (IsJailMap(OwnMapCommand()) && !(master && code == 104)) return FactionNotice("在狱中无法执行指令");
  // Founding (101) is the one command open to players outside a player-made faction; ids below 99,
  // including 0 for none, are refused for the rest.
  if (code != 101 && f < 99) return FactionNotice("你不是任何自创门派的弟子");
  if (code >= 102 && code <= 113 && !master) return FactionNotice("你不是掌门人");
  // Tab 2 is open to the master and to holders of the matching duty: code 203 needs duty 3.
  if (code >= 201 && code <= 204 && !master && !(FactionTable != nullptr && FactionTable->HoldsDuty(f, c, code - 200)))
    return FactionNotice("无权使用此指令");
  const uint8_t trainee = FactionTable != nullptr ? FactionTable->OwnTrainee : 0;
  if ((code == 305 || code == 306 || code == 308) && trainee == 1) return FactionNotice("见习生无法使用此指令");
  // After CloseFactionCommand this object is gone, so those cases go on with locals and globals
  // only. Cases that expect an answer in a method of this window keep it alive, hidden or visible.
  switch (code) {
    case 101: return Found();
    case 102: case 302: CloseFactionCommand(); return RequestCommand(8);
    case 103: CloseFactionCommand(); return RequestCommand(37);
    case 104: CloseFactionCommand(); SetPendingCommand(4); return RequestCommand(36);
    case 105: case 301: return RequestCommand(9);
    case 106: CloseFactionCommand(); return RequestCommand(22);
    case 107: CloseFactionCommand(); return RequestCommand(10);
    case 108: CloseFactionCommand(); SetPendingCommand(1); return RequestCommand(36);
    case 109: CloseFactionCommand(); SetPendingCommand(2); return RequestCommand(36);
    case 110: case 307: CloseFactionCommand(); return RequestCommand(24);
    case 111:
    case 112:
      CloseFactionCommand();
      // Both codes send the same one-byte command, so the pending code is what keeps them
      // distinguishable afterwards.
      SetPendingCommand(code);
      if (GameSender != nullptr) GameSender->SendEscortCommand(std::string(1, static_cast<char>(41)));
      return;
    case 113:
      // Request 9 is also what codes 105 and 301 send. The flag makes HandleFactionStatus pass the
      // answer to MergeStatusArrived instead of opening the member window, so this window must
      // stay open until then.
      MergeConfirm = 1;
      return RequestCommand(9);
    case 201: CloseFactionCommand(); SetPendingCommand(3); return RequestCommand(36);
    case 202:
      CloseFactionCommand();
      // The window is already freed here, so the callback goes to GameStage.
      if (SharedConfirmBox != nullptr)
        SharedConfirmBox->AskWithTag(
            0, "寄信给全门派人员，每人每封信需花费门派的钱一百两，确定要寄给全门派人员吗？",
            [](DialogContext, bool ok, int32_t) {
              if (GameStage != nullptr) GameStage->AnswerFactionMail(ok);
            },
            GameStage);
      return;
    case 203: CloseFactionCommand(); return RequestCommand(23);
    case 204: case 304: CloseFactionCommand(); return ShowListPopupByCode(255, 106, std::string());
    case 303:
      HideForPrompt();
      // With no prompt to answer, the hidden window would never be closed, so it is closed here.
      if (SharedTextPrompt == nullptr) return CloseFactionCommand();
      SharedTextPrompt->AskNumber(
          "请输入要捐钱的数目", 0,
          [](DialogContext, bool ok, int32_t amount) {
            // Looked up through the global instead of a captured pointer, so an answer that comes
            // after the window was freed is dropped.
            if (FactionWindow) FactionWindow->DonateAnswer(ok, amount);
          },
          this);
      return;
    case 305: CloseFactionCommand(); return RequestCommand(21);
    case 306:
    case 308: {
      if (FactionTable == nullptr || FactionTable->Find(f) == nullptr) return;
      // Both the vote count (308) and the nomination (306) need the master's seat to be vacant,
      // which is master id 0.
      if (FactionTable->GetMaster(f) != 0) {
        FactionNotice("掌门尚在，勿轻举妄动");
        return CloseFactionCommand();
      }
      if (code == 308) {
        CloseFactionCommand();
        return RequestCommand(28);
      }
      // With the name prompt busy the window closes rather than stay hidden
      // and modal with nothing to answer it.
      if (LookupPrompt != nullptr) return CloseFactionCommand();
      HideForPrompt();
      LookupPrompt = new TMir_TextInputForm(2);
      if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(LookupPrompt);
      LookupPrompt->AskText(
          "请输入门派弟子的姓名",
          [](DialogContext, bool ok, const std::string& name) {
            if (FactionWindow) FactionWindow->NominateAnswer(ok, name);
          },
          this);
      return;
    }
    case 309:
      // A trainee value of 0 means full membership already; it is also the value when no faction
      // table exists.
      if (trainee == 0) return FactionNotice("你已经是正式门派人员了");
      HideForPrompt();
      if (SharedConfirmBox == nullptr) return CloseFactionCommand();
      SharedConfirmBox->AskWithTag(
          0, "正式入门派乃大事一件，请考虑清楚，你确定现在要正式入门派吗？",
          [](DialogContext, bool ok, int32_t) {
            if (FactionWindow) FactionWindow->JoinAnswer(ok);
          },
          this);
      return;
    case 310: CloseFactionCommand(); return RequestCommand(34);
    case 311:
      if (OwnRole == nullptr || OwnRole->MergeVoteOpen == 0) return FactionNotice("无并派状态 无法投票");
      // This question does not hide the window first, so without a confirm box it can simply stay
      // open.
      if (SharedConfirmBox == nullptr) return;
      SharedConfirmBox->AskWithTag(
          0, "确定要并派吗?",
          [](DialogContext, bool ok, int32_t) {
            if (FactionWindow) FactionWindow->MergeVoteAnswer(ok);
          },
          this);
      return;
    default:
      return;
  }
}

void TMir_MyFactionForm::DonateAnswer(bool ok, int32_t amount) {
  // The test for a positive amount comes first, so the cast to unsigned below cannot turn a
  // negative number into a huge one. Zero, a negative amount or Cancel sends nothing.
  if (ok && amount > 0) {
    if (OwnRole == nullptr || static_cast<uint32_t>(amount) > OwnRole->Money)
      FactionNotice("金钱不足");
    else
      RequestCommand(16, Tgk_MsgSender::IntToBytes(amount));
  }
  // Reached on every path, because HideForPrompt left the window invisible.
  CloseWindow();
}

void TMir_MyFactionForm::NominateAnswer(bool ok, const std::string& name) {
  if (ok && !name.empty()) {
    // The typed name is looked up in the client's roster, and the request carries the id found
    // there, not the name. A player missing from the roster is reported as not online.
    const Tgk_Player* p = PlayerRoster != nullptr ? PlayerRoster->GetByIndex(PlayerRoster->IndexOfName(name)) : nullptr;
    if (p == nullptr)
      FactionNotice("此人不在线上");
    else if (p->FactionId != OwnFactionCommand())
      FactionNotice("此人非本门派");
    else
      RequestCommand(27, Le32Bytes(p->Id));
  }
  CloseWindow();
}

void TMir_MyFactionForm::JoinAnswer(bool ok) {
  if (ok) RequestCommand(29);
  CloseWindow();
}

void TMir_MyFactionForm::MergeVoteAnswer(bool ok) {
  // Cancel is a vote too: OK sends 1 and Cancel sends 2.
  if (GameSender != nullptr) GameSender->SendMergeVote(ok ? 1 : 2);
  CloseWindow();
}

void TMir_MyFactionForm::MergeStatusArrived(const std::string& payload) {
  StatusCopy = payload.substr(0, TMir_MyFactionMember::StatusSize);
  // A short payload is filled up with zero bytes to the fixed size, so fields it lacks read as
  // zero.
  StatusCopy.resize(TMir_MyFactionMember::StatusSize, '\0');
  // The flag clears with its answer: a later status answer opens the
  // member window again.
  MergeConfirm = 0;
  // Zero at offset 100 means no merge is under way; the window then stays open for another
  // command.
  if (LeValue(StatusCopy, 100, 2) == 0) {
    FactionNotice("无并派状态");
    return;
  }
  // Comparing twice the votes with the members avoids the rounding of a division. Of 9 members, 5
  // votes pass (10 >= 9) and 4 fail (8 < 9); of 8 members, 4 votes are enough.
  const uint32_t votes = LeValue(StatusCopy, 96, 2), members = LeValue(StatusCopy, 65, 2);
  // Only a pre-check: the server decides on the merge. No members counts as
  // below half.
  if (members > 0 && 2 * votes >= members) {
    if (GameSender != nullptr) GameSender->SendMergeRequest();
    FactionNotice("并派审核中...");
  } else {
    FactionNotice("同意票未达半数 无法并派");
  }
  CloseWindow();
}

void TMir_MyFactionForm::MouseDown(uint8_t /*shift*/, int32_t x, int32_t y) {
  // Returns at once, since the window no longer exists after closing.
  if (Hit(x, y, 270, 10, 286, 26)) return CloseWindow();
  // Switching tabs changes CurrentTab alone; the command bar's copy follows on the next command,
  // close or click outside the tabs.
  if (const int32_t tab = HitTestTab(x, y); tab != 0) {
    CurrentTab = static_cast<uint8_t>(tab);
    return;
  }
  if (CommandBar != nullptr) CommandBar->FactionTab = CurrentTab;
  if (const int32_t code = HitTestCommand(x, y); code != 0) ExecuteCommand(code);
}

void TMir_MyFactionForm::Paint(Surface& target) {
  DrawPicKey(target, "ash004", 0, 0);
  DrawButtonFace(target, "cls002", Left + 270, Top + 10, 16, 16);
  DrawWidgetText(target, {2, Left + 118, Top + 24, 0, kLabelCommand, 0, 100, 24, "门派", true});
  DrawPicPart(target, "Life01", 5, 55, 0, 0, 265, 34);
  DrawPicPart(target, "Life01", 270, 55, 300, 0, 323, 34);
  // Without a menu handler the pointer counts as (-1, -1), which lies outside the labels and cells
  // at the window's usual place, so nothing is highlighted.
  const int32_t mx = GameMenuHandler != nullptr ? GameMenuHandler->MouseX : -1;
  const int32_t my = GameMenuHandler != nullptr ? GameMenuHandler->MouseY : -1;
  const int32_t hoverTab = HitTestTab(mx, my);
  for (int32_t t = 0; t < 3; ++t)
    Text(target, kTabRectsCommand[t][0], kTabRectsCommand[t][1], kTabNamesCommand[t],
         t + 1 == CurrentTab || t + 1 == hoverTab ? kHighlightCommand : kLabelCommand);
  int32_t ox = 0, oy = 0;
  const int32_t hover = HitTestCommand(mx, my, &ox, &oy);
  const int32_t tab = CurrentTab >= 1 && CurrentTab <= 3 ? CurrentTab : 1;
  for (int32_t n = 1; n <= CellCount[tab]; ++n) {
    // The same grid as in HitTestCommand, whose boxes must move along with any change here. Number
    // 3 is drawn at (46, 130).
    const int32_t x = n % 2 == 1 ? 46 : 157, y = 95 + 35 * ((n - 1) / 2);
    const bool over = hover == tab * 100 + n;
    // One picture holds both looks side by side: columns 0 to 88 for the normal plate, 89 to 177
    // for the highlighted one.
    DrawPicPart(target, "myteam06", x, y, over ? 89 : 0, 0, over ? 177 : 88, 24);
    Text(target, x + 12, y + 5, CommandLabel(tab * 100 + n), over ? kHighlightCommand : kLabelCommand);
  }
}

void OpenFactionWindow() {
  if (!FactionWindow) FactionWindow = std::make_unique<TMir_MyFactionForm>();
  // The window is added to the handler only if it is not listed yet, so opening it again while it
  // exists does not register it twice.
  if (GameMenuHandler != nullptr && GameMenuHandler->Forms.IndexOf(FactionWindow.get()) < 0)
    GameMenuHandler->AddForm(FactionWindow.get());
  FactionWindow->ShowWindow();
}

void HandleFactionStatus(const std::string& payload, bool master, uint8_t factionTab) {
  // A status answer has two possible uses. When code 113 asked for it, the command window takes
  // it, and the return matters because MergeStatusArrived may have freed that window.
  if (FactionWindow && FactionWindow->MergeConfirm) {
    FactionWindow->MergeStatusArrived(payload);
    return;
  }
  // While a member window exists, further status answers are ignored rather than replacing it.
  if (FactionMemberWindow) return;
  // Mode 1 needs both the master and the first tab; a master who asked from the third tab gets
  // mode 2 like any other member.
  FactionMemberWindow = std::make_unique<TMir_MyFactionMember>(master && factionTab == 1 ? 1 : 2);
  FactionMemberWindow->SetData(payload);
}
