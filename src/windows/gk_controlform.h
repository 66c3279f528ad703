// The control bar: the strip at the bottom of the game screen. It carries the
// status panel with its four gauges and seven status icons, the row of eight
// tag buttons (quick commands, 9 pages kept in the settings) and eight
// shortcut images (quick item slots, 50 pages kept in the settings) with
// their page buttons, the clock, the position, map name and game date, the
// mail bird, and the toggles that fold the panel, hide the row and step the
// second message window. Other subsystems keep values in it that it draws
// (event panel, battle counters).
//
// Bounds: left 0, top 600, 800 x 170, no border: its children sit at
// negative tops, above the screen's bottom edge.
//
// What callers rely on:
// - The shortcut pages wrap (back from 1 is 50, forward from 50 is 1); every
//   page change first saves the quick slots into the page left and loads
//   the new one, and forgets the cursor's pending quick slot.
// - Tag pages run 1..9 without wrapping; a command added to a full bar is
//   dropped.
// - The bird hides until mail arrives or its button is pressed, and reacts
//   to the mouse only once it rests (frame 12).
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/gk_button.h"
#include "ui/gk_form.h"

class TB_Image;
class Tgk_ChannelPop;
class Tgk_DlgButton;
class Tgk_Editor;

class Tgk_GrBasic;
class HoverObject;
// A right-button drag of a command picture (the tag buttons and the command
// bar's buttons): the start marks the button as the window manager's dragged
// widget and the cursor as holding; the end clears both and answers the
// object under the mouse, or false when no drag was running.
void BeginCommandDrag(Tgk_GrBasic* button, uint8_t& dragging);
bool EndCommandDrag(Tgk_GrBasic* button, uint8_t& dragging, HoverObject*& target);

// A quick-command button of the bar: its picture is the command's picture
// from the command bar's table; a right drag moves the command to another
// button or off the bar.
class Tgk_TagButton : public Tgk_Button {
 public:
  explicit Tgk_TagButton(Tgk_GrBasic* parent = nullptr);

  int32_t Command = -1;
  uint8_t Empty = 1;
  uint8_t Dragging = 0;
  std::function<void(int32_t command)> OnCommand;
  NotifyEvent OnDragStart;
  std::function<void(Tgk_TagButton* button, HoverObject* target)> OnDrop;

  // n = -1 empties the button; otherwise its picture comes from the command
  // bar's table (group = first digit, 8 looked up as 6; index = n - digit x
  // 1000); a command without a picture leaves the button empty.
  void SetCommand(int32_t n);
  // Stores n as the command; the picture stays.
  void SetCommandNumber(int32_t n);
  void MakeEmpty();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void ShowHint(Surface& target) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void RightMouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void RightMouseUp(uint8_t shift, int32_t x, int32_t y) override;

 protected:
  bool HitTest(int32_t mx, int32_t my) override;
};

// One of the eight quick item slots shown on the bar: the icon of the own
// role's quick slot of its tag, the item pop-up after more than 400 ms of
// rest (once per hover), the take-off prompt on a double click and the use
// of the item on a right click or Alt+1..8 (see windows/item_use.h). An
// empty slot stays drag-locked and shows no pop-up.
class Tgk_ShortCutImage : public Tgk_GrBasic {
 public:
  explicit Tgk_ShortCutImage(Tgk_GrBasic* parent = nullptr);
  uint8_t DragLocked = 1;
  uint8_t Dragging = 0;
  // The item id shown at the last paint (0 empty).
  uint16_t ShownItemId = 0;
  uint8_t Hovered = 0;
  uint32_t HoverStart = 0;
  void Paint(Surface& target) override;
  void MouseEnter(int32_t x, int32_t y) override;
  void MouseLeave(int32_t x, int32_t y) override;
  // A press on a slot holding an item starts its drag; the release drops it
  // on what lies under the mouse (the bar decides).
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void MouseUp(uint8_t shift, int32_t x, int32_t y) override;
  void DblClick() override;
  void RightMouseDown(uint8_t shift, int32_t x, int32_t y) override;
};

