// Arbitrary bytes from the server into the link's receive path: cut into read
// events of varying sizes, in the handshake state or after it, with the
// receive queue drained as the stage machine would.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "net/gk_commute.h"
#include "net/key_schedule.h"

namespace {

// Network-free socket whose events fire synchronously: Deliver queues bytes and calls OnRead,
// inside which the link can collect them through ReceiveText.
class ScriptedSocket : public ClientSocket {
 public:
  void Open() override { active_ = true; }
  void Close() override {
    // The old state is saved first, so OnDisconnect runs after both flags are down, and a Close
    // repeated from that handler does not raise it again.
    const bool was = connected_;
    active_ = connected_ = false;
    if (was && OnDisconnect) OnDisconnect(*this);
  }
  bool Active() const override { return active_; }
  bool IsConnected() const override { return connected_; }
  std::string ReceiveText() override {
    std::string out;
    // Swapping empties the inbox, so no byte is handed out twice.
    out.swap(inbox_);
    return out;
  }
  int SendBuf(const void*, size_t n) override { return connected_ ? static_cast<int>(n) : 0; }
  bool WaitWritable(int) override { return false; }
  std::string RemoteAddress() const override { return {}; }
  void Poll(int) override {}
  void ConnectNow() {
    active_ = connected_ = true;
    if (OnConnect) OnConnect(*this);
  }
  void Deliver(const std::string& bytes) {
    if (!connected_) return;
    inbox_ += bytes;
    if (OnRead) OnRead(*this);
  }

 private:
  bool active_ = false, connected_ = false;
  std::string inbox_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // The key state is global and would otherwise carry over from the previous input.
  KeyScheduleOutputs = KeyScheduleState{};
  auto normal = std::make_unique<ScriptedSocket>();
  // Taken before the move below, which leaves normal null.
  ScriptedSocket* socket = normal.get();
  Tgk_Commute link(std::move(normal), std::make_unique<ScriptedSocket>());
  link.OnReceiveError = [](const std::string&) {};
  link.Connect("127.0.0.1", 1);
  socket->ConnectNow();
  link.HandshakePending = (data[0] & 1) != 0;
  // Read size is 1..64, never zero, so the loop always advances: data[1] = 200 gives 1 + 8 = 9,
  // and 20 input bytes arrive as two reads of 9.
  const size_t chunk = 1 + data[1] % 64;
  size_t at = 2;
  while (at < size) {
    const size_t n = std::min(chunk, size - at);
    socket->Deliver(std::string(reinterpret_cast<const char*>(data + at), n));
    at += n;
    int type;
    std::string payload;
    while (link.TakeMessage(type, payload)) {
      if (type < 0 || type > 255) __builtin_trap();
    }
    link.PumpSendQueues();
  }
  return 0;
}
