// A left click on an NPC: its map event, an attack, the composing window,
// or one of the contest and event requests, by NPC id, map and cursor mode.
#include <string>

#include "battle/bx.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_npc.h"
#include "chars/gk_npcmanager.h"
#include "features/events/dov_pop5.h"
#include "chars/gk_role.h"
#include "features/events/dov_laba.h"
#include "games/wyl_normalform.h"
#include "net/gk_commute.h"
#include "requests/gk_msgsender.h"
#include "res/byte_helpers.h"
#include "res/filelog.h"
#include "res/frame_now.h"
#include "stage/gk_stagectrl.h"
#include "ui/choice_popup.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "ui/mini_menu.h"
#include "windows/gk_controlform.h"
#include "windows/gk_noteform.h"
#include "windows/compose_window_form.h"
#include "windows/tev_comchooseform2.h"
#include "world/gk_scenectrl.h"
#include "world/map/tev_eventpack.h"

namespace {

// Turns a click on an NPC into requests, windows or map events. DoSelect first applies its guards,
// then the rules by NPC id and map, then the cursor mode. Some id rules end the click with a
// return; others queue a message and let it go on, so one click can both send an event request and
// start the map event. Messages are raw byte strings built with Bytes and WordToBytes and handed
// to GameLink. ShowStatuePrize closes the paths that have not returned earlier.
const char* SelectAccount() { return GameStage != nullptr ? GameStage->KeptAccount.c_str() : ""; }

// The format must take an integer first and a string second, in that order. Longer lines are cut
// to 255 characters.
void SelectLog(TFileLog* log, const std::string& format, int32_t value) {
  if (log == nullptr) return;
  char line[256];
  std::snprintf(line, sizeof line, format.c_str(), value, SelectAccount());
  log->WriteLine(line);
}

void QueueBytes(const std::string& bytes) {
  // Without a link the message is dropped silently and is not kept for later.
  if (GameLink != nullptr) GameLink->QueueMessage(bytes);
}

std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  // Each value is reduced to its low byte. Appending one character at a time keeps zero bytes
  // inside the message, which several requests contain.
  for (int v : values) s += static_cast<char>(static_cast<uint8_t>(v));
  return s;
}

// Both ends of a range count, so a single map is written as a pair of equal numbers, as with 3307.
bool OnMaps(int32_t map, std::initializer_list<std::pair<int32_t, int32_t>> ranges) {
  for (const auto& [low, high] : ranges)
    if (map >= low && map <= high) return true;
  return false;
}

// Reach is asked for the mouse position at the time of the click, not for the NPC's X and Y. If
// the characters or the menu handler are missing the answer is no, and the player sees the
// distance notice.
bool InReachOfOwn(uint16_t npcId) {
  if (MapCharacters == nullptr || GameMenuHandler == nullptr) return false;
  return MapCharacters->OwnCharacter().IsInReachFor(npcId, GameMenuHandler->MouseX, GameMenuHandler->MouseY);
}

void OpenStationComposing(uint16_t npcId) {
  if (GameCursor != nullptr) GameCursor->SetMode(0);
  // The drawn composing window comes with the rows.
  ::OpenComposing(2, OwnRole != nullptr ? OwnRole->ComposeToolItem : 0, npcId);
}

constexpr const char* kTooFar = "距离太远，无法合成物品";

// Gives exactly 1 or 0, and 0 when there is no own role, so item checks fail in that case.
uint8_t OwnRoleHas(uint16_t item) { return OwnRole != nullptr && OwnRole->CompareItemCount(item, 0, 1) ? 1 : 0; }

}  // namespace