// The mail bird: flies in when mail arrives and rests on the bar.
class Tgk_BirdButton : public Tgk_GrBasic {
 public:
  static constexpr int32_t FrameWidth = 132;
  static constexpr int32_t FrameHeight = 158;
  static constexpr uint32_t StepMs = 120;

  explicit Tgk_BirdButton(Tgk_GrBasic* parent = nullptr);

  int32_t Frame = 0;
  uint32_t ArrivalTick = 0;
  uint8_t NewMail = 0;
  uint32_t LastStep = 0;
  uint8_t Kind = 0;        // 0 not shown, 1 flies in to rest, 2 the short loop
  uint8_t ClickState = 0;  // 3 while the mail window it opened is up
  uint8_t LetterFlag = 1;  // cleared when a player's letter arrives
  // Opens the mail composing window (the click state is set).
  NotifyEvent OnCompose;

  void SetNewMail(bool flag);
  void SetPicture(const char* name);
  // The bird's top on the screen (at the second message window while it shows).
  int32_t ScreenTop() const;

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

 protected:
  bool HitTest(int32_t mx, int32_t my) override;
};

class Tgk_ControlForm : public Tgk_Form {
 public:
  static constexpr size_t MaxChatLinks = 5;
  static constexpr int32_t GaugeWidth = 136;
  static constexpr int32_t GaugeHeight = 15;
  static constexpr int32_t FoldedGaugeWidth = 31;
  static constexpr int32_t FoldedGaugeHeight = 18;

  Tgk_ControlForm();
  ~Tgk_ControlForm() override;

  // When the hero battle last warned that the governor's mansion is under
  // attack (the warning repeats at most every 10 seconds).
  uint32_t BaseAlertTime = 0;

  // The second portable stall: the buyers' money kept in it, whether it
  // runs without its owner, and whether its time is frozen.
  int32_t StallMoney = 0;
  uint8_t StallRunning = 0;
  uint8_t StallTimeFrozen = 0;
  // The portable stall's time: the rented period (nothing but packing up
  // and withdrawing while it is not above 0) and the extra period left in
  // seconds as of their ticks, their states, and whether the own stall
  // stands open.
  int32_t StallPeriodLeft = 0;
  uint32_t StallPeriodTick = 0;
  uint8_t StallPeriodState = 0;
  int32_t StallExtraLeft = 0;
  uint32_t StallExtraTick = 0;
  uint8_t StallExtraState = 0;
  uint8_t StallOpen = 0;
  // The two timers the portable stall item (37148) shows: the rented period,
  // or with extra the extra period. A period's time stands still while its
  // state is 1; otherwise it runs from its tick.
  bool StallTimeStill(bool extra) const { return (extra ? StallExtraState : StallPeriodState) == 1; }
  // The seconds left at the tick: the period's seconds less the whole
  // seconds since its tick (all of them while it stands still), never below
  // 0.
  int64_t StallTimeLeft(bool extra, uint32_t now) const {
    const int64_t seconds = extra ? StallExtraLeft : StallPeriodLeft;
    const uint32_t tick = extra ? StallExtraTick : StallPeriodTick;
    const int64_t left = StallTimeStill(extra) ? seconds : seconds - static_cast<int64_t>((now - tick) / 1000);
    return std::max<int64_t>(left, 0);
  }

  // The settings' friends-channel option (off: the friend lines of the
  // server are dropped) and emote option (off: no emotes over characters).
  uint8_t FriendChannelOption = 1;
  uint8_t EmoteOption = 1;
  // The contest slots 1..22 whose numbered scene elements show (index 0
  // unused); a scene load clears them.
  std::array<uint8_t, 23> ContestSlotFlags{};

  // The chat input line (84 bytes, up to five item links): its link records
  // are the links of every chat request.
  Tgk_Editor* ChatEditor = nullptr;

