// Type 184, the state family: the own character's states and timed effects,
// world objects of events, quizzes and the table games. Byte 0 is the
// sub-code; each row of the table gets the rest. The own-state rows are
// handled here; the world objects and quizzes in gk_stage184objects.cpp,
// the table games in gk_stage184games.cpp.
#include <climits>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>

#include "battle/bx.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "chars/vy_airlightmanager.h"
#include "features/arts/mir_recordwugon.h"
#include "features/family/mir_childmanager.h"
#include "platform/errors.h"
#include "res/frame_now.h"
#include "res/npc_table.h"
#include "stage/gk_stagectrl.h"
#include "stage/message_reader.h"
#include "ui/game_tick.h"
#include "ui/gk_cursor.h"
#include "ui/gk_editor.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_messageform.h"
#include "windows/gk_commandform.h"
#include "windows/gk_controlform.h"
#include "windows/gk_noteform.h"
#include "windows/vrn_kfmanager.h"
#include "world/gk_scenectrl.h"
#include "world/map/tev_eventpack.h"
#include "world/overlays/b_weathermanager.h"

namespace {

using S = Tgk_StageCtrl;

constexpr const char* kFamily184 = "HandleStateMessage";

// Rows run in ascending order and join without gaps from 1 to 210. A row with just two numbers
// names no handler for its range. HandleOwnState appears in several separate rows, so a new
// own-state sub-code needs both a row here and a case in its switch.
constexpr S::SubCodeRow kRows184[] = {
    {1, 1, &S::HandleAirLight, "HandleAirLight"},
    {2, 3, &S::HandleOwnState, kFamily184},
    // Cash gift (4), treasure map (11), bonus window (13).
    {4, 4, &S::HandleEventWindows, kFamily184},
    {5, 10, &S::HandleOwnState, kFamily184},
    {11, 11, &S::HandleEventWindows, kFamily184},
    {12, 12},
    {13, 13, &S::HandleEventWindows, kFamily184},
    {14, 15},
    {16, 16, &S::HandleCastrationDone, "HandleCastrationDone"},
    {17, 19, &S::HandleOwnState, kFamily184},
    // Campfires, then the barbecue grill.
    {20, 25, &S::HandleWorldObjects, kFamily184},
    {26, 31, &S::HandleBarbecue, kFamily184},
    // The table lobby (43 is the lobby value).
    {32, 33, &S::HandleCasinoMessage, kFamily184},
    {34, 34},
    {35, 42, &S::HandleCasinoMessage, kFamily184},
    {43, 43, &S::HandleOwnState, kFamily184},
    {44, 50},
    // Mahjong.
    {51, 65, &S::HandleMahjongMessage, "HandleMahjongMessage"},
    {66, 69},
    {70, 78, &S::HandleChessMove, "HandleChessMove"},
    {79, 89},
    // Sand castles and the contest's notices; a quiz and its answer.
    {90, 95, &S::HandleWorldObjects, kFamily184},
    {96, 97, &S::HandleQuizMessage, kFamily184},
    {98, 99, &S::HandleWorldObjects, kFamily184},
    {100, 109, &S::HandleGoMessage, "HandleGoMessage"},
    {110, 119, &S::HandleFiveInRowMessage, "HandleFiveInRowMessage"},
    {120, 149},
    {150, 150, &S::HandleCharacterEffects, "HandleCharacterEffects"},
    {151, 154, &S::HandleOwnState, kFamily184},
    {155, 159},
    // Shots, world objects; 164 lets the timed weather show.
    {160, 163, &S::HandleShotsAndWishes, kFamily184},
    {164, 164, &S::HandleWeatherAllowed, kFamily184},
    {165, 169},
    {170, 170, &S::HandleQuickPointRemovalEnded, "HandleQuickPointRemovalEnded"},
    {171, 171, &S::HandleStudyStarted, "HandleStudyStarted"},
    {172, 172, &S::HandlePillPointsRemoved, "HandlePillPointsRemoved"},
    {173, 173, &S::HandleBattleGain, "HandleBattleGain"},
    // Quizzes and the hundred-pocket bag.
    {174, 175, &S::HandleQuizMessage, kFamily184},
    {176, 176, &S::HandleOwnState, kFamily184},
    {177, 179, &S::HandlePocketBag, kFamily184},
    {180, 180, &S::HandleOwnState, kFamily184},
    {181, 181, &S::HandleChildEffects, "HandleChildEffects"},
    {182, 185, &S::HandleQuizMessage, kFamily184},
    // Chess-mahjong, out of chips, the card game.
    {186, 197, &S::HandleCardGameMessage, kFamily184},
    {198, 198, &S::HandleOutOfChips, kFamily184},
    {199, 206, &S::HandleCardGameMessage, kFamily184},
    {207, 209},
    {210, 210, &S::HandleOwnState, kFamily184},
};
// Evaluated at compile time, so a table edit that breaks the row order stops the build.
static_assert(S::RowsInOrder(kRows184));

// Without a message log the text is dropped silently, so handlers may call this unchecked and
// their state changes still go through.
void Notice184(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// The fighting modes whose cursor shape sub-code 7 loads.
constexpr const char* kFightCursorFile = "cursor\\cur50_02.ani";
// Loaded by HandleCharacterEffects for the own character's guess, not by sub-code 7.
constexpr const char* kGuessCursorFile = "cursor\\cur40_02.ani";

// The own character gets the pending code when the guess click fires.
void OnGuessClick(uint8_t, uint8_t) {
  // The click comes some time after the action was armed, so the globals are tested again here.
  if (GameStage == nullptr || OwnRole == nullptr || MapCharacters == nullptr) return;
  if (Tgk_Man* own = MapCharacters->GetById(OwnRole->Id)) {
    own->Disguised = 1;
    // The code was already run through MapEffectCode when HandleCharacterEffects stored it, so it
    // must not be mapped a second time.
    own->DisguiseCode = GameStage->PendingEffectCode;
  }
  // Shown even when the own character was not found among the map characters.
  Notice184("猜错了");
}

}  // namespace

// The table has static storage, so the returned span stays valid for the whole run.
std::span<const S::SubCodeRow> Tgk_StageCtrl::StateSubCodes() { return kRows184; }

void Tgk_StageCtrl::HandleStateMessage(const std::string& payload) { RunSubCodeTable(184, payload); }

void Tgk_StageCtrl::HandleAirLight(uint8_t, const std::string& body) {
  // A sky lantern released in range.
  if (SkyLanterns == nullptr) SkyLanterns = new Tvy_AirLightManager();
  // The manager is created by the first lantern message and kept, even when that message is
  // rejected with the exception.
  if (!SkyLanterns->ReadLanternMessage(body))
    throw RangeError("type 184/1: a lantern of " + std::to_string(body.size()) + " bytes");
}

void Tgk_StageCtrl::HandleWeatherAllowed(uint8_t, const std::string&) { SwitchOnSeasonWeather(); }

// One reader serves every case, and each case takes its fields in the order they lie in the body.
// The globals a case needs are tested one by one, so a missing window or role skips just that part
// of the work.
void Tgk_StageCtrl::HandleOwnState(uint8_t sub, const std::string& body) {
  MessageReader r(body);
  switch (sub) {
    case 2:
      Notice184(r.U8() == 1 ? "抹施毒成功" : "抹施毒失败");
      return;
    case 3: {
      // The initialisers run left to right, so item is read before key. Reading them as call
      // arguments would leave the order unspecified.
      const uint16_t item = r.U16(), key = r.U16();
      const uint8_t extra = r.U8();
      r.Skip(2);
      const uint16_t value = r.U16();
      // The argument order differs from the message: extra is read before value but passed after
      // it.
      if (OwnRole != nullptr) OwnRole->SetItemSecondKey(item, key, value, extra);
      return;
    }
    case 5:
      // While a record window exists a further list is ignored, so the open one is neither
      // replaced nor refilled.
      if (ArtRecordWindow != nullptr) return;
      // An empty body is a valid answer meaning no records, so it gets a notice and no window is
      // created.
      if (body.empty()) {
        Notice184("目前没有任何武功记录");
        return;
      }
      ArtRecordWindow = new TMir_RecordWugon();
      if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(ArtRecordWindow);
      ArtRecordWindow->ShowRecords(body);
      return;
    case 6:
      Notice184(r.U8() == 1 ? "武功记录成功" : "武功记录失败");
      return;
    case 7:
      // The golden fighting time starts: the fighting modes take their
      // shape, mode 65 is marked golden, and typing goes to the chat line.
      if (GameCursor == nullptr) return;
      // Mode 65 takes both steps, the golden mark and the new shape; modes 47 and 67 take the
      // shape alone.
      if (GameCursor->Mode == 65) GameCursor->PracticeActive = 2;
      if (GameCursor->Mode == 47 || GameCursor->Mode == 65 || GameCursor->Mode == 67)
        GameCursor->LoadShapeFromFile(2, GameCursor->Mode, kFightCursorFile);
      // The countdown restarts in every cursor mode, not just the three that change shape.
      GameCursor->CountdownStart = FrameNow;
      if (ControlBar != nullptr && ControlBar->Visible != 0 && GameMenuHandler != nullptr)
        GameMenuHandler->SetFocus(ControlBar->ChatEditor);
      return;
    case 8:
      Notice184("修练武学秘笈时，被PK走火入魔");
      if (GameCursor != nullptr) GameCursor->CancelHeld();
      if (GameScene != nullptr) GameScene->ActionFlag = 0;
      return;
    case 9: {
      const uint16_t art = r.U16(), level = r.U16();
      const int32_t value = r.I32();
      if (OwnRole != nullptr) OwnRole->SetMartialArtProgress(art, level, value);
      // Without the art table the name is empty, and the notice still appears with its level and
      // value.
      const std::string name = KFData != nullptr ? KFData->GetKFName(art, 0) : std::string();
      Notice184("修练「" + name + "」，等级：" + std::to_string(level) + "，熟练度：" + std::to_string(value));
      return;
    }
    case 10:
      // The running map event's question in the NPC dialogue window.
      if (GameScene != nullptr) GameScene->OpenEffectTalk();
      return;
    case 17:
    case 18:
    case 19:
    case 151:
    case 152:
    case 153:
    case 154:
      // The body goes on whole, as nothing has been read from it here, and the sub-code goes with
      // it so that the role can tell the seven messages apart.
      if (OwnRole != nullptr) OwnRole->ApplyContainerMessage(sub, body);
      return;
    case 43: {
      const int32_t value = r.NonNegative();
      // The value travels raised by 60000 so that negatives fit a non-negative field: 60250 gives
      // 250, 59000 gives -1000.
      if (OwnRole != nullptr) OwnRole->LobbyValue = value - 60000;
      return;
    }
    case 176:
      // Any byte other than 1 leaves the wait as it is.
      if (r.U8() == 1 && MapEvents != nullptr) MapEvents->WaitRandom = 0;
      return;
    case 180: {
      const uint8_t flag = r.U8();
      if (OwnRole != nullptr) OwnRole->BagHoldsItems = flag == 1 ? 1 : 0;
      return;
    }
    case 210: {
      // The cursor's refusal shows the notice of the kind and leaves the
      // pending use.
      const uint8_t kind = r.U8();
      if (GameCursor != nullptr) GameCursor->EndBusyRefused(kind);
      return;
    }
    // Each sub-code the table sends here has a case, so this is reached only if a row is widened
    // without adding one.
    default:
      return;
  }
}

void Tgk_StageCtrl::HandleCastrationDone(uint8_t, const std::string&) {
  Notice184("自宫成功");
  if (OwnRole != nullptr) OwnRole->Castrated = 1;
}

// Turns a sent code into the one to draw. Six codes are first folded into 41087, which then goes
// through the NPC lookup like any other code above 10000. Codes 1 to 13 go through the small list;
// 0 and 14 to 10000 come back unchanged.
uint16_t Tgk_StageCtrl::MapEffectCode(uint16_t code) {
  switch (code) {
    case 40022:
    case 41011:
    case 41012:
    case 41028:
    case 41038:
    case 41051:
      code = 41087;
      break;
    default:
      break;
  }
  if (code > 10000) {
    // Index 0 means the code has no NPC row. The result is then 0, which callers treat as no
    // effect.
    const uint16_t at = NpcIdIndex[code];
    return at != 0 ? NpcTable[at].Figure() : 0;
  }
  // Position is the code minus one, so 5 gives 6, 7 gives 8, 8 gives 128 and 13 gives 134.
  static constexpr uint16_t kSmall[] = {1, 2, 3, 4, 6, 7, 8, 128, 129, 130, 132, 133, 134};
  if (code >= 1 && code <= std::size(kSmall)) return kSmall[code - 1];
  return code;
}

// The body is a run of six-byte records, a 4-byte id and a 2-byte code, with an optional guess
// byte after the last. A record for an unknown character is skipped and the rest are still
// applied.
void Tgk_StageCtrl::HandleCharacterEffects(uint8_t, const std::string& body) {
  MessageReader r(body);
  // The fallback 0 could equal a sent id, which is why the comparisons below also test OwnRole.
  const int32_t own = OwnRole != nullptr ? OwnRole->Id : 0;
  while (!r.AtEnd()) {
    const int32_t id = r.I32();
    const uint16_t code = MapEffectCode(r.U16());
    // The guess byte can only be the payload's last byte.
    const bool guess = r.Left() == 1 && r.U8() == 1;
    if (id == own && OwnRole != nullptr && guess) {
      LoadGameCursorFile(Tgk_Cursor::TimedActionMode, kGuessCursorFile);
      // Stored before the action is armed, since OnGuessClick reads it. Returning here keeps the
      // disguise and the command bar untouched until the click.
      PendingEffectCode = code;
      if (GameCursor != nullptr) GameCursor->ArmTimedAction(GuessClickMs, OnGuessClick);
      return;
    }
    // Done before the map lookup, so the command bar learns the code even when the own character
    // is not in the list.
    if (id == own && OwnRole != nullptr && CommandBar != nullptr) {
      CommandBar->OwnEffectCode = code;
      CommandBar->OwnEffectChanged = 1;
    }
    Tgk_Man* man = MapCharacters != nullptr ? MapCharacters->GetById(id) : nullptr;
    if (man == nullptr) continue;
    // The state effect is the character's disguise: the figure variants
    // draw it, and the three blinking codes blink from now.
    if (code == 41107 || code == 41109 || code == 41111) man->BlinkTick = FrameNow;
    man->Disguised = 1;
    man->DisguiseCode = code;
    // Zero, whether sent or left by a failed NPC lookup, ends the disguise. The exception is the
    // map PlainEffectMap, where the character stays disguised with 10102, set directly without
    // mapping.
    if (code == 0) {
      const bool plainMap = GameScene != nullptr && GameScene->MapNumber == PlainEffectMap;
      man->Disguised = plainMap ? 1 : 0;
      if (plainMap) man->DisguiseCode = 10102;
    }
  }
}

// Uses the same six-byte records as HandleCharacterEffects but has no guess byte. The id is the
// parent's, and the child is found from it.
void Tgk_StageCtrl::HandleChildEffects(uint8_t, const std::string& body) {
  MessageReader r(body);
  const int32_t own = OwnRole != nullptr ? OwnRole->Id : 0;
  while (!r.AtEnd()) {
    const int32_t parent = r.I32();
    const uint16_t code = MapEffectCode(r.U16());
    // These are the same two fields HandleCharacterEffects sets, so the later of the two messages
    // decides what the command bar holds.
    if (parent == own && OwnRole != nullptr && CommandBar != nullptr) {
      CommandBar->OwnEffectCode = code;
      CommandBar->OwnEffectChanged = 1;
    }
    // Skips the record instead of leaving, so a later record of the own character still reaches
    // the command bar.
    if (ChildTable == nullptr) continue;
    // Added in 64 bits because a parent id near INT32_MAX would overflow 32-bit arithmetic. A sum
    // that does not fit an id is dropped before the narrowing cast.
    const int64_t childId = static_cast<int64_t>(parent) + TMir_ChildManager::KidIdOffset;
    if (childId > INT32_MAX) continue;
    TMir_ChildMan* child = ChildTable->GetByIndex(ChildTable->IndexOfId(static_cast<int32_t>(childId)));
    if (child == nullptr) continue;
    // Code 0 hides the effect on every map; the plain-map exception for characters does not apply
    // to children.
    child->EffectShown = code != 0 ? 1 : 0;
    child->EffectCode = code;
  }
}

void Tgk_StageCtrl::HandleQuickPointRemovalEnded(uint8_t, const std::string&) { EndQuickPointState(); }

// Takes no message data, so the state can also be ended without a message at hand.
void Tgk_StageCtrl::EndQuickPointState() {
  if (CommandBar != nullptr) CommandBar->QuickPointRemoval = 0;
  Notice184("你的快速消点状态 已经结束了");
}

void Tgk_StageCtrl::HandleStudyStarted(uint8_t, const std::string&) {
  // The start is stamped even when there is no cursor to switch.
  if (CommandBar != nullptr) CommandBar->StudyStartTick = FrameNow;
  if (GameCursor == nullptr) return;
  GameCursor->SetMode(11);
  GameCursor->SetArmed(true);
}

void Tgk_StageCtrl::HandlePillPointsRemoved(uint8_t, const std::string& body) {
  MessageReader r(body);
  const int32_t points = r.NonNegative();
  // The message carries only the points; which pill wore off is taken from the item last used.
  const uint16_t item = CommandBar != nullptr ? CommandBar->LastUsedItemId : 0;
  std::string text;
  if (item == 28165) text = "你的生生造化丹消了";
  if (item == 28201) text = "你的神佑丹消了";
  if (item == 63555) text = "你的特级神佑丹消了";
  // The number is added only for one of the three pills: item 28201 with 30 points gives
  // "你的神佑丹消了30学点".
  if (!text.empty()) text += std::to_string(points) + "学点";
  if (SharedMessageBox != nullptr) SharedMessageBox->ShowMessage(text);
}

void Tgk_StageCtrl::HandleBattleGain(uint8_t, const std::string& body) {
  MessageReader r(body);
  const int32_t fighter = r.I32();
  // Unsigned 16-bit, so the shown text runs from 0 to 65535 and never carries a sign.
  const uint16_t gain = r.U16();
  if (BattleScreen == nullptr) return;
  BattleScreen->GainFighterId = fighter;
  BattleScreen->GainText = std::to_string(gain);
  // There is one gain slot, so a new gain replaces one still on show, and resetting the tick and
  // step starts its display from the beginning.
  BattleScreen->GainShown = 1;
  BattleScreen->GainStartTick = FrameNow;
  BattleScreen->GainStep = 0;
}
