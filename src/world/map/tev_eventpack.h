// The map's scripted events: the event, condition and effect tables of the
// current map, the two text tables shared by all maps, the lists from which
// the NPC and creature rosters make a map's NPCs and creatures, and the
// triggering of events (conditions tested here, effects queued on the scene
// controller or judged by the server).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "world/map/tev_eventfile.h"
#include "world/map/tev_events.h"

class Tgk_MrgFile;
class Tgk_NPC;
class TTev_objArray;
class TTev_Check;

// For whom an event runs: the map object that started it, or the NPC made
// from an object. Number is the object slot the scene controller keeps.
struct TTev_Context {
  int32_t Slot = -1;  // the object slot, -1 none
  int32_t Npc = 0;    // the NPC's number, 0 none
  int16_t Number = 0;
  bool Empty() const { return Slot < 0 && Npc == 0; }
};

struct EventNpcEntry {
  uint16_t Index = 0;
  uint16_t Id = 0;
  std::string Name;
  int32_t X = 0, Y = 0;
  uint8_t Dir = 0;
  uint8_t Flag = 0;
  uint8_t Pose = 0;
  int32_t Point2X = 0, Point2Y = 0;
  std::array<uint8_t, 5> Looks1{};
  std::array<uint8_t, 5> Looks2{};
  std::array<int32_t, 9> TalkTexts{};
};

struct EventCreatureEntry {
  uint16_t Index = 0;
  uint16_t Id = 0;
  std::string Name;
  int32_t X = 0, Y = 0;
  uint8_t Dir = 0;
  uint8_t Flag = 0;
  std::array<uint8_t, 5> Looks1{};
  std::array<uint8_t, 5> Looks2{};
};

class TTev_EventPack {
 public:
  static constexpr int32_t NpcListSize = 801;
  static constexpr int32_t NpcScanLimit = 800;
  static constexpr int32_t CreatureListSize = 501;
  static constexpr int32_t CreatureScanLimit = 500;
  // The longest an event request waits for the server's answer; a lost
  // answer must not block every trigger for good.
  static constexpr uint32_t ServerWaitMs = 20000;
  // The request-pending mark clears this long after the request.
  static constexpr uint32_t PendingMs = 3000;

  // Opens the event and text archives and loads both text tables.
  TTev_EventPack();
  ~TTev_EventPack();
  TTev_EventPack(const TTev_EventPack&) = delete;
  TTev_EventPack& operator=(const TTev_EventPack&) = delete;
  // Set while the events wait for the server's random result; the server's
  // state message clears it.
  uint8_t WaitRandom = 0;

  // The objects whose events these are (set by the object array).
  TTev_objArray* Owner = nullptr;

  // ---- tables ----
  TTev_EventTable EventTable;
  TTev_ConditionTable ConditionTable;
  TTev_EffectTable EffectTable;
  TTev_Condition ScratchCondition;
  TTev_Effect ScratchEffect1;
  // The question the build-question effects collect (text id in Code, the
  // answers' (text id, event id) in Pairs), shown on the server's cue.
  TTev_Effect ScratchEffect2;
  TTev_TextTable Text1;
  TTev_TextTable Text2;
  // On for scene maps (20-pixel object cells), off for ground maps (48).
  bool SceneUnits = false;
  int32_t CellSize() const { return SceneUnits ? 20 : 48; }
  std::vector<EventNpcEntry> NpcEntries;
  int32_t NpcCount = 0;
  std::vector<EventCreatureEntry> CreatureEntries;
  int32_t CreatureCount = 0;

  void ClearTables();
  // Loads the map's event entry (pic\EvtMrg3.mrg, then pic\EvtMrg2.mrg),
  // then builds the NPC and creature lists.
  void LoadMap(const std::string& entry);
  // Reads unpacked event-pack bytes into the tables; errors are logged.
  void ReadEvents(const uint8_t* data, size_t size);
  // Loads a text table from the bytes of its archive entry; errors are
  // logged and leave the table empty.
  static void LoadTextTable(const std::vector<uint8_t>& bytes, TTev_TextTable& table, const char* what);
  // Text n from table 2, else table 1; text unchanged when absent.
  void GetText(int32_t n, std::string& text) const;
  int32_t DoorTargetMap(int32_t event) const { return EventTable.DoorTargetMap(event, EffectTable); }
  void SetEffectList(int32_t count, const std::string& bytes);
  static void AddEffectPair(TTev_Effect& effect, int32_t a, int32_t b) { effect.Pairs.emplace_back(a, b); }
  static void CopyEffect(TTev_Effect& target, const TTev_Effect& source, int32_t eventNumber);

