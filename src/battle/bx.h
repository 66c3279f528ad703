// The battle screen controller: one object for the whole run, held by
// BattleScreen. It keeps what outlives a fight (the set-up values of the
// fight being requested, the start word, counters of event battles) and it
// creates and frees CurrentFight.
//
// What callers rely on:
// - StartBattle keeps an existing CurrentFight (and resets it) and creates
//   one otherwise; EndBattle frees it and sets CurrentFight to null, and with
//   no fight still restores the windows and ends the scripted effect.
// - BattleFrame runs the first-frame set-up once (when BattleStarted and
//   FightersArrived are both set), then the battle tick, then the markers.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/bx_fight.h"
#include "battle/bx_pictures.h"

class Tgk_MrgFile;

class TBX {
 public:
  TBX();
  ~TBX();
  TBX(const TBX&) = delete;
  TBX& operator=(const TBX&) = delete;

  // One 32-bit answer slot per game-master inspection kind 0..10.
  std::array<int32_t, 11> GmAnswerSlots{};
  // The action mode the own mercenary fighter takes (the mercenary's mode
  // changed during the battle).
  uint8_t MercenaryMode = 0;
  void SetMercenaryMode(uint8_t mode) { MercenaryMode = mode; }
  // The rising gain text over a fighter: its id, the text, whether it shows
  // and the game tick it started.
  int32_t GainFighterId = 0;
  std::string GainText;
  uint8_t GainShown = 0;
  uint32_t GainStartTick = 0;
  // How many 5-pixel steps the gain text has risen (it goes after 24).
  int32_t GainStep = 0;
  // The character whose battle a game master watches (0 none) and the
  // number of that battle once known.
  int32_t WatchedCharacter = 0;
  int32_t WatchedBattle = 0;

  // Bytes 1..2 of the battle-start message; mixed into some commands.
  uint16_t StartWord = 0;
  // The prepared fight request (the scene controller fills it when the
  // client asks for a fight): the set-up bytes, the battle kind (then
  // overwritten by the start message), the battle number (the ground or
  // event fight number) and the random value sent with it.
  uint8_t RequestByte1 = 0;
  uint8_t BattleKind = 0;
  uint8_t RequestByte2 = 0, RequestByte3 = 0, RequestByte4 = 0, RequestByte5 = 0;
  int32_t RequestNumber = 0;
  int32_t RequestRandom = 0;
  // The drawing work values of the battle; StartBattle sets group 1..7 to -1.
  std::array<int32_t, 136> WorkValues{};
  // Set and cleared by the server's event message (91); with it battles
  // 19002 and 19003 of kind 3 load only their scene record and keep their
  // NPCs' behaviour as it came.
  uint8_t AltFieldSetup = 0;
  uint8_t RolFileFlag = 0;
  // Folder prefix of every battle file.
  std::string DataDir;
  // The two camp scores of the flag-capture fight (the event messages'
  // CampScores).
  int32_t ScoreA = 0, ScoreB = 0;
  uint8_t SceneSlot = 0;
  // The safe-zone and automatic-action state of the battle rules: two 16-bit
  // values and two bytes; the first byte keeps the tick from running the
  // automatic action step.
  uint16_t InputHoldWords[2]{};
  uint8_t InputHoldBytes[2]{};
  // The core building anchor found by the siege rules, how often a core
  // was seen (at most 2) and whether it is known.
  uint16_t CoreAnchorColumn = 0, CoreAnchorRow = 0;
  uint8_t CoreCounter = 0, CoreFound = 0;
  // The NPC slots of the gate NPCs of kinds 60329..60332 (-1 none).
  std::array<int32_t, 4> GateNpcSlots{-1, -1, -1, -1};
  uint8_t EffectCounter = 0;
  uint8_t MovingPicOwned = 0;
  uint8_t EscortedCount = 0, VillagersKilled = 0;
  uint16_t KillCount = 0;
  // The organisation war's three scores (the event messages' OrgWarScores).
  std::array<int32_t, 3> EventScores{};
  // What the event fights' messages give the battle screen to show: two
  // flag bytes, an event number and value, and the ticks at which six timed
  // effects (1..6 at 0..5) started.
  std::array<uint8_t, 2> EventFlags{};
  uint16_t EventNumber = 0;
  uint16_t EventValue = 0;
  std::array<uint32_t, 6> EffectTimes{};
  uint8_t StoryShowing = 0;
  uint8_t BattleStarted = 0;
  uint8_t FightersArrived = 0;
  uint8_t NewBattle = 0;
  // Set by the battle-object step when the placed objects have finished.
  uint8_t ObjectStepDone = 0;
  int32_t EventCount = 0;
  // A copy of the own fighter taken when message 230 removes it.
  Human SpareFighter;
  std::array<int32_t, 6> StatusScratch{};
  // Set by the stage machine while the battle scene is shown and the fog
  // overlay of one event battle is up.
  uint8_t ScreenActive = 0;
  uint8_t FogShown = 0;

