/*
 * The handler and the main program share one flag, so several signals before a poll count as one
 * request.
 */
#include "platform/termination.h"

#include <csignal>
#include <initializer_list>

namespace {

// A type the handler may write at any moment; volatile makes each poll read it afresh.
volatile std::sig_atomic_t requested = 0;

extern "C" void OnTerminationSignal(int) { requested = 1; }

}  // namespace

void InstallTerminationHandlers() {
  struct sigaction action {};
  action.sa_handler = OnTerminationSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no restart: a blocking wait returns at once
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &action, nullptr);
}

bool TerminationRequested() { return requested != 0; }

void ClearTerminationRequest() { requested = 0; }
