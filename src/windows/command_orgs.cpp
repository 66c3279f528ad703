// The organisation commands of the command bar's tab 5 and their answers,
// and the sect master's member prompts.
#include <cstdio>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "features/growth/inputeditform.h"
#include "features/orgs/gk_orgmanager.h"
#include "features/orgs/org_windows.h"
#include "requests/gk_msgsender.h"
#include "stage/gk_stagectrl.h"
#include "res/frame_now.h"
#include "ui/game_tick.h"
#include "ui/gk_cursor.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "ui/mir_textinputform.h"
#include "ui/gk_menuhandler.h"
#include "ui/vy_textinputform.h"
#include "windows/gk_commandform.h"
#include "windows/gk_controlform.h"
#include "windows/gk_noteform.h"
#include "windows/org_name_entry.h"
#include "world/gk_scenectrl.h"

namespace {

// These waits all measure from the same OrganisationTime, so a paced command also delays the other
// paced ones. The first two are used by the table, the third by position 24 in RunOrgCommand.
constexpr uint32_t kOrgShortPacingMs = 1000;
constexpr uint32_t kOrgRulesPacingMs = 5000;
constexpr uint32_t kOrgHqPacingMs = 2000;

void OrgCmdNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// Prefers the id from the character list and falls back to the own role; 0 when neither exists.
int32_t OrgCmdOwnId() { return MapCharacters != nullptr ? MapCharacters->OwnId() : (OwnRole != nullptr ? OwnRole->Id : 0); }

bool OrgCmdReservedId() {
  const int32_t id = OrgCmdOwnId();
  return id >= 71 && id <= 400;
}

// Rank 1 is the leader and 1 to 4 pass as officers. Without a table the result is -1, which fails
// both gates.
int32_t OrgCmdRank() { return OrgTable != nullptr ? OrgTable->GetOwnRank() : -1; }

// The organisation id of the own player record (0: no member).
int32_t OrgCmdOwnOrg() {
  // Goes through the player roster, so an own record that is not there reads as no membership.
  if (PlayerRoster != nullptr)
    if (const Tgk_Player* p = PlayerRoster->GetById(OrgCmdOwnId())) return p->OrgId;
  return 0;
}

std::string OrgCmdOwnOrgName() { return OrgTable != nullptr ? OrgTable->NameOf(OrgCmdOwnOrg()) : std::string(); }

// Strips blanks at both ends and keeps inner ones: "  ab c " becomes "ab c". Text made only of
// blanks gives an empty string, which the callers refuse as a missing name. Tabs are not removed.
std::string OrgCmdTrim(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return std::string();
  const size_t b = s.find_last_not_of(' ');
  return s.substr(a, b - a + 1);
}

int32_t OrgCmdOwnMap() { return MapCharacters != nullptr ? MapCharacters->OwnCharacter().MapNumber : 0; }

// Asks for a text and hands the answer to a method of the command bar. The bar travels as the
// dialog context and is cast back to the same type when the answer comes, so it has to outlive the
// open prompt.
void AskOrgText(const char* prompt, void (Tgk_CommandForm::*answer)(bool, const std::string&), Tgk_CommandForm* bar) {
  if (SharedTextPrompt == nullptr) return;
  SharedTextPrompt->AskText(
      prompt, [answer](DialogContext c, bool ok, const std::string& t) { (static_cast<Tgk_CommandForm*>(c)->*answer)(ok, t); },
      bar);
}

// Like AskOrgText, but the answer goes to the organisation manager. That is looked up when the
// answer arrives, not when the question is asked, so no context is passed and a manager gone by
// then is simply skipped.
void AskOrgManagerText(const char* prompt, void (Tgk_OrgManager::*answer)(bool, const std::string&)) {
  if (SharedTextPrompt == nullptr) return;
  SharedTextPrompt->AskText(
      prompt,
      [answer](DialogContext, bool ok, const std::string& t) {
        if (OrgTable != nullptr) (OrgTable->*answer)(ok, t);
      },
      nullptr);
}

// The number version, used for withdrawing and donating money. The manager method gets both the
// answer flag and the amount, so a cancel reaches it too.
void AskOrgManagerNumber(const char* prompt, void (Tgk_OrgManager::*answer)(bool, int32_t)) {
  if (SharedTextPrompt == nullptr) return;
  SharedTextPrompt->AskNumber(
      prompt, 0,
      [answer](DialogContext, bool ok, int32_t n) {
        if (OrgTable != nullptr) (OrgTable->*answer)(ok, n);
      },
      nullptr);
}

void OpenOrgWindow(const char* name) {
  if (CommandHooks.OpenWindow) CommandHooks.OpenWindow(name);
}

// The commands that only test who may run them, then ask or send: one row
// each. Paced rows wait their time since the last paced organisation
// request (and for their window to be closed) and then restart the pacing.
enum class OrgGate { Leader, Officer, Member };
// One row of the table below. RunOrgGatedCommand applies the fields in the order they stand here:
// position, reserved ids, pacing and open window, gate with its refusal, then the action.
struct OrgGatedCommand {
  int32_t Position;
  bool QuietForReservedIds;  // own ids 71..400 do nothing
  uint32_t PacingMs;         // 0: not paced
  bool (*WindowOpen)();      // paced rows: their window is open
  OrgGate Gate;
  const char* Refusal;
  void (*Run)(Tgk_CommandForm& bar);
};

// Fills the window field of rows that have none to watch. Row 22 is paced and does call it, so the
// field must not be left null.
bool OrgNoWindow() { return false; }

// RunOrgCommand searches these rows before its own switch, so a switch case added for a position
// listed here would never be reached. Positions must also be unique, since the first match ends
// the search.
const OrgGatedCommand kOrgGatedCommands[] = {
    {2, false, kOrgRulesPacingMs, [] { return OrgRuleWindow != nullptr; }, OrgGate::Leader, "第一位阶才能订立",
     [](Tgk_CommandForm&) {
       if (GameSender == nullptr) return;
       // The state flag goes out ahead of the request. Rules use flag value 2 with request 3; the
       // rank list of position 21 uses value 1 with request 2.
       GameSender->SendStateFlag(5, 2);
       GameSender->SendOrgRuleRequest(3);
     }},
    {3, false, 0, OrgNoWindow, OrgGate::Leader, "组织位阶是帮主才能让位",
     [](Tgk_CommandForm&) { AskOrgManagerText("请输入让位给谁的名字", &Tgk_OrgManager::OnHandOverName); }},
    {4, true, 0, OrgNoWindow, OrgGate::Leader, "非帮主",
     [](Tgk_CommandForm& bar) {
       AskOrgText("请输入欲宣战的组织名字(对方若接战，会扣掉组织金钱20万元，不接战则扣一万元)",
                  &Tgk_CommandForm::DeclareWarNamed, &bar);
     }},
    {5, false, 0, OrgNoWindow, OrgGate::Leader, "非帮主",
     [](Tgk_CommandForm& bar) { AskOrgText("请输入欲求援的组织名字(对方)", &Tgk_CommandForm::AskHelpNamed, &bar); }},
    {6, false, 0, OrgNoWindow, OrgGate::Leader, "非帮主",
     [](Tgk_CommandForm& bar) { AskOrgText("请输入欲谈和的组织名字", &Tgk_CommandForm::MakePeaceNamed, &bar); }},
    {10, true, 0, OrgNoWindow, OrgGate::Leader, "第一位阶才能领钱",
     [](Tgk_CommandForm&) { AskOrgManagerNumber("请输入要提钱的数目", &Tgk_OrgManager::OnWithdrawAmount); }},
    {13, true, 0, OrgNoWindow, OrgGate::Officer, "无权招收帮众",
     [](Tgk_CommandForm&) { AskOrgManagerText("请输入要招收的帮众名字", &Tgk_OrgManager::OnRecruitName); }},
    {14, false, 0, OrgNoWindow, OrgGate::Officer, "无权开除帮众", [](Tgk_CommandForm&) { OpenOrgWindow("TDov_ExpelGang"); }},
    {15, true, 0, OrgNoWindow, OrgGate::Member, "你不是组织成员",
     [](Tgk_CommandForm&) { AskOrgManagerNumber("请输入要捐钱的数目", &Tgk_OrgManager::OnDonateAmount); }},
    {19, false, kOrgShortPacingMs, [] { return OrgOnlineWindow != nullptr; }, OrgGate::Member, "你未加入组织",
     [](Tgk_CommandForm&) {
       if (GameSender != nullptr) GameSender->SendOrgRuleRequest(4);
     }},
    {21, false, kOrgShortPacingMs, [] { return OrgRankWindow != nullptr; }, OrgGate::Member, "你未加入组织",
     [](Tgk_CommandForm&) {
       if (GameSender == nullptr) return;
       GameSender->SendStateFlag(5, 1);
       GameSender->SendOrgRuleRequest(2);
     }},
    {22, false, kOrgShortPacingMs, OrgNoWindow, OrgGate::Member, "你未加入组织",
     [](Tgk_CommandForm&) {
       if (GameSender != nullptr) GameSender->SendOrgRequest140();
     }},
};

// True when the position is a row of the table (run or refused).
bool RunOrgGatedCommand(Tgk_CommandForm& bar, int32_t position, int32_t rank, bool member, uint32_t since) {
  for (const OrgGatedCommand& c : kOrgGatedCommands) {
    if (c.Position != position) continue;
    if (c.QuietForReservedIds && OrgCmdReservedId()) return true;
    // Too early or already open ends without a notice. If 1200 ms have passed since the last paced
    // request, position 19 runs, as it needs 1000, but position 2 is still held back, as it needs
    // 5000.
    if (c.PacingMs != 0 && (since < c.PacingMs || c.WindowOpen())) return true;
    // Rank 3 passes the officer gate and fails the leader gate. The member gate ignores rank and
    // looks only at the organisation id.
    const bool allowed = c.Gate == OrgGate::Leader    ? rank == 1
                         : c.Gate == OrgGate::Officer ? rank >= 1 && rank <= 4
                                                      : member;
    if (!allowed) {
      OrgCmdNotice(c.Refusal);
      return true;
    }
    c.Run(bar);
    // Reached only after the action ran, so a refusal does not lengthen the wait for the next
    // attempt.
    if (c.PacingMs != 0) bar.OrganisationTime = FrameNow;
    return true;
  }
  return false;
}

}  // namespace