  // Shows that arriving NPCs start (bx_sprites.cpp): the falling snakes of
  // NPC 40243 set the fight's SnakeShowOn; NPC 60443's "twelve_9" picture
  // sets TwelveNineShown.
  uint8_t TwelveNineShown = 0;
  void LoadSnakes();
  void LoadTwelveNine();

  // Forces IsMemoryLow to answer true (tests, low-memory trials).
  bool MemoryLow = false;
  // True when free memory is short (never while a fight runs); with notify 1
  // also a notice.
  bool IsMemoryLow(int32_t notify = 0) const;

  void StartBattle();
  void EndBattle();
  void CloseWindowsForBattle();
  void ResetEventCounters();
  // The per-frame entry of the battle scene.
  void BattleFrame();
  // The battle-field set-up: once both BattleStarted and FightersArrived are
  // set it clears them and runs the first-frame set-up.
  void SetUpBattleField();
  // The per-frame marker step; clears NewBattle on its first run.
  void SeedMarkers();
  // Reads the lose and win rules of the battle file's entry from
  // rol\Lim.mrg under DataDir; a missing archive or entry leaves them.
  void LoadBattleEndRules(const std::string& battleFile);
  // How often the first-frame set-up ran (the later parts grow it).
  int32_t FirstFrameRuns = 0;
  // The headquarters wars running now, by headquarters slot 1..9 (index 0
  // unused); set by the server's headquarters-state message.
  std::array<uint8_t, 10> HqWar{};
  // The headquarters-siege state of the server's headquarters message:
  // 1 a siege runs, 0 peace (the headquarters guard talks by it).
  int32_t HqSiegeState = 0;

  // ---- pictures and the shared random table (bx_pictures.cpp) ----
  // 256 x 256 random bytes, row-major; only the diagonal is drawn from.
  std::array<uint8_t, 65536> RandomTab{};
  // Set once a whole table was read.
  bool RandomTableLoaded = false;
  // Reads FightDat\RandomTab.Dat (whole 256-byte records, at most 65,536
  // bytes); missing or short: logged as an error, the rest stays as it was.
  void LoadRandomTable();
  // The ten picture archives, open only while pictures load.
  std::array<std::unique_ptr<Tgk_MrgFile>, 10> BattleArchives;
  // The martial-arts picture archives when their subsystem holds them open.
  Tgk_MrgFile* ArtPictureArchive = nullptr;
  Tgk_MrgFile* ArtPictureArchive3 = nullptr;
  BattlePictureSet Pictures;
  BattlePictureSet MonsterPictures;
  void LoadBattlePictures();
  void LoadMonsterPictures();
  void FreeBattlePictures();

  // ---- the field set-up (bx_field.cpp) ----
  // The scene map name the last field load asked for ("" none).
  std::string LastSceneName;
  void LoadBattleArea(int32_t number);
  void SetUpDuelTalk();
  void LoadBattleSet(const std::string& name);
  void LoadPresetFighters(const std::string& name);
  void LoadTalkRecords(const std::string& name);
  void LoadSceneRecord(const std::string& name);
  void LoadBehaviourRecords(const std::string& name);
  // Scene element index (0..200) on the battle field: its position, the
  // scene's element count and its name read as a number mod 1000.
  struct SceneElementPlace {
    int32_t X = 0, Y = 0, Count = 0, Kind = 0;
  };
  SceneElementPlace SceneElementOnField(int32_t index) const;

