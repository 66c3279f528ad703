// The stage machine: leads from the splash picture through login and
// character choice into the game and out again, drives every frame (the
// receive queue, the send pump, the window manager's deferred changes, the
// stage's work) and draws the stage.
//
// What callers rely on:
// - The constructor takes the seven input hooks of GameMenuHandler (when it
//   exists), creates GameLink (unless one was put in place before) and enters
//   stage 0; the destructor frees the link it made.
// - A stage change frees what the old stage made (resetting each global it
//   freed), clears DrawAllowed (the frame of a change draws nothing) and
//   builds the new stage; an exception on the way is swallowed.
// - UpdateFrame dispatches the queued server messages in arrival order, at
//   most MaxMessagesPerFrame and for at most DispatchBudgetMs of the clock
//   per frame (the rest waits for the next frame); an exception in one
//   handler is logged with the message's type and length and the next
//   message follows.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "features/events/pxq_tables.h"
#include "platform/client_socket.h"
#include "res/screen_cover.h"
#include "stage/fight_seeds.h"
#include "stage/treasure_positions.h"
#include "windows/rqel_guninfo.h"

class MessageReader;
class Surface;
class Tgk_Commute;
class Tgk_LoginForm;
class Tgk_DarkCodeForm;
class Tgk_NewRoleForm;
class Tgk_MonthPop;
class Tgk_ManManager;
class Tgk_Role;
class Tgk_DatePop;
class Tgk_GrBasic;

class Tgk_StageCtrl {
 public:
  // Kept from the closing block of the enter-game role message: the
  // organisation battle-day switch (below 1: not open), a feature switch,
  // the automation switch (the panel works only while not 0), a kept value,
  // a bit set of further features, and the birthday's standing value.
  uint8_t BattleDaySwitch = 0;
  uint8_t FeatureSwitch = 0;
  uint32_t AutoPanelPermission = 0;
  uint32_t KeptValue = 0;
  uint16_t FeatureBits = 0;
  uint32_t StandingValue = 0;
  // The two seat tables the stage's messages fill: a number and the two
  // seat slots (1..4) it grants; the battle's seat commands read them.
  struct SeatRecord {
    uint16_t Number = 0;
    uint8_t Slots[2]{};
  };
  std::array<SeatRecord, 2> FirstSeats{};
  std::array<SeatRecord, 20> SecondSeats{};
  // Stages.
  static constexpr int32_t StageSplash = 0;
  static constexpr int32_t StageLogin = 1;
  static constexpr int32_t StageCharacter = 2;
  static constexpr int32_t StageGame = 3;
  static constexpr int32_t StageQuit = 4;
  // The play-time notices: the first after this long in the game stage,
  // then one every PlayTimeNoticeInterval.
  static constexpr uint32_t PlayTimeFirstNotice = 3000000;
  static constexpr uint32_t PlayTimeNoticeInterval = 3600000;
  static constexpr int32_t PlayTimeNoticeKind = 12;
  // The local address is reported once, this long after entering the game
  // stage plus a random part below AddressReportSpread.
  static constexpr uint32_t AddressReportDelay = 100000;
  static constexpr uint32_t AddressReportSpread = 100000;
  static constexpr uint32_t PlayPeriodMs = 5000;
  // The share of a 20 ms frame that received messages may take.
  static constexpr uint64_t DispatchBudgetMs = 8;
  // Far above what a server sends in a frame (200 at 10,000 a second): the
  // time share is what bounds a frame, and a backlog that a slow frame left
  // drains in the next ones instead of lasting, which would delay every
  // later message by as much.
  static constexpr int MaxMessagesPerFrame = 2000;

  Tgk_StageCtrl();
  virtual ~Tgk_StageCtrl();
  Tgk_StageCtrl(const Tgk_StageCtrl&) = delete;
  Tgk_StageCtrl& operator=(const Tgk_StageCtrl&) = delete;

  // 0 splash, 1 login, 2 character choice, 3 in game, 4 quit.
  int32_t Stage = 0;
  int32_t NextStage = 0;
  // Set at the start of every update, cleared by a stage change.
  uint8_t DrawAllowed = 0;
  // Set by a login answer that skips stage 2: leaving stage 1 then frees the
  // background.
  uint8_t KeepBackgroundOff = 0;
  // Set while the client moves to another server: all input is ignored.
  uint8_t SwitchingServer = 0;
  // Set while world presses must be refused.
  uint8_t StageLock = 0;
  // False until the first game stage was built: the objects of the first
  // server only (system and drag buttons, the map windows) are made once.
  bool FirstServerBuilt = false;

  // The splash picture in stage 0, the login background in stages 1 and 2.
  std::unique_ptr<Surface> Background;

  // The seven input hooks, taken from GameMenuHandler.
  std::function<void(uint16_t&, uint8_t)> OnKeyDown;
  std::function<void(uint16_t&, uint8_t)> OnKeyUp;
  std::function<void(uint8_t, uint8_t, int32_t, int32_t)> OnMouseDown;
  std::function<void(uint8_t, uint8_t, int32_t, int32_t)> OnMouseUp;
  std::function<void(uint8_t, int32_t, int32_t)> OnMouseMove;
  std::function<void()> OnDblClick;
  std::function<void(uint8_t)> OnKeyPress;

  // The stage windows.
  Tgk_LoginForm* LoginWindow = nullptr;
  Tgk_DarkCodeForm* DarkCodeWindow = nullptr;
  Tgk_NewRoleForm* NewRoleWindow = nullptr;
  Tgk_MonthPop* MonthPop = nullptr;
  Tgk_DatePop* DatePop = nullptr;

  // The game stage's timers.
  uint32_t PlayTimeBase = 0;
  int32_t PlayTimeNotices = 0;
  uint32_t AddressReportDue = 0;
  uint8_t AddressReported = 0;
  // The 5-second period counter.
  uint8_t PeriodCounterRunning = 0;
  uint32_t LastPeriodTick = 0;
  int32_t PeriodCount = 0;

  // The connection fields the login and the server switch use.
  std::string KeptAccount;
  std::string KeptPassword;
  uint8_t Connecting = 0;
  uint32_t ConnectStart = 0;
  // A login was sent and no success answer has come for it yet (a fresh
  // stage machine waits for its first). A login answer that comes while it
  // is clear answers nothing the client asked: it is dropped, since acting
  // on it would key the client's later frames with a seed the server never
  // gave and reset the keep-alive.
  uint8_t LoginAnswerAwaited = 1;

  // Makes the next stage current and builds it.
  void EnterNextStage();
  // Frees what the current stage made, clears DrawAllowed and enters the
  // next stage (any key or press on the splash stage, the login and game
  // entry answers, the quit stage).
  void LeaveStage();
  // Frees what entering the game stage made, without saving the settings
  // (for a stage machine dropped while in the game). The side and drag
  // buttons survive when withFirstServerButtons is false (a server switch).
  void FreeGameStageObjects(bool withFirstServerButtons = true);
  // Once a frame from the main loop.
  void UpdateFrame();
  // Once a drawn frame. Every pixel of back is drawn: what the stage does not
  // cover is black. With windowsFollow the caller draws the window manager's
  // windows over it next: the light pass then leaves alone the pixels the
  // windows promise to write over whatever lies under them (unless
  // LightWholeFrame is set).
  void DrawFrame(Surface& back, bool windowsFollow = false);
  // The light pass writes every pixel, also where the windows will write
  // theirs: the reference for the pass that leaves those pixels alone.
  bool LightWholeFrame = false;
  // The names of player-made factions on other servers (servers 1..200,
  // faction ids 101..240) as a cross-server connection reports them.
  std::map<std::pair<int32_t, int32_t>, std::string> ServerFactionNames;
  // Server names shown before the names of players met on another server:
  // 5 bytes while the main window asks for short names, else 6.
  uint8_t ShortServerNames = 0;
  // A server name cut to 5 bytes (shorter) or 6, never inside a double-byte
  // character.
  static std::string ShortenName(const std::string& text, bool shorter);
  std::string ServerFactionName(int32_t server, int32_t faction) const {
    const auto it = ServerFactionNames.find({server, faction});
    return it != ServerFactionNames.end() ? it->second : std::string();
  }
  // The game scene's frame picture onto the back surface through the light
  // mask and the scene's tint (a plain copy onto black when a picture is not
  // 800 x 600).
  void CopyThroughLight(Surface& back, const ScreenCover* skip = nullptr);
  // Makes the stage background again (the splash picture in stage 0).
  void ReloadBackground();
  // (Re)makes ItemIcons drawing on the main window's back surface.
  void CreateItemIcons();
  // Adds the whole 5-second periods passed since the last period tick.
  void CountPlayPeriods();
  // The play-time notice of the game stage.
  void ShowPlayTimeNotice();
  // Keeps the account and password and connects to the gateway; the login
  // request follows the connect event.
  void ConnectAndLogin(const std::string& account, const std::string& password);
  // Routes one server message to its handler by type.
  virtual void DispatchMessage(int type, const std::string& payload);

  // The texts of the play-time notices by the number shown before (5 and
  // more share the last).
  static const char* PlayTimeNoticeText(int32_t shownBefore);

  // A walk request waiting for its turn (at most one walk every 600 ms).
  bool WalkPending = false;
  int32_t PendingWalkX = -1;
  int32_t PendingWalkY = -1;

  // Drops the waiting walk request (the position report does so before it
  // is built, so an older walk target does not follow it).
  void ClearPendingWalk() {
    WalkPending = false;
    PendingWalkX = -1;
    PendingWalkY = -1;
  }

  // The last texts the pet requests sent, kept for the handlers of their
  // answers: the items put on the pet (151/28) and taken back (151/29), as
  // 5-byte entries (item id, second key, extra byte), and the pet life
  // skills' kinds 1 to 5. Overwritten only when such a request is queued;
  // the put and take answers empty their list.
  std::string PendingPutList;
  std::string PendingTakeList;
  std::string PetLifeSkillText;

  // ---- scene messages, stage requests and small handlers (gk_stagescene.cpp)
  static constexpr uint32_t WalkIntervalMs = 600;
  // Set by a scene change, cleared by the scene-ready message once the map
  // groups were rebuilt.
  uint8_t SceneChanged = 0;
  // The walk rule: FrameNow of the last walk request and the waiting target
  // (PendingWalkX/Y above hold the waiting start).
  uint32_t LastWalkTick = 0;
  int32_t PendingTargetX = 0;
  int32_t PendingTargetY = 0;
  // The own character's online time in units of 75 seconds (the play-time
  // value, PlayTimeValue, that the confession request tests).
  int32_t OnlineTime = 0;
  // The practice window's saved state, for its resume after a reconnect:
  // the refill flag, the scroll position and the last press on a row.
  uint8_t SavedPracticeRefill = 0;
  int32_t SavedPracticeScroll = 0;
  int32_t SavedPracticeClickX = 0;
  int32_t SavedPracticeClickY = 0;
  // The value the referrer prompt's answer carries back, and whether the
  // prompt is shown.
  int32_t ReferrerValue = 0;
  bool ReferrerPromptShown = false;

  // The war maps: their scene changes hide the control bar and show the
  // war-mode window.
  static bool IsWarMap(int32_t map);
  // The war-map participant table, cleared on leaving the war maps.
  std::array<int32_t, 15> WarParticipants{};
  // The cross-server battle's open games and its ranking.
  PXQGameTableType PXQGameTable{};
  PXQRankTableType PXQRankTable{};
  // The war maps' chat tags: the war mode's place name, the two sect names
  // of the camp maps and the sect name of the war-map table (ending in a
  // blank), and each participant's title. Setting texts: empty until the
  // war mode's own parts fill them.
  std::string WarPlaceTag;
  std::array<std::string, 2> WarCampTags;
  std::string WarTableTag;
  std::array<std::string, 15> WarParticipantTitles;