// Runs a tab 5 command; 5014 becomes position 14. Rank, membership and elapsed time are read once
// up front and serve both the table and the switch. The switch holds the commands whose checks or
// steps do not fit a table row.
void Tgk_CommandForm::RunOrgCommand(int32_t own) {
  const int32_t p = own - 5000;
  const int32_t rank = OrgCmdRank();
  const bool member = OrgCmdOwnOrg() != 0;
  const uint32_t since = TicksSince(OrganisationTime);
  if (RunOrgGatedCommand(*this, p, rank, member, since)) return;
  switch (p) {
    case 0:
      if (OrgCmdReservedId()) return;
      if (OwnRole != nullptr && OwnRole->Fame <= 19) {
        OrgCmdNotice("名声要20以上才能推举");
        return;
      }
      AskOrgManagerText("请输入你要推举的人名字", &Tgk_OrgManager::OnRecommendName);
      return;
    case 1: {
      if (OrgCmdReservedId()) return;
      if (rank == 1) {
        OrgCmdNotice("你已经创立过");
        return;
      }
      if (OwnRole != nullptr && OwnRole->Fame <= 149) {
        OrgCmdNotice("名声要150以上");
        return;
      }
      const int32_t recommend = OwnRole != nullptr ? OwnRole->RecommendValue : 0;
      // The notice names what is still missing: a value of 12 gives 18. A missing role counts as 0
      // and is told 30.
      if (recommend < 30) {
        OrgCmdNotice("举荐值尚少" + std::to_string(30 - recommend));
        return;
      }
      AskOrgManagerText("请输入组织的名称", &Tgk_OrgManager::OnFoundName);
      return;
    }
    case 7:
    case 8: {
      if (p == 7 && OrgCmdReservedId()) return;
      if (rank != 1) {
        OrgCmdNotice("非帮主");
        return;
      }
      // LookupPrompt marks an open alliance prompt, so a second request cannot stack another one
      // on top. These two positions make their own form instead of borrowing the shared prompt.
      if (LookupPrompt != nullptr) return;
      auto* prompt = new TMir_TextInputForm(0);
      if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(prompt);
      LookupPrompt = prompt;
      // Captured by value, as the answer comes after this function has returned and must still
      // know which of the two questions was asked.
      const bool ally = p == 7;
      prompt->AskText(
          ally ? "请输入欲结盟的组织名字" : "请输入欲解除结盟的组织名字",
          [ally](DialogContext c, bool ok, const std::string& t) {
            auto* bar = static_cast<Tgk_CommandForm*>(c);
            if (ally)
              bar->AllyNamed(ok, t);
            else
              bar->EndAllianceNamed(ok, t);
          },
          this);
      return;
    }
    case 9:
    case 12:
      if (OrgCmdReservedId()) return;
      // Both positions open the same form; the number after the colon tells it whether ranks are
      // assigned (2) or titles are given (1).
      if (rank == 1)
        OpenOrgWindow(p == 9 ? "Tgk_OrgRankForm:2" : "Tgk_OrgRankForm:1");
      else
        OrgCmdNotice(p == 9 ? "第一位阶才能指定" : "第一位阶才能赠与封号");
      return;
    case 11:
      if (rank != 1) {
        OrgCmdNotice("非帮主");
        return;
      }
      if (SharedConfirmBox != nullptr)
        SharedConfirmBox->AskWithTag(
            0, "寄信给全组织人员，每人每封信需花费组织的钱一百两，确定要寄给全组织人员吗？",
            [](DialogContext c, bool ok, int32_t) { static_cast<Tgk_CommandForm*>(c)->ConfirmOrgMail(ok); }, this);
      return;
    case 16:
      if (OrgCmdReservedId()) return;
      // The leader is turned away before membership is looked at. That test reads the organisation
      // id from the own role, not from the roster record behind the member flag.
      if (rank == 1) {
        OrgCmdNotice("帮主不能脱离组织");
        return;
      }
      // Leaving is sent as request 1 of the same call that fetches the rank list (2), the rules
      // (3) and the online list (4).
      if (OwnRole != nullptr && OwnRole->GetOrganisationId() != 0) {
        if (GameSender != nullptr) GameSender->SendOrgRuleRequest(1);
      } else {
        OrgCmdNotice("你未加入组织");
      }
      return;
    case 17:
      // The online-time test comes first, so it gives its notice even to ids that the next line
      // stops silently.
      if (GameStage != nullptr && GameStage->OnlineTime < 9600) {
        OrgCmdNotice("上线时间未满200小时...");
        return;
      }
      if (OrgCmdReservedId()) return;
      if (!member) {
        OrgCmdNotice("你未加入组织");
      } else if (rank == 1) {
        OrgCmdNotice("帮主无罢免权");
      } else if (SharedConfirmBox != nullptr) {
        SharedConfirmBox->AskWithTag(
            0, "你确定要罢免帮主？",
            [](DialogContext c, bool ok, int32_t) { static_cast<Tgk_CommandForm*>(c)->ConfirmDepose(ok); }, this);
      }
      return;
    case 18:
      if (!member)
        OrgCmdNotice("你未加入组织");
      else if (rank == 1)
        OrgCmdNotice("帮主无罢免权");
      else if (GameSender != nullptr)
        GameSender->SendOrgLeaderCommand(2);
      return;
    case 20:
      if (!member)
        OrgCmdNotice("你不属于任何组织,无法使用此功能");
      else if (rank >= 1 && rank <= 4) {
        if (GameSender != nullptr) GameSender->SendOrgMemberQuery();
      } else {
        OrgCmdNotice("你在组织里的位阶不够,无法使用此指令");
      }
      return;
    case 23:
      if (!member)
        OrgCmdNotice("你未加入组织");
      else if (GameSender != nullptr)
        GameSender->SendWorkCommand(1, 0, std::string());
      return;
    case 24:
      // Shares OrganisationTime with the paced table rows but applies its own 2000 ms. Only a
      // request that passes all the checks below restarts the time.
      if (OrgCmdReservedId() || since < kOrgHqPacingMs) return;
      if (!member) {
        OrgCmdNotice("你未加入组织");
      } else if (rank >= 3) {
        OrgCmdNotice("二阶以上才能布置");
      } else if (GameScene == nullptr || GameScene->SceneKind != 6) {
        OrgCmdNotice("必须在总坛内才可布置");
      } else {
        // The waiting cursor shows until the server's answer starts (or
        // refuses) the arrangement.
        if (GameCursor != nullptr) {
          // The picture is loaded under number 65 before the cursor switches to that number.
          LoadGameCursorFile(65, "cursor\\cur40_02.ani");
          GameCursor->SetMode(65);
          GameCursor->SetArmed(true);
        }
        OpenOrgWindow("RequestHqBuildMode");
        OrganisationTime = FrameNow;
      }
      return;
    case 25: {
      const int32_t map = OrgCmdOwnMap();
      if (map == 2885) {
        OpenOrgWindow("TZEL_InquireDepotForm");
        if (GameSender != nullptr) GameSender->SendSeaBaseCommand(6, std::string());
      } else if (map / 100 == 96 || map / 100 == 97) {
        if (GameSender != nullptr) GameSender->SendWorkCommand(6, map, std::string());
      } else {
        OrgCmdNotice("在总坛内才能查询");
      }
      return;
    }
    case 26:
      if (OrgCmdReservedId()) return;
      if (!member)
        OrgCmdNotice("你不属于任何组织,无法使用此功能");
      else if (rank != 1)
        OrgCmdNotice("非帮主无法使用此指令");
      else if (NameEntryPrompt != nullptr)
        NameEntryPrompt->ShowInput("请输入欲合并组织的名称(可点选下拉按钮看组织清单)", 2, OrgMergeNameEntered, this);
      return;
    case 27:
      if (!member)
        OrgCmdNotice("你不属于任何组织,无法使用此功能");
      else if (rank != 1)
        OrgCmdNotice("非帮主无法使用此指令");
      else
        AskOrgDissolvePassword();
      return;
    case 28: {
      const int32_t ownOrg = OrgCmdOwnOrg();
      // Looks for the headquarters owned by the own organisation, numbered 1 to 8. If entry 3
      // holds the own id, hq is 3 and the window name becomes "TInputEditForm:3". The first match
      // settles the command; the notice after the loop is for those who own none.
      for (int32_t hq = 1; hq <= 8 && OrgTable != nullptr; ++hq) {
        // An own id of 0 is skipped explicitly, otherwise a player without organisation would
        // match any entry that holds 0.
        if (ownOrg == 0 || OrgTable->HqOwnerIds[hq] != ownOrg) continue;
        if (rank != 1) {
          OrgCmdNotice("您不是帮主,无法使用此指令");
          return;
        }
        // The fee is set only for a beast that has been upgraded, and only
        // one input is open at a time.
        if (FeeInputWindow != nullptr) return;
        if (GameStage == nullptr || GameStage->HolyBeastTable[static_cast<size_t>(hq)].Line == 0) return;
        // The built name is a temporary that lives until this call returns.
        OpenOrgWindow(("TInputEditForm:" + std::to_string(hq)).c_str());
        return;
      }
      OrgCmdNotice("未拥有总坛,或未升级,不能使用此指令");
      return;
    }
    default:
      return;
  }
}

