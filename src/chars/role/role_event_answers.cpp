// The own role's answers to what another player asks through the contest
// messages: a ring offer and a summons.
#include <string>

#include "chars/gk_role.h"
#include "requests/gk_msgsender.h"
#include "ui/byte_packers.h"
#include "ui/gk_cursor.h"

namespace {

constexpr uint16_t kRingA = 23045;
constexpr uint16_t kRingB = 23046;

}  // namespace

void Tgk_Role::OnRingAnswer(void*, bool ok, int32_t offerer) {
  // Only the two rings may change hands this way.
  const uint16_t ring = GameCursor != nullptr ? GameCursor->PendingRingItem : 0;
  if (ring != kRingA && ring != kRingB) return;
  if (GameSender == nullptr) return;
  std::string data = IntToBytes4(offerer);
  data += static_cast<char>(ok ? 1 : 2);
  data += Tgk_MsgSender::WordToBytes(ring);
  GameSender->SendContestCommand(52, data);
}

void Tgk_Role::OnSummonAnswer(void*, bool ok, int32_t summoner) {
  if (GameSender == nullptr) return;
  std::string data = IntToBytes4(summoner);
  data += static_cast<char>(ok ? 1 : 2);
  GameSender->SendContestCommand(54, data);
}