  // ---- the draw pass (bx_draw.cpp) ----
  void DrawBattle();
  // The battle's scene map under the field (its upper elements fill
  // SceneElements for the draw list), and its upper layer over it (not in
  // the siege kinds, nor while a test character holds Ctrl).
  void DrawSceneBelow();
  void DrawSceneAbove();
  void BuildDrawList();
  void DrawDrawList();
  void DrawFieldObject(int32_t entry);
  // The steps of the pass and the entries drawn, recorded while set (tests).
  struct DrawCall {
    int32_t Step = 0;   // the layer 1..17
    int32_t Entry = -1; // draw-list index (step 10)
    int32_t Id = -1;    // the entry's id
  };
  std::vector<DrawCall>* DrawTrace = nullptr;
  // The scene elements under the battle: (element index, depth key).
  std::vector<std::pair<int32_t, int32_t>> SceneElements;

  // The two side records of a map-object battle's header (rol\Lim.mrg,
  // 26 bytes each), read before the fight is asked for; byte 16 of the
  // first is the fight's style.
  std::array<std::array<uint8_t, 26>, 2> ObjectSides{};

  // ---- the display counters and shows (bx_anim_tick.cpp) ----
  // Each steps once its period passed since its own stamp (monotonic ms).
  int32_t SlowCounter = 0;   // 300 ms, 0..5
  int32_t AuraCounter = 0;   // 80 ms, 0..10
  int32_t RingCounter = 0;   // 80 ms, 0..28
  int32_t SkyCounter = 0;    // 80 ms, and 200 ms while the snake show runs
  int32_t SkyFrame = 0;      // 200 ms while SkyHide, 0..3
  uint8_t SkyHide = 0;
  // Battle kind 19: 0..5, 0..41, two that run while above 0 (to 0 after
  // 19), 0..41, one that runs while above 0 (to 1 after 19), and the 200 ms
  // counter 0..23.
  std::array<int32_t, 7> ZodiacCounters{};
  int32_t ArenaCounter = 0;           // battle kind 21
  int32_t SpecialPictureCounter = 0;  // battle 1713200: 5..12
  int32_t SixCounter = 0;             // battle 1713300: 0..5
  uint64_t Stamp300 = 0, Stamp80 = 0, Stamp200 = 0;
  // The own fighter's two show flags of indexed pictures 9 and 10.
  std::array<uint8_t, 2> OwnShowFlags{};
  // A show flag cleared 20 s after its stamp, and the scene controller's
  // flag this screen clears 3 s after its stamp.
  uint8_t ShowFlag = 0;
  uint64_t ShowFlagStamp = 0;
  uint8_t SceneFlag = 0;
  uint64_t SceneFlagStamp = 0;
  // The special picture of NPC 60443 (null none) and its counter.
  TMyImage* SpecialPicture = nullptr;
  int32_t SpecialPictureShow = 0;
  // The learning-point show over a person: its character id, on, start
  // (monotonic ms), text and rise step 0..25.
  struct LearnPointShowState {
    int32_t CharId = 0;
    uint8_t On = 0;
    uint64_t Start = 0;
    std::string Text;
    int32_t Step = 0;
  } LearnPointShow;
  void AnimationTick();
  void DrawFighterStatus();

  // ---- input while a battle runs (bx_input.cpp) ----
  // The window manager hands the battle screen what no window took while a
  // fight exists; every handler acts on CurrentFight and does nothing
  // without one. Keys are Windows virtual-key codes, points screen pixels.
  // The last input handed over is kept for the routing's tests.
  struct InputSeen {
    char Kind = 0;  // 'k' key down, 'u' key up, 'p' press, 'r' release, 'm' move, 'd' double click,
                    // 'a' Alt+F-key (martial-art hot key), 'c' Ctrl+F-key (attack-art hot key)
    int32_t X = 0, Y = 0;
    uint16_t Key = 0;
    uint8_t Extra = 0;  // the button, or the Shift+A flag of a key
    int32_t Count = 0;
  };
  InputSeen LastInput;
  // Ctrl, the arrows, the command hot keys (Ctrl + letter), the leave
  // request of a decided fight, the watcher's F11 and the staff keys.
  void KeyDown(uint16_t key, uint8_t shiftA);
  void KeyUp(uint16_t key);
  // Typed characters are not used by the battle.
  void KeyPress(char) {}
  // A press (button 0 left, 1 right, 2 middle) outside every window; it is
  // ignored while an art chosen by a function key awaits the server.
  void MouseDown(int32_t x, int32_t y, uint8_t button);
  void MouseUp(int32_t x, int32_t y, uint8_t button);
  void MouseMove(int32_t x, int32_t y);
  // The mercenary list, when the own follower stands on the hovered cell.
  void DblClick();
  // The steps of KeyDown: a letter with Ctrl held chooses its command; the
  // target-id entry of test characters.
  void CommandHotkey(uint16_t key);
  void TargetIdEntry(uint16_t key);
  // Ctrl+F1..F12: the art of the weapon class's hot-key slot; Alt+F1..F12
  // (kind 0) and the automation panel (kinds 1..3, slots 0..2): the
  // ultimate art of the slot. Both send the choice and let the server's
  // answer issue the command.
  void UseAttackArtHotkey(uint16_t key);
  void UseMartialArtHotkey(uint16_t key, int32_t kind);

