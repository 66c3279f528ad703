#include "net/gk_commute.h"

#include "net/frame_cipher.h"
#include "net/key_schedule.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "res/filelog.h"

#include <algorithm>

namespace pp = protocol_profile;

Tgk_Commute* GameLink = nullptr;
std::function<bool()> FightOrVoyageRunning;

namespace {

uint8_t At(const std::string& s, size_t i) { return static_cast<uint8_t>(s[i]); }
unsigned Word(const std::string& s, size_t i) { return At(s, i) | (At(s, i + 1) << 8); }

bool HasShortMagic(const std::string& s) {
  return s.size() >= 2 && At(s, 0) == pp::ShortMagic0 && At(s, 1) == pp::ShortMagic1;
}
bool HasLongMagic(const std::string& s) {
  return s.size() >= 2 && At(s, 0) == pp::LongMagic0 && At(s, 1) == pp::LongMagic1;
}

// Zeroes bytes before they are released: queued requests may carry
// passwords, and what was sent must not linger in freed memory.
void Wipe(std::string& s) {
  volatile char* p = s.data();
  for (size_t i = 0; i < s.size(); ++i) p[i] = 0;
  s.clear();
}

// Removes the first n bytes so that no copy of them stays in the buffer.
void WipeFront(std::string& s, size_t n) {
  if (n >= s.size()) {
    Wipe(s);
    return;
  }
  volatile char* p = s.data();
  for (size_t i = 0; i < n; ++i) p[i] = 0;
  std::rotate(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n), s.end());
  s.resize(s.size() - n);
}

constexpr const char* kHandshakeError = "message receive error !";
constexpr const char* kJunkError = "网路资料接收错误！！";

}  // namespace

Tgk_Commute::Tgk_Commute()
    : Tgk_Commute(std::make_unique<ClientSocket>(), std::make_unique<ClientSocket>()) {}

Tgk_Commute::Tgk_Commute(std::unique_ptr<ClientSocket> normal, std::unique_ptr<ClientSocket> second)
    : NormalSocket(std::move(normal)), SecondSocket(std::move(second)) {
  for (int i = 0; i < 2; ++i) {
    connectHandler_[i] = [this](ClientSocket& s) { SocketConnected(s); };
    disconnectHandler_[i] = [this](ClientSocket& s) { SocketDisconnected(s); };
    errorHandler_[i] = [this](ClientSocket& s, SocketErrorKind k, int& c) { SocketError(s, k, c); };
  }
  Attach(*NormalSocket, 0);
  Attach(*SecondSocket, 1);
}

Tgk_Commute::~Tgk_Commute() {
  // Nothing queued is sent, and no handler runs on a half-destroyed link.
  for (ClientSocket* s : {NormalSocket.get(), SecondSocket.get()}) {
    if (!s) continue;
    s->OnConnect = nullptr;
    s->OnDisconnect = nullptr;
    s->OnRead = nullptr;
    s->OnError = nullptr;
    if (s->Active()) s->Close();
  }
}

void Tgk_Commute::Attach(ClientSocket& socket, int index) {
  socket.OnConnect = [this, index](ClientSocket& s) {
    // Bytes framed for an earlier connection never reach this one.
    Wipe(PartialSend);
    JunkDrops = 0;
    closedForJunk_ = false;
    if (connectHandler_[index]) connectHandler_[index](s);
  };
  socket.OnDisconnect = [this, index](ClientSocket& s) {
    if (disconnectHandler_[index]) disconnectHandler_[index](s);
  };
  socket.OnError = [this, index](ClientSocket& s, SocketErrorKind kind, int& code) {
    if (errorHandler_[index]) errorHandler_[index](s, kind, code);
    else code = 0;
  };
  socket.OnRead = [this](ClientSocket& s) { SocketRead(s); };
}

// ---- connection ------------------------------------------------------------

void Tgk_Commute::Connect(const std::string& address, int port) {
  ClientSocket& s = ActiveSocket();
  s.Address = address;
  s.Port = port;
  s.Open();
}

