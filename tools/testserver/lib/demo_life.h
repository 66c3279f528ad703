// The living demo map: after the demo character has entered the game, three
// other characters come into view, walk (walk lists and placed positions),
// talk on the nearby and world channels; one drops an item and leaves, and
// the other two go on strolling. No window pops up on the timeline (the
// lists come from NPCs a player talks to). Each beat is a
// server message due a number of milliseconds after the entry.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testserver {

class TestServer;

struct DemoBeat {
  uint32_t AtMs = 0;
  int Type = 0;
  std::string Payload;
  // The map the beat happens on, for a message that acts on whatever map
  // the client stands on (0: any map). Such a beat waits while the client is
  // elsewhere and goes out once it is back on that map.
  uint16_t Map = 0;
};

// The characters of the living map.
inline constexpr int32_t DemoWalkerA = 2001;
inline constexpr int32_t DemoWalkerB = 2002;
inline constexpr int32_t DemoVisitor = 2003;
// The escort cart that follows the first walker and the pet of the second.
inline constexpr uint16_t DemoEscortCart = 47037;
inline constexpr uint16_t DemoPet = 52001;
// The item the visitor drops before it leaves (the demo item table's knife).
inline constexpr uint16_t DemoDroppedKnife = 2101;

// Every beat in sending order (their times do not fall).
std::vector<DemoBeat> DemoLifeBeats();

// The world clock and the own online time (message 51), as a server sends
// them once a clock step (75 seconds, also one unit of online time): the
// clock goes on from the entry's, the online time counts the time since the
// entry, battles left out.
inline constexpr uint32_t DemoClockStepMs = 75000;
std::string DemoClockTick(uint32_t ticks);

// The beats of one entry, sent as they fall due by the clock given.
class DemoLife {
 public:
  void Start(uint64_t nowMs);
  // Sends every beat due by nowMs; nothing before Start. While paused (the
  // own character fights on the battle screen, away from the map) the
  // timeline stands still: no beat goes out, and after the pause every
  // later beat comes as much later as the pause lasted, so that the map's
  // pop-up lists and the trade do not land on the battle. A beat of one map
  // that falls due while the server's last scene change put the client on
  // another waits for the client's return to it.
  void Step(TestServer& server, uint64_t nowMs, bool paused = false);
  // Ends the timeline: no beat and no clock step goes out until Start.
  void Stop() { started_ = false; }
  bool Running() const { return started_ && (next_ < beats_.size() || !waiting_.empty()); }
  // How many beats have fallen due (sent, or waiting for their map).
  size_t Sent() const { return next_; }
  // How many due beats wait for the client to come back to their map.
  size_t Waiting() const { return waiting_.size(); }
  // How many clock steps have gone out (they never run out).
  uint32_t ClockTicks() const { return ticks_; }

 private:
  std::vector<DemoBeat> beats_;
  size_t next_ = 0;
  std::vector<DemoBeat> waiting_;
  uint64_t start_ = 0;
  bool started_ = false;
  bool paused_ = false;
  uint64_t pausedAt_ = 0;
  uint32_t ticks_ = 0;
};

// The demo server's one timeline on the steady clock: started (again) when
// the demo character enters, stepped by the server's loop (paused while the
// demo battle runs).
void StartDemoLife(DemoLife& life);
void StepDemoLife(TestServer& server, DemoLife& life, bool paused = false);
// The village's timeline ends when the character leaves for the battle
// server: its walkers and lanterns belong to the village map.
void StopDemoLife(DemoLife& life);

// A character coming into view on a map (message 2's entry): id, map and the
// 90-byte view record of a plain figure standing at (x, y).
std::string DemoShownCharacter(int32_t id, uint16_t map, uint16_t x, uint16_t y, const std::string& name);

}  // namespace testserver
