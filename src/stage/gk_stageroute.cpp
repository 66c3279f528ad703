// Messages that are routed onward or make one small change: the server's
// answer to an event question (125) and the family 185 (carriage lines,
// master and apprentice, safe box, memory points, event-pack objects,
// anti-poison states, list pop-ups and the expel result).
#include <string>
#include <vector>

#include "chars/gk_player.h"
#include "features/ships/mir_cartmanager.h"
#include "platform/errors.h"
#include "stage/gk_stagectrl.h"
#include "stage/message_reader.h"
#include "windows/gk_commandform.h"
#include "windows/gk_noteform.h"
#include "windows/list_popups.h"
#include "world/map/tev_eventpack.h"

namespace {

void RouteNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

std::string ApprenticeName(int32_t id) {
  if (PlayerRoster == nullptr) return std::string();
  const Tgk_Player* p = PlayerRoster->GetById(id);
  return p != nullptr ? p->GetName() : std::string();
}

}  // namespace

void Tgk_StageCtrl::HandleEventAnswer(const std::string& payload) {
  MessageReader r(payload);
  uint32_t v = 0;
  std::vector<uint16_t> effects;
  if (!r.AtEnd()) {
    const int32_t value = r.I32();
    if (value < 0) throw RangeError("negative event answer");
    v = static_cast<uint32_t>(value);
    while (r.Has(2)) effects.push_back(r.U16());
    // The question is answered: world clicks are no longer held back.
    if (v <= 65535 && MapEvents != nullptr) MapEvents->JustFired = 0;
  }
  if (MapEvents != nullptr) MapEvents->ServerAnswer(v, effects);
}

void Tgk_StageCtrl::HandleMasterMessage(const std::string& payload) {
  MessageReader r(payload);
  const uint8_t sub = r.U8();
  if (sub <= 11) {
    if (CartLines != nullptr) CartLines->HandleMessage(payload);
    return;
  }
  if (sub >= 41 && sub <= 44) {
    // The object's fields follow the sub-code byte.
    if (MapEvents != nullptr) MapEvents->AddServerObject(sub, payload.substr(1));
    return;
  }
  if (sub == 45) {
    const uint8_t level = r.U8(), kind = r.U8();
    if (kind == 1 && level != 0) {
      if (ItemAntiPoisonText.empty()) RouteNotice("抗物品毒药效状态");
      ItemAntiPoisonText = "抗" + std::to_string(level) + "等级物品毒";
    } else if (kind == 1) {
      if (AntiPoisonText.empty()) RouteNotice("抗一般毒药效状态");
      AntiPoisonText = "抗一般毒";
    } else if (kind == 2 && level != 0) {
      if (!ItemAntiPoisonText.empty()) RouteNotice("抗物品毒药效结束");
      ItemAntiPoisonText.clear();
    } else if (kind == 2) {
      if (!AntiPoisonText.empty()) RouteNotice("抗一般毒药效结束");
      AntiPoisonText.clear();
    }
    return;
  }
  if (sub == 46) {
    const int32_t command = CommandBar != nullptr ? CommandBar->PendingCommand : 0;
    if (command == 111)
      ShowListPopupByCode(185, 46, payload.substr(1));
    else if (command == 112)
      ShowListPopupByCode(185, 47, payload.substr(1));
    return;
  }
  if (sub == 47) {
    const int32_t id = r.Id();
    const uint8_t result = r.U8();
    if (result == 1)
      RouteNotice("开除" + ApprenticeName(id) + "成功");
    else if (result == 2)
      RouteNotice("开除失败");
    else if (result == 3)
      RouteNotice(ApprenticeName(id) + "不是见习生");
    return;
  }
  // Master and apprentice (12..30), memory points (31..33, 48), the safe
  // box and the porter (34..40): the family's table.
  RunSubCodeTable(185, payload);
}
