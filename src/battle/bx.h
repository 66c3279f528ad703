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
#include <string>

#include "battle/bx_fight.h"

class TBX {
 public:
  // One 32-bit answer slot per game-master inspection kind 0..10.
  std::array<int32_t, 11> GmAnswerSlots{};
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
  uint8_t AltFieldSetup = 0;
  uint8_t RolFileFlag = 0;
  // Folder prefix of every battle file.
  std::string DataDir;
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
  std::array<int32_t, 3> EventScores{};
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
};

// The entry name of a battle file: the part between the last backslash (or
// slash) and the following dot.
std::string BattleEntryName(const std::string& battleFile);

// The battle screen; null before the main window creates it.
extern TBX* BattleScreen;