  // The link block every chat request carries: a count byte, then each link's
  // 5 bytes (a lone 0 without the editor).
  std::string BuildItemLinkPayload() const;

  // ---- chat input ----
  // Enter in the chat line: sends the line on the current channel by the
  // rules of the connection mode (normal server, contest mode, second
  // server), echoes it into the message log and stores it in the history.
  // A refused line stays in the editor; see the source for the rules.
  static constexpr uint32_t ChatThrottleMs = 2000;
  static constexpr size_t HistorySize = 20;
  void SendChatLine();
  void HistoryPrev();
  void HistoryNext();
  // The channel chosen in the pop-up, by commands or the stage.
  void ChooseChannel(int32_t channel);
  // Channels 7 and 8 become 0.
  void SetChannel(int32_t channel);
  // The current channel (the channel button's).
  uint8_t ChatChannel() const;
  void SetWhisperTarget(int32_t id);
  // The server-line button: it still takes presses while the practice or
  // the tournament window keeps every other press (null until the bar
  // builds it).
  Tgk_GrBasic* ServerLineButton = nullptr;
  void SetWhisperTargetByName(bool ok, const std::string& name);
  // Cuts the forbidden words out of the text where the search text (the
  // text or its upper-case copy, same length) holds them; only whole
  // characters go. The text unchanged when the stage's word test passes it
  // or the lengths differ.
  static std::string FilterDirtyWords(const std::string& text, const std::string& search);
  // The upper-case copy of a text: single-byte ASCII letters only, never the
  // second byte of a double-byte character.
  static std::string UpperAscii(const std::string& text);
  // The jail notice of the chat channels.
  static std::string JailNotice();
  // The quiet channel's send: the characters in the 800 x 600 view around
  // the own character hear the line (which shows over the own character),
  // or the fellow passengers while the own character rides a carriage or
  // ferry. line is what the speech bubble shows, send what goes out; at
  // most limit listeners are named (the roster's own limit without one).
  static void SayNearby(const std::string& line, const std::string& send);
  static void SayNearby(const std::string& line, const std::string& send, int32_t limit);
  uint32_t LastChatTick = 0;
  std::array<std::string, HistorySize> History;
  size_t HistoryIndex = 0;
  // The whisper partner's character id (0 none).
  int32_t WhisperTarget = 0;
  Tgk_DlgButton* ChannelButton = nullptr;

  // The number-lottery value last requested (kept when the request goes out).
  int32_t LotteryValue = 0;
  // The lotto prize exchange's counts of its second and third rewards, one
  // per grade (message 151/42).
  std::array<uint32_t, 4> LottoPrizeCounts{};

  // The system buttons' toggle, saved with the bar's toggles.
  uint8_t SystemButtonsToggle = 0;
  // The name of the current map as the bar shows it.
  std::string MapNameText;

  // Whether the bar is shown (war maps hide it).
  bool Shown = true;
  // The war value of the war maps, reset on leaving them.
  int32_t WarValue = 0;
  // FrameNow when map 2496 was entered (0 elsewhere).
  uint32_t Map2496Tick = 0;

