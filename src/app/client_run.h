// The client's run once the main window exists: its start-up, the 20 ms
// frame loop that forwards the window's input to the stage machine's hooks,
// and shutdown. Nothing escapes it unlogged: an exception that leaves one
// frame or one input event is written to the error log and dropped, and the
// next frame runs; one that leaves the start or the loop itself is written
// to the error log, the exit save still runs, and the run ends with exit
// code 1; one that leaves the shutdown is logged the same way.
#pragma once

#include <string>
#include <vector>

int RunClient(const std::vector<std::string>& args);

// The frame the loop runs when one is due: the main window's timer.
// Tests put a frame of their own in its place.
extern void (*ClientLoopFrame)();
