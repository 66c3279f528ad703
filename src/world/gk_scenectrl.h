// The scene controller of the game stage: the current map and its kind, the
// world's singletons, scene changes and their pending requests, and the
// queue of scripted effects. Grown as the scene is built.
//
// What callers rely on:
// - Creating the controller makes GatheringWork and Fireworks; destroying it
//   frees them and resets both globals.
// - SetUpWorld makes every world object into its global in a fixed order;
//   TearDownWorld frees them in its own fixed order and resets every global
//   it frees, the ship list and the ship panel among them when they exist. FlashPics, HomeLayout and SkyLanterns are made once and live
//   until FreeLongLivedWorld.
// - A scene change never throws on a map number outside the tables: the
//   defaults apply.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/surface.h"
#include "world/map/tev_eventpack.h"

class Surface;
class Tgk_NPC;
class TMiniGame;
class Tgk_PlainPic;

// The world-offset file: scrambled text lines (scramble::kWorldOffsetKey)
// of "map,x,y", one row each, in table order.
inline constexpr const char* kWorldOffsetFile = "dat\\WorldOffset.dat";
// The map-name rows: scrambled text lines (scramble::kMapNameRowKey)
// "first,last,entry": maps first..last show entry of the map-name table.
inline constexpr const char* kMapNameRowFile = "dat\\MapNameRow.dat";

// The zone of a map: maps of one zone change with the in-zone request.
int32_t MapServerZone(int32_t map);

class Tgk_SceneCtrl {
 public:
  Tgk_SceneCtrl();
  ~Tgk_SceneCtrl();
  Tgk_SceneCtrl(const Tgk_SceneCtrl&) = delete;
  Tgk_SceneCtrl& operator=(const Tgk_SceneCtrl&) = delete;

  // What the scene shows: 0 ground map, 1 scene map, 2 battle, 3 mini-game,
  // 4 dice table, 5 shipyard, 6 headquarters map, 7 headquarters editor,
  // 8 home map, 9 home editor, 10 and 11 light-effect views, 12 sea-zone
  // editor.
  int32_t SceneKind = 0;
  // Set to 1 once the game-master headquarters-scene request was queued.
  uint8_t HqSceneFlag = 0;

  // ---- the scripted effect queue (gk_scenectrl_effects.cpp) --------------
  // The effects of fired map events wait here, head first, each with the
  // object or NPC whose event queued it (Triggers runs parallel to
  // Effects). The per-frame update starts the head when none runs; the
  // head stays while it runs and EffectDone drops it, so one event's effects
  // run one after the other.
  std::deque<TTev_Effect> Effects;
  std::deque<TTev_Context> Triggers;
  int32_t EffectCount() const { return static_cast<int32_t>(Effects.size()); }
  // Set while the head effect runs (started and not ended).
  bool EffectRunning = false;
  // Appends a fresh effect with its trigger and answers it for the caller to
  // fill; the queue owns it until EffectDone or ClearEffectQueue.
  TTev_Effect* AddEffect(const TTev_Context& trigger);
  // Queues the effects of the server's answer (the event pack's current
  // effect list) behind the running one, with the pack's kept trigger; v
  // becomes their event index.
  void QueueServerEffects(int32_t v);
  // Starts the head effect by its kind; kinds that end at once end here.
  void RunEffect();
  // Ends the head effect: clears the running flag and the event pack's wait
  // for the server, and drops the head when there is one.
  void EffectDone();
  // The practice effects (kind 20 and the timed practice, service 27/12)
  // run until the cursor's timed work ends; its end ends them (nothing for
  // another effect at the head).
  void EndPracticeEffect();
  // Empties both lists and clears the running flag (the scene changes).
  void ClearEffectQueue();
  // Shows the question collected by the build-question effects (the
  // server's cue): the buffer's text and answers, spoken by the head
  // effect's trigger, else by the event pack's trigger.
  void OpenEffectTalk();
  // The player chose answer i of an effect's question: its event fires for
  // the trigger (the window then ends the effect).
  void OnEffectAnswer(int32_t i);
  // Fixed kinds of the refusal rules.
  static bool IsReservedCharacter(int32_t id) { return id >= 71 && id <= 400; }
  static bool IsMerchantFigure(int32_t figure) {
    return (figure >= 11 && figure <= 18) || (figure >= 138 && figure <= 145);
  }
  // A kind-9 question a merchant figure is not asked.
  static bool IsMerchantRefusedQuestion(int32_t textId);
  // The pixel of a cell of the effect's target map: 48-pixel tiles on the
  // ground maps, 20-pixel cells elsewhere.
  static int32_t CellToPixel(int32_t map, int32_t cell);
  // The map a kind-3 effect's target becomes in a home: the floor numbers
  // mean one floor down or up from the own map; others stay.
  static int32_t HomeFloorTarget(int32_t target, int32_t ownMap);
  // The headquarters slot 1..8 of a headquarters map (div 100 is 96 or
  // 97), 0 for a slot outside.
  static int32_t HqSlotOfMap(int32_t map);
  // The per-frame test of the map objects: the cursor hand over a trigger
  // area under the mouse, and the objects under the own character offered
  // to their events in slot order until one happens.
  void TouchMapObjects();
  std::vector<int32_t> TouchedSlots;

