#include "platform/fatal_signals.h"

#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstring>
#include <initializer_list>

namespace {

std::atomic<int> logFd{-1};

const char* SignalName(int sig) {
  switch (sig) {
    case SIGSEGV: return "SIGSEGV (a bad memory access)";
    case SIGBUS: return "SIGBUS (a bad memory access)";
    case SIGFPE: return "SIGFPE (an arithmetic fault)";
    case SIGILL: return "SIGILL (an illegal instruction)";
    case SIGABRT: return "SIGABRT (an abort)";
    default: return "a fatal signal";
  }
}

void WriteAll(int fd, const char* text) {
  size_t left = std::strlen(text);
  while (left > 0) {
    const ssize_t n = ::write(fd, text, left);
    if (n <= 0) return;
    text += n;
    left -= static_cast<size_t>(n);
  }
}

// Only async-signal-safe calls: write(2), strlen and raise. The handler was
// installed to run once (SA_RESETHAND, SA_NODEFER): the signal raised again
// ends the process at once by its default action, a core dump included.
extern "C" void OnFatalSignal(int sig) {
  const int fd = logFd.load(std::memory_order_relaxed);
  if (fd >= 0) {
    // The error log's marker, in the GBK bytes its other lines carry.
    WriteAll(fd, "\xA1\xBE" "Error" "\xA1\xBF" "The program ends on ");
    WriteAll(fd, SignalName(sig));
    WriteAll(fd, "\r\n");
  }
  std::raise(sig);
}

}  // namespace

void InstallFatalSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = OnFatalSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND | SA_NODEFER;
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) sigaction(sig, &action, nullptr);
}

void SetFatalSignalLog(int fd) { logFd.store(fd, std::memory_order_relaxed); }
