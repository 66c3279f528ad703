// The scene messages, the stage's movement and chat requests, the name test,
// the data-file sums, and the clock, period-counter, referrer and event
// answer messages.
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "chars/gk_huntermanager.h"
#include "chars/gk_man.h"
#include "chars/name_chars.h"
#include "features/arts/qel_highlevelskill.h"
#include "features/family/mir_childmanager.h"
#include "features/family/mir_kidmanager.h"
#include "features/orgs/gk_groupmanager.h"
#include "features/ships/mir_cartmanager.h"
#include "net/gk_commute.h"
#include "net/gk_msgsender.h"
#include "net/protocol_profile.h"
#include "platform/data_path.h"
#include "platform/errors.h"
#include "res/frame_now.h"
#include "res/gk_file.h"
#include "stage/gk_stagectrl.h"
#include "text/code_tables.h"
#include "ui/gk_cursor.h"
#include "windows/gk_controlform.h"
#include "world/gk_scenectrl.h"

namespace {

uint32_t U16(const std::string& p, size_t at) {
  if (p.size() < at + 2) throw RangeError("message too short");
  return static_cast<uint8_t>(p[at]) | static_cast<uint32_t>(static_cast<uint8_t>(p[at + 1])) << 8;
}

int32_t I32(const std::string& p, size_t at) {
  if (p.size() < at + 4) throw RangeError("message too short");
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(p[at + i])) << (8 * i);
  return static_cast<int32_t>(v);
}

std::string Le32(uint32_t v) {
  std::string s(4, '\0');
  for (size_t i = 0; i < 4; ++i) s[i] = static_cast<char>(v >> (8 * i));
  return s;
}

void CheckCell(int32_t v) {
  if (v < 0 || v > 65535) throw RangeError("walk cell outside 0..65535");
}

std::string Links() { return ControlBar ? ControlBar->BuildItemLinkPayload() : std::string(1, '\0'); }

void QueueRaw(const std::string& message) {
  if (GameLink) GameLink->QueueMessage(message);
}

}  // namespace

// ---- scene messages -----------------------------------------------------------

void Tgk_StageCtrl::HandleSceneChange(const std::string& payload) {
  if (payload.size() < 7) throw RangeError("scene change too short");
  const auto map = static_cast<uint16_t>(U16(payload, 0));
  const auto x = static_cast<int32_t>(U16(payload, 2));
  const auto y = static_cast<int32_t>(U16(payload, 4));
  const auto dir = static_cast<uint8_t>(payload[6]);
  if (AdvancedSkillState) AdvancedSkillState->StopWork();
  if (GameScene && GameScene->SceneKind == 2) GameScene->ResetBattleScreen();
  if (ChildTable) ChildTable->FreeOthers();
  SceneChanged = 1;
  if (GroupTable) GroupTable->Clear();
  if (CartLines) CartLines->Clear();
  if (GameScene) GameScene->LeaveScene();
  if (MapCharacters) {
    Tgk_Man& own = MapCharacters->OwnCharacter();
    own.SetPosition(x, y);
    own.Direction = dir;
    own.MapNumber = map;
  }
  if (GameScene) GameScene->ChangeScene(map);
  if (KidRoster) KidRoster->UpdateForMap(map);
}

void Tgk_StageCtrl::HandleSceneReady(const std::string&) {
  if (GameLink && GameLink->OnSecondServer) {
    GameLink->SecondServerEntered = true;
    SwitchingServer = 0;
  }
  if (GameScene == nullptr || !GameScene->AwaitSceneReady) return;
  GameScene->AwaitSceneReady = 0;
  if (GameCursor && GameCursor->Mode == 11) GameCursor->SetMode(0);
  if (GameSender) GameSender->SendInteractionState(1);
  if (SceneChanged) {
    if (GroupTable) GroupTable->RebuildFromParties();
    SceneChanged = 0;
  }
  if (GameSender) {
    GameSender->ResetLastTarget();
    GameSender->SendPlaced();
  }
}

