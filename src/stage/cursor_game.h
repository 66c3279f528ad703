// The game's side of the cursor's armed and timed actions: what a
// cancelled or restored mode does to the own role, the skill work on a
// resource, and the rows of the timed actions whose time is up.
#pragma once

#include <cstdint>

void InstallCursorGameHooks();
void RemoveCursorGameHooks();

// The game's rows, also called directly by tests.
void CursorCancelRow(int32_t mode);
void CursorRestoreRow(int32_t mode);
bool CursorStartWork(bool flag);
bool CursorEndBusyRow(int32_t mode);