  // On while a battle runs on this scene: the main loop then draws the
  // battle screen, or advances the battle when it cannot draw.
  bool BattleMode = false;
  // ---- world clock, light and the draw passes (gk_scenectrl_clock.cpp) ----
  // The game calendar in 75-second steps as the server last gave it, and
  // the tick it was valid at; the clock runs on from there for at most three
  // steps.
  uint32_t WorldClock = 0;
  uint32_t ClockBase = 0;
  // The tick at which the current hour began (first step) or the next one
  // begins (last step).
  uint32_t PeriodEdge = 0;
  uint16_t ClockYear = 0;
  uint8_t ClockMonth = 0;   // 0..11
  uint8_t ClockDay = 0;     // 0..29
  // Set while characters on scene maps are drawn at 3/4 size.
  uint8_t SmallFigures = 0;
  uint8_t ClockHour = 0;    // 0..11, the twelve-part day
  uint8_t ClockEighth = 0;  // 0..7
  // The light: brightness 0..78 (64 leaves the scene unchanged) and the
  // RGB565 tint added to every pixel.
  int32_t Brightness = 64;
  uint16_t TintColour = 0;
  uint8_t ThunderOn = 0;
  uint32_t ThunderTick = 0;
  int32_t ThunderCount = 0;
  struct DayNightRow {
    int32_t Brightness, Red, Green, Blue;
  };
  static const std::array<DayNightRow, 12> DayNightTable;
  // The maps besides the ground maps that show the day cycle.
  static bool InDayCycleMaps(int32_t map);
  // value mod 4 steps are taken as already passed.
  void SetWorldClock(uint32_t value);
  void SetWorldClockExact(uint32_t value);
  void UpdateClock();
  // The game clock counter now (quarters since the calendar's start): the
  // server's value plus the steps run since, at most three.
  uint32_t ClockCounter() const;
  void UpdateLight();
  // The minute of the world day: 15 a step, one every 5 seconds.
  uint32_t GameMinuteOfDay() const;
  void SetBrightness(int32_t value) { Brightness = value; }
  // The first pass fills the light mask (FramePic2) and draws the scene into
  // FramePic; the second draws what lies over the characters.
  void DrawScene();
  void DrawSceneTop(Surface& back);
  // The battle's command panel and talk panel: the main loop draws them
  // after the windows, so that the message log and the control bar lying
  // over the battlefield never hide the buttons the player fights with.
  void DrawBattlePanels(Surface& back);
  // True when DrawScene writes every pixel of FramePic before anything reads
  // it; the stage then leaves FramePic uncleared.
  bool DrawsWholeFramePic() const;

  // ---- world set-up and per-map rules (gk_scenectrl_world.cpp) ------------
  // The longest a scene request or the scene-ready message is waited for
  // before the request is repeated or the wait ends.
  static constexpr uint32_t SceneWaitMs = 20000;
  static constexpr int32_t GroundObjectBudget = 3145728;