void Tgk_NPC::DoSelect() {
  const uint32_t now = FrameNow;
  const int32_t map = npcworld::OwnMap();
  // A player on a cart cannot select NPCs. This returns before SelectTick is set, so a refused
  // click does not start the pause.
  if (OwnRole != nullptr && OwnRole->OnCartId != 0) {
    SelectLog(ErrorLog, "Tgk_NPC.DoSelect(gk_Role1.FGetOnCartID=%d)! account=%s", OwnRole->OnCartId);
    return;
  }
  // The 800 ms pause is kept per NPC, so a click on a different NPC is accepted at once.
  if (now - SelectTick < 800) return;
  SelectTick = now;
  // The talk panel opens for its one NPC on its one map.
  if (MiniMenu != nullptr) MiniMenu->Talk.Open(NpcId);
  Tgk_ControlForm* bar = ControlBar;
  // Without an own role the choice counts as free. A choice already made blocks the event seat and
  // board requests below.
  const uint8_t choiceFree = OwnRole == nullptr || OwnRole->EventChoice == 0;
  // Contest NPCs while the camp contest runs.
  if (bar != nullptr && bar->CampContestOn != 0 && NpcId >= 60028 && NpcId <= 60063 &&
      OnMaps(map, {{1301, 1306}, {2801, 2803}, {3301, 3305}, {3307, 3307}, {8101, 8106}})) {
    if (bar->ContestMode == 3) {
      // In contest mode 3 the request needs item 64548 and an NPC not yet in battle. The home
      // point is sent because X and Y change as the NPC strolls.
      if (OwnRoleHas(64548) && InBattle == 0)
        QueueBytes(Bytes({49, 123}) + WordToBytes(NpcId) + WordToBytes(static_cast<uint16_t>(HomeX)) +
                   WordToBytes(static_cast<uint16_t>(HomeY)));
    } else if (OwnRoleHas(51955)) {
      // The two tests work independently. NPC 60040 outside battle sends this message and a fight
      // request with 0; in battle it sends only this message. NPC 60030 sends only a fight
      // request, with 0 outside battle and 5 during it.
      if (NpcId >= 60032)
        QueueBytes(Bytes({49, 51}) + WordToBytes(static_cast<uint16_t>(map)) +
                   WordToBytes(static_cast<uint16_t>(HomeX)) + WordToBytes(static_cast<uint16_t>(HomeY)) +
                   WordToBytes(NpcId));
      if (InBattle == 0)
        bar->SendEventNpcFight(NpcId, HomeX, 0, HomeY);
      else if (NpcId <= 60031)
        bar->SendEventNpcFight(NpcId, HomeX, 5, HomeY);
    }
  }
  if (bar != nullptr && bar->IsEventCountMap() && NpcId >= 55001 && NpcId <= 55004)
    bar->PendingContestRequest = Bytes({49, 186}) + WordToBytes(NpcId) +
                                 WordToBytes(static_cast<uint16_t>(HomeX)) + WordToBytes(static_cast<uint16_t>(HomeY));
  const bool choiceMaps = OnMaps(map, {{17174, 17175}, {17316, 17333}});
  if (choiceMaps && NpcId == 60265 && Shown != 0 && choiceFree) QueueBytes(Bytes({209, 2, 3, 0}));
  // By NPC id.
  // The exchange merchant of map 8000 offers the currency exchange.
  if (NpcId == 39007 && map == 8000 && EventListPopup == nullptr) OpenEventListPopup(2, 251);
  if (bar != nullptr && (NpcId == 41073 || NpcId == 41074) && map == 15195) bar->ShuffleNpcPlaces(2);
  if (bar != nullptr && NpcId == 41231 && map >= 15462 && map <= 15468) bar->ShuffleNpcPlaces(1);
  // These NPCs end the click whether or not the player is in reach, so neither a map event nor an
  // attack can follow.
  if (NpcId >= 41262 && NpcId <= 41267) {
    if (InReachOfOwn(NpcId))
      OpenStationComposing(NpcId);
    else
      LogNotice(kTooFar);
    return;
  }
  if (NpcId == 41268) {
    if (InReachOfOwn(NpcId)) {
      if (GameCursor != nullptr) GameCursor->SetMode(0);
      ShowChoicePopupByKind(0, 22, std::string());
    } else {
      LogNotice(kTooFar);
    }
    return;
  }
  if (((NpcId >= 60251 && NpcId <= 60257) || NpcId == 60265) && Shown != 0 && choiceFree) {
    static constexpr uint8_t kSeatCodes[7] = {5, 4, 6, 3, 2, 7, 1};
    // NPC 60265 must be caught before the table is read: its index would be 14, and the table has
    // seven entries. The others map by position, so 60251 sends 5 and 60257 sends 1.
    if (map == 17004)
      QueueBytes(Bytes({209, 2, 1, NpcId == 60265 ? 0 : kSeatCodes[NpcId - 60251]}));
    if (map == 17347 && NpcId == 60265) QueueBytes(Bytes({209, 2, 4, 0}));
  }
  struct Board {
    uint16_t Id;
    uint8_t Code;
  };
  static constexpr Board kBoardCodes[7] = {{60797, 41}, {60799, 42}, {60802, 43}, {60803, 44},
                                           {60804, 45}, {60806, 46}, {60820, 50}};
  for (const Board& b : kBoardCodes) {
    if (b.Id != NpcId || Shown == 0 || !choiceFree) continue;
    // The same board has two codes. The choice maps send the id less 60781, map 17347 sends the
    // table's code: 60802 gives 21 on the first and 43 on the second.
    if (choiceMaps) QueueBytes(Bytes({209, 2, 3, NpcId - 60781}));
    if (map == 17347) QueueBytes(Bytes({209, 2, 4, b.Code}));
  }
  // The prize chooser of the lamp machine, for a carrier of its token.
  if (map == 8000 && NpcId == 39003) {
    if (OwnRoleHas(63057) != 0)
      OpenPrizeGroupChooser();
    else
      LogNotice("需有对对碰代币才能玩!");
    return;
  }
  // By the cursor mode.
  const int32_t mode = GameCursor != nullptr ? GameCursor->Mode : 0;
  if (mode == 0) {
    const Tgk_Man* own = MapCharacters != nullptr ? &MapCharacters->OwnCharacter() : nullptr;
    // A party member who is not the leader cannot start a map event; the click is only written to
    // the run log.
    if (own != nullptr && own->PartyId != 0 && own->PartyLeader == 0) {
      SelectLog(RunLog, "Tgk_NPC.DoSelect(gk_Cursor.Kind = %d)! account=%s", mode);
    } else if (MapEvents != nullptr) {
      TTev_Context context;
      context.Slot = ObjectIndex;
      context.Npc = NpcId;
      MapEvents->Happen(ObjectIndex, context);
    }
  } else if (mode == 1 || mode == 2) {
    // Only NPCs with a SectTitle from 10 to 40 can be attacked. For any other, the click falls
    // back to the statue prize.
    if (SectTitle < 10 || SectTitle > 40) {
      ShowStatuePrize();
      return;
    }
    if (GameCursor != nullptr) GameCursor->CancelHeld();
    // Ids below 10000 are refused and logged before the character is stopped or anything is sent.
    if (NpcId < 10000) {
      SelectLog(ErrorLog, "Tgk_NPC.DoSelect(aid = %d)! account=%s", NpcId);
      return;
    }
    if (MapCharacters != nullptr) MapCharacters->OwnCharacter().StopHere();
    // The fight request: the NPC as target with the set-up the scene
    // prepares (background, styles, seed), its object slot beside it.
    if (GameSender == nullptr) return;
    TBX* b = BattleScreen;
    if (GameScene != nullptr && b != nullptr) {
      int64_t target = NpcId;
      // This call must stay ahead of SendAttack, which reads the battle screen's request fields
      // straight afterwards.
      GameScene->PrepareBattle(target, 1, 1, 0, 0, 1);
      GameSender->SendAttack(target, b->RequestByte1, b->RequestByte3, b->RequestByte2, b->BattleKind,
                             b->RequestByte4, b->RequestByte5, b->RequestNumber, b->RequestRandom,
                             static_cast<uint16_t>(ObjectIndex), 0);
    } else {
      GameSender->SendAttack(NpcId, 1, 1, 0, 0, 0, 1, ObjectIndex, 0, 0, 0);
    }
  } else if (mode == 25) {
    // Mode 25 uses the same reach test and window as the composing stations, but with the id of
    // whichever NPC was clicked.
    if (InReachOfOwn(NpcId))
      OpenStationComposing(NpcId);
    else
      LogNotice(kTooFar);
    return;
  }
  ShowStatuePrize();
}

void Tgk_NPC::ShowStatuePrize() {
  // A winners' statue shows the prize set of its place.
  if (ObjectIndex == 37 || NpcId != 41288 || Sprite < 41379 || Sprite > 41390) return;
  if (MapCharacters == nullptr || MapCharacters->OwnCharacter().MapNumber != 2800) return;
  // The old window is closed first, because the next line overwrites the only pointer used here to
  // reach it.
  if (SmallWindow != nullptr) SmallWindow->CloseForm();
  SmallWindow = new TWyl_NormalForm(2);
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(SmallWindow);
  SmallWindow->ShowText(std::string());
  // The sprites repeat in groups of three, so the remainder gives set 1 to 3: sprite 41384 gives 5
  // % 3 + 1 = 3.
  SmallWindow->ShowItemSet((Sprite - 41379) % 3 + 1);
}

