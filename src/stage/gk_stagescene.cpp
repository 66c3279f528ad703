// The scene messages, the stage's movement and chat requests, the name test,
// the data-file sums, and the clock, period-counter, referrer and event
// answer messages.
#include <cctype>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "chars/gk_huntermanager.h"
#include "chars/gk_man.h"
#include "chars/man_utils.h"
#include "chars/gk_role.h"
#include "features/arts/qel_goldstoveform.h"
#include "features/events/dov_pop5.h"
#include "features/events/dov_warkind19form.h"
#include "features/events/mir_guesslighthandler.h"
#include "features/events/mir_letcashgift.h"
#include "features/events/qz_kingbox.h"
#include "games/casino/wyl_sharkracemenu.h"
#include "features/housing/mir_itemnpcmanager.h"
#include "features/housing/stalls/stall_windows.h"
#include "features/ships/mir_ammumanager.h"
#include "features/ships/mir_boatmanager.h"
#include "features/ships/mir_ctrlboat.h"
#include "features/arts/qel_highlevelskill.h"
#include "features/family/mir_childmanager.h"
#include "features/family/mir_kidmanager.h"
#include "features/orgs/gk_groupmanager.h"
#include "features/ships/mir_cartmanager.h"
#include "net/gk_commute.h"
#include "requests/gk_msgsender.h"
#include "net/protocol_profile.h"
#include "platform/data_path.h"
#include "platform/errors.h"
#include "res/filelog.h"
#include "res/frame_now.h"
#include "res/gk_file.h"
#include "stage/gk_stagectrl.h"
#include "text/code_tables.h"
#include "ui/form_closing.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_textinputform.h"
#include "windows/gk_channelpop.h"
#include "windows/gk_commandform.h"
#include "windows/gk_controlform.h"
#include "windows/gk_infoform.h"
#include "windows/gk_infoform2.h"
#include "windows/gk_itemform.h"
#include "windows/gk_noteform.h"
#include "windows/gk_noteform2.h"
#include "windows/gk_sysform.h"
#include "world/gk_scenectrl.h"
#include "world/ground/tev_draw.h"
#include "world/map/gk_mapctrl.h"
#include "world/overlays/b_weathermanager.h"
#include "world/overlays/qel_importantmes.h"
#include "world/overlays/wyl_gushitemmrg.h"

namespace {

// Carries the own character from one map to the next and sends the stage's own requests: walking,
// chat, the referrer answer and saved button positions. A scene change comes in two steps.
// HandleSceneChange clears the old map, restores the own character and loads the new map;
// HandleSceneReady then reports the arrival, rebuilds the groups and resumes the work kept in
// PendingAction. Walk requests share one timer, and a target that comes too early waits in the
// stage for FlushPendingWalk. The byte helpers read and write little-endian values and throw
// RangeError on short input.
uint32_t U16(const std::string& p, size_t at) {
  if (p.size() < at + 2) throw RangeError("message too short");
  return static_cast<uint8_t>(p[at]) | static_cast<uint32_t>(static_cast<uint8_t>(p[at + 1])) << 8;
}

// Builds the value unsigned, low byte first, and converts at the end, so four FF bytes give -1.
// The sum data is checked against the whole field before the first byte is read.
int32_t I32(const std::string& p, size_t at) {
  if (p.size() < at + 4) throw RangeError("message too short");
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(p[at + i])) << (8 * i);
  return static_cast<int32_t>(v);
}

// The inverse of I32: 258 becomes the bytes 02 01 00 00.
std::string Le32(uint32_t v) {
  std::string s(4, '\0');
  for (size_t i = 0; i < 4; ++i) s[i] = static_cast<char>(v >> (8 * i));
  return s;
}

void CheckCell(int32_t v) {
  if (v < 0 || v > 65535) throw RangeError("walk cell outside 0..65535");
}

// Without a control bar one zero byte stands in, so the field ahead of the text is never empty.
std::string Links() { return ControlBar ? ControlBar->BuildItemLinkPayload() : std::string(1, '\0'); }

// With no connection the message is dropped silently; nothing is kept for later.
void QueueRaw(const std::string& message) {
  if (GameLink) GameLink->QueueMessage(message);
}

}  // namespace

// ---- scene messages -----------------------------------------------------------

bool Tgk_StageCtrl::IsWarMap(int32_t m) {
  // The ranges have gaps that count as ordinary maps, for example 17006 to 17010, 17173 and 17334
  // to 17338. ApplyWarMapWindows picks its whole set of windows by this test.
  return (m >= 17001 && m <= 17005) || (m >= 17011 && m <= 17090) || m == 17128 || m == 17129 ||
         (m >= 17164 && m <= 17172) || m == 17174 || m == 17175 || (m >= 17316 && m <= 17333) ||
         (m >= 17339 && m <= 17341);
}

