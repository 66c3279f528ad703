// Type 188, the house and estate family. Its byte 0 is the sub-code; the
// sub-handlers read the rest. Built so far: the ticker's standing notice and
// the wishing lights; the other sub-codes are recorded.
#include "features/arts/qel_highlevelskill.h"
#include "platform/errors.h"
#include "stage/gk_stagectrl.h"
#include "world/overlays/qel_importantmes.h"
#include "world/overlays/qel_wishlight.h"

void Tgk_StageCtrl::HandleEstateMessage(const std::string& payload) {
  if (payload.empty()) throw RangeError("type 188 without its sub-code");
  const auto sub = static_cast<uint8_t>(payload[0]);
  const std::string body = payload.substr(1);
  if (sub == 66) {
    // The standing notice of the ticker, queued at once and again whenever
    // the ticker runs empty.
    if (ImportantNotice != nullptr) ImportantNotice->SetStandingText(body);
    return;
  }
  if (sub == 44) {
    // The player owns a safe box (the storage lists read it).
    if (AdvancedSkillState != nullptr) AdvancedSkillState->SafeBoxOwned = 1;
    return;
  }
  if (sub >= 74 && sub <= 77) {
    HandleWishLightMessage(sub, body);
    return;
  }
  RecordUnhandled(188, "HandleEstateMessage", payload);
}