void Tgk_Commute::Disconnect() {
  if (Connected) {
    for (auto* queue : {&UrgentQueue, &NormalQueue}) {
      while (!queue->empty()) {
        std::string m = std::move(queue->front());
        queue->pop_front();
        AppendFramed(std::move(m));
      }
    }
    FlushPendingNow();
  }
  ActiveSocket().Close();
}

void Tgk_Commute::SetOnConnect(ClientSocket::Handler handler) {
  connectHandler_[OnSecondServer ? 1 : 0] = std::move(handler);
}
void Tgk_Commute::SetOnDisconnect(ClientSocket::Handler handler) {
  disconnectHandler_[OnSecondServer ? 1 : 0] = std::move(handler);
}
void Tgk_Commute::SetOnError(ClientSocket::ErrorHandler handler) {
  errorHandler_[OnSecondServer ? 1 : 0] = std::move(handler);
}

std::string Tgk_Commute::RemoteAddress() { return Connected ? ActiveSocket().RemoteAddress() : std::string(); }

void Tgk_Commute::ResetForSwitch() {
  Connected = false;
  RawBuffer.clear();
  PlainBuffer.clear();
  Wipe(PartialSend);
  HandshakePending = true;
  SecondServerEntered = false;
  JunkDrops = 0;
  closedForJunk_ = false;
}

void Tgk_Commute::PollEvents(int timeoutMs) {
  // Enough waits to be handled: the rest stays in the socket for now.
  if (ReceivedTypes.size() >= ReceiveBacklogLimit) return;
  if (NormalSocket->Active()) NormalSocket->Poll(OnSecondServer ? 0 : timeoutMs);
  if (SecondSocket->Active()) SecondSocket->Poll(OnSecondServer ? timeoutMs : 0);
}

void Tgk_Commute::SocketConnected(ClientSocket&) { Connected = true; }
void Tgk_Commute::SocketDisconnected(ClientSocket&) { Connected = false; }
void Tgk_Commute::SocketError(ClientSocket&, SocketErrorKind, int& code) { code = 0; }

// ---- receive ---------------------------------------------------------------

void Tgk_Commute::SocketRead(ClientSocket& socket) {
  RawBuffer += socket.ReceiveText();
  // Frames are cut at a moving offset and the buffer shortened once, so a
  // read of many frames costs no more than its bytes.
  size_t at = 0;
  while (!closedForJunk_ && at <= RawBuffer.size() && RawBuffer.size() - at >= 2) {
    const size_t length = Word(RawBuffer, at);
    if (RawBuffer.size() - at < length + 2) break;
    std::string body = RawBuffer.substr(at + 2, length);
    at += length + 2;
    // Every body is deciphered on arrival, so the buffers hold plaintext only.
    DecipherBody(body);
    if (HandshakePending) {
      HandshakeFrame(body);
    } else {
      PlainBuffer += body;
      SplitMessages(PlainBuffer);
    }
  }
  // A handler may have emptied the buffer (junk limit, reset) meanwhile.
  if (closedForJunk_ || at > RawBuffer.size()) RawBuffer.clear();
  else RawBuffer.erase(0, at);
}