namespace {

constexpr int32_t kWarChannelPopLeft = 510;
constexpr int32_t kChannelPopLeft = 160;
constexpr int32_t kChildDistance = 90;

// Goes through the menu handler's queue when there is one and changes the form directly otherwise.
// QueueFormShow is its counterpart.
void QueueFormHide(Tgk_Form* form) {
  if (form == nullptr) return;
  if (GameMenuHandler != nullptr)
    GameMenuHandler->QueueHide(form);
  else
    form->SetVisible(false);
}

void QueueFormShow(Tgk_Form* form) {
  if (form == nullptr) return;
  if (GameMenuHandler != nullptr)
    GameMenuHandler->QueueShow(form);
  else
    form->SetVisible(true);
}

// The windows of the war maps, or the ordinary ones on leaving them.
void ApplyWarMapWindows(int32_t map, Tgk_StageCtrl& stage) {
  if (Tgk_StageCtrl::IsWarMap(map)) {
    if (ControlBar != nullptr) ControlBar->Shown = false;
    SetFormShown(ControlBar, false);
    SetFormShown(EnsureHeldForm(WarKindWindow), true);
    QueueFormHide(ImportantNotice);
    if (ChannelPop != nullptr) ChannelPop->SetLeft(kWarChannelPopLeft);
    SetFormShown(MessageLog2, false);
    if (OwnRole != nullptr) OwnRole->MapFlag = 0;
    // Only this inner range also closes the info, system and inventory windows and cancels pending
    // interactions. Map 17020 gets both steps, map 17128 just the ones above.
    if (map >= 17011 && map <= 17090) {
      if (InfoWindow != nullptr) InfoWindow->Selection = -1;
      SetFormShown(InfoWindow, false);
      SetFormShown(InfoWindow2, false);
      if (CommandBar != nullptr) CommandBar->Shown = false;
      SetFormShown(SystemWindow, false);
      SetFormShown(InventoryWindow, false);
      CancelPendingInteractions();
    }
    return;
  }
  // Runs on every arrival at an ordinary map, not just on leaving a war map, so the steps from
  // here on must stand being repeated.
  stage.WarParticipants.fill(0);
  if (ControlBar != nullptr) {
    ControlBar->WarValue = 0;
    ControlBar->Shown = true;
  }
  // The hero battle's start hid the bar; back from its maps it shows again.
  SetFormShown(ControlBar, true);
  Tdov_Warkind_19_Form::Close();
  QueueFormShow(ImportantNotice);
  if (ChannelPop != nullptr) ChannelPop->SetLeft(kChannelPopLeft);
  // States 1 and 2 leave the second message log as it is. A missing control bar counts as state 0,
  // and the log is shown.
  const uint8_t noteState = ControlBar != nullptr ? ControlBar->NoteCycle : 0;
  if (noteState != 1 && noteState != 2) SetFormShown(MessageLog2, true);
}

// What the old map leaves behind: its shots, children, flying items, the
// event pop, groups, carts, gifts, lanterns and item NPCs.
void CleanUpOldMap(Tgk_StageCtrl& stage) {
  if (ShotManager != nullptr) ShotManager->FreeAll();
  if (ChildTable != nullptr) ChildTable->KeepOwnChildOnly();
  TWyl_GushItemMrg::FreeCurrent();
  if (EventListPopup != nullptr && (EventListPopup->Mode == 3 || EventListPopup->Mode == 4)) Tdov_Pop_5::ClosePopup();
  // Tells HandleSceneReady to rebuild the groups, which are emptied on the next line.
  stage.SceneChanged = 1;
  if (GroupTable != nullptr) GroupTable->Clear();
  // The own character is saved here and comes back through RestoreOwnMan in HandleSceneChange, so
  // the two calls belong together and in this order.
  if (MapCharacters != nullptr) MapCharacters->SaveOwnAndClear();
  if (CartLines != nullptr) CartLines->ClearVehicles();
  if (CashGifts != nullptr) CashGifts->ClearAll();
  if (GushItems != nullptr) GushItems->FreeAll();
  if (LanternRiddles != nullptr) LanternRiddles->ClearLights();
  TMir_ItemNpcManager::FreeManager();
}

// Map 66 (the market): the stall state ends.
void EnterMarketMap() {
  if (OwnRole != nullptr) OwnRole->StallMapFlag = 0;
  // The cursor is reset only when the furnace window was there to close; otherwise its mode and
  // pending click stay untouched.
  if (FurnaceWindow != nullptr) {
    Tqel_GoldStoveForm::CloseForm();
    if (GameCursor != nullptr) {
      GameCursor->SetMode(0);
      GameCursor->ClickPending = 0;
    }
  }
  PackUpFirstStall();
}

}  // namespace