  uint16_t MapNumber = 0;
  // The member last expelled from the organisation's expulsion list; the
  // notice of the expulsion names it when the roster does not know him.
  std::string LastExpelledName;
  // The map a travelling child starts its lines on: every ground map the
  // scene changes to (0 before the first); the children set it from the
  // current city while it is 0.
  int32_t ChildHomeMap = 0;
  // The ten team slots of the NPC-team tournament (slots 1..10 at index
  // 0..9): a character id and its role.
  struct TeamRole {
    int32_t Id = 0;
    int32_t Role = 0;
  };
  std::array<TeamRole, 10> TeamRoleTable{};
  // The character marks of the event fights: 80 entries (1..80 at 0..79)
  // of a character id (0 free), a mark kind and two mark bytes.
  struct CharacterMark {
    int32_t Id = 0;
    int32_t Kind = 0;
    uint8_t B = 0, C = 0;
  };
  std::array<CharacterMark, 80> CharacterMarks{};
  int32_t SavedSceneKind = 0;
  uint32_t LastTargetMap = 0;
  // A scene request is on its way; cleared only by the next scene change.
  uint8_t ChangePending = 0;
  uint16_t PendingMap = 0;
  int16_t PendingX = 0;
  uint16_t PendingY = 0;
  uint8_t PendingDir = 0;
  uint32_t PendingSince = 0;
  // The scene was changed and the scene-ready message has not come yet.
  uint8_t AwaitSceneReady = 0;
  uint32_t SceneChangeTick = 0;
  // The timed work of the own role: running flag and start tick.
  uint8_t WorkRunning = 0;
  uint32_t WorkStart = 0;
  // Set when the end of a timed action started the next one (automatic
  // composing): the finished action then leaves WorkRunning on.
  uint8_t WorkRestarted = 0;
  // The skill work's action flag and tick: set when a work on a resource
  // starts, cleared at its end.
  uint8_t ActionFlag = 0;
  uint32_t ActionTick = 0;
  uint8_t FightPending = 0;
  uint32_t FightPendingSince = 0;
  // Set by the siege and arena entries: the scene's own headquarters
  // handling waits while it is set.
  uint8_t EntryPending = 0;
  uint8_t InHome = 0;
  uint8_t InHouseMap = 0;
  uint8_t ObjectBattle = 0;
  // Set while the scene shows the own ship's view of the sea; leaving the
  // ship view clears it.
  uint8_t ShipFlag = 0;
  int32_t MusicKindNow = 0;
  int32_t WorldOffsetX = 0;
  int32_t WorldOffsetY = 0;
  uint8_t ForcedWeather = 0;
  // Set by the server to enable timed weather.
  uint8_t WeatherSwitch = 0;
  // A battle skill's weather shows; a skill's flash mark and its start.
  uint8_t WeatherShown = 0;
  uint8_t EffectMark = 0;
  uint32_t EffectMarkTime = 0;
  std::vector<std::string> SpeechLines;

  // Makes the world objects (see the source for the order).
  void SetUpWorld();
  // Frees them in the tear-down order and resets each global it frees.
  void TearDownWorld();
  // Frees what lives from the first set-up to the program's end.
  static void FreeLongLivedWorld();
  // When set, every world object made or freed appends "+Name" or "-Name".
  static std::vector<std::string>* Record;

  // The kind a scene change gives a map, and the one the reload after a
  // battle gives it.
  static int32_t SceneKindOf(int32_t map);
  static int32_t ReloadKindOf(int32_t map);
  static bool SameZone(int32_t a, int32_t b) { return MapServerZone(a) == MapServerZone(b); }
  // The music kind 1..4 of the own character's map; the field musics 1 and
  // 4 alternate by the parity of the frame tick.
  int32_t MusicKind() const;
  // The music played for a kind 1..4; empty for any other.
  static const char* MusicName(int32_t kind);
  // A map's pixel offset in the world picture, first row of a map wins.
  struct WorldOffsetRow {
    int32_t Map = 0;
    uint16_t X = 0;
    uint16_t Y = 0;
  };
  // The rows the program knows come first; the world-offset file adds the
  // rest behind them (at most WorldOffsetRowLimit rows in all).
  static std::vector<WorldOffsetRow> WorldOffsetTable;
  static constexpr size_t WorldOffsetRowLimit = 372;
  void LookUpWorldOffset();
  // The table as the program knows it, without its file.
  static void ResetWorldOffsets();
  struct WorldOffsetLoadResult {
    bool Found = false;
    int Applied = 0;  // rows added from the file
    int Skipped = 0;  // malformed lines and lines past the row limit
  };
  // Resets the table, then adds the file's rows in file order. A line is
  // "map,x,y" in decimal (map 0..65535, x and y 0..65535); empty lines are
  // ignored. A missing file leaves the known rows only (Found false); a file
  // that exists but cannot be read throws FileError.
  static WorldOffsetLoadResult LoadWorldOffsets(std::string_view fileName = kWorldOffsetFile);
  static WorldOffsetLoadResult LoadWorldOffsetsFromBytes(const std::vector<uint8_t>& bytes);
  // 1 after the notice "此场景无法" + the command's text when the current
  // map forbids command kind 0..7, else 0. Kind 5 names the setting's
  // movement art.
  int32_t CommandForbiddenHere(int32_t kind, const std::string& artName = std::string()) const;
  static const char* SideLabel(int32_t n) { return n % 2 != 0 ? "1加" : "2加"; }
  // The display name of a map: the maze floors, the home maps with their
  // side label, 4396, and the rows of MapNameRows into the map-name table;
  // empty for any other map.
  static std::string MapName(int32_t map);
  // Map ranges and the map-name table entry they show (game data, empty
  // until loaded).
  struct MapNameRow {
    int32_t First = 0;
    int32_t Last = 0;
    int32_t Entry = 0;
  };
  static std::vector<MapNameRow> MapNameRows;
  // Replaces the rows by the file's (malformed lines and entries beyond the
  // table skipped); a missing file leaves no rows (Found false); a file that
  // exists but cannot be read throws FileError.
  static WorldOffsetLoadResult LoadMapNameRows(std::string_view fileName = kMapNameRowFile);
  static WorldOffsetLoadResult LoadMapNameRowsFromBytes(const std::vector<uint8_t>& bytes);