  // ---- contest state the map's NPCs follow ----
  // The camp contest runs; the own camp (1..).
  uint8_t CampContestOn = 0;
  uint8_t OwnCamp = 0;
  uint8_t ContestMode = 0;
  // The counter panel's mode from the contest message (169/100, 103): the
  // contest games send their contest report only while it is 3.
  uint8_t CounterMode = 0;
  // The three values a, b, c of the contest message that started a contest
  // game (169/180), echoed in its report.
  std::array<uint16_t, 3> ActivityValues{};
  // The stage of the map-2806 event 1..7 (169/174; 0 none): which of its
  // NPCs shows, and the event group whose products the event composing
  // keys list.
  uint8_t StatueStage = 0;
  // The map on which the roaming event NPC (kind 60375) stands (0 none).
  int32_t RoamingNpcMap = 0;
  // The event marks 1..40 (index 0 unused): the stamps 1..18 that the map
  // events' conditions read, the statue marks from 19 on. Marks 1..18 are
  // also the maze tiles found (MazeTilesFound, set by 169/98), which the
  // maze map draws.
  std::array<uint8_t, 41> EventMarks{};
  // How many martial arts the role can hold (event 70).
  uint16_t MartialArtLimit = 16;
  // The event record the server sends whole (event 93).
  std::array<uint8_t, 80> EventRecord{};
  // ---- the event panels the contest messages fill (169) ----
  // The counter panel: values, count and whether it shows.
  uint8_t CounterValue1 = 0, CounterValue2 = 0;
  uint16_t CounterCount = 0;
  uint8_t CounterOn = 0;
  uint8_t PanelByte = 0, BoardByte1 = 0, BoardByte2 = 0;
  uint16_t BoardValue = 0;
  // The board event: mode, whether it runs, its counter, the roll 1..20 and
  // two ticks; four lists of 15 marks (a, b, set).
  struct EventMark {
    uint8_t A = 0, B = 0, Set = 0;
  };
  static constexpr size_t MarkListSize = 15;
  using MarkList = std::array<EventMark, MarkListSize>;
  uint8_t BoardMode = 0, BoardActive = 0;
  int32_t BoardCounter = 0;
  uint8_t BoardRoll = 0;
  uint32_t BoardTime = 0, BoardTime2 = 0;
  MarkList MarkListA{}, MarkListB{}, MarkListC{}, MarkListD{};
  // Adds (a, b) to a list: a matching entry is set again, else the first
  // empty entry takes it; a full list drops it.
  static void AddMark(MarkList& list, uint8_t a, uint8_t b) {
    for (EventMark& m : list)
      if (m.A == a && m.B == b) {
        m.Set = 1;
        return;
      }
    for (EventMark& m : list)
      if (m.A == 0 && m.B == 0) {
        m = {a, b, 1};
        return;
      }
  }
  // The boss announcement (shown while BossShow is 2) and the boss lists.
  std::string BossText;
  int32_t BossShow = 0;
  uint32_t BossTime = 0;
  uint8_t BossMode = 0, BossMode2 = 0;
  uint32_t BossListTime = 0;
  // The three art slots of the event arts (169/194): art id, two values and
  // the art's name.
  struct ArtSlot {
    uint32_t ArtId = 0;
    uint16_t A = 0;
    int32_t B = 0;
    std::string Name;
  };
  std::array<ArtSlot, 3> ArtSlots{};
  // The values of the 24 garden spots of map 2885 (index 1..24; event
  // message 21): an NPC of kinds 56660..56665 shows only where its spot's
  // value is not 0.
  std::array<int32_t, 25> GardenSpotValues{};
  // The contest request the bar sends later (empty none).
  std::string PendingContestRequest;
  // Whether the own character's map belongs to the own campaign side
  // (OwnCamp); false on maps without a side.
  bool IsOwnSideMap() const;
  // The fight request of a campaign NPC clicked while the campaign runs:
  // the NPC's kind and the campaign mode give the fight code; other kinds
  // or modes send nothing. True when it was sent.
  bool SendEventNpcFight(uint16_t npcKind, int32_t x, uint8_t mode, int32_t y);
  // Swaps the places of the puzzle NPCs of group 1 (kind 41231, 4 places)
  // or 2 (kinds 41073 and 41074, 5 places) present on the map in a random
  // order; places no present NPC fills are never handed out.
  void ShuffleNpcPlaces(int32_t group);

  // ---- toggles ----
  uint8_t Folded = 0;
  uint8_t RowHidden = 0;
  // The second message window: shown in step 0, hidden in 1 and 2.
  uint8_t NoteCycle = 0;
  // Set while Ctrl is held in the game scene: all gauge numbers show.
  uint8_t CtrlHeld = 0;
  // Read on map 9857: the sea-headquarters flag makes the sea gates follow
  // the ships; the second sea-base flag limits deck clicks and contact
  // reports to ships of the other side.
  uint8_t SeaHeadquartersFlag = 0;
  uint8_t SeaBaseFlag2 = 0;
  void ToggleFoldButton();
  void ToggleShortcutRow();
  void CycleNoteForm2();
  void ToggleBirdAnimation();