// The payload holds map, x and y as words and then the direction byte, seven bytes in all. The
// order below matters: windows and cleanup work on the old scene, the own character is placed
// next, and ChangeScene loads the map before the child looks for its spot.
void Tgk_StageCtrl::HandleSceneChange(const std::string& payload) {
  if (payload.size() < 7) throw RangeError("scene change too short");
  const auto map = static_cast<uint16_t>(U16(payload, 0));
  const auto x = static_cast<int32_t>(U16(payload, 2));
  const auto y = static_cast<int32_t>(U16(payload, 4));
  const auto dir = static_cast<uint8_t>(payload[6]);
  // The map being left. It is read first because the own character's MapNumber is overwritten
  // further down.
  const int32_t current = GameScene != nullptr ? GameScene->MapNumber
                                               : (MapCharacters ? MapCharacters->OwnCharacter().MapNumber : 0);

  if (AdvancedSkillState) AdvancedSkillState->EndActivity();
  // Applies both on entering and on leaving map 8119, and must run before CleanUpOldMap clears the
  // characters.
  if ((current == 8119 || map == 8119) && MapCharacters != nullptr && MapCharacters->OwnCharacter().Horse)
    MapCharacters->KeepHorse(OwnRole != nullptr ? OwnRole->RidingByte : 0);
  // Holds the arrival time on map 2496 and is set back to 0 by a change to any other map.
  if (ControlBar != nullptr) ControlBar->Map2496Tick = map == 2496 ? FrameNow : 0;
  if (map == 17347 && OwnRole != nullptr) OwnRole->MapFlag = 0;
  ApplyWarMapWindows(map, *this);
  if (current == 8208 && map == 8206 && SharkRaceMenu != nullptr) TWyl_SharkRaceMenu::CloseMenu();
  // SceneKind still describes the scene being left, since ChangeScene has not run yet.
  if (GameScene && GameScene->SceneKind == 2) GameScene->ResetBattleScreen();
  CleanUpOldMap(*this);
  if (GameScene) GameScene->LeaveScene();

  if (MapCharacters) {
    MapCharacters->RestoreOwnMan(x, y);
    Tgk_Man& own = MapCharacters->OwnCharacter();
    own.PlaceAt(x, y, dir);
    own.MapNumber = map;
    if (OwnRole != nullptr && OwnRole->EffectValue != 0) MapCharacters->StartMarkEffect(own.Id);
  }

  if (GameScene) GameScene->ChangeScene(map);
  // The own child is put beside the arrival once the new map is loaded: its
  // free spot is tested against the walls and the scene kind of the map it
  // arrives on, not of the map left (whose walls put it inside a house
  // front, or, beyond the old map's edge, on the arrival point itself, in
  // front of the door just come through).
  if (MapCharacters != nullptr && ChildTable != nullptr && ChildTable->OwnChild != nullptr &&
      ChildTable->OwnChild->State == 0) {
    TMir_ChildMan& child = *ChildTable->OwnChild;
    int32_t cx = x, cy = y;
    // A result of 0 means no spot was found, and the child then shares the arrival point.
    if (FindFreeSpotAround(x, y, kChildDistance, dir, cx, cy) == 0) {
      cx = x;
      cy = y;
    }
    child.PlaceAt(cx, cy, dir);
    child.Map = map;
    child.Speed = MapCharacters->OwnCharacter().Speed;
  }
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->ClickTarget = nullptr;
    GameMenuHandler->SceneChangeTick = FrameNow;
  }
  // Maps 9800 to 9899 keep the ship object and only drop the other ships. Elsewhere it is deleted,
  // and the pointer is cleared because LeaveDeckView and the next scene change test it for null.
  if (map < 9800 || map > 9899) {
    TMir_CtrlBoat::ClosePanel();
    if (SeaShips != nullptr) {
      SeaShips->ClearOtherShips();
      delete SeaShips;
      SeaShips = nullptr;
    }
  } else if (SeaShips != nullptr) {
    SeaShips->ClearOtherShips();
  }
  if (KidInfoTable) KidInfoTable->PlaceTravellersHere();
  if (map == 3345 && MapCharacters != nullptr) {
    MapCharacters->OwnCharacter().SpecialWalk = 1;
    MapCharacters->OwnCharacter().SpecialWalkValue = 10102;
  }
  TQZ_KingBox::CloseBox();
  if (map == 66) EnterMarketMap();
}

