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

#include <cstdint>
#include <string>

namespace testserver {

class TestServer;

// True when the request was a shark request (type 159, sub-codes 8..29).
bool DemoAnswerSharks(TestServer& server, const std::string& request, int32_t ownId, uint64_t nowMs);
// Sends the race's messages that fell due.
void StepDemoSharks(TestServer& server, uint64_t nowMs);
// The server's reward of a training game: hits reported one by one, the
// final count claimed, the time it ran. Training points gained.
int32_t DemoTrainingReward(int32_t hitsReported, int32_t hitsClaimed, uint64_t elapsedMs);
// The same for the catching game: the score of the caught kinds, the score
// claimed, the time it ran.
int32_t DemoCatchingReward(int32_t scoreReported, int32_t scoreClaimed, uint64_t elapsedMs);

}  // namespace testserver