  // The action a scene change (or a re-login) interrupted, resumed by the
  // scene-ready message. Kind 0 none; 2..5 gathering work, 6 and 8
  // advanced-skill work and training, 7 the alchemy furnace.
  struct PendingActionRecord {
    uint8_t Kind = 0;
    // Bits: 0x01 and 0x02 the advanced-skill gathering of kind 1 or 2,
    // 0x04 the advanced-skill flag, 0x08 the owl servant, 0x10 a page boy.
    uint8_t Flags = 0;
    // The cursor's target value (or the advanced-skill mode byte) and target
    // kind of the work.
    uint8_t WorkByte = 0;
    uint16_t TargetKind = 0;
    // The role's automatic-work state as it paused.
    uint8_t AutoWorkMode = 0;
    uint16_t AutoWorkValue1 = 0;
    uint16_t AutoWorkValue2 = 0;
    uint8_t AutoWorkMode2 = 0;
    int32_t AutoWorkValue32 = 0;
    // The automatic work's state byte and the seed or crop of mode 1.
    uint8_t AutoWorkState = 0;
    uint16_t Material = 0;
    uint8_t PracticeFlag = 0;
    // The held tool's item id and the second tool value.
    uint16_t HeldTool = 0;
    uint16_t SecondToolValue = 0;
    // The advanced-skill item or value (the recipe of kind 7, the book or
    // skill number of kind 8).
    int32_t SkillValue = 0;
    // Set when the work was running on a timer (resumed as timed work).
    uint8_t RunningWork = 0;
    // Kind 4: the work partner is the own character.
    uint8_t PartnerFlag = 0;
    // The owl value sent out again (flag 0x08).
    uint8_t ServantValue = 0;
    // The quick bar's slots as they were (-1 empty); restored when any is set.
    std::array<int16_t, 8> Shortcuts{-1, -1, -1, -1, -1, -1, -1, -1};
  };
  PendingActionRecord PendingAction;
  // Empties the activity; the work's target kind, its automatic switch, the
  // partner flag and the saved quick bar stay for the next capture.
  void ClearPendingAction() {
    const PendingActionRecord kept = PendingAction;
    PendingAction = PendingActionRecord{};
    PendingAction.TargetKind = kept.TargetKind;
    PendingAction.RunningWork = kept.RunningWork;
    PendingAction.PartnerFlag = kept.PartnerFlag;
    PendingAction.Shortcuts = kept.Shortcuts;
  }
  // Puts the saved quick-bar slots back on the control bar.
  void RestoreShortcuts();
  // Copies the saved automatic-work state back into the own role.
  void RestoreWorkState();
  // The money the page boy costs.
  static constexpr int32_t PageBoyFee = 1000;

  // The own role's item answers (gk_stageitems.cpp): items used up, worn
  // items put on and taken off, the waist pack and the medicine box. So far
  // only the own character's part of each is handled.
  void HandleItemsUsedUp(const std::string& payload);
  void HandleWornItems(const std::string& payload);
  void HandleWornItemsRemoved(const std::string& payload);
  void HandleStateMessage(const std::string& payload);
  // Type 188, the house and estate family: 66 (the ticker's standing
  // notice) and 74..77 (the wishing lights) are handled so far.
  void HandleEstateMessage(const std::string& payload);
  void HandleSceneChange(const std::string& payload);
  void HandleSceneReady(const std::string& payload);
  void HandleOnlineTime(const std::string& payload);
  void HandleSceneEventAnswer(const std::string& payload);
  void HandlePeriodCounter(const std::string& payload);
  void HandleReferrerPrompt(const std::string& payload);
  void HandleDataFileSumsRequest(const std::string& payload);
  // Message 57: a ranking board (ignored while one is open).
  void HandleTopTen(const std::string& payload);
  void HandleList115(const std::string& payload);
  void HandleList121(const std::string& payload);
  void HandleList144(const std::string& payload);
  // Type 94: the payload becomes the dialogue's talk text (nothing is shown).
  void HandleTalkText(const std::string& payload);
  // The NPC shop's messages: 9 the goods (or a refusal code), 27 the offer
  // for the own items (opens the window), 10 and 52 the buy and sell
  // results. Whole records only; a cut record ends the reading.
  void HandleShopGoods(const std::string& payload);
  void HandleShopSellPrices(const std::string& payload);
  void HandleShopBuyResult(const std::string& payload);
  void HandleShopSellResult(const std::string& payload);
  // The service messages: odd jobs and the escort agency (71..77), mail
  // (62, 63, 70), the result notices of message 26 by sub-code, the auction
  // house (55, 56, 58, 60) and the bank (38, 39, 40, 136). Absent models
  // skip the steps that need them; every record loop stops at the bytes
  // present.
  void HandleJobItem(const std::string& payload);
  void HandleJobReward(const std::string& payload);
  void HandleConsignedGoods(const std::string& payload);
  void HandleConsignmentSent(const std::string& payload);
  void HandleGoodsReceived(const std::string& payload);
  void HandleEscortJobItem(const std::string& payload);
  void HandleJobList(const std::string& payload);
  void HandleMailList(const std::string& payload);
  void HandleNewMail(const std::string& payload);
  void HandleMailText(const std::string& payload);
  // The faction window's mail-to-all question: OK opens the composer
  // addressed to the whole faction.
  static void AnswerFactionMail(bool ok);
  void HandleResultNotice(const std::string& payload);
  void HandleAuctionEntry(const std::string& payload);
  void HandleAuctionResult(const std::string& payload);
  void HandleAuctionEntrySeller(const std::string& payload);
  void HandleAuctionEntryState(const std::string& payload);
  // Set when a battle closed the auction window; the next result that ends
  // a sale clears it and frees the auction model.
  uint8_t AuctionInterrupted = 0;
  // Set while the auction house is being closed: entry states are ignored.
  uint8_t AuctionClosing = 0;
  // A battle starting: an open auction window closes with its notice and
  // AuctionInterrupted is set (the sale stays with the server).
  void CloseAuctionForBattle();
  void HandleBankMoney(const std::string& payload);
  void HandleBankItem(const std::string& payload);
  void HandleBankList(const std::string& payload);
  void HandleStoreFee(const std::string& payload);

  // At most one walk request every WalkIntervalMs; a request inside the
  // interval waits and FlushPendingWalk (every frame of the game stage)
  // sends it from the own character's cell at that moment. Cells outside
  // 0..65535 raise RangeError.
  void RequestWalk(int32_t x, int32_t y);
  void FlushPendingWalk();
  void ReportPosition(int32_t x, int32_t y, uint8_t mode);
  void SendEnterScene(int32_t map, int32_t x, uint8_t mode, int32_t y);
  // The own character put on (flag 0) or took off (flag 1) a worn piece:
  // 27173 halves the own fighter's range in a running battle until it is
  // taken off; the suit pieces of the table records set the battle's tables
  // up again.
  void ApplyWornItemEffect(uint16_t itemId, uint8_t flag, uint8_t extra);

  // Set while a spar request waits for its answer; the contests handler and
  // a battle of kind 12 clear it and close the waiting box (EndSparWait).
  uint8_t AwaitingSparringReply = 0;

  // In game-master mode, whether the character (0: the own one) is one of
  // the special staff characters; always false outside that mode.
  bool IsGmSpecialKind(int32_t id) const;
  // The special staff characters' ids. They only change what the client
  // shows (NPC ids, the map line, a battle's held NPCs) and only in the
  // game-master mode the server sets; the server keeps every right.
  static constexpr std::array<int32_t, 4> GmSpecialIds{1050, 1051, 1052, 1069};

  // Dropping items: the lock (message 50 sub-code 71: 1 on, 2 off) makes a
  // drop do nothing, the contest flag (message 153 sub-code 3) refuses it.
  uint8_t DropLock = 0;
  uint8_t ContestFlag = 0;
  // The weapon attribute records 1..40 and the own weapons' 1..4 (index 0
  // unused): two (kind, value) pairs, one per text line, and the art id
  // that attribute kind 11 names. Records 1..40 are also the role's special
  // item records (key, item id, the two kinds and the chosen art), 1..20
  // those of the own made-by-class weapons.
  struct WeaponAttributeRecord {
    std::array<std::array<uint8_t, 2>, 2> Pairs{};
    uint16_t ArtId = 0;
    // The worn weapon's second key the record belongs to; the weapon item
    // id (records 1..20 of the made-by-class weapons) or the weapon class
    // byte (the own growth weapons' records 1..4), read by the choice lists.
    uint16_t Key = 0;
    uint16_t ItemId = 0;
    uint8_t WeaponClass = 0;
    // The record as the event messages give it (24 bytes for the own
    // weapons' records, 25 for the others): the key at 0, the owner's
    // character id at 2.
    int32_t OwnerId = 0;
    std::array<uint8_t, 25> Bytes{};
  };
  std::array<WeaponAttributeRecord, 41> WeaponAttributes{};
  std::array<WeaponAttributeRecord, 5> OwnWeaponAttributes{};
  // While 1 discarding items does nothing (event 71).
  uint8_t NoDropFlag = 0;
  // How many self-made art records the martial-arts data holds.
  int32_t SelfMadeArtCount = 0;

  // The chat requests; each queues one message with the chat line's item
  // links.
  void SayToWorld(const std::string& text);
  void SayToImmortals(const std::string& text);
  void SayToSect(const std::string& text);
  void SayToOrg(const std::string& text);
  void SayToParty(const std::string& text);
  void SayLoveWords(const std::string& text);
  void SayWish(const std::string& text);
  void SayToPlayer(int32_t id, const std::string& text);
  void SayToNearby(const std::vector<int32_t>& ids, const std::string& text);
  void SayToService(const std::string& text);

  // True when every character of the text may stand in a name; an empty
  // text passes, one that ends inside a double-byte character does not.
  static bool IsValidNameText(const std::string& text);
  // The referrer prompt's answer.
  void AnswerReferrerPrompt(bool ok, const std::string& text);
  // Sends the referrer id with the prompt's value, when the value can be
  // sent; otherwise the error log says why and nothing is sent.
  void SendReferrerAnswer(long long id);
  // Asks for the referrer id with the shared text prompt (brought to the
  // front and made modal); its answer goes to AnswerReferrerPrompt.
  void ShowReferrerPrompt();

  // The characters in view (type 109: count byte, 4-byte ids); at most 255.
  void SendViewList(const std::vector<int32_t>& ids);
  // Type 19 with the new nickname.
  void RequestNickname(const std::string& text);

  // The two drag buttons and their position file "prlfile\MoneyBtn<n>.prl"
  // (n = OwnId, the number the login answer gave): two records of left and
  // top (signed 32-bit). Loading reads what the file holds (a short record
  // ends the reading; positions set so far stay); without the file the
  // current positions are written. Missing buttons are skipped.
  // Made on entering the first server's game stage; moving one saves both.
  std::array<Tgk_GrBasic*, 2> MoneyButtons{};
  // Hooks for the clicks that the later windows serve: a side button's tag
  // 0..4 and a drag button's tag; given to the buttons as they are made.
  std::function<void(int32_t tag)> OnSideButton;
  std::function<void(int32_t tag)> OnMoneyButton;
  std::string MoneyButtonFile() const;
  void LoadMoneyButtons();
  // The drag-end of a drag button: rewrites the position file.
  void SaveMoneyButtonPositions();

  // The scene-element values of the housing district shown (100 entries on
  // maps 21000..21009, 87 on 22000..22006; empty while none is held); a
  // scene change onto a district map applies it.
  std::vector<int32_t> SceneElementStates;

  // The two cart buttons ("切换内外" and "下车"), made hidden with every game
  // stage; the ship and cart code shows them.
  std::array<Tgk_GrBasic*, 2> CartButtons{};
  // The first cart button: leaves the cart line or the ship view; either
  // way both cart buttons hide and the map's timed weather is set again.
  void LeaveDeckView();
  void HideCartButtons();
  // The second cart button: asks to get off the boarded vehicle.
  void RideGetOffClick();

  // ---- world messages (gk_stagemoves, gk_stageview, gk_stagechat,
  // gk_stagekick, gk_stageparty, gk_stageground) ----------------------------
  // Every count and record is bounded by the bytes present: a cut record
  // ends the message (RangeError) and leaves what follows it untouched; a
  // negative id ends the handling.
  void HandleWalkList(const std::string& payload);
  // Message 172: sub-code 1 is a game master's view of a player; every
  // other sub-code goes whole to HandleHorseAndFish.
  void HandlePlayerRecord(const std::string& payload);
  // 172 (payload from the sub-code): the horses of the characters and of
  // the own role, the own fish and its race rooms, the stake balance, a
  // trading party's money and an item given.
  void HandleHorseAndFish(const std::string& payload);
  // The three fish values of 172/52.
  std::array<uint16_t, 3> FishValues{};
  void HandlePositionSet(const std::string& payload);
  void HandleCharacterMoved(const std::string& payload);
  void HandleWalkOwnTo(const std::string& payload);

  void HandleCharactersShown(const std::string& payload);
  void HandleCharactersRefreshed(const std::string& payload);
  void HandleCharactersEntered(const std::string& payload);
  void HandleCharacterLeft(const std::string& payload);
  void HandlePlayerInfos(const std::string& payload);
  void HandlePlayersOnline(const std::string& payload);
  void HandlePlayerFaction(const std::string& payload);
  void HandleCart(const std::string& payload);
  void HandleTimedMark(const std::string& payload);
  void HandleCharacterByte(const std::string& payload);
  void HandleActionState(const std::string& payload);

  // Set while the server announces that it is saving; some actions are
  // refused meanwhile.
  uint8_t ServerSaving = 0;
  // The server's time text, from its time notice.
  std::string ServerTimeText;
  // The days the server's day changes have passed since the login.
  int64_t DaysPassed = 0;
  // The local date and time for the kill notes (days since 1899-12-30);
  // tests put a fixed clock in.
  static std::function<double()> DateTimeNow;
  void HandleChat(const std::string& payload);
  void HandleNotice(const std::string& payload);
  // A system message of a kind (not 4, the day change) and its text: kind 1
  // the daily announcement, 3 the system line (which also follows the
  // server's save), 13 a log line, 2 and 5..12 lines of the second message
  // window; other kinds show nothing.
  void ShowSystemMessage(uint8_t kind, const std::string& text);
  void HandleSalesLine(const std::string& payload);
  void HandleAssessment(const std::string& payload);
  void HandleEmote(const std::string& payload);
  void HandleSecondName(const std::string& payload);