// Finishes the change begun in HandleSceneChange. The order counts: groups are rebuilt before the
// follow check searches them, and the interrupted work resumes last, after the role's entry rules
// and the placed message.
void Tgk_StageCtrl::HandleSceneReady(const std::string&) {
  // Stands ahead of the AwaitSceneReady test, so the server switch is completed even when no scene
  // is being waited for.
  if (GameLink && GameLink->OnSecondServer) {
    GameLink->SecondServerEntered = true;
    SwitchingServer = 0;
  }
  if (GameScene == nullptr || !GameScene->AwaitSceneReady) return;
  // Cleared at once, so a repeated ready message stops at the test above unless a new wait has
  // been set.
  GameScene->AwaitSceneReady = 0;
  if (GameCursor && GameCursor->Mode == 11) GameCursor->SetMode(0);
  if (GameSender) GameSender->SendInteractionState(1);
  if (SceneChanged) {
    if (GroupTable) GroupTable->RebuildFromParties();
    SceneChanged = 0;
  }
  if (OwnRole != nullptr) {
    OwnRole->InteractionByte = 0;
    // RestKind 1 empties the stamina and RestKind 0 only lowers it to the cap; a value already
    // under the cap, or another RestKind, changes nothing.
    if (OwnRole->RestKind == 1)
      OwnRole->Stamina = 0;
    else if (OwnRole->RestKind == 0 && OwnRole->Stamina > Tgk_Role::StaminaCapAfterScene)
      OwnRole->Stamina = Tgk_Role::StaminaCapAfterScene;
    OwnRole->ApplyMapEntryRules();
  }
  if (GameSender) {
    GameSender->ResetLastTarget();
    GameSender->SendPlaced();
  }
  if (MapCharacters != nullptr && GroupTable != nullptr && GameSender != nullptr) {
    const Tgk_Man& own = MapCharacters->OwnCharacter();
    // Following resumes only for a party member who is not the leader, whose target is someone
    // else, and whose target still leads a group in the rebuilt table.
    if (own.PartyId != 0 && own.GroupTargetId != 0 && own.GroupTargetId != own.Id && own.PartyLeader == 0 &&
        GroupTable->FindByLeader(own.GroupTargetId) != nullptr) {
      GameSender->SendGroupFollow(3);
      GameSender->SendPosition(own.X, own.Y, own.Direction);
    }
  }
  if (PendingAction.Kind != 0) ResumePendingAction();
}

// ---- movement -------------------------------------------------------------------

void Tgk_StageCtrl::RequestWalk(int32_t x, int32_t y) {
  // Both cells are checked before any state changes, so a bad target leaves an earlier pending
  // walk in place.
  CheckCell(x);
  CheckCell(y);
  // The interval must be exceeded, not just reached. FlushPendingWalk tests the exact opposite, so
  // both agree on the boundary.
  if (FrameNow - LastWalkTick > WalkIntervalMs) {
    int32_t fromX = 0, fromY = 0;
    // A cell kept from an earlier, held-back request is used as the start; otherwise the own
    // character's position is.
    if (PendingWalkX != -1) {
      fromX = PendingWalkX;
      fromY = PendingWalkY;
    } else if (MapCharacters) {
      fromX = MapCharacters->OwnCharacter().GetX();
      fromY = MapCharacters->OwnCharacter().GetY();
    }
    if (GameSender) GameSender->SendWalk(fromX, fromY, x, y);
    WalkPending = false;
    // Resetting x alone is enough: -1 marks that no cell is kept, and CheckCell never lets a
    // negative x in.
    PendingWalkX = -1;
    LastWalkTick = FrameNow;
    return;
  }
  PendingWalkX = x;
  PendingWalkY = y;
  // A further request within the interval overwrites these, so only the latest target is sent.
  PendingTargetX = x;
  PendingTargetY = y;
  WalkPending = true;
}

// Sends the held-back target once the interval has passed. It starts from the own character's
// position at that moment, not from the kept cell, and does nothing when no walk is pending.
void Tgk_StageCtrl::FlushPendingWalk() {
  if (!WalkPending || FrameNow - LastWalkTick <= WalkIntervalMs) return;
  if (GameSender && MapCharacters) {
    const Tgk_Man& own = MapCharacters->OwnCharacter();
    GameSender->SendWalk(own.GetX(), own.GetY(), PendingTargetX, PendingTargetY);
  }
  // Cleared even if there was no sender or character, so such a walk is dropped, not retried.
  WalkPending = false;
  PendingWalkX = -1;
  LastWalkTick = FrameNow;
}

void Tgk_StageCtrl::ReportPosition(int32_t x, int32_t y, uint8_t mode) {
  if (GameSender) GameSender->SendPosition(x, y, mode);
}

// The parameters run map, x, mode, y, while the sender takes map, x, y, mode. Keep the swap when
// changing either side.
void Tgk_StageCtrl::SendEnterScene(int32_t map, int32_t x, uint8_t mode, int32_t y) {
  if (GameSender) GameSender->SendEnterSceneAlt(map, x, y, mode);
}

// ---- chat -----------------------------------------------------------------------

void Tgk_StageCtrl::SayToWorld(const std::string& text) { QueueRaw(std::string{2, 1} + Links() + text); }
// The braces list the bytes themselves: {2, 4} gives 02 04. Round brackets would mean a count and
// a character, as in std::string(1, 3), which is the single byte 03.
void Tgk_StageCtrl::SayToImmortals(const std::string& text) { QueueRaw(std::string{2, 2} + Links() + text); }
void Tgk_StageCtrl::SayToSect(const std::string& text) { QueueRaw(std::string{2, 4} + Links() + text); }
void Tgk_StageCtrl::SayToOrg(const std::string& text) { QueueRaw(std::string{2, 5} + Links() + text); }
void Tgk_StageCtrl::SayToParty(const std::string& text) { QueueRaw(std::string{2, 6} + Links() + text); }
void Tgk_StageCtrl::SayLoveWords(const std::string& text) { QueueRaw(std::string{2, 11} + Links() + text); }
void Tgk_StageCtrl::SayWish(const std::string& text) { QueueRaw(std::string{2, 13} + Links() + text); }

