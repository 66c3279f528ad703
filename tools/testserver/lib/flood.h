// A hostile server's flood for reliability runs: random server messages at a
// fixed rate, drawn from a seeded generator so that two runs send the same
// bytes, and a probe that times how long the client takes to answer.
//
// Two kinds of flood:
// - Types: messages of any type 0..255 (137, 148 and 174 left out: 137 is
//   the probe's own type, and the other two open prompts that wait for the
//   player; nor the orders to move to another server, 50 with sub-code 66
//   or 67, which the client obeys by leaving this connection, nor a scene
//   change to a map where the client closes: the game masters' maps and the
//   headquarters maps) with a random payload of 0..48 bytes, now and then up
//   to 250.
// - SubCodes: the feature families 169 and 183..191, a random sub-code byte
//   and a random rest.
// - Random: messages of every type with random payloads, the prompts, the
//   probe's own type and the server-switch messages among them; only the
//   re-key (153 with first byte 4) is left out, and the scene changes to the
//   maps where the client closes by design.
//
// A re-key message that the Types or SubCodes flood draws (153, first byte
// 4, four seed bytes) is sent through TestServer::Rekey, so that the server
// reads the client's later frames with the key it told the client to use, as
// a real server does.
//
// The probe: 137 sub-code 1 with a number, then 137 sub-code 2; the client
// answers with 26 and the number (the period count it was set to, plus the
// 5-second periods counted since, of which a probe answered in time has
// none or one).
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace testserver {

class TestServer;
struct Request;

enum class FloodKind { Types, SubCodes, Random };

// "types", "subcodes", "random"; false for any other name.
bool FloodKindNamed(const std::string& name, FloodKind& kind);

class FloodSource {
 public:
  FloodSource(FloodKind kind, uint32_t seed);
  // Sends the next n messages of the flood, one frame each, in one write.
  void Send(TestServer& server, int n);
  // The next message the flood draws: type and payload.
  std::pair<int, std::string> NextMessage();
  int64_t Sent = 0;
  int64_t Rekeys = 0;  // re-key messages among them

 private:
  std::string RandomBytes(size_t n);
  FloodKind kind_;
  std::mt19937 rng_;
};

class FloodProbe {
 public:
  // Sends a probe with the next number, at the server's time nowMs.
  void Send(TestServer& server, uint64_t nowMs);
  // Whether the request answers a probe sent before (its round trip is then
  // recorded at nowMs).
  bool Take(const Request& request, uint64_t nowMs);
  // Probes sent and not answered yet, and the age of the oldest at nowMs.
  size_t Waiting() const { return sent_.size(); }
  uint64_t OldestAge(uint64_t nowMs) const { return sent_.empty() ? 0 : nowMs - sent_.front().second; }
  int Sent = 0;
  std::vector<uint64_t> RoundTrips;  // ms, in the order of the answers

 private:
  int32_t next_ = 700000;
  std::vector<std::pair<int32_t, uint64_t>> sent_;  // number, time sent
};

}  // namespace testserver