namespace {

// The shared diplomacy answer: kind 1 war, 2 help, 3 peace.
void OrgDiplomacy(Tgk_CommandForm& bar, bool ok, const std::string& text, uint8_t kind, const char* selfText) {
  if (!ok) return;
  const std::string trimmed = OrgCmdTrim(text);
  if (trimmed.empty()) {
    OrgCmdNotice("组织名字不能空白");
    return;
  }
  if (trimmed == OrgCmdOwnOrgName()) {
    OrgCmdNotice(selfText);
    return;
  }
  if (GameSender != nullptr) GameSender->SendOrgDiplomacy(kind, text);
  bar.DiplomacyPending = 1;
}

}  // namespace

void Tgk_CommandForm::DeclareWarNamed(bool ok, const std::string& text) {
  OrgDiplomacy(*this, ok, text, 1, "不能跟自己宣战");
}

void Tgk_CommandForm::AskHelpNamed(bool ok, const std::string& text) {
  OrgDiplomacy(*this, ok, text, 2, "不能跟自己求援");
}

void Tgk_CommandForm::MakePeaceNamed(bool ok, const std::string& text) {
  OrgDiplomacy(*this, ok, text, 3, "不能跟自己谈和");
}

// Alliance goes out as kind 4. It does not use OrgDiplomacy, so DiplomacyPending stays untouched,
// and the same holds for ending an alliance with kind 5.
void Tgk_CommandForm::AllyNamed(bool ok, const std::string& text) {
  if (!ok) return;
  if (text.empty()) {
    OrgCmdNotice("组织名字不能空白");
    return;
  }
  if (text == OrgCmdOwnOrgName()) {
    OrgCmdNotice("不能跟自己挡幅");
    return;
  }
  if (GameSender != nullptr) GameSender->SendOrgDiplomacy(4, text);
}