  // ---- scene change (gk_scenectrl_change.cpp) -----------------------------
  void ChangeScene(uint16_t map);
  // Clean-ups before a change: the work cursor's armed action, the held
  // thing, the effect queue and the window manager's hover and focus.
  void LeaveScene();
  void LoadSeaScene(uint16_t map);
  // Leaves the battle scene: ends the battle on the battle screen.
  void ResetBattleScreen();
  // Repeats the pending scene request (the per-frame update calls it once
  // every SceneWaitMs while the request stays unanswered).
  void RechangeScene();
  // The map whose objects furnish a home map, by house kind and interior
  // style (the home layout engine's InteriorStyleOfKind).
  static int32_t HomeObjectMapOf(int32_t houseKind, int32_t map, int32_t style);
  // Ends the client when the own organisation does not hold the
  // headquarters map it stands on; turned off for good by HqCheckOff.
  void CheckHqAccess();
  bool HqCheckOff = false;
  // The game-master teleport prompt's answer: "map-x-y" sends the teleport
  // request unless a scene request is pending; other texts are ignored.
  void OnGmTeleportText(bool ok, const std::string& text);
  // Rebuilds the current map after a battle by the reload's own kind rule;
  // map objects, NPCs and weather stay as they are; the own horse is placed
  // again; an object battle is reported over to the event pack with its NPC
  // (none reported when the map has no NPC of that number). Ends the scene
  // wait.
  void ReloadAfterBattle();
  // Ends the running battle and shows the current map again with the own
  // character on it (a watcher removed from some battles leaves at once).
  void ReturnToMap() { ReloadAfterBattle(); }
  // 1 when the school contests are closed and n is the contest set-up
  // number of the own role's faction, else 0.
  int32_t IsSchoolContestClosed(int32_t n) const;
  // 1 when the school contests are closed and the trigger is the contest
  // desk of the school: school 21's desk is "门派比武". School 22's desk has
  // a name of its own that the game data does not give, so it is never
  // recognised.
  int32_t IsSchoolContestDesk(int32_t school, const std::string& triggerName) const;
  // Records a scene request sent now; ChangeScene clears it.
  void MarkChangePending(uint16_t map, int16_t x, uint16_t y, uint8_t dir);
  // ---- per-frame update (gk_scenectrl_frame.cpp) --------------------------
  // The scene's logic step, once per frame after the messages: time-outs
  // first (nothing else runs while a scene request or the scene-ready
  // message is outstanding), then clock, light, rest, timed work, effects,
  // speech and the work of the scene kind.
  void UpdateFrame();
  // The overnight rest began at this tick (with both RestFlags set).
  uint32_t RestStart = 0;
  // The gauge recovery of the resting work cursor: each gauge gains its
  // share of (now - start) / d since the last frame, up to its maximum.
  void RestTick(uint32_t start, uint32_t d);
  // The timed work's duration for the cursor's mode.
  uint32_t TimedWorkDuration() const;
  // The speech script: whose turn (0 none, 1, 2) and the two speakers' ids
  // (a map character's or an NPC's number; 0 none).
  int32_t SpeechTurn = 0;
  int32_t Speaker1 = 0;
  int32_t Speaker2 = 0;
  // Shows the next non-empty line over the speaker of its turn (empty lines
  // hand the turn over too); no line left ends the script and the effect.
  void ShowNextSpeech();
  bool SpeakerTalking(int32_t who) const;
  // The work tools of a work kind 1..4.
  static bool IsWorkTool(int32_t workKind, uint16_t item);

