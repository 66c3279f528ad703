#include "flood.h"

#include "server_wire.h"
#include "test_server.h"
#include "wire_bytes.h"

namespace testserver {

bool FloodKindNamed(const std::string& name, FloodKind& kind) {
  if (name == "types") kind = FloodKind::Types;
  else if (name == "subcodes") kind = FloodKind::SubCodes;
  else if (name == "random") kind = FloodKind::Random;
  else return false;
  return true;
}

namespace {

int MapOf(const std::string& payload) {
  return static_cast<uint8_t>(payload[0]) | (static_cast<uint8_t>(payload[1]) << 8);
}

bool ClosesTheClient(int map) {
  return map == 1800 || map == 1801 || (map >= 9601 && map <= 9613) || (map >= 9701 && map <= 9705) ||
         (map >= 9711 && map <= 9713);
}

bool IsRekey(int type, const std::string& payload) {
  return type == 153 && !payload.empty() && static_cast<uint8_t>(payload[0]) == 4;
}

}  // namespace

FloodSource::FloodSource(FloodKind kind, uint32_t seed) : kind_(kind), rng_(seed) {}

std::string FloodSource::RandomBytes(size_t n) {
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(rng_() & 0xFF);
  return s;
}

std::pair<int, std::string> FloodSource::NextMessage() {
  // Mostly short payloads, as most messages are; one in sixteen up to the
  // longest a short header carries.
  const size_t length = (rng_() % 16 == 0) ? rng_() % 251 : rng_() % 49;
  if (kind_ == FloodKind::SubCodes) {
    static constexpr int kFamilies[] = {169, 183, 184, 185, 186, 187, 188, 189, 190, 191};
    const int type = kFamilies[rng_() % std::size(kFamilies)];
    return {type, RandomBytes(length == 0 ? 1 : length)};
  }
  for (;;) {
    const int type = static_cast<int>(rng_() % 256);
    std::string payload = RandomBytes(length);
    if (kind_ == FloodKind::Random) {
      if (IsRekey(type, payload)) continue;
      if (type == 8 && payload.size() >= 2 && ClosesTheClient(MapOf(payload))) continue;
      return {type, std::move(payload)};
    }
    if (type == 137 || type == 148 || type == 174) continue;
    // The moves to another server (50/66, 50/67) are orders the client
    // obeys by leaving this connection.
    if (type == 50 && !payload.empty() && (payload[0] == 66 || payload[0] == 67)) continue;
    // Nor a scene change to the game masters' maps or to a headquarters
    // map the player's organisation does not hold: the client closes there.
    if (type == 8 && payload.size() >= 2 && ClosesTheClient(MapOf(payload))) continue;
    return {type, std::move(payload)};
  }
}

void FloodSource::Send(TestServer& server, int n) {
  std::vector<std::pair<int, std::string>> batch;
  batch.reserve(static_cast<size_t>(n));
  auto flush = [&] {
    if (!batch.empty()) server.SendJoined(batch);
    batch.clear();
  };
  for (int i = 0; i < n; ++i) {
    auto m = NextMessage();
    ++Sent;
    if (IsRekey(m.first, m.second) && m.second.size() >= 5) {
      // The server keys its reading of the client's frames the way it told
      // the client to frame them.
      flush();
      const uint8_t seed[4] = {static_cast<uint8_t>(m.second[1]), static_cast<uint8_t>(m.second[2]),
                               static_cast<uint8_t>(m.second[3]), static_cast<uint8_t>(m.second[4])};
      server.Rekey(seed);
      ++Rekeys;
      continue;
    }
    batch.push_back(std::move(m));
  }
  flush();
}

void FloodProbe::Send(TestServer& server, uint64_t nowMs) {
  const int32_t number = next_;
  next_ += 1000;
  server.SendJoined({{137, std::string(1, '\x01') + Le(static_cast<uint32_t>(number), 4)}, {137, std::string(1, '\x02')}});
  sent_.emplace_back(number, nowMs);
  ++Sent;
}

bool FloodProbe::Take(const Request& request, uint64_t nowMs) {
  if (request.type != 26 || request.message.size() < 5) return false;
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(request.message[static_cast<size_t>(1 + i)]);
  const int64_t answer = static_cast<int32_t>(value);
  // Probe numbers lie 1000 apart: a few periods counted on top still name
  // the probe.
  for (auto it = sent_.begin(); it != sent_.end(); ++it) {
    if (answer < it->first || answer > it->first + 100) continue;
    RoundTrips.push_back(nowMs - it->second);
    sent_.erase(it);
    return true;
  }
  return false;
}

}  // namespace testserver