void Tgk_CommandForm::EndAllianceNamed(bool ok, const std::string& text) {
  if (!ok) return;
  const std::string trimmed = OrgCmdTrim(text);
  if (trimmed.empty()) {
    OrgCmdNotice("组织名字不能空白");
    return;
  }
  // The own organisation is no ally of itself: no request, and the player
  // learns why as with the other diplomacy answers.
  if (trimmed == OrgCmdOwnOrgName()) {
    OrgCmdNotice("不能跟自己解除同盟");
    return;
  }
  if (GameSender != nullptr) GameSender->SendOrgDiplomacy(5, text);
}

// Runs after the cost question of position 11. A no leaves both the bird's click state and the
// server alone.
void Tgk_CommandForm::ConfirmOrgMail(bool ok) {
  if (!ok) return;
  if (ControlBar != nullptr && ControlBar->Bird != nullptr) ControlBar->Bird->ClickState = 3;
  if (GameSender != nullptr) GameSender->SendOrgMailStart();
}

// Leader command 1 goes out only after the yes to the question of position 17.
void Tgk_CommandForm::ConfirmDepose(bool ok) {
  if (ok && GameSender != nullptr) GameSender->SendOrgLeaderCommand(1);
}

// ---- the sect master's member prompts ----

namespace {

// Finds a player of the roster by name, using at most the first 16 bytes. Callers must test for
// null, which they take to mean that the player is not online.
const Tgk_Player* SectNamed(const std::string& text) {
  if (PlayerRoster == nullptr) return nullptr;
  return PlayerRoster->GetByIndex(PlayerRoster->IndexOfName(text.substr(0, 16)));
}

// Faction of the own roster record, 0 when there is none. The prompts below compare it with the
// target's faction.
uint16_t SectOwnFaction() {
  if (PlayerRoster != nullptr)
    if (const Tgk_Player* p = PlayerRoster->GetById(OrgCmdOwnId())) return p->FactionId;
  return 0;
}

std::string SectId4(int32_t id) { return Tgk_MsgSender::IntToBytes(static_cast<uint32_t>(id)); }

}  // namespace

