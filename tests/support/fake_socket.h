// A scripted stand-in for ClientSocket: the test decides when it connects,
// what it receives and how many bytes each write accepts.
#pragma once

#include <deque>
#include <string>

#include "platform/client_socket.h"

class FakeSocket : public ClientSocket {
 public:
  void Open() override {
    active_ = true;
    ++opens;
  }
  void Close() override {
    if (!active_) return;
    const bool was = connected_;
    active_ = connected_ = false;
    ++closes;
    if (was && OnDisconnect) OnDisconnect(*this);
  }
  bool Active() const override { return active_; }
  bool IsConnected() const override { return connected_; }
  std::string ReceiveText() override {
    std::string out;
    out.swap(inbox_);
    return out;
  }
  int SendBuf(const void* data, size_t n) override {
    if (!connected_) return 0;
    int r = static_cast<int>(n);
    if (!accepts.empty()) {
      r = accepts.front();
      accepts.pop_front();
      if (r > static_cast<int>(n)) r = static_cast<int>(n);
    }
    if (r > 0) sent.append(static_cast<const char*>(data), static_cast<size_t>(r));
    ++writes;
    return r;
  }
  bool WaitWritable(int) override {
    ++waits;
    return writable;
  }
  std::string RemoteAddress() const override { return connected_ ? "10.1.2.3" : ""; }
  void Poll(int) override {}

  // The connect event of a successful connection.
  void Connect() {
    active_ = connected_ = true;
    if (OnConnect) OnConnect(*this);
  }
  // One read event carrying these bytes.
  void Deliver(const std::string& bytes) {
    inbox_ += bytes;
    if (OnRead) OnRead(*this);
  }
  // The peer closing the connection.
  void PeerClose() { Close(); }

  std::deque<int> accepts;  // results of the next writes (-1, 0 or a count); then all
  std::string sent;
  int writes = 0, waits = 0, opens = 0, closes = 0;
  bool writable = true;

 private:
  bool active_ = false;
  bool connected_ = false;
  std::string inbox_;
};
