/*
 * Drives a ClientSocket against a real loopback listener in the same thread, so connects,
 * transfers, closes and errors pass through the kernel. Events hooks the socket's callbacks into a
 * log, which the tests compare with the order they expect. Progress is made by polling: after Open
 * a test runs PollUntil until the socket reaches the state it needs, and calls Accept on the
 * listener only if it wants to exchange bytes.
 */
#include "platform/client_socket.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace {

// A loopback listener on an ephemeral port.
struct Listener {
  // Port 0 in the zeroed address lets the kernel pick a free port, and getsockname reads the
  // choice back. Once listen has run, a client's connect can finish before Accept is called.
  Listener() {
    fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd, 4);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
  }
  ~Listener() {
    if (peer >= 0) ::close(peer);
    ::close(fd);
  }
  // Blocks until a connection is queued, so tests call it after the client reports that it is
  // connected.
  void Accept() { peer = ::accept(fd, nullptr, nullptr); }
  int fd = -1, peer = -1, port = 0;
};

struct Events {
  explicit Events(ClientSocket& s) {
    s.OnConnect = [this](ClientSocket&) { log.push_back("connect"); };
    s.OnDisconnect = [this](ClientSocket&) { log.push_back("disconnect"); };
    s.OnRead = [this](ClientSocket& so) {
      log.push_back("read");
      data += so.ReceiveText();
    };
    s.OnError = [this](ClientSocket&, SocketErrorKind k, int& code) {
      log.push_back("error " + std::to_string(static_cast<int>(k)));
      // A zeroed code counts as handled; one left non-zero makes Poll throw SocketError.
      code = zeroCode ? 0 : code;
    };
  }
  std::vector<std::string> log;
  std::string data;
  bool zeroCode = true;
};

// Polls until the predicate holds; each poll waits for an event, never a fixed time.
template <class Pred>
bool PollUntil(ClientSocket& s, Pred pred) {
  // The cap of 200 rounds makes a condition that never holds fail the test instead of hanging it.
  for (int i = 0; i < 200 && !pred(); ++i) s.Poll(50);
  return pred();
}

}  // namespace

TEST(ClientSocketTest, ConnectsReadsWritesAndSeesThePeerClose) {
  Listener l;
  ClientSocket s;
  Events e(s);
  s.Address = "127.0.0.1";
  s.Port = l.port;
  s.Open();
  EXPECT_TRUE(s.Active());
  EXPECT_EQ(s.SendBuf("x", 1), 0);  // not connected yet
  ASSERT_TRUE(PollUntil(s, [&] { return s.IsConnected(); }));
  EXPECT_EQ(e.log, (std::vector<std::string>{"connect"}));
  EXPECT_EQ(s.RemoteAddress(), "127.0.0.1");
  l.Accept();
  EXPECT_EQ(s.SendBuf("hello", 5), 5);
  char buf[16];
  EXPECT_EQ(::recv(l.peer, buf, sizeof buf, 0), 5);
  ::send(l.peer, "world", 5, 0);
  // TCP may deliver the five bytes in pieces, so the wait is on the collected total, not on one
  // read event.
  ASSERT_TRUE(PollUntil(s, [&] { return e.data.size() == 5; }));
  EXPECT_EQ(e.data, "world");
  ::close(l.peer);
  // Keeps ~Listener from closing the same descriptor number a second time.
  l.peer = -1;
  ASSERT_TRUE(PollUntil(s, [&] { return !s.Active(); }));
  EXPECT_EQ(e.log.back(), "disconnect");
  EXPECT_EQ(s.RemoteAddress(), "");
}

TEST(ClientSocketTest, LocalCloseDeliversTheDisconnectEvent) {
  Listener l;
  ClientSocket s;
  Events e(s);
  s.Address = "127.0.0.1";
  s.Port = l.port;
  s.Open();
  ASSERT_TRUE(PollUntil(s, [&] { return s.IsConnected(); }));
  s.Close();
  EXPECT_FALSE(s.Active());
  EXPECT_EQ(e.log, (std::vector<std::string>{"connect", "disconnect"}));
  s.Close();  // a second close does nothing
  EXPECT_EQ(e.log.size(), 2u);
}

TEST(ClientSocketTest, FailedConnectsReportErrors) {
  int closedPort;
  {
    // Its destructor runs at the end of the block and leaves a port with no listener, which the
    // refused case needs.
    Listener gone;
    closedPort = gone.port;
  }
  struct Case {
    const char* name;
    std::string address;
    int port;
    std::string event;
  } cases[] = {
      {"refused", "127.0.0.1", closedPort, "error 3"},
      {"bad port", "127.0.0.1", 0, "error 5"},
      {"bad address", "not an address..", 80, "error 5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClientSocket s;
    Events e(s);
    s.Address = c.address;
    s.Port = c.port;
    s.Open();
    ASSERT_TRUE(PollUntil(s, [&] { return !s.Active(); }));
    // The error is the whole log: a failed connect reports neither connect nor disconnect.
    EXPECT_EQ(e.log, (std::vector<std::string>{c.event}));
  }
}

TEST(ClientSocketTest, AnErrorCodeLeftSetRaises) {
  ClientSocket s;
  Events e(s);
  e.zeroCode = false;
  s.Address = "127.0.0.1";
  s.Port = 0;
  s.Open();
  EXPECT_THROW(s.Poll(0), SocketError);
  EXPECT_FALSE(s.Active());
}

TEST(ClientSocketTest, FullSocketRefusesWritesUntilWritable) {
  Listener l;
  ClientSocket s;
  Events e(s);
  s.Address = "127.0.0.1";
  s.Port = l.port;
  s.Open();
  ASSERT_TRUE(PollUntil(s, [&] { return s.IsConnected(); }));
  l.Accept();
  const std::string block(65536, 'z');
  int r = 0;
  // Nothing reads at the peer, so the buffers fill until SendBuf returns -1.
  for (int i = 0; i < 10000 && r != -1; ++i) r = s.SendBuf(block.data(), block.size());
  EXPECT_EQ(r, -1);
  EXPECT_FALSE(s.WaitWritable(0));
  // Drain the peer; then there is room again.
  char buf[65536];
  // MSG_DONTWAIT ends the loop when the peer's queue is empty; a blocking recv would hang there.
  while (::recv(l.peer, buf, sizeof buf, MSG_DONTWAIT) > 0) {
  }
  EXPECT_TRUE(s.WaitWritable(2000));
}