// ---- movement -------------------------------------------------------------------

void Tgk_StageCtrl::RequestWalk(int32_t x, int32_t y) {
  CheckCell(x);
  CheckCell(y);
  if (FrameNow - LastWalkTick > WalkIntervalMs) {
    int32_t fromX = 0, fromY = 0;
    if (PendingWalkX != -1) {
      fromX = PendingWalkX;
      fromY = PendingWalkY;
    } else if (MapCharacters) {
      fromX = MapCharacters->OwnCharacter().GetX();
      fromY = MapCharacters->OwnCharacter().GetY();
    }
    if (GameSender) GameSender->SendWalk(fromX, fromY, x, y);
    WalkPending = false;
    PendingWalkX = -1;
    LastWalkTick = FrameNow;
    return;
  }
  PendingWalkX = x;
  PendingWalkY = y;
  PendingTargetX = x;
  PendingTargetY = y;
  WalkPending = true;
}

void Tgk_StageCtrl::FlushPendingWalk() {
  if (!WalkPending || FrameNow - LastWalkTick <= WalkIntervalMs) return;
  if (GameSender && MapCharacters) {
    const Tgk_Man& own = MapCharacters->OwnCharacter();
    GameSender->SendWalk(own.GetX(), own.GetY(), PendingTargetX, PendingTargetY);
  }
  WalkPending = false;
  PendingWalkX = -1;
  LastWalkTick = FrameNow;
}

void Tgk_StageCtrl::ReportPosition(int32_t x, int32_t y, uint8_t mode) {
  if (GameSender) GameSender->SendPosition(x, y, mode);
}

void Tgk_StageCtrl::SendEnterScene(int32_t map, int32_t x, uint8_t mode, int32_t y) {
  if (GameSender) GameSender->SendEnterSceneAlt(map, x, y, mode);
}

// ---- chat -----------------------------------------------------------------------

void Tgk_StageCtrl::SayToWorld(const std::string& text) { QueueRaw(std::string{2, 1} + Links() + text); }
void Tgk_StageCtrl::SayToImmortals(const std::string& text) { QueueRaw(std::string{2, 2} + Links() + text); }
void Tgk_StageCtrl::SayToSect(const std::string& text) { QueueRaw(std::string{2, 4} + Links() + text); }
void Tgk_StageCtrl::SayToOrg(const std::string& text) { QueueRaw(std::string{2, 5} + Links() + text); }
void Tgk_StageCtrl::SayToParty(const std::string& text) { QueueRaw(std::string{2, 6} + Links() + text); }
void Tgk_StageCtrl::SayLoveWords(const std::string& text) { QueueRaw(std::string{2, 11} + Links() + text); }
void Tgk_StageCtrl::SayWish(const std::string& text) { QueueRaw(std::string{2, 13} + Links() + text); }

void Tgk_StageCtrl::SayToPlayer(int32_t id, const std::string& text) {
  QueueRaw(std::string(1, 3) + Le32(static_cast<uint32_t>(id)) + Links() + text);
}

void Tgk_StageCtrl::SayToNearby(const std::vector<int32_t>& ids, const std::string& text) {
  if (ids.size() > 255) throw RangeError("more than 255 listeners");
  std::string m{4, static_cast<char>(ids.size())};
  for (int32_t id : ids) m += Le32(static_cast<uint32_t>(id));
  QueueRaw(m + Links() + text);
}

void Tgk_StageCtrl::SayToService(const std::string& text) { QueueRaw(std::string{static_cast<char>(199), 4} + text); }

// ---- names ------------------------------------------------------------------------

