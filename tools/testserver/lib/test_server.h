// A one-process game server for tests and the demo: listens on loopback,
// accepts one client at a time, checks every client frame (length, prefix,
// length field, type, and for registered requests the serial and the check
// byte) and lets a test or a script answer with server messages.
//
// Single-threaded: nothing happens outside Poll and the script calls. A test
// drives the client and the server alternately; Poll waits for socket events
// at most the time it is given, never a fixed time.
//
// Each client message received is announced through OnLine as
// "recv type=<T> sub=<S> len=<L>"; payloads are never printed (logins and
// password requests carry secrets).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <utility>
#include <optional>
#include <string>
#include <vector>

#include "net/key_schedule.h"
#include "request_layouts.h"
#include "server_wire.h"

namespace testserver {

struct DemoState;

enum class Form { Short, Long, Seeded };

struct SendOptions {
  Form form = Form::Short;
  // Sizes of the leading pieces when the message is split over several
  // frames; what is left goes into the last frame. Empty: one frame.
  std::vector<size_t> split;
  // All frames in one write (true) or one write per frame.
  bool oneWrite = true;
};

struct Request {
  int type = 0;
  int sub = -1;  // byte 1, -1 when the message has only its type
  std::string message;  // the whole client message, type restored
  // The message read by its layout (when DecodeRequests is on).
  DecodedRequest decoded;
};

// A request that carries a serial and a check byte: where they sit and how
// the client chose the check-byte variant from the message.
struct GuardRule {
  int type = 0;
  int sub = -1;  // -1: any
  int serialOffset = -1;  // -1: no serial
  int checkOffset = 0;
  std::function<uint32_t(const std::string& message)> selector;
  // When set: the serial's and the check byte's offsets of this message
  // (for bodies whose length depends on a count); -1 for no serial, a
  // check offset of -1 follows the serial only.
  std::function<std::pair<int, int>(const std::string& message)> place;
};

class TestServer {
 public:
  // Listens on 127.0.0.1; port 0 takes an ephemeral port. Throws SocketError
  // when it cannot listen.
  explicit TestServer(int port = 0);
  ~TestServer();
  TestServer(const TestServer&) = delete;
  TestServer& operator=(const TestServer&) = delete;

  int Port() const { return port_; }
  bool HasClient() const { return client_ >= 0; }
  // True once the current client has closed its end.
  bool ClientClosed() const { return clientClosed_; }

  // Accepts, reads, decodes and flushes; waits at most timeoutMs for an event.
  void Poll(int timeoutMs = 0);

  // ---- what the client sent ----
  std::optional<Request> TakeRequest();
  bool HasRequest() const { return !requests_.empty(); }
  // Takes the next request and checks its type (and sub-code when >= 0);
  // throws std::runtime_error when none is waiting or it differs.
  Request Expect(int type, int sub = -1);
  // Problems found in client frames, one text each; empty when all passed.
  const std::vector<std::string>& FrameErrors() const { return errors_; }
  int FramesAccepted() const { return framesAccepted_; }

  // ---- what the server sends ----
  void Send(int type, const std::string& payload, const SendOptions& options = {});
  // The map of the last scene change (type 8) sent, 0 before any: where the
  // client stands, for answers that belong to one map.
  uint16_t SceneMap() const { return sceneMap_; }
  // Several messages, one frame each, in one write.
  void SendJoined(const std::vector<std::pair<int, std::string>>& messages);
  void SendRaw(const std::string& bytes);
  // A successful plain login answer: result 1, the seed, the marker and rest.
  // The seed becomes the key the client frames with once it has handled it.
  void SendLoginAnswer(const uint8_t seed[4], const std::string& marker = "OK",
                       const std::string& rest = std::string(12, '\0'), Form form = Form::Short);
  void SendRefusal(int code);
  // The re-key message; the client frames with the new key from its receipt.
  void Rekey(const uint8_t seed[4]);
  // The event message that moves the client to another server.
  void SwitchServer(int32_t value, const std::string& address);
  // Closes the client's connection.
  void Close();

  // ---- checks ----
  void AddGuardRule(GuardRule rule) { rules_.push_back(std::move(rule)); }
  // Read every request by its layout (off by default: raw tests send
  // made-up messages): a request that fits no layout, or
  // whose serial or check byte is wrong, is a frame error. Guard rules added
  // with AddGuardRule take the place of a layout's serial and check.
  bool DecodeRequests = false;
  // The own role's month byte the check bytes are computed with.
  uint8_t RoleByte = 0;
  // Serials: each +1..5 on a first server, always 1 on a second server.
  bool SecondServer = false;
  // The client numbers every request it sends with a serial, from its login
  // on; a server that follows them only from a later point (the demo reads
  // them during a battle) has missed those sent in between. The next serial
  // read only has to be above the last one read (any serial of 1 or more
  // when none was read yet); the steps of 1..5 are checked from there on.
  void RebaseSerials() { serialRebase_ = true; }
  // A server that reads the serials of some requests only (the demo reads
  // those of its battle commands) cannot tell whether a request it does not
  // read carried serials of its own: after such a request the next serial
  // read only has to be above the last one, as after RebaseSerials.
  bool ReadsSomeSerialsOnly = false;
  // The key the next client is expected to start with (a client that has
  // switched keeps the key of its last run); the zero key is accepted too.
  KeyScheduleState StartKey;
  // The key the current client frames with.
  const KeyScheduleState& CurrentKey() const { return reader_.Current(); }

  std::function<void(const std::string&)> OnLine;
  // The demo's memory (script.h) this server answers with: DemoRespond sets
  // it, and the answers called with the server alone find it here. Not owned.
  DemoState* Demo = nullptr;

 private:
  uint16_t sceneMap_ = 0;
  void AcceptClient();
  void ReadClient();
  void Flush();
  // True when a guard rule covered the request.
  bool CheckGuards(const Request& r);
  void CheckLayout(Request& r);
  void CheckSerial(int type, int64_t serial);
  void CheckCheckByte(int type, uint32_t selector, uint8_t got);
  void Error(const std::string& text);

  int listen_ = -1;
  int client_ = -1;
  int port_ = 0;
  bool clientClosed_ = false;
  std::string outbox_;
  ClientFrameReader reader_;
  std::deque<Request> requests_;
  std::vector<std::string> errors_;
  std::vector<GuardRule> rules_;
  int framesAccepted_ = 0;
  int64_t lastSerial_ = -1;
  bool serialRebase_ = false;
  // A request built before a key change but framed after it carries a check
  // byte of the old key: accepted for this many frames after the change.
  static constexpr int kCheckGraceFrames = 16;
  KeyScheduleState checkGraceKey_;
  int checkGraceLeft_ = 0;
};

}  // namespace testserver
