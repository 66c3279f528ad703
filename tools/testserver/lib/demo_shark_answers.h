// The demo's sharks: the shark keeper's adoption (172/14), the shark
// window's feeding, renaming, points, items and abandoning, the training
// and catching games' rewards (172/15, 172/19), and the race hall: two
// rooms (172/23), the first held by 柳青 with 石磊 in it; joining it shows
// the room (172/29), getting ready starts the race (172/28), whose
// progress, bite and result (172/32, 36, 37, 33) follow on a timeline.
//
// The rewards are the server's: the hits and the score are counted from
// the games' own reports (9F 0A per hit, 9F 0E per catch) and a game that
// ended sooner than it can is not rewarded; a final count above what was
// reported is not believed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace testserver {

class TestServer;

// The server's shark: the one the entry sends (小鲨), until abandoned.
struct DemoShark {
  bool Owned = true;
  std::string Name = "小鲨";
  uint8_t Values[4] = {30, 25, 40, 18};
  uint8_t Fullness = 80;
  uint8_t Colour = 2;
  uint16_t Training = 120;
  uint8_t Points = 3;
  uint8_t TrainingsToday = 0, GamesToday = 0;
};

struct DemoSharkState {
  DemoShark Shark;
  // The running game: 0x09 training or 0x0D catching, its start and what
  // its reports counted.
  uint8_t Game = 0;
  uint64_t GameStart = 0;
  int32_t Reported = 0;
  // The race timeline: messages due so many ms after its start.
  struct Beat {
    uint64_t AtMs;
    std::string Payload;
  };
  std::vector<Beat> Race;
  size_t RaceNext = 0;
  uint64_t RaceStart = 0;
  bool OwnReady = false;
};

// True when the request was a shark request (type 159, sub-codes 8..29).
bool DemoAnswerSharks(TestServer& server, DemoSharkState& sharks, const std::string& request, int32_t ownId,
                      uint64_t nowMs);
bool DemoAnswerSharks(TestServer& server, const std::string& request, int32_t ownId, uint64_t nowMs);
// Sends the race's messages that fell due.
void StepDemoSharks(TestServer& server, DemoSharkState& sharks, uint64_t nowMs);
void StepDemoSharks(TestServer& server, uint64_t nowMs);
// The server's reward of a training game: hits reported one by one, the
// final count claimed, the time it ran. Training points gained.
int32_t DemoTrainingReward(int32_t hitsReported, int32_t hitsClaimed, uint64_t elapsedMs);
// The same for the catching game: the score of the caught kinds, the score
// claimed, the time it ran.
int32_t DemoCatchingReward(int32_t scoreReported, int32_t scoreClaimed, uint64_t elapsedMs);

}  // namespace testserver
