// The server's side of the wire format: building server messages in their
// three forms and framing them, and reading and checking client frames.
// It uses the client's own cipher, tables and key schedule.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/key_schedule.h"

namespace testserver {

// A server message with the short header (payload of at most 251 bytes;
// longer ones raise RangeError).
std::string ShortMessage(int type, const std::string& payload);
// A server message with the long header.
std::string LongMessage(int type, const std::string& payload);
// A login answer in the long form whose two type-seed bytes draw the type.
// RangeError when no 16-bit seed draws it.
std::string SeededMessage(int type, const std::string& payload);
// Enciphers a body and puts its 2-byte length in front.
std::string WireFrame(std::string body);

// One client frame, decoded.
struct ClientFrame {
  std::string message;  // the client message, type restored
  bool longForm = false;
  bool usedPreviousKey = false;  // framed with the schedule place before the last key
  std::string error;    // empty when every check passed
};

// Cuts and checks client frames against the schedule place the client should
// be using. After a new key the previous place is still accepted until the
// first frame framed with the new one (the client applies a login answer's
// key only when it handles the answer).
class ClientFrameReader {
 public:
  void Feed(const std::string& bytes) { raw_ += bytes; }
  // Takes the next complete frame; false when none is complete.
  bool Next(ClientFrame& frame);
  // A new key: frames may use it or, until they do, the previous one.
  void NewKey(const KeyScheduleState& state);
  // Accept both places at once (a new connection after a switch).
  void SetKeys(const KeyScheduleState& current, const KeyScheduleState& previous);
  const KeyScheduleState& Current() const { return current_; }
  size_t Pending() const { return raw_.size(); }

 private:
  bool Unwrap(const std::string& body, const KeyScheduleState& at, ClientFrame& frame) const;
  std::string raw_;
  KeyScheduleState current_;
  KeyScheduleState previous_;
  bool previousAllowed_ = false;
};

}  // namespace testserver