  // ---- special battle sprites and marker animations (bx_sprites.cpp) ----
  // The sprites load into Pictures under their entry names ("twelve_9",
  // "Snake1".."Snake4", "twelve31".."twelve62", "twelve_1".."twelve_9",
  // "vexarun1".."vexarun4", "Thirteen1s".."Thirteen7s"), so every drawer
  // finds them by name; a missing entry leaves its name unloaded (or an
  // empty picture for the snakes and "Thirteen").
  void LoadTwelveSet();
  void LoadThirteen();
  void FreeThirteen();
  // The falling snakes of NPC 40243 (the sky counter is their fall, the sky
  // frame their frame row).
  void DrawSnakeShow();
  // The five map-marker records the event-battle handler sets and the cell
  // marks draw: kind, two further values, column, row and radius.
  struct MapMarkerRecord {
    int32_t Kind = 0, Value1 = 0, Value2 = 0, Column = 0, Row = 0, Radius = 0;
    // The frame of the marker's animation (the battle animation tick runs it).
    int32_t Frame = 0;
  };
  std::array<MapMarkerRecord, 5> MapMarkers{};
  void ClearMapMarkers();

  // ---- siege and arena entry (bx_siege.cpp) ----
  // The server confirmed a changed mercenary attribute: the own mercenary in
  // the running fight takes it and rebuilds its behaviour.
  void SetMercenaryAttribute(uint8_t value);

  // The arena battle mode's players (character id, kind byte): on the own
  // maps 17011..17090 the map draws them by their kind only.
  struct ArenaPlayer {
    int32_t CharacterId = 0;
    uint8_t Kind = 0;
  };
  std::array<ArenaPlayer, 3> ArenaPlayers{};

  // ---- the hero battle (kind 19) ----
  // The NPC slot of each key structure 1..7 (index 0 unused); -1 while it is
  // destroyed or absent. 1..5 are kinds 60328..60332 (1 the governor's
  // mansion), 6 and 7 kinds 60880 and 60881.
  std::array<int32_t, 8> StructureSlots{-1, -1, -1, -1, -1, -1, -1, -1};
  // The five area effects of skills drawn on the grid (records 1..5; kind 0
  // empty): the NPC kind choosing the pictures, the cell and a value.
  struct AreaEffect {
    int32_t Kind = 0, Column = 0, Row = 0, Value = 0;
  };
  std::array<AreaEffect, 6> AreaEffects{};
  void ClearAreaEffects() { AreaEffects.fill(AreaEffect{}); }
  // What skill uses leave for the drawing: shots fired, the burst (shown,
  // since, how often), two random picture phases, the last weather skill's
  // time, and the fighters changed by a placement.
  int32_t AmmoShots = 0;
  struct BurstRecord {
    uint8_t On = 0;
    uint32_t Since = 0;
    int32_t Count = 0;
  } BurstState;
  std::array<int32_t, 2> EffectRandoms{};
  uint32_t WeatherTime = 0;
  // The hero battle's extra pictures (loaded once each).
  void LoadModePictures() { LoadTwelveSet(); }
};

// The entry name of a battle file: the part between the last backslash (or
// slash) and the following dot.
std::string BattleEntryName(const std::string& battleFile);

// The battle screen; null before the main window creates it.
extern TBX* BattleScreen;