// Type 3 puts the listener's id ahead of the item links, unlike type 4 below, where the links come
// first.
void Tgk_StageCtrl::SayToPlayer(int32_t id, const std::string& text) {
  QueueRaw(std::string(1, 3) + Le32(static_cast<uint32_t>(id)) + Links() + text);
}

void Tgk_StageCtrl::SayToNearby(const std::vector<int32_t>& ids, const std::string& text) {
  // The count travels in one byte, so 256 listeners would wrap to 0.
  if (ids.size() > 255) throw RangeError("more than 255 listeners");
  // Type 4 is one message for every listener list (the passengers' chat
  // builds it too): the item links come first, then the list and the text.
  std::string list(1, static_cast<char>(ids.size()));
  for (int32_t id : ids) list += Le32(static_cast<uint32_t>(id));
  QueueRaw(std::string(1, 4) + Links() + list + text);
}

// The cast is needed because 199 does not fit a signed char and the braces refuse a narrowing
// constant. This message carries no item links.
void Tgk_StageCtrl::SayToService(const std::string& text) { QueueRaw(std::string{static_cast<char>(199), 4} + text); }

// ---- names ------------------------------------------------------------------------

bool Tgk_StageCtrl::IsValidNameText(const std::string& text) {
  static constexpr std::string_view kRefused = "!#$%&()+/<=?[\\]{}";
  for (size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<uint8_t>(text[i]);
    if (b < 0x80) {
      if (IsBlankCode(1, b, 0) || kRefused.find(static_cast<char>(b)) != std::string_view::npos) return false;
      continue;
    }
    // A lead byte at the very end has no trail byte, and reading on would leave the text.
    if (i + 1 >= text.size()) return false;
    const auto t = static_cast<uint8_t>(text[i + 1]);
    if (IsBlankCode(2, b, t)) return false;
    if (!IsBig5Char(std::string_view(text.data() + i, 2))) return false;
    if (b == 0xC7 && t > 0x88) return false;
    if (b == 0xC8 && t >= 0x2B && t <= 0xD3) return false;
    // Big5 trail bytes start at 0x40, so this refuses every character under these two lead bytes.
    // A1 holds punctuation and symbols.
    if ((b == 0xA1 || b == 0xFA) && t >= 0x1E) return false;
    // Steps over the trail byte, which may look like ASCII. The character A5 5C ends in the code
    // of a backslash and would be refused if that byte were tested alone.
    ++i;
  }
  return true;
}

// ---- data-file sums -------------------------------------------------------------

void Tgk_StageCtrl::HandleDataFileSumsRequest(const std::string& payload) {
  if (payload.empty()) throw RangeError("data sums request without its kind");
  const auto kind = static_cast<uint8_t>(payload[0]);
  const std::string sums = DataFileSums(kind);
  // The same answer still waiting is not queued again.
  Tgk_Commute::AnswerScope once(GameLink);
  // The scope object above lives until the function returns, so this send falls under it.
  if (GameSender) GameSender->SendDataSums(kind, sums);
}

// ---- clock, period counter, referrer, event answer ------------------------------

void Tgk_StageCtrl::HandleOnlineTime(const std::string& payload) {
  // Field by field: a payload that ends after the clock still sets it.
  if (GameScene) GameScene->SetWorldClockExact(static_cast<uint32_t>(I32(payload, 0)));
  // A payload of four to seven bytes throws here, after the clock is set but before the creatures
  // are reset.
  OnlineTime = I32(payload, 4);
  if (CreatureList) CreatureList->ResetAll();
}

void Tgk_StageCtrl::HandleSceneEventAnswer(const std::string& payload) {
  if (payload.empty()) throw RangeError("event answer without its byte");
  const auto answer = static_cast<uint8_t>(payload[0]);
  // 1 is passed on as true, 2 and 3 as false; other values are ignored.
  if (answer < 1 || answer > 3) return;
  if (GameScene) GameScene->OnServerEventAnswer(answer == 1);
}

void Tgk_StageCtrl::HandlePeriodCounter(const std::string& payload) {
  if (payload.empty()) throw RangeError("period counter without its sub-code");
  switch (static_cast<uint8_t>(payload[0])) {
    case 1:
      // Read first, so a message cut short throws before the tick and the running flag are
      // touched.
      PeriodCount = I32(payload, 1);
      LastPeriodTick = FrameNow;
      PeriodCounterRunning = 1;
      break;
    case 2:
      // Runs before the answer, so a change it makes to PeriodCount is in the value sent.
      CountPlayPeriods();
      if (GameSender) GameSender->SendEchoValue(static_cast<uint32_t>(PeriodCount));
      break;
    default:
      break;
  }
}