  // The message of a kick's reason (empty for an unlisted reason).
  static std::string KickReasonText(uint8_t reason, uint16_t minutes);
  void HandleKick(const std::string& payload);
  void HandleLengthProbe(const std::string& payload);

  void HandlePartyFormed(const std::string& payload);
  void HandlePartyDisbanded(const std::string& payload);
  void HandlePartyKick(const std::string& payload);
  void HandlePartyLeave(const std::string& payload);
  void HandlePartyInvitation(const std::string& payload);
  void HandlePartyFamily(const std::string& payload);
  void HandlePartySubCode(uint8_t sub, const std::string& body);
  void HandlePartyList(const std::string& payload);

  // The ground messages (gk_stageground.cpp): the items and corpses of the
  // map, things dropped and taken, the own pick-up's answers and the rights
  // over the own corpse.
  void HandleGroundItemList(const std::string& payload);
  void HandleCorpseList(const std::string& payload);
  void HandleCorpsesAdded(const std::string& payload);
  void HandleThingsDropped(const std::string& payload);
  void HandleThingsRemoved(const std::string& payload);
  void HandleThingTaken(const std::string& payload);
  void HandlePickUpDone(const std::string& payload);
  void HandlePickUpFailed(const std::string& payload);
  void HandleCorpseTooHeavy(const std::string& payload);
  void HandleCorpseRights(const std::string& payload);

  // ---- kept login and names (gk_stagenames.cpp) ---------------------------
  // The kept login record: the account and the kept password that the
  // special-settings window keeps scrambled (memory only, never written),
  // and the gateway address of the first login (at most 15 characters).
  struct KeptLoginRecord {
    std::string Account;
    std::string Password;
    std::string GatewayAddress;
  };
  KeptLoginRecord KeptLogin;
  // The kept password's scrambling: each byte XOR KeptPasswordKey, so the
  // same call scrambles and unscrambles.
  static constexpr uint8_t KeptPasswordKey = 0x5A;
  static std::string ScrambleKeptPassword(std::string text);
  // Entering the login stage with an account in the kept login record: the
  // login window shows the account and the unscrambled password, the
  // connection and login start at once and the cursor waits.
  void LoginWithKeptRecord();
  // True when the kept login record holds a kept password (the settings
  // load turns the automatic-resume option on then).
  bool KeptLoginHasPassword() const { return !KeptLogin.Password.empty(); }

  // A name received from the server rewritten for display: a lone byte 0
  // becomes "!", a blank "$", and a double-byte character that is not a
  // Big5 character becomes two code characters (see the source). Empty when
  // the text ends inside a double-byte character.
  static std::string SanitizeName(const std::string& text);
  // The number of the game server the own role plays on (0 while unknown);
  // its band decides whether typed names and lines meet the word filter.
  int32_t ServerNumber = 0;
  // True when the forbidden-word list finds a word in the text; always false
  // on the servers of bands 3 and 4 (201..400), and without a list.
  bool IsFilteredWord(const std::string& text) const;

  // ---- dispatch of server messages (gk_dispatch.cpp) ----------------------
  // Every server message is routed by its type (0..255) to the one handler of
  // that type (its row, MessageRoutes below); unlisted types are ignored.
  using MessageHandler = void (Tgk_StageCtrl::*)(const std::string& payload);
  // A handler shared by several types, given the type.
  using TypedMessageHandler = void (Tgk_StageCtrl::*)(uint8_t type, const std::string& payload);
  // True when the type is routed (every route has its handler).
  static bool HandlerBuilt(uint32_t type);
  // DispatchMessage (above) routes one message: a type above 255 (as an
  // unsigned number) is ignored; a handler's exception goes to UpdateFrame,
  // which logs the type and length and goes on with the next message.

  // The recorder of messages whose handler is not built yet: a count per
  // type, the last handler name and payload length, and one warning-log line
  // the first time each type arrives.
  struct UnhandledRecord {
    uint32_t Type = 0;
    const char* Handler = nullptr;
    size_t Length = 0;
  };
  std::array<uint32_t, 256> UnhandledCounts{};
  UnhandledRecord LastUnhandled;
  void RecordUnhandled(uint32_t type, const char* handler, const std::string& payload);

  // What became of the last message DispatchMessage routed: a handler ran;
  // it was dropped as its family's rules say (an ignored type or
  // sub-code); it carried a sub-code its family does not know (a server
  // newer than the client), logged once per type and sub-code and not
  // counted as unhandled; or it went to RecordUnhandled.
  enum class DispatchOutcome : uint8_t { Handled, Ignored, Unknown, Unhandled };
  DispatchOutcome LastDispatchOutcome() const { return LastOutcome; }
  void RecordUnknown(uint32_t type, uint8_t sub, const std::string& payload);
  void RecordIgnored() { LastOutcome = DispatchOutcome::Ignored; }

  DispatchOutcome LastOutcome = DispatchOutcome::Handled;
  // The (type, sub-code) pairs already logged as unknown.
  std::array<std::bitset<256>, 256> UnknownLogged{};

  // The shared families: type 151 split by its first byte, the battle types
  // forwarded with their type, and the event family of type 50.
  void ForwardBattleMessage(uint8_t type, const std::string& payload);
  void HandlePrizeFamily(const std::string& payload);
  // 93, the notices by index and the notice records; 252, the hero battle.
  void HandleNoticeRecords(const std::string& payload);
  void HandleVexaWar(const std::string& payload);
  // Server message 209 (24 bytes, checked before anything changes): ends
  // what the own character was doing, hands the fight's values to the scene
  // controller and starts the battle on the battle screen.
  void HandleBattleStart(const std::string& payload);
  void HandleBallCards(const std::string& payload);
  void HandleLotto(const std::string& payload);
  // 151/37 after the sub-code: the period, the draw and the sales state.
  void HandleLottoAnnouncement(const std::string& data);

  // ---- jail, organisation merge and small messages (gk_stagejail,
  // gk_stageorgmerge, gk_stagesmall) -----------------------------------------
  // 175: 1 the jail list, 2 a rescue's result, 3 the public-enemy answer,
  // 4 rescued by another player, 5 a prisoner's figure.
  void HandleJailMessage(const std::string& payload);
  // 133: an organisation was dissolved.
  void HandleOrgDissolved(const std::string& payload);
  // 173/11..15, 17 (payload with the sub-code): the merge question, its
  // results and the merge itself.
  void HandleOrgMerge(const std::string& payload);
  // 173/16 after the sub-code: the own organisation's ranks.
  void ShowOrgRankList(const std::string& rest);
  // The merge question's answers; the tag is the asking master's id, so two
  // open questions each answer their own asker.
  static void OnOrgMergeAnswer(void* context, bool ok, int32_t askerId);
  static void OnOrgMergePassword(void* context, bool ok, const std::string& text, int32_t askerId);
  // The longest merge password sent (bytes).
  static constexpr size_t kMergePasswordMax = 16;
  // 158: an item's effect over a character on the map.
  void HandleItemEffect(const std::string& payload);
  // 199: a customer-service chat line.
  void HandleServiceChat(const std::string& payload);
  // 190/20, 21, 52: the lifelong NPC sect; 24..29: a timed buff ended;
  // 50: an inlay is done (the data after the sub-code).
  void HandleNpcSectFlag(uint8_t sub, const std::string& rest);
  void HandleBuffEnded(uint8_t sub);
  void HandleInlayDone(const std::string& rest);
  // 26/101: the running fight is an escort robbery.
  void MarkEscortRobbery();
  // 209, before the battle is set up: training, the page boy and the
  // holy-beast and event windows end.
  void StopWorkForBattle();
  // 209, after the battle is set up: the windows a fight replaces go.
  void CloseWindowsForBattle();
  // At the game stage's entry: a missing server.ini is an empty server list
  // (a warning is written), never an error.
  bool CheckServerListFile();
  bool IsInEventIds(int32_t id) const;
  bool IsEventFlagSet(int n) const { return n >= 1 && FlagIsSet(EventFlags.data(), EventFlags.size(), n); }
  // The first card reward (entries 1..5) whose kind is the key; zeros when
  // none matches.
  struct CardReward;
  CardReward FindCardReward(uint8_t key) const;
  // The drag buttons' click: tag 0 opens the item mall.
  static void OnMoneyButtonClick(int32_t tag);
  void HandleDuelFamily(const std::string& payload);
  // ---- duels, contests and the own role's messages (gk_stageduel,
  // gk_stageownrole, gk_stagestate, gk_stagework) ----------------------------
  // The battle side's sub-messages of 50 (3..11) and the contests of 169;
  // recorded until their handlers exist.
  void HandleFightSubMessage(const std::string& payload);
  // Sub-codes 3..11 of type 50: the sect skill of the fighters and of the
  // own role, its automatic charging, the lockstep hold and the first
  // server kind flag.
  void HandleSectSkill(const std::string& payload);
  void HandleContestFamily(const std::string& payload);
  void HandleContestEvent(const std::string& payload);
  // Own-role updates: items given (36, 119), a piece's wear (147), an art
  // put in a slot (110), the learnt-art table (170, at most 50 kept).
  void HandleItemsGiven(const std::string& payload);
  void HandleItemsGivenCounted(const std::string& payload);
  void HandleItemWear(const std::string& payload);
  void HandleArtSwitch(const std::string& payload);
  void HandleArtList(const std::string& payload);
  // The faction-leaving answer (124): skills scaled, the faction's items
  // (FactionItemIds, one entry each) and membership given up.
  void HandleSectResult(const std::string& payload);
  void RemoveFactionItems();
  // 190/2, the faction's arts and items lost: the art slots close up and
  // every unit of the faction-loss items goes.
  void LoseFactionArtsAndItems();
  static constexpr uint16_t kFirstFactionItem = 53818;
  static constexpr uint16_t kFactionItemCount = 25;
  // The role events (190) by their sub-code table: the own role's events
  // (HandleRoleEvent), the love requests (HandleLoveMessage) and those
  // handed over: 190/18 the fighter switches confirmed, 190/22 and 190/23
  // the worn firearm or kite replaced, 16 the slot machine, 20, 21, 52, 24..29
  // and 50 the second block's handlers.
  void HandleRoleEventMessage(const std::string& payload);
  void HandleRoleEventHandOver(uint8_t sub, const std::string& body);
  void HandleMasterMessage(const std::string& payload);
  // 185/31..33 and 48 (the sub-code and the rest after it): remembered
  // place, the teleport question, a character's teleport, the point list.
  void HandleMemoryPointMessage(uint8_t sub, const std::string& rest);
  // A character on the map starts its teleport effect (style byte 0..3).
  void StartCharacterTeleport(int32_t id, uint8_t style);
  // Safe trade (31..35): opened, item and money offers, done, states.
  void HandleTradeOpen(const std::string& payload);
  void HandleTradeItemMessage(const std::string& payload);
  void HandleTradeMoney(const std::string& payload);
  void HandleTradeDone(const std::string& payload);
  void HandleTradeState(const std::string& payload);
  // 188/93 and 172/51: a party's training points and coins in the trade.
  void HandleTradeOfferPoints(uint8_t sub, const std::string& body);
  // 188/91, 95, 98: the advanced-skill state's defence charms and timed
  // pills switched by the server, and the large pill's end.
  void HandleDefencePillSwitch(uint8_t sub, const std::string& body);
  // 188/94: the crystal furnace's animation starts again.
  void HandleRefiningStart(uint8_t sub, const std::string& body);
  // Type 194, the sea headquarters' family (gk_stage194.cpp); sub-code 6
  // carries the (kind, level) pairs of the advanced defence levels.
  void HandleSeaHeadquarters(const std::string& payload);
  void HandleDefenceLevels(uint8_t sub, const std::string& body);
  void HandleTimedEffectSwitch(uint8_t sub, const std::string& body);
  void HandleDoublePillExpiry(uint8_t sub, const std::string& body);
  // 188/92: the own role's trade points; 188/99: the time left of a token's
  // effect.
  void HandleTradePoints(uint8_t sub, const std::string& body);
  void HandleEffectTimeLeft(uint8_t sub, const std::string& body);
  // 188/96: the players who took their third turn (the own role's mark
  // opens the third-turn practice settings first).
  void HandleThirdRebirthMarks(uint8_t sub, const std::string& body);
  void HandleTradeOfferCoins(const std::string& body);
  // The server's answer to an event question (125).
  void HandleEventAnswer(const std::string& payload);
  // Lottery words: a word bought (164) and the draw (165). The role's
  // lottery-word value is kept here until the role keeps it.
  void HandleLotteryWordBought(const std::string& payload);
  void HandleLotteryWordDraw(const std::string& payload);
  int32_t LotteryWordValue = 0;
  // 185/45: the anti-poison state texts of the character window (empty =
  // not protected), kept here until that window keeps them.
  std::string AntiPoisonText;
  std::string ItemAntiPoisonText;
  void HandleLifeSkillMessage(const std::string& payload);

