// The login answer, the password results, the name check and the entry into
// the game stage: the handlers that carry the player from the login window
// into the game.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <array>
#include <map>
#include <new>
#include <string>

#include "net/ping.h"
#include "chars/gk_man.h"
#include "chars/gk_role.h"
#include "net/gk_commute.h"
#include "requests/gk_msgsender.h"
#include "net/protocol_profile.h"
#include "net/request_fields.h"
#include "platform/data_path.h"
#include "platform/errors.h"
#include "res/filelog.h"
#include "res/gk_file.h"
#include "res/table_file.h"
#include "stage/gk_darkcodeform.h"
#include "stage/gk_loginform.h"
#include "stage/gk_newroleform.h"
#include "stage/gk_stagectrl.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_messageform.h"
#include "windows/gk_monthcardform3.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"

namespace {

uint8_t At(const std::string& p, size_t i) {
  if (i >= p.size()) throw RangeError("message shorter than its fields");
  return static_cast<uint8_t>(p[i]);
}

int32_t Int32At(const std::string& p, size_t i) {
  if (i + 4 > p.size()) throw RangeError("message shorter than its fields");
  uint32_t v = 0;
  for (size_t k = 0; k < 4; ++k) v |= static_cast<uint32_t>(static_cast<uint8_t>(p[i + k])) << (8 * k);
  return static_cast<int32_t>(v);
}

// What a refusal does after its message.
enum class After { Reset, Close, Reopen, Ends };

struct RefusalRow {
  uint8_t code;
  const char* text;
  After after;
};

const RefusalRow kRefusals[] = {
    {1, "账号登录错误", After::Reset},
    {2, "用户名不存在", After::Reset},
    {3, "账号或密码太简单,请重新输入", After::Reset},
    {8, "密码错误", After::Reset},
    {11, "帐号密码错误", After::Close},
    {15, "帐号已有人使用", After::Reset},
    {16, "账号封停,不能登录", After::Reset},
    {17, "同一ip登陆帐号数超过阀值", After::Reset},
    {20, "客户端版本与服务器版本不匹配！", After::Close},
    {25, "连接不到服务器", After::Close},
    {30, "连接不到服务器", After::Reset},
    {51, "您所提供的认证资讯不规范", After::Reopen},
    {52, "很抱歉，您属于未成年人，无法继续游戏，游戏即将结束。请您好好学习，天天向上。", After::Ends},
    {53, "账号信息错误", After::Ends},
    {54, "您已有身份证信息", After::Ends},
    {55, "您所提供的认证资讯不规范", After::Reopen},
    {56, "身份证信息已被注册", After::Reopen},
};

}  // namespace

const std::array<const char*, 17> Tgk_StageCtrl::DataSumFiles = {
    "pic\\EvtMrg2.Mrg", "pic\\NpcMrg2.Mrg", "Dat\\NPc3.Dat",     "Dat\\Item3.Dat",     "Dat\\Cmpnent.Dat",
    "FightDat\\RandomTab.Dat", "rol\\beh.mrg", "rol\\Lim.mrg",   "rol\\Rol.mrg",       "rol\\Sce.mrg",
    "rol\\Tlk.mrg",       "Dat\\NPc4.Dat",   "Dat\\Item4.Dat",    "pic\\EvtMrg3.Mrg",   "pic\\NpcMrg3.Mrg",
    "Dat\\Effect.dat",    "Dat\\PlugIn_MoveMap.dat",
};

