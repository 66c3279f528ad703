// A link over two scripted sockets, the normal server's and the second
// server's, each reachable by the test.
#pragma once

#include <memory>
#include <utility>

#include "net/gk_commute.h"
#include "support/fake_socket.h"

struct FakeLink {
  FakeLink() {
    auto n = std::make_unique<FakeSocket>();
    auto s = std::make_unique<FakeSocket>();
    normal = n.get();
    second = s.get();
    link = std::make_unique<Tgk_Commute>(std::move(n), std::move(s));
  }
  FakeSocket* normal;
  FakeSocket* second;
  std::unique_ptr<Tgk_Commute> link;
};
