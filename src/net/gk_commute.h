// The client's one link to the game server: two sockets (the first server's
// and the one a server switch moves to), the receive path that cuts frames,
// deciphers them and splits them into typed messages for the stage machine,
// and the send path that queues requests and frames, enciphers and writes
// them under a time budget.
//
// Nothing else writes to a socket: requests go through QueueMessage, and the
// stage machine runs, once per frame, the drain of the receive queue,
// PumpSendQueues and FlushPending. Every operation runs on the main thread.
//
// What callers rely on beyond the field comments:
// - Nothing is pumped while the link is not connected; a connect event
//   empties PartialSend, so the first message of a connection is the first
//   one queued after it.
// - A message too long for the long form is refused by QueueMessage.
// - Every complete frame of a read event is cut in that event, also after
//   the login answer has ended the handshake.
// - Malformed server messages and header-less bytes are dropped and counted;
//   after JunkDropLimit drops on one connection the active socket is closed.
// - Receive errors the player must see are passed to OnReceiveError (and
//   counted); the read event itself never throws.
// - A server that sends faster than the client handles cannot make it
//   unresponsive: while ReceiveBacklogLimit messages wait in the receive
//   queue, PollEvents reads nothing more (the bytes wait in the socket and
//   TCP slows the sender); the stage machine takes a bounded share per frame.
// - The keep-alive cannot be starved by requests waiting ahead of it
//   (QueueFirst); a normal message that costs no budget leaves in the next
//   frame even while the first one waits for the budget; and an automatic
//   answer the server asks for again while the same answer still waits is
//   not queued twice (AnswerScope).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "net/protocol_profile.h"
#include "platform/client_socket.h"

class Tgk_Commute {
 public:
  // Bodies of at most this many bytes take the short form.
  static constexpr size_t ShortFormLimit = 250;
  // The longest message that fits the long form with the longest prefix.
  static constexpr size_t MaxMessageLength = 65535 - 2 - protocol_profile::MaxPrefixLength;
  // Junk drops on one connection before the link gives up on it.
  static constexpr int JunkDropLimit = 8;
  // A header-less plaintext longer than this is reported as a receive error.
  static constexpr size_t JunkReportSize = 10000;
  // The close path waits at most this many times this long for a writable
  // socket: half a second in all, so that closing never holds the quit up.
  static constexpr int CloseWaitSlices = 5;
  static constexpr int CloseWaitSliceMs = 100;
  // Received messages waiting to be handled before the link reads no more.
  static constexpr size_t ReceiveBacklogLimit = 4096;

  Tgk_Commute();  // two real sockets
  // Takes the two sockets (tests put scripted ones in place).
  Tgk_Commute(std::unique_ptr<ClientSocket> normal, std::unique_ptr<ClientSocket> second);
  ~Tgk_Commute();
  Tgk_Commute(const Tgk_Commute&) = delete;
  Tgk_Commute& operator=(const Tgk_Commute&) = delete;

  std::unique_ptr<ClientSocket> NormalSocket;
  std::unique_ptr<ClientSocket> SecondSocket;

  bool OnSecondServer = false;  // the active socket is SecondSocket
  // Set by the contests handler while the server runs its contest mode
  // (chat then follows the contest rules).
  bool ContestServerFlag = false;
  bool Connected = false;
  bool SwitchPending = false;
  bool SecondServerEntered = false;
  bool HandshakePending = true;  // the next frame is read as the login answer

  std::string RawBuffer;    // received bytes not yet cut into frames
  std::string PlainBuffer;  // deciphered bytes not yet split into messages
  std::deque<int> ReceivedTypes;            // the receive queue, kept in step
  std::deque<std::string> ReceivedPayloads;  // with ReceivedTypes

  std::deque<std::string> UrgentQueue;  // types 2, 3, 4
  std::deque<std::string> NormalQueue;
  std::string PartialSend;  // framed bytes the socket has not taken yet
  uint32_t BudgetUsed = 0;
  uint32_t BudgetStamp = 0;
  int32_t CostLowTypes = 180;
  int32_t CostHighTypes = 60;