// The warning is sent by name, so a player missing from the roster is no obstacle: the request
// goes out and the tests are skipped. For a player who is found, another faction, oneself and
// one's own master are refused here.
void Tgk_CommandForm::WarnSectMemberNamed(bool ok, const std::string& text) {
  if (!ok || GameSender == nullptr) return;
  const std::string name = text.substr(0, 16);
  const Tgk_Player* p = SectNamed(name);
  if (p != nullptr) {
    if (p->FactionId != SectOwnFaction()) {
      OrgCmdNotice("此人非本门派");
      return;
    }
    if (p->Id == OrgCmdOwnId()) {
      OrgCmdNotice("掌门不能警告自己");
      return;
    }
    if (OwnRole != nullptr && p->Id == OwnRole->MasterId) {
      OrgCmdNotice("不能警告自己的师父");
      return;
    }
  }
  GameSender->SendFactionCommand(26, name);
}

void Tgk_CommandForm::UnwarnSectMemberNamed(bool ok, const std::string& text) {
  if (ok && GameSender != nullptr) GameSender->SendFactionCommand(30, text.substr(0, 16));
}

// First of two steps: the name is resolved to an id, then the title is asked for. Unlike a
// warning, the title is sent with an id, so a player who is not in the roster has to be refused.
void Tgk_CommandForm::GiveSectTitleNamed(bool ok, const std::string& text) {
  if (!ok) return;
  const Tgk_Player* p = SectNamed(text);
  if (p == nullptr) {
    OrgCmdNotice("此人不在线上");
    return;
  }
  if (p->FactionId != SectOwnFaction()) {
    OrgCmdNotice("此人非本门派");
    return;
  }
  // Kept in the bar because the next answer brings only the title text. PassMasterSeatNamed uses
  // the same field, so it must be set just before the question that relies on it.
  SectMemberId = p->Id;
  if (SharedTextPrompt == nullptr) return;
  // Titles are limited to 8, while the prompt is shared with other questions. SetSectTitle puts
  // the limit back to 16.
  SharedTextPrompt->TextEditor->SetMaxLength(8);
  SharedTextPrompt->AskText(
      "请输入要给门派弟子的封号",
      [](DialogContext c, bool yes, const std::string& t) { static_cast<Tgk_CommandForm*>(c)->SetSectTitle(yes, t); },
      this);
}