void Tgk_Commute::HandshakeFrame(const std::string& body) {
  if (body.size() == 6) {
    PlainBuffer += body;
    SplitMessages(PlainBuffer);
    return;
  }
  std::string c = PlainBuffer + body;
  if (c.size() < 7) {
    PlainBuffer = std::move(c);
    return;
  }
  if (HasShortMagic(c)) {
    const size_t total = At(c, 2);
    if (total < 4) {  // shorter than its own header
      PlainBuffer.clear();
      ReportReceiveError(kHandshakeError);
      return;
    }
    if (c.size() < total) {
      PlainBuffer = std::move(c);
      return;
    }
    const int type = At(c, 3);
    std::string payload = c.substr(4, total - 4);
    // A refusal (or a type 1 without its result byte) and an account notice
    // leave the handshake pending: a new login may follow on this connection.
    const bool pending = (type == 1 && (payload.empty() || payload[0] == 0)) || type == 5;
    Enqueue(type, std::move(payload));
    PlainBuffer = c.substr(total);
    if (!pending) {
      HandshakePending = false;
      if (!PlainBuffer.empty()) SplitMessages(PlainBuffer);
    }
    return;
  }
  if (HasLongMagic(c)) {
    const size_t total = Word(c, 2);
    if (total < 6) {  // no room for the two seed bytes
      PlainBuffer.clear();
      ReportReceiveError(kHandshakeError);
      return;
    }
    if (c.size() < total) {
      PlainBuffer = std::move(c);
      return;
    }
    const int type = ScrambledTypeByte(static_cast<uint16_t>(Word(c, 4)));
    Enqueue(type, c.substr(6, total - 6));
    PlainBuffer = c.substr(total);
    HandshakePending = false;
    if (!PlainBuffer.empty()) SplitMessages(PlainBuffer);
    return;
  }
  // Neither header: the frame and whatever the buffer held can never become
  // a message, so both go, rather than blocking every later login answer.
  PlainBuffer.clear();
  ReportReceiveError(kHandshakeError);
  DropJunk(PlainBuffer);
}

void Tgk_Commute::SplitMessages(std::string& buffer) {
  if (buffer.size() < 4) return;
  if (HasShortMagic(buffer)) {
    const size_t total = At(buffer, 2);
    if (total < 4) {
      DropJunk(buffer);
      return;
    }
    if (total > buffer.size()) return;  // completed by later frames
    const int type = At(buffer, 3);
    std::string payload = buffer.substr(4, total - 4);
    const bool rekey = type == 153 && !payload.empty() && At(payload, 0) == 4;
    std::string seed = rekey ? payload.substr(1, 4) : std::string();
    Enqueue(type, std::move(payload));
    if (rekey) {
      if (seed.size() == 4) Rekey(seed);
      else ReportReceiveError("re-key message without four seed bytes");
    }
    buffer.clear();  // whatever followed the message in this body is dropped
    return;
  }
  if (HasLongMagic(buffer)) {
    const size_t total = Word(buffer, 2);
    if (total < 5) {
      DropJunk(buffer);
      return;
    }
    if (total > buffer.size()) return;
    const int type = At(buffer, 4);
    Enqueue(type, buffer.substr(5, total - 5));
    buffer.clear();
    return;
  }
  // No header at the front: these bytes can never start a message.
  const bool marked = buffer.find('\x44') != std::string::npos || buffer.find('\xB3') != std::string::npos;
  if (!marked && buffer.size() > JunkReportSize) ReportReceiveError(kJunkError);
  DropJunk(buffer);
}

void Tgk_Commute::DropJunk(std::string& buffer) {
  if (WarningLog) {
    const int type = buffer.size() >= 4 ? static_cast<uint8_t>(buffer[3]) : -1;
    WarningLog->WriteLog("Tgk_Commute.SplitMessages! dropped malformed data, type=" + std::to_string(type) +
                             ", length=" + std::to_string(buffer.size()),
                         true);
  }
  buffer.clear();
  ++JunkDrops;
  if (JunkDrops > JunkDropLimit && !closedForJunk_) {
    closedForJunk_ = true;
    if (ErrorLog)
      ErrorLog->WriteError("Tgk_Commute.SplitMessages! " + std::to_string(JunkDrops) +
                           " malformed messages on this connection: it is closed");
    ActiveSocket().Close();
  }
}

void Tgk_Commute::ReportReceiveError(const std::string& text) {
  ++ReceiveErrors;
  LastReceiveError = text;
  if (ErrorLog) ErrorLog->WriteError("Tgk_Commute.SocketRead! " + text);
  if (OnReceiveError) OnReceiveError(text);
}

void Tgk_Commute::Enqueue(int type, std::string payload) {
  ReceivedTypes.push_back(type);
  ReceivedPayloads.push_back(std::move(payload));
}