namespace {

void Message(const char* text, NotifyEvent then) {
  if (SharedMessageBox != nullptr) {
    SharedMessageBox->ShowMessageThen(text, std::move(then));
  } else if (then) {
    then();  // no box to wait on: the acknowledgement follows at once
  }
}

// The callbacks run after the player's OK, perhaps frames later: they reach
// the stage machine through its global, never through a kept pointer.
void CloseStageClient() {
  if (GameStage != nullptr) GameStage->CloseClient();
}

void Notice(const char* text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

void CloseRealNameWindow() {
  if (RealNameWindow == nullptr) return;
  Tgk_MonthCardForm3* w = RealNameWindow;
  RealNameWindow = nullptr;
  if (GameMenuHandler != nullptr) GameMenuHandler->RemoveForm(w);
  delete w;
}

}  // namespace

const char* Tgk_StageCtrl::RefusalText(uint8_t code) {
  for (const auto& row : kRefusals)
    if (row.code == code) return row.text;
  return nullptr;
}

void Tgk_StageCtrl::HandleLoginAnswer(const std::string& payload) {
  if (!LoginAnswerAwaited) {
    if (WarningLog != nullptr)
      WarningLog->WriteLog("login answer (" + std::to_string(payload.size()) + " bytes) while no login waits: dropped",
                           true);
    return;
  }
  if (GameCursor != nullptr) GameCursor->SetMode(0);
  if (At(payload, 0) == 0) {
    Connecting = 0;
    const uint8_t code = At(payload, 1);
    if (LoginWindow != nullptr) LoginWindow->LastRefusalCode = code;
    if (code == 7) {
      OpenMonthCardForm3();
      return;
    }
    if (code == 50) {
      Connecting = 1;
      CloseRealNameWindow();
      return;
    }
    for (const auto& row : kRefusals) {
      if (row.code != code) continue;
      // Back at the login window the player types the password again, and
      // an ending client needs it no more. The real-name registration goes
      // on with the same login: a new account still sends the password with
      // its password change, so it is kept then.
      if (row.after != After::Reopen) request_fields::Wipe(KeptPassword);
      switch (row.after) {
        case After::Reset:
          Message(row.text, [] {
            if (GameStage != nullptr && GameStage->LoginWindow != nullptr) GameStage->LoginWindow->ResetAfterMessage();
          });
          break;
        case After::Close:
          EndedByServer = 1;
          EndingOnMessage = 1;
          Message(row.text, [] { CloseStageClient(); });
          break;
        case After::Ends:
          // The server's verdict is final: the connection goes at once, while
          // the player still reads the message.
          EndedByServer = 1;
          EndingOnMessage = 1;
          Message(row.text, [] { CloseStageClient(); });
          if (GameLink != nullptr && GameLink->Connected) GameLink->Disconnect();
          break;
        case After::Reopen:
          Message(row.text, [] {
            if (RealNameWindow != nullptr) RealNameWindow->ShowForm();
          });
          break;
      }
      return;
    }
    return;  // other codes do nothing
  }
  if (payload.size() == 3) return;
  // The whole fixed part is checked before anything changes, so a short
  // answer leaves the login as it was.
  const size_t markerLength = At(payload, 5);
  if (payload.size() < 6 + markerLength) throw RangeError("login answer shorter than its marker");
  const std::string marker = payload.substr(6, markerLength);
  const std::string rest = payload.substr(6 + markerLength);
  const bool newAccount = marker == NewAccountMarker || marker == CharacterStageMarker;
  // The layout after the marker: a length-prefixed text, seven bytes and the
  // own id, then (for the new-account markers) one unused byte.
  const size_t n = At(rest, 0);
  if (rest.size() < n + 12) {
    if (ErrorLog != nullptr) ErrorLog->WriteError("login answer too short for its marker");
    throw RangeError("login answer too short for its marker");
  }
  CloseRealNameWindow();
  // Cleared by making them anew: a fresh calloc is zero without writing a page.
  for (size_t i = 0; i < LoginTables.size(); ++i) {
    LoginTables[i].Bytes.reset();
    LoginTables[i].Bytes.reset(static_cast<uint8_t*>(std::calloc(LoginTableSizes[i], 1)));
    if (!LoginTables[i].Bytes) throw std::bad_alloc();
    LoginTables[i].Size = LoginTableSizes[i];
  }
  if (GameLink != nullptr) GameLink->Rekey(payload.substr(1, 4));
  Connecting = 0;
  LoginAnswerAwaited = 0;
  LoggedIn = 1;
  if (KeepAlive != nullptr) {
    KeepAlive->Enabled = true;
    KeepAlive->Reset();
  }
  OwnId = Int32At(rest, n + 8);
  ServerVariant = {};
  if (newAccount) {
    for (size_t i = 0; i < 7; ++i) InitialAttributes[i] = At(rest, n + 1 + i);
    if (rest.size() > n + 13) {
      const uint8_t v = At(rest, n + 13);
      ServerVariant[(v >= 2 && v <= 4) ? v : 1] = true;
    }
    // The login password is needed again only when a new account sets its
    // passwords (type 20); otherwise it goes now.
    if (marker == NewAccountMarker) {
      FirstPasswordMode = 1;
      ShowDarkCodeWindow();
    } else {
      request_fields::Wipe(KeptPassword);
      LeaveStage();
    }
    return;
  }
  request_fields::Wipe(KeptPassword);
  if (rest.size() > n + 13) {
    const uint8_t v = At(rest, n + 12);
    if (v >= 1 && v <= 4) ServerVariant[v] = true;
  }
  if (marker == ConfirmPasswordMarker) {
    DarkCodeMode = 1;
    ShowDarkCodeWindow();
    return;
  }
  if (GameSender != nullptr) {
    GameSender->SendDataSums(2, DataFileSums(2));
    GameSender->SendDataSums(1, DataFileSums(1));
  }
  RequestRole(1, std::string());
  NextStage = StageGame;
  KeepBackgroundOff = 1;
  RoleCount = 1;
}

void Tgk_StageCtrl::ShowDarkCodeWindow() {
  if (LoginWindow != nullptr && GameMenuHandler != nullptr) GameMenuHandler->ShowForm(LoginWindow, false);
  if (DarkCodeWindow != nullptr) DarkCodeWindow->FocusFirstEditor();
}

void Tgk_StageCtrl::OpenMonthCardForm3() { ShowRealNameForm(); }

void Tgk_StageCtrl::HandlePasswordResult(const std::string& payload) {
  const bool loginPath = FirstPasswordMode || DarkCodeMode;
  switch (At(payload, 0)) {
    case 0:
      if (loginPath) {
        Message("第一次设定密码失败，游戏即将结束", [] { CloseStageClient(); });
      } else {
        Notice("更改密码失败");
      }
      break;
    case 1:
      if (FirstPasswordMode) {
        request_fields::Wipe(KeptPassword);
        LeaveStage();
      } else if (DarkCodeMode) {
        RequestRole(1, std::string());
        NextStage = StageGame;
        KeepBackgroundOff = 1;
      } else {
        Notice("更改密码成功");
      }
      break;
    case 2:
      if (GameSender != nullptr) GameSender->SendChangePassword(KeptPassword, NewPassword, DarkCode);
      // The password change was the last use of the login password.
      request_fields::Wipe(KeptPassword);
      break;
    case 3:
      Message("设定暗码失败，游戏即将结束", [] { CloseStageClient(); });
      break;
    case 4:
      Message("设定暗密码与原先暗密码相同,请重新设定", [] { CloseStageClient(); });
      break;
    case 5:
      Message("设定密码与原先密码相同,请重新设定", [] { CloseStageClient(); });
      break;
    default:
      break;
  }
}

void Tgk_StageCtrl::HandleNameCheck(const std::string& payload) {
  const uint8_t taken = At(payload, 0);
  if (GameMenuHandler != nullptr) GameMenuHandler->SetModal(false, nullptr);
  if (taken != 0) {
    Message("此名字已有人使用", nullptr);
    if (NewRoleWindow != nullptr) NewRoleWindow->Busy = 0;
    return;
  }
  std::string data;
  if (NewRoleWindow != nullptr) NewRoleWindow->BuildCreationData(data);
  RequestRole(RoleSlot, data);
}

void Tgk_StageCtrl::HandleEnterGame(const std::string& payload) {
  // Every field is checked before the stage changes.
  if (payload.size() < 6) throw RangeError("enter-game message too short");
  const size_t count = static_cast<uint8_t>(payload[4]) | (static_cast<size_t>(static_cast<uint8_t>(payload[5])) << 8);
  const size_t at = 51 + 5 * count;
  if (payload.size() < at + Tgk_Man::RecordSize) throw RangeError("enter-game message too short for its record");
  const auto clock = static_cast<uint32_t>(Int32At(payload, 0));
  const std::string record = payload.substr(at, Tgk_Man::RecordSize);
  std::string rest = payload.substr(4);
  rest.erase(at - 4, Tgk_Man::RecordSize);
  NextStage = StageGame;
  // The login paths end here: a later password result answers the password
  // change of the game, which must neither leave the stage nor end the
  // client.
  FirstPasswordMode = 0;
  DarkCodeMode = 0;
  LeaveStage();
  if (GameScene != nullptr) GameScene->SetWorldClock(clock);
  if (MapCharacters != nullptr) MapCharacters->OwnCharacter().LoadFromRecord(record);
  if (OwnRole != nullptr) {
    // A refused role record (logged by the loader) leaves the fresh role
    // empty; the player still enters the map.
    try {
      OwnRole->LoadFullRoleMessage(rest);
    } catch (const GameError&) {
    }
    if (MapCharacters != nullptr) OwnRole->Id = MapCharacters->OwnCharacter().Id;
  }
  if (GameScene != nullptr && MapCharacters != nullptr) GameScene->ChangeScene(MapCharacters->OwnCharacter().MapNumber);
  // A click aimed at something of the old stage must not act in the new one.
  if (GameMenuHandler != nullptr) GameMenuHandler->ClickTarget = nullptr;
}

void Tgk_StageCtrl::HandleFullRoleRecord(const std::string& payload) {
  if (OwnRole != nullptr) OwnRole->LoadRoleMessage(payload);
}

void Tgk_StageCtrl::HandleRoleDeleted(const std::string& payload) {
  switch (At(payload, 0)) {
    case 1:
      EndedByServer = 1;
      Message("删除角色成功，游戏即将结束", [] {
        if (GameLink != nullptr && GameLink->Connected) GameLink->Disconnect();
        CloseStageClient();
      });
      break;
    case 2:
      Notice("删除角色失败");
      break;
    default:
      break;
  }
}

void Tgk_StageCtrl::RequestRole(uint8_t slot, const std::string& data) {
  RoleSlot = slot;
  if (GameSender == nullptr) return;
  GameSender->SendRoleEntryCheck();
  GameSender->SendChooseRole(slot, data);
}

void Tgk_StageCtrl::RequestNameCheck(const std::string& name) {
  const int32_t index = RoleCount > 0 ? 1 : 0;
  RoleNames[index] = name;
  RoleSlot = static_cast<uint8_t>(index + 1);
  if (GameSender != nullptr) GameSender->SendCreateRole(RoleSlot, name);
}

uint32_t Tgk_StageCtrl::DataSum(uint8_t kind, const std::string& bytes) {
  namespace pp = protocol_profile;
  if (kind > 2) return 0;
  uint32_t total = 0;  // a signed 32-bit total, kept unsigned so it wraps
  for (size_t block = 0; block < bytes.size(); block += pp::DataSumBlockSize) {
    const size_t end = std::min(bytes.size(), block + pp::DataSumBlockSize);
    for (size_t i = block; i < end; ++i) {
      const uint32_t p = static_cast<uint32_t>(i - block + 1);
      const uint8_t b = static_cast<uint8_t>(bytes[i]);
      if (kind == 0) {
        total += b & pp::DataSumMask0;
      } else if (kind == 1) {
        if (p % 2 == 1)
          total -= static_cast<uint32_t>(pp::DataSumMultiple1) * (b & pp::DataSumMask1);
        else
          total += b;
      } else {
        switch (p % pp::DataSumModulus2) {
          case 0: total += b & pp::DataSumMask2A; break;
          case 1: total -= b & pp::DataSumMask2B; break;
          default: total += static_cast<uint32_t>(pp::DataSumMultiple2) * (b & pp::DataSumMask2A); break;
        }
      }
    }
  }
  const auto s = static_cast<int32_t>(total);
  return s < 0 ? 0u - total : total;
}

std::string Tgk_StageCtrl::DataFileSums(uint8_t kind) {
  // The files do not change while the client runs: each is read and summed
  // (all three kinds at once) the first time, so a server asking again and
  // again costs no reading. A file that cannot be read is logged once.
  struct FileSums {
    std::array<uint32_t, 3> sums{};
  };
  static std::map<std::string, FileSums> known;
  std::string out;
  for (const char* name : DataSumFiles) {
    const std::string key = DataDir + '\0' + name;
    auto found = known.find(key);
    if (found == known.end()) {
      FileSums f;
      try {
        const auto bytes = table_file::Read(name);
        if (!bytes) throw FileError(std::string("missing file ") + name);
        const std::string text(bytes->begin(), bytes->end());
        for (uint8_t k = 0; k < 3; ++k) f.sums[k] = DataSum(k, text);
      } catch (const std::exception& e) {
        // The server judges a zero; the login goes on either way.
        if (ErrorLog != nullptr) ErrorLog->WriteError(std::string("data sum of ") + name + ": " + e.what());
      }
      found = known.emplace(key, f).first;
    }
    const uint32_t sum = kind < 3 ? found->second.sums[kind] : 0;
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<char>((sum >> (8 * k)) & 0xFF));
  }
  return out;
}