  // ---- the feature message families (gk_stage169, gk_stage183,
  // gk_stage184, gk_stage188, gk_stage189) ---------------------------------
  // A family reads byte 0 as its sub-code and runs the row of its constant
  // sub-code table with the rest of the payload (the body): a handler, a
  // sub-code that is ignored, or one whose handler is not built yet, which
  // goes to RecordUnhandled with the whole payload. Sub-codes in no row are
  // ignored, or, in a family that lists every sub-code it knows, logged as
  // unknown (RecordUnknown). A row with a second handler gives each of the
  // two a copy of the body of its own.
  using SubCodeHandler = void (Tgk_StageCtrl::*)(uint8_t sub, const std::string& body);
  struct SubCodeRow {
    uint8_t First = 0, Last = 0;
    SubCodeHandler Handler = nullptr;
    const char* Name = nullptr;  // no handler and no name: ignored
    SubCodeHandler Second = nullptr;
  };
  // Unknown: in no row of a family that lists every sub-code it knows.
  enum class SubCodeRoute : uint8_t { Ignored, Built, NotBuilt, Unknown };
  // Rows ascending and not overlapping (checked when each table compiles).
  static constexpr bool RowsInOrder(std::span<const SubCodeRow> rows) {
    for (size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].First > rows[i].Last) return false;
      if (i > 0 && rows[i].First <= rows[i - 1].Last) return false;
    }
    return true;
  }
  // The table of a family type (169, 183, 184, 185, 187, 188, 189, 194);
  // empty for others.
  static std::span<const SubCodeRow> SubCodeTable(uint32_t type);
  static SubCodeRoute RouteOfSubCode(uint32_t type, uint8_t sub);
  static std::span<const SubCodeRow> ContestSubCodes();
  static std::span<const SubCodeRow> MercenaryPetSubCodes();
  static std::span<const SubCodeRow> StateSubCodes();
  static std::span<const SubCodeRow> EstateSubCodes();
  static std::span<const SubCodeRow> LifeSkillSubCodes();
  static std::span<const SubCodeRow> SeaHeadquartersSubCodes();
  // The families whose tables list every sub-code of the family, the
  // ignored ones as rows of their own: 47, 181, 182, 190, 191. A sub-code
  // in no row of theirs is unknown.
  static std::span<const SubCodeRow> PartySubCodes();
  static std::span<const SubCodeRow> MiscSubCodes181();
  static std::span<const SubCodeRow> SelfMadeArtSubCodes();
  static std::span<const SubCodeRow> RoleEventSubCodes();
  static std::span<const SubCodeRow> FamilySubCodes();
  using SubCodeList = std::span<const SubCodeRow> (*)();

  // One route: the type and its handler (a handler of its own, or one shared
  // by several types and given the type), and for a family split by its
  // first byte the family's sub-code table; ListsEverySubCode: a sub-code in
  // no row of it is unknown, not ignored. A route without a handler does not
  // compile; the rows' order (ascending, no type twice) is checked when they
  // compile.
  struct MessageRoute {
    constexpr MessageRoute(uint8_t type, MessageHandler handler, SubCodeList table = nullptr,
                           bool listsEvery = false)
        : Type(type), Handler(handler), SubCodes(table), ListsEverySubCode(listsEvery) {}
    static constexpr MessageRoute GivenType(uint8_t type, TypedMessageHandler typed) {
      return MessageRoute(type, typed, GivenTypeTag{});
    }
    static MessageRoute GivenType(uint8_t type, std::nullptr_t) = delete;
    MessageRoute(uint8_t type, std::nullptr_t, SubCodeList table = nullptr, bool listsEvery = false) = delete;
    MessageRoute(uint8_t type, MessageHandler handler, std::nullptr_t, bool listsEvery = false) = delete;
    uint8_t Type = 0;
    MessageHandler Handler = nullptr;
    TypedMessageHandler Typed = nullptr;
    SubCodeList SubCodes = nullptr;
    bool ListsEverySubCode = false;

   private:
    struct GivenTypeTag {};
    constexpr MessageRoute(uint8_t type, TypedMessageHandler typed, GivenTypeTag) : Type(type), Typed(typed) {}
  };
  static std::span<const MessageRoute> MessageRoutes();
  // The type's row; null for an ignored type.
  static const MessageRoute* RouteOf(uint32_t type);
  // Runs the family's row for the payload's sub-code (an empty payload is a
  // RangeError).
  void RunSubCodeTable(uint32_t type, const std::string& payload);

  // 183: mercenaries (1..9); the pet sub-codes follow.
  void HandleMercenaryPetMessage(const std::string& payload);
  void HandleMercenaryHired(uint8_t sub, const std::string& body);
  void HandleMercenaryStored(uint8_t sub, const std::string& body);
  // 3 shows the list in the requested mode, 7 only updates it.
  void HandleMercenaryList(uint8_t sub, const std::string& body);
  void HandleMercenarySelected(uint8_t sub, const std::string& body);
  void HandleMercenaryDismissed(uint8_t sub, const std::string& body);
  void HandleMercenaryModeChanged(uint8_t sub, const std::string& body);
  void HandleMercenaryStats(uint8_t sub, const std::string& body);
  void HandleEscortFollowers(uint8_t sub, const std::string& body);

  // 184: the own character's states and timed effects.
  void HandleAirLight(uint8_t sub, const std::string& body);
  // The small own-state sub-codes handled in place (2, 3, 5..10, 17..19,
  // 43, 151..154, 176, 180, 210).
  void HandleOwnState(uint8_t sub, const std::string& body);
  void HandleCastrationDone(uint8_t sub, const std::string& body);
  void HandleCharacterEffects(uint8_t sub, const std::string& body);
  void HandleQuickPointRemovalEnded(uint8_t sub, const std::string& body);
  // Clears the command bar's quick point state with its notice.
  void EndQuickPointState();
  void HandleStudyStarted(uint8_t sub, const std::string& body);
  void HandlePillPointsRemoved(uint8_t sub, const std::string& body);
  void HandleBattleGain(uint8_t sub, const std::string& body);
  void HandleChildEffects(uint8_t sub, const std::string& body);
  void HandleWeatherAllowed(uint8_t sub, const std::string& body);
  // A state-effect code as the map draws it: the event NPC codes become NPC
  // 41087, an NPC id (above 10,000) its figure, 1..13 the effect numbers.
  static uint16_t MapEffectCode(uint16_t code);
  // The code the guessing click gives the own character (184/150).
  uint16_t PendingEffectCode = 0;
  // The guess click's time-out and the map whose effect code 0 shows 10102.
  static constexpr int32_t GuessClickMs = 5000;
  static constexpr uint16_t PlainEffectMap = 3345;

  // 188: plots and houses traded with the system, and the kept sub-codes.
  void HandlePlotBought(uint8_t sub, const std::string& body);
  void HandleHouseBuilt(uint8_t sub, const std::string& body);
  void HandleHouseSoldToSystem(uint8_t sub, const std::string& body);
  void HandlePlotSoldToSystem(uint8_t sub, const std::string& body);
  void HandleGameBoardOpened(uint8_t sub, const std::string& body);
  void HandleMiniGameFeeQuestion(uint8_t sub, const std::string& body);
  void HandleRestFeeQuestion(uint8_t sub, const std::string& body);
  void HandleBoardPriceSet(uint8_t sub, const std::string& body);
  void HandleBedPriceSet(uint8_t sub, const std::string& body);
  void HandleBuyingStallList(uint8_t sub, const std::string& body);
  // 188/18..30: the in-house stalls' orders, sales and purchases.
  void HandleBuyingOrderAdded(uint8_t sub, const std::string& body);
  void HandleBuyingOrderRemoved(uint8_t sub, const std::string& body);
  void HandleBuyingStallBusy(uint8_t sub, const std::string& body);
  void HandleSoldToBuyingStall(uint8_t sub, const std::string& body);
  void HandleBuyingStallSaleFailed(uint8_t sub, const std::string& body);
  void HandleBuyingOrderFilled(uint8_t sub, const std::string& body);
  void HandleSellingStallList(uint8_t sub, const std::string& body);
  void HandleSellingStallBusy(uint8_t sub, const std::string& body);
  void HandleStallItemSet(uint8_t sub, const std::string& body);
  void HandleStallItemRemoved(uint8_t sub, const std::string& body);
  void HandleStallPurchaseDone(uint8_t sub, const std::string& body);
  void HandleStallPurchaseFailed(uint8_t sub, const std::string& body);
  void HandleStallItemsSold(uint8_t sub, const std::string& body);
  void HandleSafeBoxOwned(uint8_t sub, const std::string& body);
  void HandleNpcTalkText(uint8_t sub, const std::string& body);
  void HandleImportantNotice(uint8_t sub, const std::string& body);
  // 188/70: two player-made factions merged (new id, old id): the vote
  // closes, the own faction follows the merge and the old faction is gone.
  void HandleSectMerged(uint8_t sub, const std::string& body);
  // 188/67: another faction's master invites the own faction to merge.
  void HandleSectMergeInvite(uint8_t sub, const std::string& body);
  // 188/72: the own faction's merge vote opened (target id): the flag is
  // set before anything is read; a known target is named in a message box.
  void HandleSectMergeVote(uint8_t sub, const std::string& body);
  // 74..77: one light, several, the wish editor, all lights reset.
  void HandleWishLight(uint8_t sub, const std::string& body);
  // 188/78: the current lotto period, whose prizes read differently.
  void HandleLottoPeriod(uint8_t sub, const std::string& body);
  // 188/42: the paid overnight rest (1 starts it: the rest request, the
  // rest clock and cursor; 2 the money was short); 45: the porter's
  // delivery, its count from the porter table (the bait goes on the bar).
  void HandleOvernightRest(uint8_t sub, const std::string& body);
  void HandlePorterDelivery(uint8_t sub, const std::string& body);
  // 188/46..53: the logistics centre's items, the bank items to store, the
  // players who authorised the own one and their centres' items, the store
  // and collect results (the chosen row loses the amount, never below 0)
  // and the own authorisation list (at most five names).
  void HandleLogisticsItems(uint8_t sub, const std::string& body);
  void HandleLogisticsStored(uint8_t sub, const std::string& body);
  void HandleBankItemsToStore(uint8_t sub, const std::string& body);
  void HandleLogisticsPermitResult(uint8_t sub, const std::string& body);
  void HandleLogisticsAuthorisers(uint8_t sub, const std::string& body);
  void HandleAuthoriserItems(uint8_t sub, const std::string& body);
  void HandleBankStored(uint8_t sub, const std::string& body);
  void HandleLogisticsPermitList(uint8_t sub, const std::string& body);
  // 188/54..65: a training step of a trainable craft (and why it stops),
  // the item at work, the owl's finds, the dismissed servant, owls out and
  // at home, the flown owl, the NPC talk, hired experts, eased meridians,
  // the sky and a character's three-strip effect.
  void HandleLifeSkillPractice(uint8_t sub, const std::string& body);
  void HandleItemInUse(uint8_t sub, const std::string& body);
  void HandleOwlFinds(uint8_t sub, const std::string& body);
  void HandleServantDismissed(uint8_t sub, const std::string& body);
  void HandleOwlsOut(uint8_t sub, const std::string& body);
  void HandleOwlsAtHome(uint8_t sub, const std::string& body);
  void HandleOwlGone(uint8_t sub, const std::string& body);
  void HandleMasterLeft(uint8_t sub, const std::string& body);
  void HandleMeridiansEased(uint8_t sub, const std::string& body);
  void HandleSkyChange(uint8_t sub, const std::string& body);
  void HandleCharacterEffectMark(uint8_t sub, const std::string& body);
  // 188/68, 71, 73: the other master agreed, the store is too full, the
  // master agreed to merge a faction in.
  void HandleSectMergeAgreed(uint8_t sub, const std::string& body);
  void HandleSectStoreTooFull(uint8_t sub, const std::string& body);
  void HandleSectMergeMasterAgreed(uint8_t sub, const std::string& body);
  // 188/79..81: the treasure box opens; an item put in or taken out closes it.
  void HandleTreasureBox(uint8_t sub, const std::string& body);
  void HandleTreasureBoxStored(uint8_t sub, const std::string& body);
  void HandleTreasureBoxTaken(uint8_t sub, const std::string& body);

  // 189: the event sub-codes.
  void HandleFighterStates(uint8_t sub, const std::string& body);
  void HandleStallMoney(uint8_t sub, const std::string& body);
  void HandleOfflinePractice(uint8_t sub, const std::string& body);
  void HandleSlotMachineFlag(uint8_t sub, const std::string& body);
  void HandleConfession(uint8_t sub, const std::string& body);
  void HandleMiscRoleValue(uint8_t sub, const std::string& body);
  void HandleTimedQuiz(uint8_t sub, const std::string& body);
  void HandleChampionRecords(uint8_t sub, const std::string& body);
  void HandleInnerPill(uint8_t sub, const std::string& body);
  void HandleBankLock(uint8_t sub, const std::string& body);
  void HandleSlotBonus(uint8_t sub, const std::string& body);
  void HandleConfessionRequest(uint8_t sub, const std::string& body);
  void HandleEventValue(uint8_t sub, const std::string& body);
  // The answer to a confession question (tag: the asker's id, -1 nothing).
  static void OnConfessionAnswer(void* context, bool ok, int32_t tag);
  // The three champion statues of map 2800 (45 bytes each, as received).
  static constexpr size_t ChampionRecordSize = 45;
  std::array<uint8_t, 3 * ChampionRecordSize> ChampionRecords{};
  // Of place 0..2's record: its figure byte (0 vacant, 1 side 1, 2 side 2),
  // which the statues' figures follow, and the champion's name under the
  // statue.
  uint8_t ChampionFigure(size_t place) const;
  std::string ChampionName(size_t place) const;
  static constexpr uint16_t ChampionMap = 2800;
  // The inner pill (29 bytes as received) and its views.
  std::array<uint8_t, 29> InnerPillRecord{};
  void RefreshInnerPillView();
  // The confession board: the ranking, at most 100 published letters of
  // 563 bytes in the order received (cheers at 0, the confessor's id at 4,
  // then length-prefixed texts: name at 8, letter at 17, the loved one at
  // 272, the reply at 281, the title at 532), and the senders, at most
  // 1,000 records of 28 bytes (id at 0, name at 4, the loved one at 17,
  // cheers at 26), the last received first. A shorter last piece is
  // zero-filled. Opening the board empties both.
  static constexpr size_t ConfessionRecordSize = 563, ConfessionNameSize = 28;
  static constexpr size_t MaxConfessionRecords = 100, MaxConfessionNames = 1000;
  std::vector<std::string> ConfessionRanking;
  std::vector<std::string> ConfessionSenders;
  // The length-prefixed text at `at` of a confession record, at most `max`
  // bytes; empty when the field would pass the record's end.
  static std::string ConfessionField(const std::string& record, size_t at, size_t max);
  // The little-endian number of `bytes` bytes at `at`; 0 past the end.
  static uint32_t ConfessionNumber(const std::string& record, size_t at, size_t bytes);
  // The online time a confession needs (OnlineTime, the play-time value).
  static constexpr int32_t ConfessionPlayTime = 1200;

  // 169: tournaments (3..24) and the kept item gush (211).
  void HandleRaceSignUp(uint8_t sub, const std::string& body);
  void HandleRaceSchedule(uint8_t sub, const std::string& body);
  void HandleRaceHistory(uint8_t sub, const std::string& body);
  void HandlePrizeChoice(uint8_t sub, const std::string& body);
  void HandleFullStateRestored(uint8_t sub, const std::string& body);
  void HandleNpcRaceCounts(uint8_t sub, const std::string& body);
  void HandleTeamRoles(uint8_t sub, const std::string& body);
  void HandleHeroTaken(uint8_t sub, const std::string& body);
  void HandleItemGush(uint8_t sub, const std::string& body);
  // Own-role state: vital maxima (99), inner force (111), escort jobs lost
  // (107), one art's level (128), an inner-force skill's result (143),
  // begging (178).
  void HandleVitalMaxima(const std::string& payload);
  void HandleInnerForce(const std::string& payload);
  void HandleEscortFailure(const std::string& payload);
  void HandleMartialArtUpdate(const std::string& payload);
  void HandleSkillResult(const std::string& payload);
  void HandleBegging(const std::string& payload);
  // Practice and skill use (gk_stagepractice.cpp): a practice round (112),
  // a character's fight mark (126), intimidation (127), the inn's rest
  // offer (139, answered through the scene's talk end).
  void HandlePracticeResult(const std::string& payload);
  void HandleFightMark(const std::string& payload);
  void HandleIntimidation(const std::string& payload);
  void HandleRestOffer(const std::string& payload);
  // The failure notice of an escort or delivery item; null for other items.
  static const char* EscortFailureText(uint16_t itemId);
  // Role state and small features: status items and speed (153), forgotten
  // skills (122), world-map marks (149), creature states (161, 162).
  void HandleStatusItems(const std::string& payload);
  void HandleForgetSkills(const std::string& payload);
  void HandleMapMarks(const std::string& payload);
  void HandleCreatureStates(const std::string& payload);
  void HandleCreaturesChase(const std::string& payload);
  // The world-map marks (map, x, y), at most MaxMapMarks.
  static constexpr size_t MaxMapMarks = 10;
  struct MapMark {
    uint16_t Map = 0, X = 0, Y = 0;
  };
  std::array<MapMark, MaxMapMarks> MapMarks{};
  size_t MapMarkCount = 0;
  // Chat muting and battle counts (140), role flags and headquarters
  // holders (157), attribute pills and the rebirth window (176), the
  // combined-art partner (179) with its invitation's answer (144/2).
  void HandleChatBanAndCounts(const std::string& payload);
  void HandleRoleStateNotes(const std::string& payload);
  void HandleAttributePills(const std::string& payload);
  void HandlePartner(const std::string& payload);
  static void AnswerPartnerInvite(void* context, bool ok, int32_t tag);
  // The last partner invitation's inviter.
  int32_t PartnerInviter = 0;
  // The battle-count lines of 140/5 (eight: six counts, a blank, the sum),
  // kept for the attribute list view.
  std::vector<std::string> BattleCountLines;
  // Gathering work: a step's result (100), zones left (101, 109).
  void HandleWorkResult(const std::string& payload);
  void HandleZoneAmounts(const std::string& payload);
  void HandleZoneGroups(const std::string& payload);
  // Farm plots: their states (103) and the plot list (108).
  void HandlePlotStates(const std::string& payload);
  void HandlePlotInfo(const std::string& payload);
  // While the own character gathers with an advanced-skill gathering kind
  // set: the bait (28007) goes on the quick bar, else it is asked for; a
  // used tool (itemId) of the gathering missing is asked for.
  void CheckGatheringTools(uint16_t itemId);
  // While a gathering kind is set and the own character gathers (action
  // states 3..5): the bait 28007 onto the quick bar or asked for, and with
  // toolRequests the tool the action needs asked for when not carried.
  void AskGatheringTools(bool toolRequests);
  // Puts up to count free entries of the item on the quick bar, then keeps
  // the shortcut page and shows the page shown before again.
  void PutItemOnShortcuts(uint16_t itemId, int32_t count);
  // Sowing (102) and a tool's wear (105).
  void HandleSowResult(const std::string& payload);
  void HandleToolWear(const std::string& payload);
  // The tool-use answer (106) and its failure flag.
  void HandleToolResult(const std::string& payload);
  uint8_t ToolFailed = 0;
  // The bounty-hunter licence (116), an address notice (141) and a mentor
  // vote (145).
  void HandleBountyLicence(const std::string& payload);
  void HandleAddressNotice(const std::string& payload);
  void HandleMentorVote(const std::string& payload);
  // Resting at an inn (95): phase 1 starts the overnight rest, phase 2 ends
  // it with the money and, unless it failed, the gauges full.
  void HandleInnRest(const std::string& payload);
  // The name test of the naming prompts: refuses an empty name, one with a
  // blank or control byte, "系统" (trimmed), a text IsValidNameText refuses
  // and a filtered word.
  bool IsValidPlayerName(const std::string& name) const;
  // The answers of the love request, the child question and the safe-box
  // rent question (tag = the rent, paid with game money).
  static void AnswerAffectionRequest(void* context, bool ok, int32_t tag);
  static void AnswerChildQuestion(void* context, bool ok, int32_t tag);
  static void AnswerSafeBoxRent(void* context, bool ok, int32_t rent);

  // ---- login answer, password results, entering the game (gk_stageentry.cpp)
  // The markers of an accepted login: the way the client goes next.
  static constexpr const char* NewAccountMarker = "%&wen!elor*#";
  static constexpr const char* CharacterStageMarker = "%&wen!elor*2";
  static constexpr const char* ConfirmPasswordMarker = "%&wen!elor*3";
  // The sizes of the six per-login tables, cleared on every accepted login.
  static constexpr std::array<size_t, 6> LoginTableSizes = {76500, 59000, 112000, 11520000, 96, 1000};

  // Which path the second-password window serves.
  uint8_t FirstPasswordMode = 0;
  uint8_t DarkCodeMode = 0;
  uint8_t LoggedIn = 0;
  // Roles of the account (0 or 1), the slot of the last role request (1 or
  // 2) and the names sent in name checks, by slot.
  int32_t RoleCount = 0;
  uint8_t RoleSlot = 1;
  std::array<std::string, 2> RoleNames;
  int32_t OwnId = 0;
  // The starting attribute values of character creation.
  std::array<uint8_t, 7> InitialAttributes{};
  // The server variant flags 1..4 (index 0 unused); a login sets at most one.
  std::array<bool, 5> ServerVariant{};
  // A per-login table: Size bytes, all zero after a login. The bytes come
  // zeroed from calloc, so pages nothing wrote take no memory (the largest
  // table is 11 MB, and an idle client writes none of it).
  struct LoginTable {
    struct Free {
      void operator()(uint8_t* p) const { std::free(p); }
    };
    std::unique_ptr<uint8_t[], Free> Bytes;
    size_t Size = 0;
  };
  std::array<LoginTable, 6> LoginTables;
  // The texts of the refusals, by code; null for a code without a message.
  static const char* RefusalText(uint8_t code);

  void HandleLoginAnswer(const std::string& payload);
  void HandlePasswordResult(const std::string& payload);
  void HandleNameCheck(const std::string& payload);
  void HandleEnterGame(const std::string& payload);
  void HandleFullRoleRecord(const std::string& payload);
  // A character fell: its body stays on the map (a non-zero body kind); the
  // own character takes its new inventory and role record and stops, any
  // other character leaves the map.
  void HandleDeath(const std::string& payload);
  // Role jobs by sub-code: 1 the timed jobs fail (the wear pass), 2 the own
  // role's recovery tick, 3 the fighter
  // values of known players (8-byte records of id and value).
  void HandleRoleJobs(const std::string& payload);
  // The study result of a book (104): art id, level, value, learning
  // points and essence, handed to the own role as its result text.
  void HandleStudyResult(const std::string& payload);
  // The own role's value lists: attributes (123), status counters and
  // prepared arts (114), skills and martial-art slots (118).
  void HandleAttributes(const std::string& payload);
  void HandleIndexedValues(const std::string& payload);
  void HandleSkillValues(const std::string& payload);
  void HandleRoleDeleted(const std::string& payload);
  // Remembers the slot, then queues the session check (24) and the role
  // request (25) with the slot and the creation data.
  void RequestRole(uint8_t slot, const std::string& data);
  // Hides the login window and focuses the second-password window.
  void ShowDarkCodeWindow();
  // The real-name registration window: created when missing, cleared,
  // focused and made modal.
  void OpenMonthCardForm3();
  // Keeps the name for the next slot of the account and asks the server
  // whether it is free (type 32: slot byte, then the name).
  void RequestNameCheck(const std::string& name);
  // The 68-byte sum text of the data files for a kind (0..2; others give
  // zeros). Each file is read once per run (per data folder); a missing or
  // unreadable file counts as 0 and is logged once.
  static std::string DataFileSums(uint8_t kind);
  // The files of the sum text, in its order.
  static const std::array<const char*, 17> DataSumFiles;
  // One file's sum for a kind, from its bytes.
  static uint32_t DataSum(uint8_t kind, const std::string& bytes);

  // ---- connection watch, login and server switch (gk_stagelink.cpp) -------
  static constexpr uint32_t ConnectTimeoutMs = 50000;
  static constexpr uint32_t SwitchTimeoutMs = 50000;
  static constexpr int32_t SocketErrorLimit = 50;

  // The gateway the next connect goes to: the command-line values (copied
  // at creation and by the login window), the address replaced by a server
  // switch.
  std::string GatewayAddress;
  int32_t GatewayPort = 0;
  // The texts the password requests need (with KeptAccount and
  // KeptPassword above); never logged, wiped by ScrubKeptTexts.
  std::string DarkCode;
  std::string NewPassword;
  int32_t SocketErrorCount = 0;
  uint8_t EndedByServer = 0;
  // Set when the client ends on a message of its own (a final login
  // refusal): the loss of the connection that follows shows nothing more.
  uint8_t EndingOnMessage = 0;
  // Set by leaving the game from the system menu: the disconnect that
  // follows shows its failure instead of closing quietly.
  uint8_t Leaving = 0;
  uint8_t QuietClosed = 0;
  // FrameNow when the server switch was announced.
  uint32_t SwitchStartTick = 0;
  // Set once a failure ended the client (the main window is to close).
  bool ClientClosed = false;
  // The failure message shown last (also kept without a dialog to show it).
  std::string LastFailureMessage;

  void Relogin(const std::string& account, const std::string& password);
  // The scene-ready message's resumption of the pending action (by kind).
  void ResumePendingAction();
  // Page 1 of the self-made art records after an entry: a practice that ran
  // when the client left (pending kind 1) comes back in its window, pressing
  // the saved row again.
  void ResumePractice();
  // Hires the page boy again when the pending flags say one was hired (bits
  // 0x02, 0x04 or 0x10) and the money pays for it; else a notice.
  void HirePageBoyIfFlagged(uint8_t flags);
  void OnLinkConnect();
  void OnLinkDisconnect();
  void OnLinkError(SocketErrorKind kind, int& code);
  void CloseClient();
  void QuitGame();
  void ScrubKeptTexts();
  void SetDarkCode(const std::string& code);
  void SetNewPassword(const std::string& password);
  void SendLogout();
  // The login stage's connect time-out and the server switch's time-out; the
  // stage update runs it every frame.
  void WatchConnection();
  // The server-switch message: the announced port marks the switch, the
  // address replaces the gateway address, the normal socket is closed.
  void BeginServerSwitch(int32_t port, const std::string& address);
  // The character settings of the game stage: loaded when it is built (after
  // a server switch as well), saved when it is left, so the changes of a
  // first server's session survive the switch; the shutdown saves them too
  // while the game stage runs. A save that fails is logged.
  int32_t SettingsCharacterId = -1;
  void LoadCharacterSettings();
  // endOfStage: the game stage is being left (nothing to save afterwards).
  void SaveCharacterSettings(bool endOfStage = false);
  // Logs each failure of a save (what was saved, the file, the failed call,
  // the reason) and has the player told, once a run, by the next frame of
  // the game stage (a save on leaving the stage is told after a server
  // switch; one at shutdown only goes to the log).
  static constexpr const char* kSaveFailedNotice = "个人设定存档失败，请检查磁碟空间与资料夹权限";
  void ReportSaveFailures(const char* what, const std::vector<std::string>& failures);
  void TellSaveFailure();
  bool SaveFailureToTell = false;
  bool SaveFailureTold = false;
  // Whether a resumable activity lets a failure close the client quietly:
  // the activity running now (practice, gathering work, advanced-skill work
  // or training) is recorded in PendingAction (gk_stagepending.cpp).
  virtual bool CanAutoRelogin();
  // Puts the first free entry (state 0) of pages 1..4 holding the item on
  // the quick bar; items of page 5 are ignored. RangeError for an item
  // outside the item table.
  void PutItemOnQuickBar(uint16_t itemId, uint16_t secondKey, uint8_t extra);
  // True while the study or the shop window is open.
  bool IsServiceWindowOpen() const;

  // ---- organisations, factions, family and small-feature families
  // (gk_stageorgs, gk_stagefaction, gk_stagefamily, gk_stagearts,
  // gk_stagemisc) -----------------------------------------------------------
  // Organisation messages 78..92.
  void HandleRecommendation(const std::string& payload);
  void HandleOrgFounded(const std::string& payload);
  void HandleLeaderHandOver(const std::string& payload);
  void HandleOrgRankChange(const std::string& payload);
  void HandleOrgMoney(const std::string& payload);
  void HandleOrgTitleGiven(const std::string& payload);
  void HandleOrgInvitation(const std::string& payload);
  void HandleOrgJoinAnswer(const std::string& payload);
  void HandleOrgExpel(const std::string& payload);
  void HandleOrgLeave(const std::string& payload);
  void HandleOrgRankView(const std::string& payload);
  void HandleOrgRules(const std::string& payload);
  void HandleRecallVote(const std::string& payload);
  void HandleLeaderDeposed(const std::string& payload);
  void HandleOrgMembersOnline(const std::string& payload);
  // The invitation window's answer (the inviter it kept gets it).
  void AnswerOrgInvitation(bool yes);
  // The name the last organisation command typed for a player not in view;
  // notices use it where the player is not in the roster.
  std::string OrgTargetName;
  // Organisation mail (152), diplomacy (173) and headquarters (180).
  void HandleOrgMailMessage(const std::string& payload);
  void HandleOrgDiplomacyMessage(const std::string& payload);
  void HandleHqMessage(const std::string& payload);
  static void AnswerDiplomacy(void* context, bool ok, int32_t tag);
  // Set while the mail to all members is being written.
  // The organisation of the last diplomacy message, and the diplomacy state
  // (1 while the own side waits for the answer to its proposal, then 2).
  std::string DiplomacyOrgName;
  uint8_t DiplomacyState = 0;
  // The entries of a store box (at most MaxHqBoxEntries) for the receive
  // window.
  struct HqBoxEntry {
    uint16_t ItemId = 0;
    uint16_t SecondKey = 0;
    uint8_t Extra = 0;
    uint8_t Count = 0;
  };
  static constexpr size_t MaxHqBoxEntries = 1001;
  std::vector<HqBoxEntry> HqBoxEntries;
  uint8_t HqReceiveShown = 0;
  // Player-made factions (191, sub-codes 1..51) and the family (61..103).
  void HandleFamilyMessage(const std::string& payload);
  void HandleFactionMessage(uint8_t sub, const std::string& body);
  void HandleChildMessage(uint8_t sub, const std::string& body);
  static void AnswerFactionSupport(void* context, bool ok, int32_t founder);
  void OnFactionNameEntered(bool ok, const std::string& text);
  void OnChildNameEntered(bool ok, const std::string& name);
  // The value kept for the child-name prompt, and the own child's work block.
  uint16_t ChildNameValue = 0;
  std::string ChildWorkBlock;
  // Marriage and weddings (174), the love requests (190/11..15).
  void HandleMarriageMessage(const std::string& payload);
  void HandleLoveMessage(uint8_t sub, const std::string& body);
  static void AnswerDivorce(void* context, bool ok, int32_t spouse);
  // The second spouse name and its id.
  std::string SecondSpouseName;
  int32_t SecondSpouseId = 0;
  // Self-made arts and headquarters state (182).
  void HandleSelfMadeArts(const std::string& payload);
  void HandleSelfMadeArtSubCode(uint8_t sub, const std::string& body);
  static constexpr size_t SelfMadeArtsPerPage = 2700;
  uint8_t ArtsLastSub = 0;
  std::array<uint8_t, 10> HqWarFlags{};
  uint16_t BattlefieldNumber = 0;
  struct BattleArt {
    int32_t CharacterId = 0;
    uint16_t ArtId = 0;
    uint16_t Value = 0;
  };
  // The battle art list (its count is a byte); emptied when a battle ends.
  static constexpr size_t MaxBattleArts = 255;
  std::vector<BattleArt> BattleArts;
  // Message 181 by its sub-code table, and the own role's events of 190.
  void HandleMiscMessage181(const std::string& payload);
  void HandleMiscSubCode181(uint8_t sub, const std::string& body);
  void HandleRoleEvent(uint8_t sub, const std::string& body);
  void OnRenameEntered(bool ok, const std::string& text);
  bool IsAcceptedRename(const std::string& name) const;
  uint8_t LanternAnswered = 0;
  // The command bar's gun row chosen for loading.
  Rqel_GunInfo ChosenGun;
  // Where the last search (the pet's errand 6 and the person search of 181)
  // found the player sought: map, point ((-2000, -2000) not shown) and the
  // tick of the find; the world-map windows draw a green dot there.
  struct PetSearchMarkRecord {
    uint16_t Map = 0;
    int32_t X = 0;
    int32_t Y = 0;
    uint32_t Tick = 0;
  };
  PetSearchMarkRecord PetSearchMark;
  // The figure the figure message gave the own character, applied when the
  // guess runs out (FigureGuessTimedOut).
  uint16_t PendingFigure = 0;

  // ---- ships, dice, the game-master view, fireworks, faction and
  // organisation records (gk_stageships, gk_stagedice, gk_stagegmview,
  // gk_stagefireworks) ------------------------------------------------------
  // Message 186 by sub-code; the launch (30), a cannon shot (51), a shot
  // landing (52), the ships in view (60) and the ships leaving (77).
  void HandleShipMessage(const std::string& payload);
  // 194/1: keeps the equipment list on the command bar and reads it.
  void HandleSeaZoneEquipment(uint8_t sub, const std::string& body);
  // A facility list (count (2), 9-byte records) rebuilds the ship
  // manager's facilities and the headquarters area; count 0 or no ship
  // manager changes nothing; at most 1000 records are read.
  void ReadSeaZoneEquipment(const std::string& list);
  // 188/82..90: the fort battle of the sea base (shots, blasts, facility
  // strength, ship sides, ships in forts, hit numbers).
  void HandleSeaFortMessage(uint8_t sub, const std::string& body);
  // 194/2: the depot's material counts, to the depot window when it is
  // open, else to the editor window (made when missing).
  void HandleSeaDepot(uint8_t sub, const std::string& body);
  // 194/3: the arrangement of the sea headquarters: 1 starts the editor on
  // map 9857, 2 reports who is arranging, 3 and 4 its failure and success.
  void HandleSeaArrangement(uint8_t sub, const std::string& body);
  // 194/4 and 5: the holy beast's level and feed value, and the amount the
  // last feeding gave. The beast NPC on its map shows the figure of levels 0..5.
  void HandleSeaBeast(uint8_t sub, const std::string& body);
  uint8_t SeaBeastLevel = 0;
  int32_t SeaBeastFeed = 0;
  // Frees the sea-zone editor and its window that 194/2 and 194/3 made (the
  // game stage's end).
  static void FreeSeaHeadquartersWindows();
  void LaunchShip(const std::string& payload);
  void ShipShot(const std::string& payload);
  void ShotLands(const std::string& payload);
  void ShipsInView(const std::string& payload);
  void ShipsLeaving(const std::string& payload);
  // The invitation to sail along: sub-code 14 of the ship command with the
  // inviter's id and 1 (accepted) or 2 (refused).
  static void AnswerShipInvite(void* context, bool ok, int32_t inviter);
  // Where a launch appears on the map it is on, and the map it enters
  // ((0, 0, 0) for a map not listed).
  struct LandingPoint {
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Map = 0;
  };
  static LandingPoint LandingTable(uint16_t map);
  // Dice tables: opened (154, also the game masters' locked accounts), the
  // house throw (155), party dice (171); the lottery-word line (166).
  void HandleDiceOpen(const std::string& payload);
  void HandleDiceResult(const std::string& payload);
  void HandlePartyDice(const std::string& payload);
  void HandleLotteryWordLine(const std::string& payload);
  // Ends the party dice game with its notice: the scene kind kept at the
  // start returns, the side buttons and the notice ticker show again.
  void EndPartyDice(const std::string& notice);
  // The game-master player view (172/1) and the lock list (156).
  void HandleLockList(const std::string& payload);
  static constexpr size_t kPlayerRecordSize = 5678;
  void ShowPlayerRecord(const std::string& record);
  static std::string FormatCraftEntry(const std::string& entry);
  // The monitor file beside the per-installation files: off unless the main
  // window's monitor mode is on; at most MonitorFileCap bytes.
  static constexpr const char* MonitorFileName = "DOV_GM_monitor.txt";
  static constexpr size_t MonitorFileCap = 4 * 1024 * 1024;
  void WriteMonitorFile(const std::string& record);
  // Fireworks (177) and the answer to a combined-art invitation.
  void HandleFireworks(const std::string& payload);
  static void AnswerOwnArtInvite(void* context, bool ok, int32_t inviter);
  // A faction's records (67) and the organisation records (68).
  void HandleFactionRecord(const std::string& payload);
  void HandleOrganisations(const std::string& payload);
  // The war maps' own chat lines (kind 6) for their participants; true when
  // the line was added and the chat handling ends.
  bool WarMapChatLine(int32_t sender, const std::string& text);
  // Message 181's paired practice, quiz, lantern and auction-list
  // sub-codes (gk_stagemisc181.cpp).
  void HandleMisc181Features(uint8_t sub, const std::string& body);
  static void AnswerPairedPractice(void* context, bool ok, int32_t partner);
  // The love actions of 190/15: two characters paired or parted (hearts
  // cleared), and whether a record may still apply.
  void PairLovers(int32_t a, int32_t b, bool paired);
  bool LoveActionApplies(int32_t a) const;

  // ---- pets (183/10..55, gk_stage183_pets.cpp) and the home (187,
  // gk_stage187.cpp) ----------------------------------------------------------
  void HandlePetBought(uint8_t sub, const std::string& body);
  void HandlePetRenamed(uint8_t sub, const std::string& body);
  // 12 shows the boarded-pet window, 22 only updates the records.
  void HandlePetList(uint8_t sub, const std::string& body);
  void HandlePetBoarded(uint8_t sub, const std::string& body);
  void HandlePetTakenOut(uint8_t sub, const std::string& body);
  void HandlePetAbandoned(uint8_t sub, const std::string& body);
  void HandlePetGrowth(uint8_t sub, const std::string& body);
  void HandlePetCareResult(uint8_t sub, const std::string& body);
  void HandlePetShown(uint8_t sub, const std::string& body);
  void HandlePetRecord(uint8_t sub, const std::string& body);
  void HandlePetWorkReaction(uint8_t sub, const std::string& body);
  void HandlePetTradeOpened(uint8_t sub, const std::string& body);
  void HandlePetTradeItems(uint8_t sub, const std::string& body);
  void HandlePetTradeMoney(uint8_t sub, const std::string& body);
  void HandlePetTradeDone(uint8_t sub, const std::string& body);
  void HandlePetTradeState(uint8_t sub, const std::string& body);
  void HandlePetErrandStarted(uint8_t sub, const std::string& body);
  void HandlePetTrainingResult(uint8_t sub, const std::string& body);
  void HandlePetBagContents(uint8_t sub, const std::string& body);
  void HandlePetBagPut(uint8_t sub, const std::string& body);
  void HandlePetBagTaken(uint8_t sub, const std::string& body);
  void HandlePetErrandResult(uint8_t sub, const std::string& body);
  void HandlePetMoney(uint8_t sub, const std::string& body);
  void HandlePetOuting(uint8_t sub, const std::string& body);
  void HandlePetReturn(uint8_t sub, const std::string& body);
  void HandlePetAway(uint8_t sub, const std::string& body);
  void HandlePetTrainingStarted(uint8_t sub, const std::string& body);
  void HandlePetVisit(uint8_t sub, const std::string& body);
  void HandlePetImp(uint8_t sub, const std::string& body);
  void HandleGridTrapsPlaced(uint8_t sub, const std::string& body);
  void HandleGridTrapsRemoved(uint8_t sub, const std::string& body);
  void HandlePoisonMineStepped(uint8_t sub, const std::string& body);
  // What the pet carries: each entry is in both arrangements, the bag table
  // (4 bags x 25 slots, filled slot by slot across the bags) and the row
  // table (34 rows x 3 slots, filled row by row). A full table drops the
  // entry from that table only.
  struct PetBagEntry {
    uint16_t ItemId = 0;  // 0 empty
    uint16_t SecondKey = 0;
    uint8_t Extra = 0;
    // The rest of the 15 bytes belongs to the pet bank window (0 here).
    std::array<uint8_t, 10> Spare{};
  };
  struct PetBagTables {
    std::array<std::array<PetBagEntry, 25>, 4> Bags{};
    std::array<std::array<PetBagEntry, 3>, 34> Rows{};
  };
  PetBagTables PetBagSlots;
  // The sum of the carried items' weights.
  int32_t PetBagWeight = 0;
  // The pet bank window's entries in transit (5-byte entries).
  std::string PetBankPending;
  // True when the bag table took (gave up) the entry: the weight counts the
  // bag table's entries.
  bool AddPetBagEntry(uint16_t itemId, uint16_t secondKey, uint8_t extra);
  bool RemovePetBagEntry(uint16_t itemId, uint16_t secondKey, uint8_t extra);
  void SetPetBagEntryState(uint16_t itemId, uint16_t secondKey, uint8_t extra);
  // Both tables, the weight and the pending lists emptied (the pet left).
  void ClearPetBags();
  // The farm-zone place name of a farm map 9501..9521 (empty for others).
  static std::string FarmZonePlaceName(uint16_t map);
  // True for the maps of the sea (a search found someone overseas).
  static bool IsSeaMap(uint16_t map);

  // 187: the home.
  static std::span<const SubCodeRow> HousingSubCodes();
  void HandleHousingMessage(const std::string& payload);
  void HandleFurnishingStart(uint8_t sub, const std::string& body);
  void HandleFurnishingResult(uint8_t sub, const std::string& body);
  void HandleHomeLayout(uint8_t sub, const std::string& body);
  void HandleHomeStore(uint8_t sub, const std::string& body);
  void HandleFurnitureUse(uint8_t sub, const std::string& body);
  void HandleFurnitureContents(uint8_t sub, const std::string& body);
  void HandleFurnitureItemStored(uint8_t sub, const std::string& body);
  void HandleFurnitureItemTaken(uint8_t sub, const std::string& body);
  void HandleFurnitureRightsList(uint8_t sub, const std::string& body);
  void HandleFurnitureGranted(uint8_t sub, const std::string& body);
  void HandleFurnitureRevoked(uint8_t sub, const std::string& body);
  void HandleFurnitureOrgGranted(uint8_t sub, const std::string& body);
  void HandleFurnitureOrgRevoked(uint8_t sub, const std::string& body);
  void HandleLandTaxWarning(uint8_t sub, const std::string& body);
  void HandleHouseTaxWarning(uint8_t sub, const std::string& body);
  void HandleHouseLoanWarning(uint8_t sub, const std::string& body);
  void HandleLandConfiscated(uint8_t sub, const std::string& body);
  void HandleHouseTaxConfiscation(uint8_t sub, const std::string& body);
  void HandleHouseLoanConfiscation(uint8_t sub, const std::string& body);
  // The place name of a plot map (21000..21009, 22000..22006); empty for
  // other maps.
  static std::string GetPlotPlaceName(uint16_t map);
  // The interior scene whose map objects furnish the current home (23001..
  // 24026; 0 before the first home layout).
  int32_t InteriorScene = 0;
  // Frees the pet and home windows the handlers made (leaving the game).
  void FreePetAndHomeWindows();
  // ---- master and apprentice, safe box and porter (185, gk_stage185.cpp);
  // world objects, quizzes, table games and mahjong (184,
  // gk_stage184objects.cpp, gk_stage184games.cpp) ---------------------------
  static std::span<const SubCodeRow> MasterSubCodes();
  // The player who asked to become the own apprentice.
  int32_t PartnerId = 0;
  // The master whose invitation to become his apprentice is open, and the
  // features of the offering master's faction (value = byte - 100), known
  // until the offer window closes.
  int32_t InvitingMasterId = 0;
  std::string InvitingMasterName;
  std::array<int16_t, 10> FactionFeatures{};
  uint8_t FactionFeaturesKnown = 0;
  void HandleTeachingArts(uint8_t sub, const std::string& body);
  void HandleMasterRequestResult(uint8_t sub, const std::string& body);
  void HandleApprenticeRequestResult(uint8_t sub, const std::string& body);
  void HandleTeachingText(uint8_t sub, const std::string& body);
  void HandleApprenticeRequest(uint8_t sub, const std::string& body);
  void HandleMasterOffer(uint8_t sub, const std::string& body);
  void HandleApprenticeExpelResult(uint8_t sub, const std::string& body);
  void HandleExpelledByMaster(uint8_t sub, const std::string& body);
  void HandleWarningLetterResult(uint8_t sub, const std::string& body);
  void HandleWarningLetterReceived(uint8_t sub, const std::string& body);
  void HandleWarningCancelResult(uint8_t sub, const std::string& body);
  void HandleWarningCancelReceived(uint8_t sub, const std::string& body);
  void HandleArtConditions(uint8_t sub, const std::string& body);
  void HandleMasterInfo(uint8_t sub, const std::string& body);
  void HandleApprenticeList(uint8_t sub, const std::string& body);
  void HandleSelfMadeArtPowers(uint8_t sub, const std::string& body);
  void HandleFactionFeatures(uint8_t sub, const std::string& body);
  void HandleCharacterStateFlags(uint8_t sub, const std::string& body);
  void HandleStudyResult(uint8_t sub, const std::string& body);
  // The answer to a player's wish to become the own apprentice: 153/16 with
  // the requester's id and 1 (accept) or 2 (refuse).
  static void OnApprenticeRequestAnswered(void* context, bool ok, int32_t tag);
  // The safe box (its table is SafeBoxItems of the safe-box windows) and
  // the porter.
  void HandleSafeBoxApply(uint8_t sub, const std::string& body);
  void HandlePorterItemsStored(uint8_t sub, const std::string& body);
  void HandleSafeBoxContents(uint8_t sub, const std::string& body);
  void HandlePorterFee(uint8_t sub, const std::string& body);
  void HandleSafeBoxTaken(uint8_t sub, const std::string& body);
  void HandleSafeBoxRentDue(uint8_t sub, const std::string& body);
  void HandlePorterOpen(uint8_t sub, const std::string& body);
  static void OnSafeBoxRentConfirmed(void* context, bool ok, int32_t rent);
  // The money a safe-box application needs.
  static constexpr int64_t SafeBoxPrice = 3000000;
  // The own teleport holds input outside windows until its effect ends, or
  // at most this long.
  static constexpr uint32_t OwnTeleportHoldMs = 10000;
  uint8_t OwnTeleportHeld = 0;
  uint32_t OwnTeleportHoldStart = 0;
  // Ends the own teleport's hold once the effect ended or the time is up
  // (each frame of the game stage).
  void UpdateOwnTeleportHold();

  // 184: world objects, event windows, quizzes, the hundred-pocket bag.
  void HandleWorldObjects(uint8_t sub, const std::string& body);
  void HandleBarbecue(uint8_t sub, const std::string& body);
  void HandleEventWindows(uint8_t sub, const std::string& body);
  void HandleQuizMessage(uint8_t sub, const std::string& body);
  void HandlePocketBag(uint8_t sub, const std::string& body);
  void HandleShotsAndWishes(uint8_t sub, const std::string& body);
  // 184: the table lobby, the board and card games, mahjong.
  void HandleCasinoMessage(uint8_t sub, const std::string& body);
  void HandleChessMove(uint8_t sub, const std::string& body);
  void HandleGoMessage(uint8_t sub, const std::string& body);
  void HandleFiveInRowMessage(uint8_t sub, const std::string& body);
  void HandleCardGameMessage(uint8_t sub, const std::string& body);
  void HandleOutOfChips(uint8_t sub, const std::string& body);
  void HandleMahjongMessage(uint8_t sub, const std::string& body);
  // ---- 189 life skills and the personal stall; 188 district houses,
  // permissions, renting, plot sales and taxes ----
  // 189: resource areas, craft and life skills, training, restoring,
  // repairs between two players, the servant and the alchemy furnace.
  void HandleRadarResult(uint8_t sub, const std::string& body);
  void HandleResourceAreaList(uint8_t sub, const std::string& body);
  void HandleWorkerAuthorised(uint8_t sub, const std::string& body);
  void HandleCraftSkills(uint8_t sub, const std::string& body);
  void HandleRadarSignal(uint8_t sub, const std::string& body);
  void HandleAdvancedWork(uint8_t sub, const std::string& body);
  void HandleCraftSkillDeleted(uint8_t sub, const std::string& body);
  void HandleSkillTraining(uint8_t sub, const std::string& body);
  void HandleAreaWorkers(uint8_t sub, const std::string& body);
  void HandleRestoreResult(uint8_t sub, const std::string& body);
  void HandleRepairRequest(uint8_t sub, const std::string& body);
  // 12 the item to repair, 13 a material.
  void HandleRepairItem(uint8_t sub, const std::string& body);
  void HandleRepairMaterialOut(uint8_t sub, const std::string& body);
  void HandleRepairCrystal(uint8_t sub, const std::string& body);
  void HandleRepairValue(uint8_t sub, const std::string& body);
  void HandleRepairAnswer(uint8_t sub, const std::string& body);
  void HandlePracticeResult(uint8_t sub, const std::string& body);
  void HandleAlchemyState(uint8_t sub, const std::string& body);
  void HandleStoveStarted(uint8_t sub, const std::string& body);
  void HandleComposeResult(uint8_t sub, const std::string& body);
  void HandleMasterySkills(uint8_t sub, const std::string& body);
  // Training stops below this energy.
  static constexpr uint16_t MinTrainingEnergy = 40;
  // 189: the personal stall, first set (21..33) and second set (41..60).
  void HandlePersonalStall(uint8_t sub, const std::string& body);
  void HandlePersonalStall2(uint8_t sub, const std::string& body);
  void HandleStallSubCode(int code, int set, const std::string& body);
  void ReadStallSigns(MessageReader& r);
  void ReadStallSigns2(MessageReader& r);
  // Carrying this item keeps the stall's rented period running.
  static constexpr uint16_t StallTimeItem = 23062;
  // 188: the district's houses (16 and 34 each run two handlers on copies
  // of their own), the own houses and a house door.
  void HandleHouseList(uint8_t sub, const std::string& body);
  void ApplyHouseListToScene(uint8_t sub, const std::string& body);
  void HandleHouseRecord(uint8_t sub, const std::string& body);
  void ApplyHouseRecordToScene(uint8_t sub, const std::string& body);
  void HandleOwnHouseList(uint8_t sub, const std::string& body);
  void HandleHouseDoor(uint8_t sub, const std::string& body);
  // 188: permissions and signboards (4..9), renting, plot sales and taxes
  // (11..15, 35..37).
  void HandleHouseAuthorised(uint8_t sub, const std::string& body);
  void HandleAuthorisationCancelled(uint8_t sub, const std::string& body);
  void HandleAllAuthorisationsCancelled(uint8_t sub, const std::string& body);
  void HandleAuthorisationList(uint8_t sub, const std::string& body);
  void HandleOrgAuthorisation(uint8_t sub, const std::string& body);
  void HandleSignboardSet(uint8_t sub, const std::string& body);
  void HandleRentOffer(uint8_t sub, const std::string& body);
  void HandleRentAnswer(uint8_t sub, const std::string& body);
  void HandleRentOutRefused(uint8_t sub, const std::string& body);
  void HandleLoanPaymentResult(uint8_t sub, const std::string& body);
  void HandleHouseTaxResult(uint8_t sub, const std::string& body);
  void HandlePlotSaleOffer(uint8_t sub, const std::string& body);
  void HandlePlotSaleAnswer(uint8_t sub, const std::string& body);
  void HandleLandTaxResult(uint8_t sub, const std::string& body);
  // Frees the windows these handlers made (the game stage's end).
  static void FreeLifeSkillAndEstateWindows();
  // ---- contest events of 169 (gk_stage169_events, gk_stage169_panels,
  // gk_stage169_rewards) -----------------------------------------------------
  // Sparring challenges and their answers (33..36), a closed event with its
  // next opening time (39, 71, 80), ring offers and summons (90..93).
  void HandleSparring(uint8_t sub, const std::string& body);
  void HandleEventClosed(uint8_t sub, const std::string& body);
  void HandleRingAndSummons(uint8_t sub, const std::string& body);
  // The answer to a sparring challenge: 155/21 (single) or 155/24 (group)
  // with the inviter's id and 1 or 2; always 2 on the maps without sparring.
  static void OnSparringAnswer(void* context, bool ok, int32_t inviter);
  // The horse race (81..86).
  void HandleHorseRace(uint8_t sub, const std::string& body);
  // Event talks, switches, gates, event NPCs, statues (46, 47, 99..104, 109,
  // 112, 113, 173, 174, 183, 185, 187, 188, 198, 203, 205, 213).
  void HandleEventNpcs(uint8_t sub, const std::string& body);
  // The control bar's panels (98, 110, 111, 116, 117, 121..129, 180) and
  // the boss announcements (133..138, 140..148, 181, 182).
  void HandleBoardPanel(uint8_t sub, const std::string& body);
  void HandleBossAnnouncement(uint8_t sub, const std::string& body);
  // Holy beasts (51..54), the organisation ranking (149 kind 1, 215 kinds
  // 1..4) and the role's event values (59, 94, 150, 192, 204, 206, 214).
  void HandleHolyBeasts(uint8_t sub, const std::string& body);
  void HandleOrgRanking(uint8_t sub, const std::string& body);
  void HandleRoleEventValues(uint8_t sub, const std::string& body);
  // Rewards (44), event and card commands (151), the storage box (177..179),
  // champion-king teams and prizes (170..172, 175, 176) and the one-line
  // commands (56, 97, 114, 115, 120, 153, 154, 184, 186, 193..195, 208..210,
  // 212).
  void HandleEventReward(uint8_t sub, const std::string& body);
  void HandleEventCommand(uint8_t sub, const std::string& body);
  void HandleKingTeams(uint8_t sub, const std::string& body);
  void HandleSmallEventCommand(uint8_t sub, const std::string& body);
  void HandleStorageBox(uint8_t sub, const std::string& body);
  void ShowStorageList(const std::string& body);
  void HandleItemsStored(const std::string& body);
  void HandleItemsWithdrawn(const std::string& body);
  // The event fights (gk_stage169_fights): grid blocks, flag holders,
  // timers, life lists and battle-screen scores (25..30, 32, 40..42); the
  // fighters' poison marks, states, labels and the trap grid (31, 43, 45,
  // 55, 57, 58, 60, 70, 118, 119, 191, 196, 197); character marks, cell
  // tags, markers, boss stages and war-god ranks (37, 38, 48, 49, 130..132,
  // 149 and 215 kind 0, 152, 189, 190, 200..202, 207).
  void HandleEventFightGrid(uint8_t sub, const std::string& body);
  void HandleEventFightStates(uint8_t sub, const std::string& body);
  void HandleEventFightMarks(uint8_t sub, const std::string& body);
  // The headquarters objects of an event fight: built with their lives
  // (72), life updates (73), and the special action of NPC slot 0 (75).
  // Nothing without a fight.
  void HandleEventHqObjects(uint8_t sub, const std::string& body);
  // The event blocks of 169/25: 12 entries (1..12 at 0..11) of an object id
  // (0 free), a column and a row.
  struct EventBlock {
    int32_t Id = 0;
    uint16_t Column = 0, Row = 0;
  };
  std::array<EventBlock, 12> BlockList{};
  // The event fights' seed pairs of the data folder, read the first time
  // the server picks one (a missing or damaged file is logged once; no pair
  // is then known and a fight keeps its seeds).
  std::optional<FightSeedPairs> FightSeedTable;
  bool FightSeedTableRead = false;
  const FightSeedPairs* LoadFightSeeds();
  // The battle kind 28 ranking: the three leaders (1..3 at 0..2) and the own
  // character (4 at 3), each an id (0: the place is vacant), a name of at
  // most 16 bytes and a value; the control bar shows it.
  struct WarGodRank {
    int32_t Id = 0;
    std::string Name;
    uint16_t Value = 0;
  };
  std::array<WarGodRank, 4> WarGodRanks{};

  // The two event switches (message 169 sub-code 47): while either is on,
  // inner arts and skill items cost a tenth of their inner force.
  uint8_t EventSwitch1 = 0, EventSwitch2 = 0;
  // The headquarters' holy beasts by headquarters index 1..8 (index 0
  // unused). The contest messages call the two bytes "level" and "growth":
  // they are the upgrade line and the level within it.
  struct HolyBeastRecord {
    uint8_t Line = 0;    // 0 not upgraded yet, 1..3 the upgrade line
    uint8_t Level = 0;   // 1..5 within the line
    int32_t FeedValue = 0;
    int32_t SpriteId = 0;
  };
  std::array<HolyBeastRecord, 9> HolyBeastTable{};
  int32_t LastFeedValue = 0;
  // The treasure NPCs' positions of the data folder, read the first time a
  // treasure NPC moves (a missing or damaged file is logged once and leaves
  // the table empty: no position is then known).
  std::vector<TreasurePosition> TreasurePositions;
  bool TreasurePositionsRead = false;
  const std::vector<TreasurePosition>& LoadTreasurePositions();
  // The sprite of beast slot 1..8 from its line and level.
  void UpdateHolyBeastFigure(int slot);
  // One-time event flags, card flags, card-set flags and the card extras:
  // flag n lives in byte (n - 1) div 8 at bit n mod 8.
  std::array<uint8_t, 5> EventFlags{};
  std::array<uint8_t, 800> CardFlags{};
  std::array<uint8_t, 50> CardSetFlags{};
  std::array<uint8_t, 7> CardExtra{};
  static uint8_t FlagBitMask(bool on, int bit);
  void SetEventFlag(int n, bool on);
  void SetCardOwned(int n, bool on);
  void SetCardSetClaimed(int n, bool on);
  static bool FlagIsSet(const uint8_t* bytes, size_t size, int n);
  // Card number n (1..6400) is in its set; set n's (1..400) reward was taken.
  bool IsCardOwned(int n) const { return n >= 1 && FlagIsSet(CardFlags.data(), CardFlags.size(), n); }
  bool IsCardSetClaimed(int n) const { return n >= 1 && FlagIsSet(CardSetFlags.data(), CardSetFlags.size(), n); }
  struct CardReward {
    uint8_t Kind = 0;
    uint16_t Value = 0;
  };
  std::array<CardReward, 6> CardRewards{};  // 1..5
  // The storage box's contents, sorted by item id (at most 100).
  struct BoxContentRecord {
    uint16_t ItemId = 0;
    uint16_t SlotWord = 0;
    uint8_t SlotByte = 0;
    uint16_t Count = 0;
    std::string Name;  // at most 20 bytes
  };
  static constexpr size_t BoxCapacity = 100;
  std::vector<BoxContentRecord> BoxContents;
  // The 1-based row of the last safe-box, store or collect request (the
  // logistics answers' ChosenStorageRow).
  int32_t PendingBoxRow = 0;
  int32_t PendingBoxQuantity = 0;
  // The logistics centre's last user-rights request (1 grant, 2 revoke),
  // which its answer reads.
  uint8_t PermitActionPending = 0;
  // The champion-king teams 1..20 (index 0 unused) and their prizes.
  // A champion-king team place: whether it has a password (the password
  // itself is the server's to check, never kept) and its ten member names,
  // the first the captain.
  struct ChampionKingTeam {
    uint8_t HasPassword = 0;
    std::array<std::string, 10> Members;
  };
  // Places 1..20 (0 unused).
  std::array<ChampionKingTeam, 21> ChampionKingTeams{};
  struct KingPrize {
    uint16_t ItemId = 0;
    uint16_t Count = 0;
    std::string Name;
  };
  static constexpr size_t KingPrizeCapacity = 600;
  std::vector<KingPrize> KingPrizeList;
  // The chest ranking of message 50/120: twenty 42-byte records (two
  // values not shown, the chests opened, the player's name with a length
  // byte and 16 bytes, the server's with a length byte and 12 bytes); an
  // empty name is an empty row.
  struct ChestRank {
    static constexpr size_t Size = 42;
    uint32_t ValueA = 0, ValueB = 0;
    uint32_t Opened = 0;
    std::string Name;
    std::string Server;
  };
  std::array<ChestRank, 20> ChestRankingTable{};
  // The lotto period whose prizes are pills and a child's bag (0: none).
  uint16_t CurrentLottoPeriod = 0;
  // The two 24-byte guardian-god slots as received, and the event ids.
  static constexpr size_t EventRecordsSize = 48;
  std::string EventRecords;
  // The guardian-god record (1, 2) the god windows show, set by the use of
  // a god's item; 253 and 254 name none.
  uint8_t GuardianGodSlot = 254;
  static constexpr size_t EventIdCapacity = 200;
  std::vector<int32_t> EventIds;
  // Random numbers below n for the board roll; a private generator unless a
  // test sets one.
  std::function<uint32_t(uint32_t)> Random;

 private:
  // What the windows promised to cover in this frame (made on first use).
  std::unique_ptr<ScreenCover> windowCover_;
  // The character records of types 2 and 48 (refresh: the record is read
  // before the map number is set, without the special-walk map rule).
  void ReadCharacterRecords(const std::string& payload, bool refresh);
  // A member kicked from (44) or leaving (45) its party and map group; a
  // leader leaving disbands the party when leaderDisbands is set.
  void MemberLeftParty(const std::string& payload, bool leaderDisbands, const char* ownNotice);
  // The player records of types 64 and 96 (online: each is announced).
  void ReadPlayerInfos(const std::string& payload, bool online);
  // Shows a failure message whose acknowledgement ends the client.
  void ShowFailure(const std::string& text);
  // True (and the client closed at once) when a quiet close is allowed.
  bool TryQuietClose();

  void FreeStage();
  void BuildStage();
  void EnterGameStage();
  void LeaveGameStage();
  void BuildFirstServerButtons();
  void BuildCartButtons();
  void FreeCartButtons();
  void FreeFirstServerButtons();
  // SaveMoneyButtonPositions for a drag button's drop: a failure is logged.
  void SaveMoneyButtonsLogged();
  std::unique_ptr<Surface> LoadSplash() const;
  std::unique_ptr<Surface> LoadLoginBackground() const;

  Tgk_Commute* ownLink_ = nullptr;  // the link this stage machine made
  // Set while the game stage this machine built is standing: destroying the
  // machine then frees it (the program's shutdown frees the stage machine
  // without leaving the stage first).
  bool gameStageBuilt_ = false;
  // Whether MoneyButtons and CartButtons hold buttons this machine made.
  bool ownMoneyButtons_ = false;
  bool ownCartButtons_ = false;
};

// The one stage machine; null before the main window creates it.
// The two-character stand-in of a byte pair that may not be shown (a
// single byte passes itself twice; its stand-in is the second character).
std::string MakeCharSubstitute(uint8_t lead, uint8_t trail);

extern Tgk_StageCtrl* GameStage;

// A JPEG file's bytes decoded into a new surface; nothing when they are no
// picture this client decodes.
std::unique_ptr<Surface> SurfaceFromJpeg(const std::string& bytes);

// The name without spaces and without the eight GB punctuation marks that
// pad names in lists (A1A1..A1A8: the ideographic space, 、。·ˉˇ¨〃).
std::string StripNameSymbols(const std::string& name);

// The answers to the house fee questions (188/38 the game board, 188/39 the
// bed): OK accepts the fee (158/36, 158/35), a cancel sends nothing.
void OnMiniGameFeeAnswer(void* context, bool ok, int32_t tag);
void OnRestFeeAnswer(void* context, bool ok, int32_t tag);
