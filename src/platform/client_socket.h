// A non-blocking TCP client whose events (connect, disconnect, read, error)
// are delivered on the calling thread when Poll runs; nothing happens in the
// background. Writes take what the kernel accepts at once and never raise
// SIGPIPE.
//
// Event rules callers rely on:
// - Open resolves the address (numeric or host name) and starts connecting;
//   the outcome arrives at a later Poll as a connect event or an error event
//   of kind Connect or Lookup (the socket is then inactive again).
// - Close on an active socket makes it inactive and, when it was connected,
//   delivers the disconnect event before it returns.
// - The peer closing the connection delivers the disconnect event at Poll.
// - A failed send or receive delivers an error event; the socket is then
//   closed and the disconnect event follows.
// - An error handler may change the error code; a code left non-zero (or no
//   error handler at all) makes Poll throw SocketError after the event.
//
// The I/O operations are virtual so that tests can put a scripted socket in
// place of a real one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/errors.h"

enum class SocketErrorKind : int {
  General = 0,
  Send = 1,
  Receive = 2,
  Connect = 3,
  Disconnect = 4,
  Lookup = 5,
  Accept = 6,
};

class SocketError : public GameError {
 public:
  using GameError::GameError;
};

class ClientSocket {
 public:
  using Handler = std::function<void(ClientSocket&)>;
  using ErrorHandler = std::function<void(ClientSocket&, SocketErrorKind, int& code)>;

  ClientSocket() = default;
  virtual ~ClientSocket();  // closes without delivering events
  ClientSocket(const ClientSocket&) = delete;
  ClientSocket& operator=(const ClientSocket&) = delete;

  std::string Address;
  int Port = 0;
  Handler OnConnect;
  Handler OnDisconnect;
  Handler OnRead;
  ErrorHandler OnError;

  virtual void Open();
  virtual void Close();
  // Opened and not closed since (connecting or connected).
  virtual bool Active() const { return state_ != State::Closed; }
  virtual bool IsConnected() const { return state_ == State::Connected; }
  // The most bytes one Poll reads; more wait for the next Poll.
  static constexpr size_t MaxReadPerPoll = 65536;
  // Every byte received and not yet taken.
  virtual std::string ReceiveText();
  // Bytes accepted (possibly fewer than n), -1 when the socket cannot take
  // data now, 0 when it is not connected.
  virtual int SendBuf(const void* data, size_t n);
  // Waits at most timeoutMs for room to write; false on time-out or when
  // not connected.
  virtual bool WaitWritable(int timeoutMs);
  // The dotted address of the peer; empty when not connected.
  virtual std::string RemoteAddress() const;
  // Delivers the events that are ready, waiting at most timeoutMs for one.
  virtual void Poll(int timeoutMs = 0);

 protected:
  // Delivers an error event; returns the code the handler left.
  int DeliverError(SocketErrorKind kind, int code);
  // The error-code rule: a code left non-zero raises SocketError.
  static void ThrowIfSet(SocketErrorKind kind, int code);
  // Makes the socket inactive; delivers the disconnect event when it was connected.
  void Shutdown(bool deliverEvent);

 private:
  enum class State { Closed, Connecting, Connected };
  void ReadAvailable();

  State state_ = State::Closed;
  int fd_ = -1;
  bool connectedNow_ = false;  // connected at once in Open; event due at Poll
  int pendingErrorKind_ = -1;  // an error found outside Poll, delivered at Poll
  int pendingErrorCode_ = 0;
  bool peerClosed_ = false;
  std::string received_;
};
