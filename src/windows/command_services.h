// The service windows that the command bar and its neighbours answer: the
// item mall (its pages rebuilt from the catalogue, which then counts as
// received), the spouse and partner pickers and the blast-ship question.
// The game hooks chain it into the scene's window opener before the world's
// own windows.
#pragma once

#include <string>

// True when the name is one of the command bar's services (it then opened).
bool OpenCommandBarService(const std::string& window);
