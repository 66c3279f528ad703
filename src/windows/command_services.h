// The service windows that the command bar and its neighbours answer: the
// item mall (its pages rebuilt from the catalogue, which then counts as
// received), the spouse and partner pickers and the blast-ship question.
// The game hooks chain it into the scene's window opener before the world's
// own windows.
#pragma once

#include <cstdint>
#include <string>

// True when the name is one of the command bar's services (it then opened).
// The divorce question of the NPC services (both ask the same words): kind
// 0 answers through the divorce, kind 1 through the paid sole divorce.
bool OpenCommandBarService(const std::string& window, int32_t kind = 0);
