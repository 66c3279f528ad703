#include "features/event_dispatch.h"

#include <cstdint>

#include "features/events/event_npc_messages.h"
#include "features/events/event_windows.h"
#include "features/events/famous_messages.h"
#include "features/events/pxq_messages.h"
#include "features/events/role_event_messages.h"
#include "features/events/slot_machine_messages.h"
#include "platform/errors.h"
#include "stage/gk_stagectrl.h"

namespace {

// Sub-codes the client does not act on.
bool IgnoredEventSubCode(uint8_t sub) {
  switch (sub) {
    case 30: case 73: case 76: case 80: case 89: case 122: case 124:
      return true;
    default:
      return (sub >= 126 && sub <= 129) || sub > 130;
  }
}

}  // namespace

void DispatchEventMessage(const std::string& payload) {
  if (payload.empty()) throw RangeError("event message without its sub-code");
  const auto sub = static_cast<uint8_t>(payload[0]);
  if (IgnoredEventSubCode(sub)) return;
  if (DispatchEventNpcMessage(payload) || DispatchQuizMessage(payload) || DispatchRoleEventMessage(payload) ||
      DispatchSlotMachineMessage(payload) || DispatchCrossServerMessage(payload) ||
      DispatchFamousMessage(payload))
    return;
  // Every sub-code from 12 on has its handler or is ignored; anything else
  // reaching here is recorded.
  if (GameStage) GameStage->RecordUnhandled(50, "DispatchEventMessage", payload);
}