uint8_t Tgk_Commute::ScrambledTypeByte(uint16_t seed) {
  // One draw of the platform generator seeded with the seed; the caller's
  // generator state is not touched.
  const uint32_t state = static_cast<uint32_t>(seed) * pp::RandomMultiplier + 1u;
  const uint64_t draw = (static_cast<uint64_t>(state) * pp::TypeSeedRange) >> 32;
  return static_cast<uint8_t>(draw);
}

void Tgk_Commute::DecipherBody(std::string& bytes) { FrameCipher::Decipher(bytes); }

void Tgk_Commute::Rekey(const std::string& seed) {
  if (seed.size() < 4) throw RangeError("re-key needs four seed bytes");
  const uint8_t s[4] = {At(seed, 0), At(seed, 1), At(seed, 2), At(seed, 3)};
  KeySchedule(s);
}

bool Tgk_Commute::TakeMessage(int& type, std::string& payload) {
  if (ReceivedTypes.empty()) return false;
  type = ReceivedTypes.front();
  payload = std::move(ReceivedPayloads.front());
  ReceivedTypes.pop_front();
  ReceivedPayloads.pop_front();
  return true;
}

// ---- send ------------------------------------------------------------------

std::deque<std::string>& Tgk_Commute::QueueFor(const std::string& message) {
  if (message.empty()) throw RangeError("empty message");
  if (message.size() > MaxMessageLength) throw RangeError("message too long for a frame");
  const uint8_t type = At(message, 0);
  return (type == 2 || type == 3 || type == 4) ? UrgentQueue : NormalQueue;
}

bool Tgk_Commute::Waiting(const std::deque<std::string>& queue, const std::string& message) {
  return std::find(queue.begin(), queue.end(), message) != queue.end();
}

size_t Tgk_Commute::QueueMessage(const std::string& message) {
  auto& queue = QueueFor(message);
  if (answerScopes_ > 0 && Waiting(queue, message)) return message.size();
  queue.push_back(message);
  return message.size();
}

size_t Tgk_Commute::QueueFirst(const std::string& message) {
  auto& queue = QueueFor(message);
  if (!Waiting(queue, message)) queue.push_front(message);
  return message.size();
}

void Tgk_Commute::ClearSendQueues() {
  for (auto* queue : {&UrgentQueue, &NormalQueue}) {
    for (std::string& m : *queue) Wipe(m);
    queue->clear();
  }
}

const pp::PrefixEntry& Tgk_Commute::GetFramePrefix(bool longForm) const {
  const KeyScheduleState& k = KeyScheduleOutputs;
  if (k.PrefixRow < 0 || k.PrefixRow >= pp::PrefixRows || k.PrefixColumn < 0 ||
      k.PrefixColumn >= pp::PrefixColumns)
    throw RangeError("frame prefix out of range");
  return (longForm ? pp::LongFramePrefixTable : pp::ShortFramePrefixTable)[k.PrefixRow][k.PrefixColumn];
}

void Tgk_Commute::WrapMessage(std::string& m) const {
  if (!m.empty()) m[0] = static_cast<char>(pp::TypeSubstitutionTable[At(m, 0)]);
  const bool longForm = m.size() > ShortFormLimit;
  const pp::PrefixEntry& prefix = GetFramePrefix(longForm);
  std::string out(reinterpret_cast<const char*>(prefix.bytes.data()), prefix.length);
  if (!longForm) {
    out.push_back(static_cast<char>((prefix.length + 1 + m.size()) & 0xFF));
  } else {
    const size_t total = prefix.length + 2 + m.size();
    if (total > 65535) throw RangeError("message too long for a frame");
    out.push_back(static_cast<char>(total & 0xFF));
    out.push_back(static_cast<char>(total >> 8));
  }
  out += m;
  Wipe(m);
  m = std::move(out);
}