  // ---- battle set-up (gk_scenectrl_battle.cpp) -------------------------------
  // Hand the started battle's values to the fight record: kind, number,
  // seed, the thinker choice and the end rules of a scripted fight. The map
  // events grow the opponent entries.
  void SetupBattle(int32_t opponentValue, bool thinker, uint16_t opponentNpcId, int32_t seed, int32_t number,
                   uint8_t fightMode, uint8_t byteC, uint8_t kind, uint8_t byteB, uint8_t byteA);
  void SetupEventBattle(int32_t opponentValue, uint8_t zero, uint8_t byteB, uint8_t fightMode, uint8_t byteC,
                        uint8_t kind, int32_t number, uint8_t thinkerByte, uint8_t byteA, int32_t seed,
                        uint16_t eventNumber);
  // The six main head-up windows (the system buttons) leave the screen to
  // the battle; those that were shown are marked here (by button slot) and
  // come back when the battle ends. A window the player had put away stays
  // away, and one freed meanwhile is skipped.
  std::array<uint8_t, 6> BattleHiddenHud{};
  void HideHudForBattle();
  void ShowHudAfterBattle();
  // Where the player goes after a fight (0 nothing set, 1 set ReturnFlag,
  // 2 clear it); the fight record's end applies it and resets it to 0.
  uint8_t BattleReturn = 0;
  uint8_t ReturnFlag = 0;
  // The values of the last set-up (read by the map events).
  int32_t BattleOpponentValue = 0;
  uint16_t BattleOpponentNpcId = 0;
  uint16_t BattleEventNumber = 0;
  uint8_t BattleFightMode = 0;

  // The NPC number of the map object the running battle was started
  // against; the reload after it tells the map's event pack.
  int32_t ObjectBattleNpc = 0;

  // ---- battle preparation (gk_scenectrl_battle.cpp) -------------------------
  // Fill the battle screen's fight request: kind, flag, target kind, the
  // battle background of where the own character stands, the styles and a
  // fresh seed. PrepareBattle adds 100,000,000 to an NPC target's id.
  void PrepareBattle(int64_t& target, uint8_t kind, uint8_t flag, uint8_t targetKind, uint8_t styleA,
                     uint8_t styleB);
  // The game tick a talisman was last aimed (the command bar's talisman
  // techniques) and the flag they set with it.
  uint32_t TalismanAimTime = 0;
  uint8_t TalismanAiming = 0;
  void PrepareTalkBattle(uint8_t kind, uint8_t flag, uint8_t styleB, uint8_t styleA, uint8_t targetKind);
  // The fight effect's request: effect t of the map's table, started by map
  // object o (0 none).
  void StartScriptedFight(int32_t t, int32_t o);
  // Reads the two side records of a map-object battle from rol\Lim.mrg
  // (entry: the name between its last backslash and its last dot); a
  // missing archive or entry leaves them. False unless both were read (an
  // entry under 52 bytes gives none).
  static bool LoadObjectBattleHeader(const std::string& name);
  // The two 26-byte side records of a header entry's bytes; false (the
  // records untouched) for fewer than 52 bytes.
  static bool ReadObjectSides(const uint8_t* data, size_t size, std::array<std::array<uint8_t, 26>, 2>& sides);
  // The layout file of a contest battle: dat\Bomb<n>.dat for kind 15, else
  // dat\NpcRace<n>.dat, n = number mod 9600.
  static std::string BattleLayoutFile(uint8_t kind, int32_t number);
  // The building placements of a layout file's bytes (3,000 records of
  // template, x, y, spare; template 0 empty); a short file reads as zeros.
  struct LayoutPlacement {
    uint8_t Template = 0, X = 0, Y = 0;
  };
  static std::vector<LayoutPlacement> ReadBattleLayout(const std::vector<uint8_t>& bytes);
  // The contest battle number a set-up number maps to.
  static int32_t ContestBattleNumber(int32_t number);
  // The headquarters battle ground of a battle number: the layout, the own
  // character moved off a blocked cell (and reported), the view on the
  // layout's size around it, the building layer emptied.
  void PrepareHqBattleGround(int32_t number);
  // The contest list of the stage (entries 1..12: id, column, row).
  struct ContestPlacement {
    int32_t Id = 0;
    uint16_t Column = 0, Row = 0;
  };
  std::array<ContestPlacement, 13> ContestPlacements{};