void Tgk_StageCtrl::HandleReferrerPrompt(const std::string& payload) {
  // Stored before the flag is checked: a four-byte message still replaces the value and then
  // throws. SendReferrerAnswer later returns it with the answer.
  ReferrerValue = I32(payload, 0);
  if (payload.size() < 5) throw RangeError("referrer prompt without its flag");
  if (payload[4] != 0) ShowReferrerPrompt();
}

void Tgk_StageCtrl::ShowReferrerPrompt() {
  ReferrerPromptShown = true;
  if (SharedTextPrompt == nullptr) return;
  // The callback captures this stage, which must therefore outlive the open prompt.
  SharedTextPrompt->AskText(
      "请输入给你正式版游戏光碟的玩家ID",
      [this](DialogContext, bool ok, const std::string& text) { AnswerReferrerPrompt(ok, text); }, nullptr);
  if (GameMenuHandler != nullptr) GameMenuHandler->QueueShow(SharedTextPrompt);
}

void Tgk_StageCtrl::AnswerReferrerPrompt(bool ok, const std::string& text) {
  if (!ok) {
    ReferrerPromptShown = false;
    // Cancel names the player's own account as the referrer; an account
    // that is not a number names no one, and nothing is sent.
    char* end = nullptr;
    const long long id = std::strtoll(KeptAccount.c_str(), &end, 10);
    // An empty account needs its own test, because strtoll then stops on the terminator just as it
    // does after a full number. "12ab" stops at the a and is refused.
    if (KeptAccount.empty() || *end != '\0' || id < 0 || id > 0xFFFFFFFFLL) {
      if (ErrorLog != nullptr) ErrorLog->WriteError("referrer answer not sent: the account is not a number");
      return;
    }
    SendReferrerAnswer(id);
    return;
  }
  std::string rest = text;
  // A two-letter operator code may lead the id.
  if (rest.size() >= 2 && std::isalpha(static_cast<unsigned char>(rest[0])) &&
      std::isalpha(static_cast<unsigned char>(rest[1])))
    rest = rest.substr(2);
  // Ten digits are enough for 4294967295 and cannot overflow strtoll, so 9999999999 is left for
  // the range test below. "AB1234" arrives here as 1234.
  bool digits = !rest.empty() && rest.size() <= 10;
  for (char c : rest) digits = digits && c >= '0' && c <= '9';
  const long long id = digits ? std::strtoll(rest.c_str(), nullptr, 10) : 0;
  // Text that is not a number has become 0 and is refused together with a typed 0.
  if (id <= 0 || id > 0xFFFFFFFFLL) {
    // Shown again for another try.
    ShowReferrerPrompt();
    return;
  }
  ReferrerPromptShown = false;
  SendReferrerAnswer(id);
}

void Tgk_StageCtrl::SendReferrerAnswer(long long id) {
  // The server's value travels increased by 5; one that is negative even
  // then cannot be sent.
  if (static_cast<int64_t>(ReferrerValue) + 5 < 0) {
    if (ErrorLog != nullptr)
      ErrorLog->WriteError("referrer answer not sent: the prompt's value " + std::to_string(ReferrerValue) +
                           " is out of range");
    return;
  }
  if (GameSender) GameSender->SendIntroducer(id, ReferrerValue);
}

// ---- pending action ------------------------------------------------------------

namespace {

bool IsSkillBook(int32_t v) { return v >= 63182 && v <= 63511; }

}  // namespace

void Tgk_StageCtrl::HirePageBoyIfFlagged(uint8_t flags) {
  // The mask covers bits 0x02, 0x04 and 0x10: flags 0x12 hire, flags 0x09 do not.
  if ((flags & 0x16) == 0) return;
  if (OwnRole != nullptr && OwnRole->Money >= Tgk_StageCtrl::PageBoyFee) {
    if (GameSender != nullptr) GameSender->SendHirePageBoy(1);
    OwnRole->PageBoyFlag = 1;
  } else if (MessageLog != nullptr) {
    MessageLog->ShowNotice("金钱不足 无法雇用书僮", 0);
  }
}

void Tgk_StageCtrl::RestoreShortcuts() {
  const auto& saved = PendingAction.Shortcuts;
  bool any = false;
  // The bar is overwritten only if at least one saved slot is in use; a record of nothing but -1
  // leaves the present shortcuts alone.
  for (int16_t s : saved) any = any || s != -1;
  if (any && ControlBar != nullptr) ControlBar->SetTagCommands(saved);
}

