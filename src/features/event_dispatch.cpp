#include "features/event_dispatch.h"

#include <cstdint>

#include "chars/gk_role.h"
#include "features/events/slot_machine_messages.h"
#include "net/gk_commute.h"
#include "platform/errors.h"
#include "stage/gk_stagectrl.h"

namespace {

constexpr uint8_t kServerSwitch = 67;
constexpr uint8_t kSwitchWithdrawn = 69;
constexpr uint8_t kGamePoints = 111;
constexpr size_t kMaxAddress = 15;

}  // namespace

void DispatchEventMessage(const std::string& payload) {
  if (payload.empty()) throw RangeError("event message without its sub-code");
  const auto sub = static_cast<uint8_t>(payload[0]);
  if (sub == kServerSwitch) {
    if (payload.size() < 6) throw RangeError("server switch shorter than its fields");
    uint32_t port = 0;
    for (int i = 0; i < 4; ++i) port |= static_cast<uint32_t>(static_cast<uint8_t>(payload[1 + i])) << (8 * i);
    const size_t len = static_cast<uint8_t>(payload[5]);
    if (len > kMaxAddress || payload.size() < 6 + len) throw RangeError("server switch address does not fit");
    if (GameStage) GameStage->BeginServerSwitch(static_cast<int32_t>(port), payload.substr(6, len));
    return;
  }
  if (sub == kGamePoints) {
    // The balance the item mall spends; nothing is shown.
    if (payload.size() < 5) throw RangeError("game points shorter than their value");
    uint32_t points = 0;
    for (int i = 0; i < 4; ++i) points |= static_cast<uint32_t>(static_cast<uint8_t>(payload[1 + i])) << (8 * i);
    if (OwnRole) OwnRole->GamePoints = points;
    return;
  }
  if (sub == kSwitchWithdrawn) {
    if (GameStage) GameStage->SwitchingServer = 0;
    return;
  }
  if (DispatchSlotMachineMessage(payload)) return;
  if (GameStage) GameStage->RecordUnhandled(50, "DispatchEventMessage", payload);
}

void HandleWarKindMessage(const std::string& payload) {
  if (GameStage) GameStage->RecordUnhandled(252, "HandleWarKindMessage", payload);
}
