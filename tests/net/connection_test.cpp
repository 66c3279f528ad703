/*
 * Checks how the link follows its sockets' events, using scripted sockets that raise connect,
 * close and error events on demand. The link starts with its own handlers on both sockets, and
 * these keep Connected up to date. The SetOn calls replace the handlers of the socket that is
 * active at that moment, which OnSecondServer decides, so a test has to set that flag before the
 * calls it should affect.
 */
#include <gtest/gtest.h>

#include "net/gk_commute.h"
#include "support/fake_link.h"

namespace {

using Link = FakeLink;

}  // namespace

TEST(ConnectionTest, CreatedState) {
  Link l;
  EXPECT_TRUE(l.link->HandshakePending);
  EXPECT_FALSE(l.link->Connected);
  EXPECT_FALSE(l.link->OnSecondServer);
  EXPECT_EQ(l.link->CostLowTypes, 180);
  EXPECT_EQ(l.link->CostHighTypes, 60);
  EXPECT_FALSE(l.normal->Active());
  EXPECT_FALSE(l.second->Active());
}

TEST(ConnectionTest, ConnectAndDisconnectEventsSetConnected) {
  Link l;
  l.link->Connect("10.0.0.1", 7000);
  EXPECT_EQ(l.normal->Address, "10.0.0.1");
  EXPECT_EQ(l.normal->Port, 7000);
  EXPECT_FALSE(l.link->Connected);
  EXPECT_EQ(l.link->RemoteAddress(), "");
  l.normal->Connect();
  EXPECT_TRUE(l.link->Connected);
  // The address comes from the connected socket, not from the argument of Connect, and it is empty
  // again after the close.
  EXPECT_EQ(l.link->RemoteAddress(), "10.1.2.3");
  l.normal->PeerClose();
  EXPECT_FALSE(l.link->Connected);
  EXPECT_EQ(l.link->RemoteAddress(), "");
}

TEST(ConnectionTest, HandlersAreReplacedOnTheActiveSocketOnly) {
  Link l;
  std::vector<std::string> events;
  l.link->SetOnConnect([&](ClientSocket&) { events.push_back("stage connect"); });
  l.link->SetOnDisconnect([&](ClientSocket&) { events.push_back("stage disconnect"); });
  l.link->SetOnError([&](ClientSocket&, SocketErrorKind k, int& code) {
    events.push_back("stage error " + std::to_string(static_cast<int>(k)));
    code = 0;
  });
  l.normal->Connect();
  l.normal->PeerClose();
  // The second socket still has the link's own handlers.
  l.link->OnSecondServer = true;
  l.link->Connect("10.0.0.2", 7000);
  EXPECT_EQ(l.second->opens, 1);
  EXPECT_EQ(l.normal->opens, 0);
  l.second->Connect();
  EXPECT_TRUE(l.link->Connected);
  int code = 10054;
  // The link's own error handler answers here: it sets the code to 0 and the stage's list of
  // events does not grow.
  l.second->OnError(*l.second, SocketErrorKind::Receive, code);
  EXPECT_EQ(code, 0);
  l.second->PeerClose();
  EXPECT_FALSE(l.link->Connected);
  EXPECT_EQ(events, (std::vector<std::string>{"stage connect", "stage disconnect"}));
  // The stage's error handler got nothing from the second socket; on the first it runs.
  code = 5;
  l.normal->OnError(*l.normal, SocketErrorKind::Disconnect, code);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(events.back(), "stage error 4");
}

TEST(ConnectionTest, DestroyClosesWithoutEventsOrSending) {
  // Lives outside the inner block because the handler refers to it while the link is being
  // destroyed.
  bool called = false;
  {
    Link l;
    l.link->SetOnDisconnect([&](ClientSocket&) { called = true; });
    l.normal->Connect();
    l.link->QueueMessage(std::string(1, '\x05'));
  }
  EXPECT_FALSE(called);
}