  // ---- objects ----
  // Collects the used objects containing the own position, in slot order;
  // answers 1 when a trigger area lies under a walkable mouse point, else -1.
  int32_t FindObjectsAt(int32_t ownX, int32_t ownY, std::vector<int32_t>& out, int32_t mouseX,
                        int32_t mouseY) const;
  bool CheckObjectRequirements(int32_t slot) const;
  void BuildObjectLists();
  // Places an NPC object sent by the server (sub-code 41; others ignored).
  void AddServerObject(uint8_t subCode, const std::string& payload);

  // ---- triggering ----
  std::vector<int32_t> ObjectEvents;  // the events of the object being fired
  int32_t ObjectEventPosition = 0;
  std::vector<int32_t> CurrentConditions;
  int32_t ConditionTotal = 0;
  std::vector<int32_t> CurrentEffects;
  TTev_Context Context;
  bool NeedsServer = false;
  bool Happened = false;
  bool WaitingForServer = false;
  uint32_t WaitingSince = 0;
  // The request-pending mark and the tick of the request.
  uint8_t JustFired = 0;
  uint32_t FiredTick = 0;
  bool WaitResult = false;
  // Set while an effect's dialogue (or another effect window) is open; the
  // dialogue clears it when it closes.
  bool FightClosed = false;
  // The events an event battle's result fires (-1 none) and the wait for
  // the server's yes or no that picks one of them.
  int32_t WinEvent = -1;
  int32_t LoseEvent = -1;
  uint8_t OutcomePending = 0;
  uint8_t CreatureFired = 0;
  // Random numbers below n; a private generator unless a test sets one.
  std::function<uint32_t(uint32_t)> Random;
  // A random number below n (0 for n 0).
  uint32_t Roll(uint32_t below);

  bool Happen(int32_t slot, const TTev_Context& context);
  bool Happen1(int32_t event, const TTev_Context& context);
  bool Happen2(int32_t event, const TTev_Context& context);
  bool TestConditions(const TTev_Event& event);
  void SetContext(const TTev_Context& context);
  void RunOutcomeEvent(int32_t result, int32_t effect);
  void ClearWait();
  // Stops the running scripted event (a battle's result ended it). The map
  // events grow it; so far it counts the stops.
  void ResetRunning() { ++RunningResets; }
  int32_t RunningResets = 0;
  // The server's answer to an event request: the event number and the
  // effects to run (none: the next events of the object are tried).
  void ServerAnswer(uint32_t number, const std::vector<uint16_t>& effects);
  // Ends a wait for the server's answer that has lasted ServerWaitMs, and
  // the pending mark after PendingMs; called by the scene update.
  void CheckWaits(uint32_t now);
  // One effect's share of the request's check value.
  int32_t CheckValueOf(int32_t effect) const;
#ifndef NDEBUG
  // The game master's test input: runs event n of the text without testing
  // it; only under the server's game-master flag.
  void RunEventByNumber(const std::string& text);
#endif

  // ---- outcome of object battles ----
  // The NPC numbers whose object battles were reported over, in order.
  std::vector<int32_t> ObjectBattlesOver;
  // The battle against a map NPC is over; nothing for no NPC.
  void ObjectBattleDone(const Tgk_NPC* npc);

 private:
  void FillNpcEntry(EventNpcEntry& e, const class TTev_Object& o) const;
  enum class Path { Object, Code, Test };
  bool RunEffects(int32_t event, const TTev_Event& ev, const TTev_Context& context, Path path);
  bool Encounter(const class TTev_Object& object, const TTev_Context& context);
  std::unique_ptr<TTev_Check> check_;
  std::unique_ptr<Tgk_MrgFile> events2_;
  std::unique_ptr<Tgk_MrgFile> events3_;
};

// The event pack of the map objects; null without them.
extern TTev_EventPack* MapEvents;
