/*
 * Runs one TCP connection as a small state machine that moves from Closed to Connecting to
 * Connected. Open and SendBuf do not call handlers; they leave flags and pending errors behind,
 * which Poll turns into events. Poll handles such leftovers first and asks the kernel only when
 * there are none. Every way of closing after Open goes through Shutdown, apart from the
 * destructor.
 */
#include "platform/client_socket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

ClientSocket::~ClientSocket() {
  if (fd_ >= 0) ::close(fd_);
}

void ClientSocket::Open() {
  if (state_ != State::Closed) return;
  peerClosed_ = false;
  received_.clear();
  pendingErrorKind_ = -1;
  connectedNow_ = false;

  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const std::string port = std::to_string(Port);
  // A port out of range skips the lookup and is reported as a lookup error. The lookup itself
  // blocks the caller; only the connecting that follows does not.
  if (Port <= 0 || Port > 65535 || ::getaddrinfo(Address.c_str(), port.c_str(), &hints, &found) != 0 || !found) {
    if (found) ::freeaddrinfo(found);
    state_ = State::Connecting;  // active until the lookup error is delivered
    pendingErrorKind_ = static_cast<int>(SocketErrorKind::Lookup);
    pendingErrorCode_ = 11001;
    return;
  }
  fd_ = ::socket(found->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd_ < 0) {
    ::freeaddrinfo(found);
    state_ = State::Connecting;
    pendingErrorKind_ = static_cast<int>(SocketErrorKind::Connect);
    pendingErrorCode_ = errno;
    return;
  }
  // Small writes go out at once instead of waiting to be joined with later ones.
  const int one = 1;
  ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  const int rc = ::connect(fd_, found->ai_addr, found->ai_addrlen);
  // Saved at once, since freeing the address list may change errno.
  const int err = errno;
  ::freeaddrinfo(found);
  state_ = State::Connecting;
  if (rc == 0) {
    // The connection can succeed immediately; the event still waits for Poll, so OnConnect does
    // not run inside Open.
    connectedNow_ = true;
  } else if (err != EINPROGRESS) {
    pendingErrorKind_ = static_cast<int>(SocketErrorKind::Connect);
    pendingErrorCode_ = err;
  }
}

// The state is reset before OnDisconnect runs, so the handler sees an inactive socket and may open
// it again. Received text is kept and can still be taken until the next Open clears it.
void ClientSocket::Shutdown(bool deliverEvent) {
  const bool wasConnected = state_ == State::Connected;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  state_ = State::Closed;
  connectedNow_ = false;
  pendingErrorKind_ = -1;
  if (deliverEvent && wasConnected && OnDisconnect) OnDisconnect(*this);
}

void ClientSocket::Close() {
  if (state_ == State::Closed) return;
  Shutdown(true);
}

// The handler gets a reference to this local copy of the code; setting it to 0 is how it keeps
// Poll from throwing.
int ClientSocket::DeliverError(SocketErrorKind kind, int code) {
  if (OnError) OnError(*this, kind, code);
  return code;
}

void ClientSocket::ThrowIfSet(SocketErrorKind kind, int code) {
  if (code != 0)
    throw SocketError("socket error " + std::to_string(code) + " (kind " +
                      std::to_string(static_cast<int>(kind)) + ")");
}

std::string ClientSocket::ReceiveText() {
  std::string out;
  out.swap(received_);
  return out;
}

void ClientSocket::ReadAvailable() {
  char chunk[16384];
  // One poll takes a bounded share; the rest waits in the kernel for the
  // next poll, so a flooding peer cannot hold the caller.
  for (size_t taken = 0; taken < MaxReadPerPoll; taken += sizeof chunk) {
    // With chunks of 16384 bytes, one Poll makes at most four of these calls.
    const ssize_t n = ::recv(fd_, chunk, sizeof chunk, MSG_DONTWAIT);
    if (n > 0) {
      received_.append(chunk, static_cast<size_t>(n));
      continue;
    }
    if (n == 0) {
      // Only noted here, so that Poll can hand over the bytes that came before the end and then
      // disconnect.
      peerClosed_ = true;
      return;
    }
    if (errno == EINTR) continue;
    // These two codes mean that the kernel's buffer is empty for now, which is the normal way out
    // of the loop.
    if (errno != EAGAIN && errno != EWOULDBLOCK) {
      pendingErrorKind_ = static_cast<int>(
          errno == ECONNRESET ? SocketErrorKind::Disconnect : SocketErrorKind::Receive);
      pendingErrorCode_ = errno;
    }
    return;
  }
}

