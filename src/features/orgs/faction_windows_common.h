// Helpers of the faction windows' sources (not for other callers).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "features/orgs/faction_windows.h"
#include "ui/gk_menuhandler.h"

// A notice of kind 0 on the notice line.
void FactionNotice(const std::string& text);
// The little-endian value of n bytes at the offset; missing bytes read 0.
uint32_t LeValue(const std::string& data, size_t at, size_t n);
std::string Le32Bytes(int32_t v);

// Empties the slot and hands its window to the window manager to free after
// the current event (or frees it when there is none). The window must not
// be touched afterwards.
template <class W>
void ReleaseAndFree(std::unique_ptr<W>& slot) {
  if (!slot) return;
  W* w = slot.release();
  w->Release();
  if (GameMenuHandler != nullptr)
    GameMenuHandler->QueueFree(w);
  else
    delete w;
}
