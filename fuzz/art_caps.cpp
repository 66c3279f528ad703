// Arbitrary bytes as the art-cap answer (event sub-code 23) while the
// point-distribution window is open, then a press on every listed art: at
// most 50 caps are taken, and the amount offered for an art always lies
// between 0 and the points left.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "chars/gk_role.h"
#include "features/events/role_event_messages.h"
#include "features/growth/dov_drillwugon.h"
#include "net/protocol_profile.h"
#include "platform/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  Tgk_Role role;
  OwnRole = &role;
  // Arts whose ids and levels the input's first bytes may hit.
  role.MartialArtCount = 12;
  for (uint16_t i = 0; i < 12; ++i)
    role.MartialArts[i] = MartialArtSlot{0, static_cast<uint16_t>(185 + i), 100 * i, static_cast<uint16_t>(i < 6 ? 1102 + i : 0x0101 * i)};
  OpenDrillPoints(static_cast<uint8_t>(data[0] % 11));
  Tdov_DrillWugon& w = *DrillPointsForm;
  const std::string payload =
      std::string(1, static_cast<char>(protocol_profile::ArtCapSubCode)) + std::string(reinterpret_cast<const char*>(data) + 1, size - 1);
  try {
    DispatchRoleEventMessage(payload);
  } catch (const RangeError&) {
    // A cut record: the message is dropped.
  }
  for (int32_t row = 0; row < w.VisibleRows; ++row) {
    w.MouseDown(1, w.Left + 20, w.Top + 85 + 21 * row);
    if (w.InputMaximum < 0 || (w.InputMaximum > 0 && w.InputMaximum > w.Points)) std::abort();
    w.PointsEntered(true, w.InputMaximum);
    if (w.Points < 0) std::abort();
  }
  w.ScrollDown();
  const std::string request = w.DistributionRequest();
  if (!request.empty() && (request.size() - 2) % (w.Book == 0 ? 4 : 6) != 0) std::abort();
  w.Close();  // no window manager: freed at once
  if (DrillPointsForm != nullptr) std::abort();
  OwnRole = nullptr;
  return 0;
}