  // ---- shortcut pages (quick item slots) ----
  void SaveShortcutPage();
  void LoadShortcutPage();
  void NextShortcutPage();
  void PrevShortcutPage();
  void FirstShortcutPage();
  void LastShortcutPage();
  // Direction 1: the lowest page 1..50 with an item on a slot; 2: the
  // highest; any other direction, or no such page: 1.
  int32_t FindUsedShortcutPage(int32_t direction) const;
  // The take-off prompt's answer: up to PendingShortcutMax entries of
  // PendingShortcutItem leave the shortcut pages.
  void TakeBackCountEntered(bool ok, int32_t count);
  // A shortcut slot dropped onto target: another slot swaps the two quick
  // slots; a world object takes an item of inventory page 4 and the slot is
  // cleared; an inventory slot or nothing clears the slot. Nothing while the
  // fish-race menus show.
  void ShortcutImageDropped(Tgk_ShortCutImage* slot, HoverObject* target);

  // ---- tag pages (quick commands) ----
  void PrevTagPage();
  void NextTagPage();
  void AddCommandToTagBar(int32_t command);
  // Sets the eight tag buttons from a page of commands.
  void SetTagCommands(const std::array<int16_t, 8>& commands);
  void TagButtonPressed(int32_t command);
  void TagButtonDropped(Tgk_TagButton* dragged, HoverObject* target);

  // ---- status ----
  bool IsEventCountMap() const;
  std::string StatusText() const;
  bool HasStatus() const;

  // The event panel of the contests handler.
  struct EventPanelState {
    uint8_t Shown = 0;
    uint8_t Kind = 0;  // 1..4
    uint16_t Remaining = 0;
  } EventPanel;
  // The contest number shown under the kind-4 panel in game-master mode.
  int32_t EventGmNumber = 0;
  // Battle counters written by the contests and battle handlers.
  int32_t KillCount = 0;
  int32_t Score = 0;
  uint8_t ScoreLevel = 0;
  uint8_t CountdownStopped = 0;
  uint32_t CountdownStart = 0;
  std::string BannerText;
  int32_t BannerSeconds = 0;
  uint32_t BannerStart = 0;
  uint8_t SecondCountdownState = 0;
  uint32_t SecondCountdownStart = 0;
  uint8_t FlagTable[15][3]{};
  // The verse of the scored escort battle: shown while ListFlag is 1, the
  // row of VerseLines chosen by VerseNumber (1..).
  uint8_t ListFlag = 0;
  int32_t VerseNumber = 0;
  // The skill lines of battle kind 26 (a line shows while its level is
  // above 0).
  struct SkillCounterLine {
    std::string Name;
    int32_t Level = 0;
    int32_t Proficiency = 0;
  };
  std::array<SkillCounterLine, 3> SkillLines{};
  // The shortcut item a quantity prompt waits for (quick slots).
  int16_t PendingShortcutItem = 0;
  int16_t PendingShortcutMax = 0;
  // The values of items 63026 and 63027 that the contests handler writes:
  // their damage and its maximum, the attribute value, the extra-state index
  // (0..6) and the two option bytes their confirmation starts from.
  uint32_t DamageValue = 0;
  uint32_t DamageMax = 0;
  uint32_t AttributeValue = 0;
  uint8_t ExtraState = 0;
  bool ItemOptionA = false;
  bool ItemOptionB = false;