bool Tgk_StageCtrl::IsValidNameText(const std::string& text) {
  static constexpr std::string_view kRefused = "!#$%&()+/<=?[\\]{}";
  for (size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<uint8_t>(text[i]);
    if (b < 0x80) {
      if (IsForbiddenNameChar(1, b, 0) || kRefused.find(static_cast<char>(b)) != std::string_view::npos) return false;
      continue;
    }
    if (i + 1 >= text.size()) return false;
    const auto t = static_cast<uint8_t>(text[i + 1]);
    if (IsForbiddenNameChar(2, b, t)) return false;
    if (!IsBig5Char(std::string_view(text.data() + i, 2))) return false;
    if (b == 0xC7 && t > 0x88) return false;
    if (b == 0xC8 && t >= 0x2B && t <= 0xD3) return false;
    if ((b == 0xA1 || b == 0xFA) && t >= 0x1E) return false;
    ++i;
  }
  return true;
}

// ---- data-file sums -------------------------------------------------------------

void Tgk_StageCtrl::HandleDataFileSumsRequest(const std::string& payload) {
  if (payload.empty()) throw RangeError("data sums request without its kind");
  const auto kind = static_cast<uint8_t>(payload[0]);
  const std::string sums = DataFileSums(kind);
  if (GameSender) GameSender->SendDataSums(kind, sums);
}

// ---- clock, period counter, referrer, event answer ------------------------------

void Tgk_StageCtrl::HandleOnlineTime(const std::string& payload) {
  const int32_t clock = I32(payload, 0);
  const int32_t online = I32(payload, 4);
  if (GameScene) GameScene->SetWorldClockExact(static_cast<uint32_t>(clock));
  OnlineTime = online;
  if (CreatureList) CreatureList->ResetCreatures(FrameNow);
}

void Tgk_StageCtrl::HandleSceneEventAnswer(const std::string& payload) {
  if (payload.empty()) throw RangeError("event answer without its byte");
  const auto answer = static_cast<uint8_t>(payload[0]);
  if (answer < 1 || answer > 3) return;
  if (GameScene) GameScene->OnServerEventAnswer(answer == 1);
}

void Tgk_StageCtrl::HandlePeriodCounter(const std::string& payload) {
  if (payload.empty()) throw RangeError("period counter without its sub-code");
  switch (static_cast<uint8_t>(payload[0])) {
    case 1:
      PeriodCount = I32(payload, 1);
      LastPeriodTick = FrameNow;
      PeriodCounterRunning = 1;
      break;
    case 2:
      CountPlayPeriods();
      if (GameSender) GameSender->SendEchoValue(static_cast<uint32_t>(PeriodCount));
      break;
    default:
      break;
  }
}

void Tgk_StageCtrl::HandleReferrerPrompt(const std::string& payload) {
  ReferrerValue = I32(payload, 0);
  if (payload.size() < 5) throw RangeError("referrer prompt without its flag");
  if (payload[4] != 0) ReferrerPromptShown = true;
}

void Tgk_StageCtrl::AnswerReferrerPrompt(bool ok, const std::string& text) {
  if (!ok) {
    ReferrerPromptShown = false;
    char* end = nullptr;
    const long long id = std::strtoll(KeptAccount.c_str(), &end, 10);
    if (KeptAccount.empty() || *end != '\0') throw RangeError("the account is not a number");
    if (GameSender) GameSender->SendIntroducer(id, static_cast<uint32_t>(ReferrerValue));
    return;
  }
  std::string rest = text;
  // A two-letter operator code may lead the id.
  if (rest.size() >= 2 && std::isalpha(static_cast<unsigned char>(rest[0])) &&
      std::isalpha(static_cast<unsigned char>(rest[1])))
    rest = rest.substr(2);
  bool digits = !rest.empty() && rest.size() <= 10;
  for (char c : rest) digits = digits && c >= '0' && c <= '9';
  const long long id = digits ? std::strtoll(rest.c_str(), nullptr, 10) : 0;
  if (id <= 0 || id > 0xFFFFFFFFLL) {
    // Shown again for another try.
    ReferrerPromptShown = true;
    return;
  }
  ReferrerPromptShown = false;
  if (GameSender) GameSender->SendIntroducer(id, static_cast<uint32_t>(ReferrerValue));
}
