#pragma once
// What the benches that feed server messages through the stage machine
// share: a socket that never connects (the handlers' requests go nowhere)
// and the little-endian payload pieces.
#include <cstdint>
#include <string>

#include "platform/client_socket.h"

namespace bench_messages {

class IdleSocket : public ClientSocket {
 public:
  void Open() override {}
  void Close() override {}
  bool Active() const override { return false; }
  bool IsConnected() const override { return false; }
  void Poll(int) override {}
};

inline std::string Le(uint32_t v, int bytes) {
  std::string s;
  for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}
inline std::string B(int v) { return std::string(1, static_cast<char>(v)); }

}  // namespace bench_messages
