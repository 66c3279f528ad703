// The removal of a character from the game: another character only leaves
// the rosters; the own character is kicked with a reason, the connection
// closes and the client ends after the reason's message. And the length
// probe, which shows the length of its payload.
#include "chars/gk_man.h"
#include "chars/gk_player.h"
#include "features/events/slot_machine_messages.h"
#include "net/gk_commute.h"
#include "stage/gk_stagectrl.h"
#include "stage/message_reader.h"
#include "ui/gk_messageform.h"

std::string Tgk_StageCtrl::KickReasonText(uint8_t reason, uint16_t minutes) {
  switch (reason) {
    case 2:
      return "游戏版本不对，请更新最新游戏";
    case 4:
      return "密码错误，游戏即将结束";
    case 5:
      return "帐号被锁，请等待约" + std::to_string(minutes) + "分钟再执行游戏";
    case 10:
      return "帐号已有人使用，游戏即将结束";
    case 214:
      return "在安全区停留过久,请重新进入";
    case 215:
      return "离开竞技场";
    default:
      return {};
  }
}

void Tgk_StageCtrl::HandleKick(const std::string& payload) {
  MessageReader r(payload);
  const int32_t id = r.Id();
  const uint8_t reason = r.U8();
  if (id == 0) return;
  if (id != OwnId) {
    if (MapCharacters != nullptr) MapCharacters->RemoveMan(id);
    if (PlayerRoster != nullptr) PlayerRoster->RemovePlayer(id);
    return;
  }
  const uint16_t minutes = reason == 5 && r.Has(2) ? r.U16() : 0;
  LeavePokeGrid();
  if (GameLink != nullptr) GameLink->Disconnect();
  // The loss of the connection that follows shows nothing more.
  EndingOnMessage = 1;
  const std::string text = KickReasonText(reason, minutes);
  if (!text.empty()) {
    ShowFailure(text);
    return;
  }
  if (TryQuietClose()) return;
  ShowFailure("server connected broken. type: " + std::to_string(reason));
}

void Tgk_StageCtrl::HandleLengthProbe(const std::string& payload) {
  const std::string text = std::to_string(payload.size());
  if (SharedMessageBox != nullptr) SharedMessageBox->ShowMessage(text);
}
