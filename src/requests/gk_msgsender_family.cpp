// Answers of the organisation, diplomacy, faction and marriage questions.
#include "requests/gk_msgsender.h"
#include "net/request_fields.h"

using namespace request_fields;

// Packs a player's answer into one queued message: a type byte, a sub code for types 138 and 158,
// then the fields.
bool Tgk_MsgSender::SendOrgInviteAnswer(uint8_t answer, int64_t inviter) {
  return Queue(Byte(79) + Byte(answer) + IntToBytes(inviter));
}
// The spouse id comes before the answer byte, the reverse of the order in SendOrgInviteAnswer.
bool Tgk_MsgSender::SendDivorceAnswer(int64_t spouse, uint8_t answer) {
  return Queue(Byte(138) + Byte(12) + IntToBytes(spouse) + Byte(answer));
}
bool Tgk_MsgSender::SendMergeRequest() { return Queue(Byte(158) + Byte(61)); }
bool Tgk_MsgSender::SendEncounterAnswer(uint8_t answer) { return Queue(Byte(158) + Byte(54) + Byte(answer)); }
bool Tgk_MsgSender::SendMergeVote(uint8_t vote) { return Queue(Byte(158) + Byte(60) + Byte(vote)); }