void Tgk_Commute::EncipherFrame(std::string& w) {
  FrameCipher::Encipher(w);
  const size_t n = w.size();
  std::string frame;
  frame.reserve(n + 2);
  frame.push_back(static_cast<char>(n & 0xFF));
  frame.push_back(static_cast<char>(n >> 8));
  frame += w;
  Wipe(w);
  w = std::move(frame);
}

void Tgk_Commute::AppendFramed(std::string message) {
  WrapMessage(message);
  EncipherFrame(message);
  PartialSend += message;
  Wipe(message);
}

int Tgk_Commute::WritePartial() {
  if (PartialSend.empty() || !Connected) return 0;
  const int r = ActiveSocket().SendBuf(PartialSend.data(), PartialSend.size());
  if (r < 0) return -1;
  WipeFront(PartialSend, static_cast<size_t>(r));
  return r;
}

void Tgk_Commute::PumpSendQueues() {
  if (!Connected) return;  // requests wait in their queues until the link is up
  if (!UrgentQueue.empty()) {
    std::string m = std::move(UrgentQueue.front());
    UrgentQueue.pop_front();
    AppendFramed(std::move(m));
    if (WritePartial() == -1) return;
  }
  if (NormalQueue.empty()) return;

  if (FightOrVoyageRunning && FightOrVoyageRunning()) {
    while (!NormalQueue.empty()) {
      std::string m = std::move(NormalQueue.front());
      NormalQueue.pop_front();
      AppendFramed(std::move(m));
    }
    WritePartial();
    return;
  }

  const uint32_t now = static_cast<uint32_t>(CurrentClock().MonotonicMs());
  const uint32_t elapsed = now - BudgetStamp;
  auto next = NormalQueue.begin();
  uint32_t cost = BudgetCost(*next);
  if (uint64_t{elapsed} + 1000 < uint64_t{BudgetUsed} + cost) {
    // The first message waits for the budget. A message that costs nothing
    // (an answer the server times, a position) does not wait behind it:
    // otherwise requests queued faster than the budget lets them out would
    // hold it back without end.
    // A message that carries a serial (the group's scene entry, 47) keeps
    // its place: the server reads serials in the order they were taken.
    next = std::find_if(NormalQueue.begin() + 1, NormalQueue.end(),
                        [this](const std::string& m) { return BudgetCost(m) == 0 && At(m, 0) != 47; });
    if (next == NormalQueue.end()) return;
    cost = 0;
  }
  BudgetUsed = BudgetUsed < elapsed ? 0 : BudgetUsed - elapsed;
  BudgetStamp = now;
  BudgetUsed += cost;

  std::string taken = std::move(*next);
  NormalQueue.erase(next);
  AppendFramed(std::move(taken));
  WritePartial();
}

uint32_t Tgk_Commute::BudgetCost(const std::string& m) const {
  const uint8_t t = At(m, 0);
  if (t > 200) return static_cast<uint32_t>(CostHighTypes);
  if (t == 7 || t == 26 || t == 36 || t == 46 || t == 47 || t == 114 || (t == 21 && m.size() > 1 && At(m, 1) == 55))
    return 0;
  return static_cast<uint32_t>(CostLowTypes);
}

void Tgk_Commute::FlushPending() {
  if (PartialSend.empty()) return;
  const int r = ActiveSocket().SendBuf(PartialSend.data(), PartialSend.size());
  if (r <= 0) return;
  WipeFront(PartialSend, static_cast<size_t>(r));
}

void Tgk_Commute::FlushPendingNow() {
  ClientSocket& s = ActiveSocket();
  if (!s.IsConnected()) return;
  int waits = 0;
  while (!PartialSend.empty()) {
    const int r = s.SendBuf(PartialSend.data(), PartialSend.size());
    if (r > 0) {
      WipeFront(PartialSend, static_cast<size_t>(r));
      continue;
    }
    // Full socket: wait for room, a bounded number of times; never spin.
    if (r == -1 && waits < CloseWaitSlices && s.WaitWritable(CloseWaitSliceMs)) {
      ++waits;
      continue;
    }
    break;
  }
}