void Tgk_CommandForm::SetSectTitle(bool ok, const std::string& text) {
  // Comes before the answer is looked at, so a cancelled or empty title restores the limit too.
  // Otherwise the next question in the shared prompt would accept only 8.
  if (SharedTextPrompt != nullptr) SharedTextPrompt->TextEditor->SetMaxLength(16);
  // The id stands in front and the title follows as the rest of the data. An empty title sends
  // nothing.
  if (ok && !text.empty() && GameSender != nullptr) GameSender->SendFactionCommand(13, SectId4(SectMemberId) + text);
}

// Handing over the seat also takes two steps: the name is checked against the roster and the own
// faction, then a confirmation repeats it and warns of the fame cost. Nothing is sent before that
// yes.
void Tgk_CommandForm::PassMasterSeatNamed(bool ok, const std::string& text) {
  if (!ok) return;
  const std::string name = text.substr(0, 16);
  const Tgk_Player* p = SectNamed(name);
  if (p == nullptr) {
    OrgCmdNotice("此人不在线上");
    return;
  }
  if (p->FactionId != SectOwnFaction()) {
    OrgCmdNotice("此人非本门派");
    return;
  }
  SectMemberId = p->Id;
  if (SharedConfirmBox != nullptr)
    SharedConfirmBox->AskWithTag(
        0, "确定要把掌门的位置让给" + name + "(会扣名声喔)",
        [](DialogContext c, bool yes, int32_t) { static_cast<Tgk_CommandForm*>(c)->ConfirmPassMasterSeat(yes); }, this);
}

// Sends the id stored by PassMasterSeatNamed, since the yes or no answer carries no player. A no
// sends nothing, and the stored id stays until the next prompt overwrites it.
void Tgk_CommandForm::ConfirmPassMasterSeat(bool ok) {
  if (ok && GameSender != nullptr) GameSender->SendFactionCommand(6, SectId4(SectMemberId));
}
