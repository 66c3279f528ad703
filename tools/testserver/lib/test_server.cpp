/*
 * Runs a loopback server for one client on non-blocking sockets, driven entirely by its caller.
 * Poll accepts, flushes and reads; ReadClient turns bytes into frames, has serial and check byte
 * tested through a guard rule or the layout decoder, and queues the request for TakeRequest or
 * Expect. Faults in client frames are collected by Error and do not stop the run. Answers gather
 * in outbox_, and Flush writes what the socket takes. Login answers and re-keys also change the
 * key that later client frames are checked against.
 */
#include "test_server.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

#include "net/check_byte.h"
#include "platform/client_socket.h"
#include "platform/errors.h"
#include "wire_bytes.h"

namespace testserver {

namespace {
// The explicit length keeps a seed that contains a zero byte whole.
std::string Seed4(const uint8_t seed[4]) {
  return std::string(reinterpret_cast<const char*>(seed), 4);
}
}  // namespace

TestServer::TestServer(int port) {
  listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (listen_ < 0) throw SocketError("test server: no socket");
  const int one = 1;
  ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<uint16_t>(port));
  if (::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listen_, 4) != 0) {
    ::close(listen_);
    // The destructor does not run when a constructor throws, so the socket had to be closed by
    // hand first.
    throw SocketError("test server: cannot listen on port " + std::to_string(port));
  }
  // With port 0 the kernel picks the port, so the real number is read back from the socket.
  socklen_t len = sizeof a;
  ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
  port_ = ntohs(a.sin_port);
}

TestServer::~TestServer() {
  if (client_ >= 0) ::close(client_);
  if (listen_ >= 0) ::close(listen_);
}

void TestServer::Error(const std::string& text) {
  errors_.push_back(text);
  if (OnLine) OnLine("error " + text);
}