// Copies the saved work fields back into the role. ResumePendingAction calls it for kinds 2 to 5
// before it starts the work again.
void Tgk_StageCtrl::RestoreWorkState() {
  if (OwnRole == nullptr) return;
  const auto& p = PendingAction;
  OwnRole->AutoWorkMode = p.AutoWorkMode;
  OwnRole->WorkPointX = p.AutoWorkValue1;
  OwnRole->WorkPointY = p.AutoWorkValue2;
  OwnRole->AutoWorkTarget = p.AutoWorkMode2;
  OwnRole->AutoWorkValue = p.AutoWorkValue32;
  OwnRole->AutoWorkState = p.AutoWorkState;
  OwnRole->StoredMaterialId = p.Material;
  OwnRole->PracticeFlag = p.PracticeFlag;
  OwnRole->ToolItem = p.HeldTool;
  // With no held tool, ToolItem becomes 0 while the stored tool and the work item keep their
  // values.
  if (p.HeldTool != 0) {
    OwnRole->StoredToolId = p.HeldTool;
    OwnRole->WorkItemId = p.HeldTool;
  }
  OwnRole->SecondToolValue = p.SecondToolValue;
}

void Tgk_StageCtrl::ResumePendingAction() {
  // A copy, so calls below that change PendingAction cannot alter the choices made here. The two
  // restore helpers read the member itself.
  const PendingActionRecord p = PendingAction;
  RestoreShortcuts();
  switch (p.Kind) {
    case 2:
    case 3:
    case 4:
    case 5: {
      RestoreWorkState();
      if (OwnRole != nullptr) OwnRole->WorkState = 2;
      const char* file = "cursor\\cur08_03.ani";
      if (p.Kind == 3) file = "cursor\\cur01_03.ani";
      if (p.Kind == 4)
        file = (p.HeldTool == 45002 || p.HeldTool == 45405 || p.HeldTool == 45425) ? "cursor\\cur14_02.ani"
                                                                                   : "cursor\\cur43_01.ani";
      if (p.Kind == 5) file = "cursor\\cur12_02.ani";
      // Work goes on as a timed run when RunningWork is set, except for kind 4 with a partner
      // flag, which takes the auto-work branch like a record without RunningWork.
      const bool timed = p.RunningWork != 0 && (p.Kind != 4 || p.PartnerFlag == 0);
      if (timed) {
        if (GameCursor != nullptr) {
          GameCursor->LoadShapeFromFile(0, 22, file);
          GameCursor->SetCommandArgs(static_cast<int16_t>(p.HeldTool), static_cast<int16_t>(p.TargetKind),
                                     p.WorkByte);
        }
        if (GameScene != nullptr) {
          GameScene->WorkRunning = 1;
          // The timed run is counted from now; time spent before the scene change is not included.
          GameScene->WorkStart = FrameNow;
        }
      } else {
        if (OwnRole != nullptr) {
          OwnRole->StartAutoWork(p.Kind == 5 ? 1 : 2);
          if (p.Kind == 2) OwnRole->WorkObjectMarked = 1;
        }
        if (GameCursor != nullptr) GameCursor->LoadShapeFromFile(0, 22, file);
      }
      break;
    }
    case 6:
      if (OwnRole != nullptr) OwnRole->WorkState = 2;
      if (AdvancedSkillState != nullptr) AdvancedSkillState->RestartWork(p.SkillValue, p.WorkByte, FrameNow);
      HirePageBoyIfFlagged(p.Flags);
      break;
    case 7:
      if ((p.Flags & 0x10) != 0 && GameSender != nullptr) GameSender->SendHireServant();
      SetFormShown(EnsureHeldForm(FurnaceWindow), true);
      // The interrupted run keeps its product as the record's value and the
      // items still to make as its switch byte.
      FurnaceWindow->ResumeRun(static_cast<uint16_t>(p.SkillValue), p.RunningWork);
      if (GameCursor != nullptr) {
        GameCursor->LoadShapeFromFile(0, 89, "cursor\\Cur64_02.ani");
        GameCursor->ClickPending = 1;
      }
      break;
    case 8:
      if (OwnRole != nullptr) OwnRole->WorkState = 2;
      if (AdvancedSkillState != nullptr) AdvancedSkillState->RestartTraining(p.SkillValue, p.WorkByte, FrameNow);
      if (GameCursor != nullptr) {
        GameCursor->LoadShapeFromFile(0, 88, "cursor\\Cur29_02.ani");
        GameCursor->ClickPending = 1;
      }
      if (GameSender != nullptr) {
        // Values 63182 to 63511 are sent as a two-byte book number and 0 to 255 as a skill byte
        // with the work byte. Anything between or beyond sends no training request.
        if (IsSkillBook(p.SkillValue))
          GameSender->SendBookTraining(Tgk_MsgSender::WordToBytes(static_cast<uint16_t>(p.SkillValue)));
        else if (p.SkillValue >= 0 && p.SkillValue < 256)
          GameSender->SendSkillTraining(std::string{static_cast<char>(p.SkillValue), static_cast<char>(p.WorkByte)});
      }
      HirePageBoyIfFlagged(p.Flags);
      return;  // kind 8 leaves the flag bits alone
    // Other kinds restart no work but still go on to the flag bits below.
    default:
      break;
  }
  if ((p.Flags & 0x03) != 0) {
    // Bit 0x01 wins when both are set: flags 0x03 give kind 1, flags 0x02 give kind 2.
    if (AdvancedSkillState != nullptr) AdvancedSkillState->GatherKind = (p.Flags & 0x01) != 0 ? 1 : 2;
    if (GameSender != nullptr) GameSender->SendPorterListRequest();
  }
  // The owl goes out again only with its bit set and a servant value other than 0 and 4.
  if ((p.Flags & 0x08) != 0 && p.ServantValue != 0 && p.ServantValue != 4) {
    if (GameSender != nullptr) GameSender->SendOwlCommand(p.ServantValue);
    if (MessageLog != nullptr) MessageLog->ShowNotice("枭出去罗", 0);
  }
}