  // The widgets.
  Tgk_Button* FoldButton = nullptr;
  Tgk_Button* RowButton = nullptr;
  Tgk_Button* NoteButton = nullptr;
  Tgk_Button* BirdToggle = nullptr;
  Tgk_Button* ChannelListButton = nullptr;
  Tgk_Button* TagPageUp = nullptr;
  Tgk_Button* TagPageDown = nullptr;
  Tgk_Button* ShortcutBack = nullptr;
  Tgk_Button* ShortcutForward = nullptr;
  std::array<Tgk_TagButton*, 8> TagButtonRow{};
  std::array<Tgk_ShortCutImage*, 8> ShortcutImageRow{};
  Tgk_BirdButton* Bird = nullptr;
  TB_Image* PageImage = nullptr;

  // Gauge fill of width w for value v of maximum m: v x w div m; none for
  // m <= 0; the full width for v >= m > 0.
  static int32_t GaugeFill(int64_t v, int64_t m, int32_t w);
  // A number padded on the left with blanks to five characters.
  static std::string PadFive(int32_t v);
  // "x,y" of the own position, each padded to five characters.
  std::string PositionText() const;
  // The game date: month, day, double hour and quarter.
  std::string GameDateText() const;
  // The fill picture of the breath gauge (the status counters choose it).
  std::string BreathFillPicture(bool folded) const;

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  // The bar's panel pictures, copied first where they lie.
  void AddCover(ScreenCover& cover) override;
  void DrawBattleCounters(Surface& target);
  // Character j (1..) of a verse, whole double-byte characters; "" past
  // its end.
  static std::string VerseCharacter(const std::string& verse, int32_t j);
  // "place. name: count" of a ranking line.
  static std::string RankLine(int32_t place, const std::string& name, int32_t count);

 private:
  struct GaugeValues {
    int64_t value = 0;
    int64_t max = 0;
    int32_t fill = 0;  // pixels, for the gauge's width
    std::string text;
  };
  GaugeValues Gauge(int index, int32_t width) const;
  // The chat rules; each returns false when the line is to stay in the
  // editor ("stop") and true when it is taken (sent, or dropped with a notice).
  bool NormalServerRule(uint8_t channel, const std::string& line, const std::string& send);
  bool ContestServerRule(uint8_t channel, const std::string& line, const std::string& send);
  bool SecondServerRule(uint8_t channel, const std::string& line, const std::string& send);
  bool WorldRepeatAllowed(const std::string& line);
  bool DrinkAllowed(uint8_t minimum);
  void TakeDrink(uint8_t cost);
  // The whisper: target checks, the request, the echo and the switch notice.
  bool Whisper(const std::string& line, const std::function<void(int32_t id)>& send, const char* prefix,
               bool checkLinks);
  void Echo(const std::string& prefix, const std::string& line, int kind, bool checkLinks);
  // Saves the quick slots into the current page, turns to the page, loads
  // it and forgets the cursor's pending quick slot.
  void GoToShortcutPage(int32_t page);
  void PlaceRow();
  // The panel pictures and where Paint copies them, from the bar's state:
  // the status panel (one or two), the row (two or three), the clock.
  struct PanelPiece {
    const char* name = nullptr;
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const PanelPiece&) const = default;
  };
  struct PanelLayout {
    std::array<PanelPiece, 2> status{};
    std::array<PanelPiece, 3> row{};
    PanelPiece clock{};
    bool operator==(const PanelLayout&) const = default;
  };
  PanelLayout Layout() const;
  // The layout AddCover promised for the next Paint.
  PanelLayout promised_{};
  bool promisePending_ = false;
  void DrawPic(const char* name, Surface& target, int32_t x, int32_t y);
  int32_t Pic(const char* name);
  std::vector<std::pair<std::string, int32_t>> pics_;
  // The channel pop-up the bar made (none when one existed before it).
  Tgk_ChannelPop* ownedPop_ = nullptr;
};

// Cleared by the server's mute message: muted players may not chat or open
// the mail window.
extern bool ChatAllowed;
extern bool PublicChatAllowed;

// The control bar; null outside the game.
extern Tgk_ControlForm* ControlBar;
