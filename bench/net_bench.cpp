// Framing, enciphering, deciphering and splitting of 10,000 typical
// messages, in messages per second, against copying the same bytes (the
// least any transport does with them).
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "net/frame_cipher.h"
#include "net/gk_commute.h"
#include "net/key_schedule.h"
#include "ratio.h"

namespace {

constexpr int kMessages = 10000;

// Typical traffic: mostly short requests and answers, one in twenty long.
std::vector<std::string> TypicalMessages() {
  std::vector<std::string> out;
  for (int i = 0; i < kMessages; ++i) {
    const size_t size = i % 20 == 19 ? 300 + i % 200 : 6 + (i * 7) % 50;
    std::string m(size, static_cast<char>(i));
    m[0] = static_cast<char>(10 + i % 200);
    out.push_back(std::move(m));
  }
  return out;
}

// Server messages of the same sizes, framed and enciphered, one per frame.
std::string ServerStream(const std::vector<std::string>& messages) {
  std::string stream;
  for (const auto& p : messages) {
    std::string m;
    if (p.size() + 4 <= 255) {
      m = {'\x8E', '\x63', static_cast<char>(p.size() + 4), p[0]};
    } else {
      const size_t total = p.size() + 5;
      m = {'\xFB', '\x93', static_cast<char>(total & 0xFF), static_cast<char>(total >> 8), p[0]};
    }
    m += p;
    FrameCipher::Encipher(m);
    stream.push_back(static_cast<char>(m.size() & 0xFF));
    stream.push_back(static_cast<char>(m.size() >> 8));
    stream += m;
  }
  return stream;
}

// The bytes both benchmarks move: the messages out and the server frames in.
size_t TrafficBytes(const std::vector<std::string>& messages, const std::string& stream) {
  size_t n = stream.size();
  for (const auto& m : messages) n += m.size();
  return n;
}

class StreamSocket : public ClientSocket {
 public:
  std::string inbox;
  std::string ReceiveText() override {
    std::string out;
    out.swap(inbox);
    return out;
  }
  bool IsConnected() const override { return true; }
};

void BM_NetSendAndReceive(benchmark::State& state) {
  const auto messages = TypicalMessages();
  const std::string stream = ServerStream(messages);
  const uint8_t seed[4] = {1, 2, 3, 4};
  KeySchedule(seed);
  auto socket = std::make_unique<StreamSocket>();
  StreamSocket* s = socket.get();
  Tgk_Commute link(std::move(socket), std::make_unique<StreamSocket>());
  link.HandshakePending = false;
  for (auto _ : state) {
    // Send side: wrap and encipher every message into a frame.
    for (const auto& m : messages) {
      std::string w = m;
      link.WrapMessage(w);
      Tgk_Commute::EncipherFrame(w);
      benchmark::DoNotOptimize(w.data());
    }
    // Receive side: cut, decipher and split the server's frames.
    s->inbox = stream;
    link.SocketRead(*s);
    int type;
    std::string payload;
    while (link.TakeMessage(type, payload)) benchmark::DoNotOptimize(payload.data());
  }
  state.SetItemsProcessed(state.iterations() * kMessages);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(TrafficBytes(messages, stream)));
}
BENCHMARK(BM_NetSendAndReceive)->Unit(benchmark::kMillisecond);

// The peer: copying each message out and each server frame in.
void BM_NetPeerMemcpy(benchmark::State& state) {
  const auto messages = TypicalMessages();
  const std::string stream = ServerStream(messages);
  std::vector<char> out(70000);
  for (auto _ : state) {
    for (const auto& m : messages) {
      std::memcpy(out.data(), m.data(), m.size());
      benchmark::DoNotOptimize(out.data());
    }
    std::string in = stream;
    benchmark::DoNotOptimize(in.data());
  }
  state.SetItemsProcessed(state.iterations() * kMessages);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(TrafficBytes(messages, stream)));
}
BENCHMARK(BM_NetPeerMemcpy)->Unit(benchmark::kMillisecond);

const bool kNetRatio = bench::AddRatio("BM_NetSendAndReceive", "BM_NetPeerMemcpy");

}  // namespace