void TestServer::AcceptClient() {
  const int fd = ::accept4(listen_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
  if (fd < 0) return;
  // The newest connection wins. The stream state is reset for it, but queued requests and recorded
  // errors stay readable.
  if (client_ >= 0) ::close(client_);
  client_ = fd;
  const int one = 1;
  ::setsockopt(client_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  clientClosed_ = false;
  outbox_.clear();
  reader_ = ClientFrameReader();
  // Both places are accepted until the first frame framed with StartKey arrives.
  reader_.SetKeys(StartKey, KeyScheduleState{});
  lastSerial_ = -1;
}

void TestServer::Poll(int timeoutMs) {
  // POLLOUT is asked for only while bytes wait; an idle socket is usually writable and would end
  // the wait at once.
  pollfd fds[2] = {{listen_, POLLIN, 0}, {client_, static_cast<short>(POLLIN | (outbox_.empty() ? 0 : POLLOUT)), 0}};
  // A closed client is left out, as its hang-up would keep waking poll.
  const nfds_t n = client_ >= 0 && !clientClosed_ ? 2 : 1;
  int rc;
  do rc = ::poll(fds, n, timeoutMs);
  while (rc < 0 && errno == EINTR);
  if (rc <= 0) return;
  if (fds[0].revents & POLLIN) AcceptClient();
  if (n == 2 && client_ >= 0 && !clientClosed_) {
    if (fds[1].revents & POLLOUT) Flush();
    if (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) ReadClient();
  }
}

void TestServer::ReadClient() {
  char buf[16384];
  for (;;) {
    const ssize_t r = ::recv(client_, buf, sizeof buf, MSG_DONTWAIT);
    if (r > 0) {
      reader_.Feed(std::string(buf, static_cast<size_t>(r)));
      continue;
    }
    if (r == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) clientClosed_ = true;
    if (r < 0 && errno == EINTR) continue;
    break;
  }
  // Frames are read even when the client has just closed, so requests sent right before the end
  // still count.
  ClientFrame f;
  while (reader_.Next(f)) {
    if (!f.error.empty()) {
      Error(f.error);
      continue;
    }
    ++framesAccepted_;
    if (checkGraceLeft_ > 0) --checkGraceLeft_;
    Request req;
    req.type = static_cast<uint8_t>(f.message[0]);
    req.sub = f.message.size() > 1 ? static_cast<uint8_t>(f.message[1]) : -1;
    req.message = f.message;
    if (OnLine)
      OnLine("recv type=" + std::to_string(req.type) + " sub=" + (req.sub < 0 ? std::string("-") : std::to_string(req.sub)) +
             " len=" + std::to_string(req.message.size()));
    // A guard rule takes precedence over the layout. The request is queued below even when one of
    // its checks failed; the fault shows only in errors_.
    const bool read = CheckGuards(req);
    if (!read && DecodeRequests) CheckLayout(req);
    else if (!read && ReadsSomeSerialsOnly) serialRebase_ = true;
    requests_.push_back(std::move(req));
  }
  if (clientClosed_ && reader_.Pending() > 0) Error("connection closed inside a frame");
}

bool TestServer::CheckGuards(const Request& r) {
  // The first matching rule decides, so a rule for one sub must be added before a rule for any sub
  // of the same type.
  for (const GuardRule& g : rules_) {
    if (g.type != r.type || (g.sub >= 0 && g.sub != r.sub)) continue;
    const std::string& m = r.message;
    const auto [serialOffset, checkOffset] = g.place ? g.place(m) : std::pair{g.serialOffset, g.checkOffset};
    if (serialOffset >= 0) {
      if (m.size() < static_cast<size_t>(serialOffset) + 4) {
        Error("type " + std::to_string(r.type) + ": too short for its serial");
        return true;
      }
      int64_t serial = 0;
      // The low byte comes first: 05 01 00 00 gives 261.
      for (int i = 3; i >= 0; --i) serial = (serial << 8) | static_cast<uint8_t>(m[static_cast<size_t>(serialOffset + i)]);
      CheckSerial(r.type, serial);
    }
    // A rule that places no check byte follows only the serial.
    if (checkOffset < 0) return true;
    if (m.size() <= static_cast<size_t>(checkOffset)) {
      Error("type " + std::to_string(r.type) + ": too short for its check byte");
      return true;
    }
    CheckCheckByte(r.type, g.selector ? g.selector(m) : 0, static_cast<uint8_t>(m[static_cast<size_t>(checkOffset)]));
    return true;
  }
  return false;
}

void TestServer::CheckLayout(Request& r) {
  r.decoded = DecodeRequest(r.message);
  // A request that cannot be decoded leaves lastSerial_ untouched.
  if (!r.decoded.error.empty()) {
    Error(r.decoded.error);
    return;
  }
  if (r.decoded.serial >= 0) CheckSerial(r.type, r.decoded.serial);
  if (r.decoded.checkOffset >= 0)
    CheckCheckByte(r.type, r.decoded.selector, static_cast<uint8_t>(r.message[r.decoded.checkOffset]));
}

void TestServer::CheckSerial(int type, int64_t serial) {
  // SecondServer overrides the other cases, and a pending rebase overrides the step limit. After
  // 7, serials 8 to 12 pass and 13 fails, unless a rebase is pending.
  bool ok = false;
  if (SecondServer)
    ok = serial == 1;
  else if (serialRebase_)
    ok = serial >= 1 && serial > lastSerial_;
  else if (lastSerial_ < 0)
    ok = serial >= 1 && serial <= 5;
  else
    ok = serial - lastSerial_ >= 1 && serial - lastSerial_ <= 5;
  serialRebase_ = false;
  if (!ok) Error("type " + std::to_string(type) + ": serial " + std::to_string(serial) + " out of step");
  // A wrong serial becomes the new base, so one jump gives one error: after 7, 20 fails but 21
  // passes.
  lastSerial_ = serial;
}

void TestServer::CheckCheckByte(int type, uint32_t selector, uint8_t got) {
  const KeyScheduleState& k = reader_.Current();
  if (k.CheckVariantCount == 0) {
    Error("type " + std::to_string(type) + ": check byte before any key");
    return;
  }
  bool ok = got == CheckByteOf(k, RoleByte, CheckVariantIndexOf(k, selector));
  // The variant index is worked out again from the old key. A grace key without variants is
  // skipped, as before the first key there is nothing to compare with.
  if (!ok && checkGraceLeft_ > 0 && checkGraceKey_.CheckVariantCount > 0)
    ok = got == CheckByteOf(checkGraceKey_, RoleByte, CheckVariantIndexOf(checkGraceKey_, selector));
  if (!ok) Error("type " + std::to_string(type) + ": wrong check byte");
}

void TestServer::Flush() {
  while (!outbox_.empty() && client_ >= 0) {
    // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE, which by
    // default would end the process.
    const ssize_t r = ::send(client_, outbox_.data(), outbox_.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (r > 0) {
      // send may take only a part; the rest stays here until Poll sees the socket writable.
      outbox_.erase(0, static_cast<size_t>(r));
      continue;
    }
    if (r < 0 && errno == EINTR) continue;
    if (r < 0 && errno != EAGAIN && errno != EWOULDBLOCK) clientClosed_ = true;
    break;
  }
}

std::optional<Request> TestServer::TakeRequest() {
  if (requests_.empty()) return std::nullopt;
  Request r = std::move(requests_.front());
  requests_.pop_front();
  return r;
}

Request TestServer::Expect(int type, int sub) {
  // Does not poll by itself, and a request that fails the comparison has been consumed all the
  // same.
  auto r = TakeRequest();
  if (!r) throw std::runtime_error("expected type " + std::to_string(type) + ", nothing received");
  if (r->type != type || (sub >= 0 && r->sub != sub))
    throw std::runtime_error("expected type " + std::to_string(type) + " sub " + std::to_string(sub) + ", got type " +
                             std::to_string(r->type) + " sub " + std::to_string(r->sub));
  return *r;
}

void TestServer::SendRaw(const std::string& bytes) {
  outbox_ += bytes;
  Flush();
}

void TestServer::Send(int type, const std::string& payload, const SendOptions& options) {
  // The low byte comes first: 19 05 is map 1305. The map is noted on sending, not on the client's
  // receipt.
  if (type == 8 && payload.size() >= 2)
    sceneMap_ = static_cast<uint16_t>(static_cast<uint8_t>(payload[0]) | static_cast<uint8_t>(payload[1]) << 8);
  std::string m = options.form == Form::Short  ? ShortMessage(type, payload)
                  : options.form == Form::Long ? LongMessage(type, payload)
                                               : SeededMessage(type, payload);
  std::vector<std::string> pieces;
  size_t at = 0;
  // A 10-byte message with split 4,3 goes out as 4, 3 and 3 bytes; with 4,20 as 4 and 6, since
  // substr stops at the end.
  for (size_t size : options.split) {
    if (at >= m.size()) break;
    pieces.push_back(m.substr(at, size));
    at += size;
  }
  if (at < m.size() || pieces.empty()) pieces.push_back(m.substr(std::min(at, m.size())));
  std::string joined;
  for (const auto& piece : pieces) {
    if (options.oneWrite) {
      joined += WireFrame(piece);
    } else {
      SendRaw(WireFrame(piece));
    }
  }
  if (!joined.empty()) SendRaw(joined);
}

void TestServer::SendJoined(const std::vector<std::pair<int, std::string>>& messages) {
  std::string all;
  for (const auto& [type, payload] : messages) {
    if (type == 8 && payload.size() >= 2)
      sceneMap_ = static_cast<uint16_t>(static_cast<uint8_t>(payload[0]) | static_cast<uint8_t>(payload[1]) << 8);
    // A payload over 251 bytes throws here, before any of the messages is sent.
    all += WireFrame(ShortMessage(type, payload));
  }
  SendRaw(all);
}

void TestServer::SendLoginAnswer(const uint8_t seed[4], const std::string& marker, const std::string& rest, Form form) {
  // With the default marker and rest this makes 1 + 4 + 1 + 2 + 12 = 20 bytes.
  std::string payload = std::string(1, '\x01') + Seed4(seed) + static_cast<char>(marker.size()) + marker + rest;
  SendOptions o;
  o.form = form;
  Send(1, payload, o);
  // Must come before NewKey, which replaces what Current returns; the old key's check bytes could
  // not be matched otherwise.
  checkGraceKey_ = reader_.Current();
  checkGraceLeft_ = kCheckGraceFrames;
  reader_.NewKey(ComputeKeySchedule(seed));
}

// The braces build a string of two characters, so the leading zero byte is kept. The key stays as
// it was.
void TestServer::SendRefusal(int code) { Send(1, std::string{'\0', static_cast<char>(code)}); }

void TestServer::Rekey(const uint8_t seed[4]) {
  Send(153, std::string(1, '\x04') + Seed4(seed));
  // As with a login answer, the old key is saved before NewKey replaces it.
  checkGraceKey_ = reader_.Current();
  checkGraceLeft_ = kCheckGraceFrames;
  reader_.NewKey(ComputeKeySchedule(seed));
}

void TestServer::SwitchServer(int32_t value, const std::string& address) {
  // The longest dotted IPv4 address has 15 characters.
  if (address.size() > 15) throw RangeError("switch address too long");
  std::string payload = std::string(1, 'C') + Le(static_cast<uint32_t>(value), 4);
  payload.push_back(static_cast<char>(address.size()));
  payload += address;
  // Only the message goes out; the connection and the keys stay as they are until the caller
  // changes them.
  Send(50, payload);
}

void TestServer::Close() {
  if (client_ >= 0) {
    // A last non-blocking try: bytes the socket does not take now are not delivered, and the next
    // AcceptClient clears them.
    Flush();
    ::close(client_);
  }
  client_ = -1;
  clientClosed_ = true;
}

}  // namespace testserver
