// The request to end the program from outside (SIGTERM, SIGINT, SIGHUP): the
// signal only sets a flag, which the main loop reads between frames, so the
// program still saves and closes the way it does when the player quits.
#pragma once

// Installs the handlers; call once at start, before SDL (which then keeps
// them).
void InstallTerminationHandlers();
// True once a termination signal arrived.
bool TerminationRequested();
// Forgets an earlier request (tests).
void ClearTerminationRequest();