int ClientSocket::SendBuf(const void* data, size_t n) {
  if (state_ != State::Connected) return 0;
  if (n == 0) return 0;
  for (;;) {
    const ssize_t r = ::send(fd_, data, n, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (r >= 0) return static_cast<int>(r);
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return -1;
    // A broken connection: reported at the next Poll, where events belong.
    if (pendingErrorKind_ < 0) {
      // The first error is kept until Poll delivers it; later failed sends do not replace it.
      pendingErrorKind_ = static_cast<int>(
          (errno == EPIPE || errno == ECONNRESET) ? SocketErrorKind::Disconnect : SocketErrorKind::Send);
      pendingErrorCode_ = errno;
    }
    return -1;
  }
}

bool ClientSocket::WaitWritable(int timeoutMs) {
  if (state_ != State::Connected || fd_ < 0) return false;
  pollfd p{fd_, POLLOUT, 0};
  int rc;
  do rc = ::poll(&p, 1, timeoutMs);
  while (rc < 0 && errno == EINTR);
  // A broken connection can also be reported as writable, so an error or hang-up counts as no
  // room.
  return rc > 0 && (p.revents & POLLOUT) && !(p.revents & (POLLERR | POLLHUP));
}

std::string ClientSocket::RemoteAddress() const {
  if (state_ != State::Connected || fd_ < 0) return {};
  sockaddr_in peer{};
  socklen_t len = sizeof peer;
  if (::getpeername(fd_, reinterpret_cast<sockaddr*>(&peer), &len) != 0) return {};
  char text[INET_ADDRSTRLEN] = {};
  if (!::inet_ntop(AF_INET, &peer.sin_addr, text, sizeof text)) return {};
  return text;
}

void ClientSocket::Poll(int timeoutMs) {
  if (state_ == State::Closed) return;
  if (pendingErrorKind_ >= 0) {
    const auto kind = static_cast<SocketErrorKind>(pendingErrorKind_);
    const int code = pendingErrorCode_;
    const bool connecting = state_ == State::Connecting;
    pendingErrorKind_ = -1;
    if (connecting) Shutdown(false);  // inactive before the handler, which may reopen it
    const int left = DeliverError(kind, code);
    // When connected, the error event comes first and the disconnect event second. Throwing comes
    // last, so an exception leaves the socket already closed.
    if (!connecting) Shutdown(true);
    ThrowIfSet(kind, left);
    return;
  }
  if (connectedNow_) {
    connectedNow_ = false;
    state_ = State::Connected;
    if (OnConnect) OnConnect(*this);
    return;
  }
  // The kernel reports the end of a connection attempt, good or bad, as writability; SO_ERROR then
  // tells which it was.
  pollfd p{fd_, static_cast<short>(state_ == State::Connecting ? POLLOUT : POLLIN), 0};
  int rc;
  do rc = ::poll(&p, 1, timeoutMs);
  while (rc < 0 && errno == EINTR);
  if (rc <= 0) return;

  if (state_ == State::Connecting) {
    int err = 0;
    socklen_t len = sizeof err;
    ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &err, &len);
    if (err != 0) {
      Shutdown(false);
      ThrowIfSet(SocketErrorKind::Connect, DeliverError(SocketErrorKind::Connect, err));
      return;
    }
    state_ = State::Connected;
    if (OnConnect) OnConnect(*this);
    return;
  }

  ReadAvailable();
  // Also true for bytes an earlier OnRead left behind, so the handler may wait for a whole
  // message; they are offered again when Poll next gets here. Without a handler they are dropped.
  if (!received_.empty()) {
    if (OnRead) OnRead(*this);
    else received_.clear();
  }
  if (state_ != State::Connected) return;  // the read handler closed it
  if (pendingErrorKind_ >= 0) {
    const auto kind = static_cast<SocketErrorKind>(pendingErrorKind_);
    const int code = pendingErrorCode_;
    pendingErrorKind_ = -1;
    const int left = DeliverError(kind, code);
    Shutdown(true);
    ThrowIfSet(kind, left);
    return;
  }
  // Comes after the read event, so the peer's last bytes are delivered before the disconnect.
  if (peerClosed_) Shutdown(true);
}