  // ---- fight, teaching and activity effects (gk_scenectrl_fight.cpp) -------
  bool RunFightEffect(const TTev_Effect& e, const TTev_Context& trigger);
  bool RunTeaching(const TTev_Context& trigger);
  bool RunActivityEffect(const TTev_Effect& e, bool fromKind18);
  // The school names of refusals, by position (data; empty until loaded).
  static std::vector<std::string> SchoolNames;

  // ---- hosted activities (gk_scenectrl_activity.cpp) -----------------------
  // The running game's number (also called MiniGameNumber).
  int32_t ActivityNumber = 0;
  uint32_t LastActivityEnd = 0;
  // Set once an activity ended (the first end is always fresh).
  bool ActivityEnded = false;
  uint8_t DiceMode = 0;
  std::unique_ptr<TMiniGame> ActivityGame;
  // A game that ended itself inside one of the host's passes: kept alive
  // until that pass has returned from the game, then freed.
  std::unique_ptr<TMiniGame> EndedGame;
  int32_t ActivityPassDepth = 0;
  // The table the lobby seated the player at, handed to the table games:
  // its number (0 until seated), the seats' character ids (seat 1 the
  // table's host), its time setting and its chips kind (1 game coins, 2
  // entertainment coins).
  uint8_t TableNumber = 0;
  std::vector<int32_t> TableSeatIds;
  uint8_t TableTimeSetting = 0;
  uint8_t TableChipsKind = 0;
  // The race room the player is in: its stake currency (1 Quenkar coins,
  // 2 entertainment coins, 0 none) and stake, read by the race's result.
  uint8_t RaceStakeCurrency = 0;
  uint32_t RaceStake = 0;
  // Set by the jigsaw item that starts activity 50, and by the house game
  // board: their activities end without evaluation.
  uint8_t ItemGameFlag = 0;
  uint8_t BoardGameFlag = 0;
  void StartActivity(int32_t n);
  void EndActivity();
  void AbortActivity();
  // Frees the running game, or keeps it in EndedGame while a pass is in it.
  void RetireActivityGame();
  void UpdateActivity();
  // The game's draw into the frame picture (the scene draw of kind 3), and
  // its overlay on the back surface after the frame picture is there.
  void DrawActivity(Tgk_PlainPic& frame);
  void DrawActivityOverlay(Surface& back);
  // The press goes to the game of the number; true when it ends there (a
  // press on the chat line focuses it), false when the window manager's
  // widgets are to have it.
  bool ActivityMouseDown(uint8_t button, uint8_t shift, int32_t y, int32_t x);
  void ActivityMouseMove(uint8_t shift, int32_t y, int32_t x);
  void ActivityMouseUp(uint8_t button, uint8_t shift, int32_t y, int32_t x);
  void ActivityKeyDown(uint16_t key, uint8_t shift);
  void ActivityKeyUp(uint16_t key, uint8_t shift);
  // The dice table of scene kind 4: DiceMode 0 the single-dice table, 1 the
  // table of several dice.
  void DrawDice(Surface& target);
  void DiceMouseDown(uint8_t button, uint8_t shift, int32_t y, int32_t x);
  void DiceMouseMove(uint8_t shift, int32_t y, int32_t x);
  void DiceMouseUp(uint8_t button, uint8_t shift, int32_t y, int32_t x);
  static constexpr int32_t PlayOriginX = 74;
  static constexpr int32_t PlayOriginY = 4;
  static constexpr uint32_t FreshActivityMs = 10000;