  int JunkDrops = 0;      // on this connection
  int ReceiveErrors = 0;  // since creation
  std::string LastReceiveError;
  std::function<void(const std::string&)> OnReceiveError;

  ClientSocket& ActiveSocket() { return OnSecondServer ? *SecondSocket : *NormalSocket; }

  // ---- connection ----
  void Connect(const std::string& address, int port);
  // Sends everything queued (wrapped and enciphered, no budget) when connected,
  // then closes the active socket.
  void Disconnect();
  void SetOnConnect(ClientSocket::Handler handler);
  void SetOnDisconnect(ClientSocket::Handler handler);
  void SetOnError(ClientSocket::ErrorHandler handler);
  std::string RemoteAddress();
  void ResetForSwitch();
  // Delivers the socket events that are ready (the main loop calls it).
  void PollEvents(int timeoutMs = 0);

  void SocketConnected(ClientSocket& socket);
  void SocketDisconnected(ClientSocket& socket);
  void SocketError(ClientSocket& socket, SocketErrorKind kind, int& code);
  void SocketRead(ClientSocket& socket);

  // ---- receive ----
  // Takes at most one message from the front of the buffer into the queue.
  void SplitMessages(std::string& buffer);
  static uint8_t ScrambledTypeByte(uint16_t seed);
  static void DecipherBody(std::string& bytes);
  // Runs the key schedule on four seed bytes; fewer are refused (RangeError).
  void Rekey(const std::string& seed);
  // Takes the front message of the receive queue; false when it is empty.
  bool TakeMessage(int& type, std::string& payload);

  // ---- send ----
  // Returns the length. Empty or too long: RangeError, nothing queued.
  size_t QueueMessage(const std::string& message);
  // Puts the message at the front of its queue, unless the same message
  // already waits there (the keep-alive: late is as bad as lost, and one
  // waiting is enough). Same checks as QueueMessage.
  size_t QueueFirst(const std::string& message);
  // While one lives, QueueMessage skips a message identical to one already
  // waiting in its queue: the answers a server asks for (the data sums)
  // repeat unchanged, and a flood of requests must not pile them up.
  class AnswerScope {
   public:
    explicit AnswerScope(Tgk_Commute* link) : link_(link) {
      if (link_) ++link_->answerScopes_;
    }
    ~AnswerScope() {
      if (link_) --link_->answerScopes_;
    }
    AnswerScope(const AnswerScope&) = delete;
    AnswerScope& operator=(const AnswerScope&) = delete;

   private:
    Tgk_Commute* link_;
  };
  // Empties both send queues, zeroing each message first (they may hold
  // passwords). The connect handler uses it.
  void ClearSendQueues();
  void PumpSendQueues();
  void FlushPending();
  void FlushPendingNow();
  void WrapMessage(std::string& message) const;
  static void EncipherFrame(std::string& wrapped);
  const protocol_profile::PrefixEntry& GetFramePrefix(bool longForm) const;

 private:
  void Attach(ClientSocket& socket, int index);
  void HandshakeFrame(const std::string& body);
  void Enqueue(int type, std::string payload);
  void DropJunk(std::string& buffer);
  void ReportReceiveError(const std::string& text);
  int WritePartial();
  // What a normal message costs of the send budget, in milliseconds.
  uint32_t BudgetCost(const std::string& message) const;
  void AppendFramed(std::string message);
  std::deque<std::string>& QueueFor(const std::string& message);
  static bool Waiting(const std::deque<std::string>& queue, const std::string& message);

  ClientSocket::Handler connectHandler_[2];
  ClientSocket::Handler disconnectHandler_[2];
  ClientSocket::ErrorHandler errorHandler_[2];
  bool closedForJunk_ = false;
  int answerScopes_ = 0;
};

// The one link, created by the stage machine; null before and after.
extern Tgk_Commute* GameLink;

// Asked by the send pump: while a fight runs or the own character is aboard
// a ship every queued request goes at once, outside the time budget. The game
// registers it at start-up; unset, the budget always applies.
extern std::function<bool()> FightOrVoyageRunning;
