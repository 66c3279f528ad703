// The least form of a window of the organisation, faction and family
// subsystems that the stage's handlers open and fill: whether it is open,
// its mode and the data it was last given. The windows grow their own
// widgets in place; the handlers only rely on these fields.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct FeatureWindow {
  virtual ~FeatureWindow() = default;
  uint8_t Mode = 0;
  // The data of the message that opened or last refreshed it.
  std::string Data;
  // Times the window was given data (opened or refreshed).
  int32_t Fills = 0;
  void Fill(uint8_t mode, const std::string& data) {
    Mode = mode;
    Data = data;
    ++Fills;
  }
};

// Opens the window held by the slot unless one is open; false when one was
// open already (a message that opens it is then dropped).
template <class W>
bool OpenFeatureWindow(std::unique_ptr<W>& slot) {
  if (slot) return false;
  slot = std::make_unique<W>();
  return true;
}