  // ---- callbacks (gk_scenectrl_activity.cpp) -------------------------------
  // The server's yes or no to a waiting map event (fires the win or lose
  // event of an event battle); LastServerAnswer keeps it (1 yes, 0 no, -1
  // none yet).
  void OnServerEventAnswer(bool yes);
  int32_t LastServerAnswer = -1;
  void EndTalkEffect(bool ok, int32_t value);
  void OnShipNameEntered(void* context, bool ok, const std::string& text);
  void OnGmValuePair(void* context, bool ok, const std::string& text);
  void OnPlayerPicked();
  void LaunchLetterFirework(int32_t x, int32_t y, const std::string& text);

  // ---- NPC services (gk_scenectrl_services.cpp) ----------------------------
  // Kind 19: service n; kind 27: service n with the value p. They answer
  // whether the effect ended (false: it stays running, or the service ended
  // it itself).
  bool RunService(int32_t n, const TTev_Context& trigger);
  bool RunParamService(int32_t n, int32_t p, const TTev_Context& trigger);
  // The services a reserved character may use.
  static bool IsReservedService(int32_t n);
  // A campaign fight: the attack request with the campaign's number.
  void StartCampaign(int32_t number, uint8_t kind = 14, uint32_t randomBelow = 113465536);
  // Random numbers below n for seeds and campaigns; tests set Random.
  std::function<uint32_t(uint32_t)> Random;
  uint32_t RollBelow(uint32_t n);

 private:
  bool RunServiceLow(int32_t n, const TTev_Context& trigger);
  void ChooseBattleBackground();
  std::mt19937 rng_{std::random_device{}()};
  // The effect kinds' handlers; the bool ones answer whether the effect
  // ended (false: a window, the server or the practice ends it later).
  bool RunTalkPages(const TTev_Effect& e, const TTev_Context& trigger);
  bool RunQuestion(const TTev_Effect& e, const TTev_Context& trigger);
  bool RunTalkScene(const TTev_Effect& e);
  bool RunPractice(const TTev_Effect& e);
  void ReportEffect(const TTev_Effect& e);
  void RunChangeScene(const TTev_Effect& e);
  void ShowEffectQuestion(int32_t textId, const Tgk_NPC* npc, const std::string& name,
                          const std::vector<std::string>& answers);
  // The events of the question on show, by answer, and its trigger.
  std::vector<int32_t> talkAnswerEvents_;
  TTev_Context talkTrigger_;
  bool LightUnchanged() const;
  bool FullLightMask() const;
  void MapSteps();
  // While an activity runs: the gathering work's steps (cursor action kind
  // 2, work flag 5) and the farm plots' growth.
  void ActivityWorkSteps();
  void Rest();
  void TimedWork();
  // The elapsed times the rest and the rest cursor last paid out for.
  uint32_t restPaidStart_ = 0;
  uint32_t restPaidMs_ = 0;
  uint32_t workPaidStart_ = 0;
  uint32_t workPaidMs_ = 0;
  // Puts the own character on (x', y') and tells the server when it moved.
  void PlaceOwn(int32_t x, int32_t y);
  // Loads map n with the loader of SceneKind, places the own character,
  // sizes and centres the view. sceneChange: a scene change (not the reload
  // after a battle), whose ground maps also take the ship the own role is
  // aboard (its arrival, the view on it) and whose house maps take the
  // stage's house element list.
  void LoadByKind(uint16_t n, bool sceneChange = false);
  // Places the own character on the home or headquarters grid's free place.
  void PlaceOnFreePlace();
  // The home path of a scene change.
  void EnterHome(uint16_t n);
  // Hands the command bar's pet order to the own companion.
  void GivePetOrder();
  // The weather of the new map.
  void ApplyWeather(uint16_t n);
};

// The 16-bit level of the own role's martial art, -1 when it has not got it.
int32_t GetOwnArtLevel(uint16_t artId);
// Mode 1: the own role holds every item of items[0..last]; mode 2: at least
// one of them; other modes (and no role) false.
bool OwnRoleHasItems(const uint16_t* items, int32_t last, int32_t mode);

// Who resumes the action the cursor saved (GameCursor->ActionKind) when a
// game or the game hall interrupted it: a hosted game's end, the game hall's
// close, or its game-choice pop-up closed without a choice.
enum class ResumeFrom : uint8_t { Game, GameHall, GameHallChoice };
void ActResumeInterruptedAction(ResumeFrom from);

// The overnight rest's two program-wide flags: [0] rest shown, [1] recovery
// running.
extern uint8_t RestFlags[2];
// The scene controller; null outside the game stage.
extern Tgk_SceneCtrl* GameScene;