// ---- other stage requests --------------------------------------------------------

void Tgk_StageCtrl::SendViewList(const std::vector<int32_t>& ids) {
  if (ids.size() > 255) throw RangeError("more than 255 characters in view");
  std::string m{109, static_cast<char>(ids.size())};
  for (int32_t id : ids) m += Le32(static_cast<uint32_t>(id));
  QueueRaw(m);
}

void Tgk_StageCtrl::RequestNickname(const std::string& text) {
  if (GameSender) GameSender->SendNickname(text);
}

std::string Tgk_StageCtrl::MoneyButtonFile() const {
  return "prlfile\\MoneyBtn" + std::to_string(OwnId) + ".prl";
}

void Tgk_StageCtrl::LoadMoneyButtons() {
  const auto path = DataPath::Find(DataDir, MoneyButtonFile());
  if (!path) {
    // Without a file the present positions are written out, so the next load finds one.
    SaveMoneyButtonPositions();
    return;
  }
  std::ifstream in(*path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (size_t i = 0; i < MoneyButtons.size(); ++i) {
    // Each button takes eight bytes, left then top, so the third needs 24 bytes in the file.
    // Buttons past the end of a short file keep their positions.
    if (bytes.size() < 8 * (i + 1)) break;
    if (MoneyButtons[i] == nullptr) continue;
    MoneyButtons[i]->Left = I32(bytes, 8 * i);
    MoneyButtons[i]->Top = I32(bytes, 8 * i + 4);
  }
}

void Tgk_StageCtrl::SaveMoneyButtonPositions() {
  std::string bytes;
  for (Tgk_GrBasic* b : MoneyButtons) {
    // An empty slot is written as zeros, which keeps later buttons at the offsets LoadMoneyButtons
    // expects.
    bytes += Le32(static_cast<uint32_t>(b != nullptr ? b->Left : 0));
    bytes += Le32(static_cast<uint32_t>(b != nullptr ? b->Top : 0));
  }
  DataPath::WriteReplacing(DataDir, MoneyButtonFile(), bytes);
}

// Leaves a cart's inside view or, failing that, the ship view; a single call never does both. The
// cart buttons and the weather are updated only after one of them was left.
void Tgk_StageCtrl::LeaveDeckView() {
  const uint16_t ownMap = MapCharacters != nullptr ? MapCharacters->OwnCharacter().MapNumber : 0;
  if (CartLines != nullptr && CartLines->InsideView != 0) {
    CartLines->InsideView = 0;
    CartLines->ViewFromOutside();
    // A ferry's ride (ids above 500) gives the map view its own size back.
    if (OwnRole != nullptr && OwnRole->VehicleId > 500) CartLines->FerryInsideView(2);
  } else if (SeaShips != nullptr && SeaShips->ShipView != 0) {
    if (MapCharacters != nullptr) MapCharacters->OwnCharacter().StopHere();
    if (GameScene != nullptr) GameScene->ShipFlag = 0;
    // Loads the ground of the map the character stands on, before the view is centred on the ship.
    if (GroundMap != nullptr) GroundMap->LoadMap(std::to_string(ownMap));
    if (MapView != nullptr) {
      MapView->CenterOn(48, 48);
      MapView->CenterOn(SeaShips->ShipX, SeaShips->ShipY);
    }
    SeaShips->ShipView = 0;
    SeaShips->OnBoardMode = 0;
    SeaShips->DeckView = 0;
    if (GameCursor != nullptr) GameCursor->CancelHeld();
    if (ShipPanel != nullptr) ShipPanel->Flag = 0;
  } else {
    return;
  }
  HideCartButtons();
  UpdateSeasonWeather(ownMap);
}

void Tgk_StageCtrl::HideCartButtons() {
  for (Tgk_GrBasic* b : CartButtons)
    if (b != nullptr) b->SetVisible(false);
}

void Tgk_StageCtrl::RideGetOffClick() {
  if (CartLines == nullptr || OwnRole == nullptr) return;
  // Asks only if the role's vehicle is a known cart and the inside view is on; -1 means it was not
  // found.
  if (CartLines->IndexOfCart(OwnRole->VehicleId) == -1 || CartLines->InsideView == 0) return;
  CartLines->AskLeave();
}
