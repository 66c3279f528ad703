// Party, organisation and social requests; work, crafting and escort-agency
// requests; recreation, lottery and rebirth requests.
#include "battle/bx_fight.h"
#include "chars/gk_role.h"
#include "requests/gk_msgsender.h"
#include "requests/sender_helpers.h"
#include "net/key_schedule.h"
#include "net/request_fields.h"
#include "world/gk_scenectrl.h"

using namespace request_fields;
using sender_helpers::RequireKey;

// ---- party, organisation and social ----

bool Tgk_MsgSender::SendCreateTeam(const std::string& name) { return Queue(Byte(38) + name); }
// The type byte is the whole request here; no field follows it.
bool Tgk_MsgSender::SendTeamCommand39() { return Queue(Byte(39)); }
// The shape shared by the requests about one character: the type byte, then the id through
// IntToBytes. They differ in the type number alone, so a wrong number still builds a well-formed
// message, but for another request.
bool Tgk_MsgSender::SendJoinTeam(int64_t character) { return Queue(Byte(40) + IntToBytes(character)); }
bool Tgk_MsgSender::SendLeaveParty() { return Queue(Byte(41)); }
bool Tgk_MsgSender::SendInviteToTeam(int64_t character) { return Queue(Byte(44) + IntToBytes(character)); }
// The answer byte goes before the id of the inviter. SendChallengeAnswer uses the same order under
// type 49.
bool Tgk_MsgSender::SendPartyInviteAnswer(uint8_t answer, int64_t inviter) {
  return Queue(Byte(45) + Byte(answer) + IntToBytes(inviter));
}
bool Tgk_MsgSender::SendChallengeAnswer(uint8_t answer, int64_t challenger) {
  return Queue(Byte(49) + Byte(answer) + IntToBytes(challenger));
}
bool Tgk_MsgSender::SendLookAt(int64_t target) { return Queue(Byte(102) + IntToBytes(target)); }
bool Tgk_MsgSender::SendNpcQuery(int64_t npc) { return Queue(Byte(104) + IntToBytes(npc)); }
bool Tgk_MsgSender::SendCorpsePicker(int64_t character) { return Queue(Byte(37) + IntToBytes(character)); }
bool Tgk_MsgSender::SendMentorVote(int64_t character) { return Queue(Byte(117) + IntToBytes(character)); }
bool Tgk_MsgSender::SendNominate(int64_t character) { return Queue(Byte(68) + IntToBytes(character)); }
bool Tgk_MsgSender::SendOrgName(const std::string& name) { return Queue(Byte(69) + name); }
bool Tgk_MsgSender::SendAbdicate(int64_t character) { return Queue(Byte(71) + IntToBytes(character)); }
// The name is appended raw, so it has to stay the last field: nothing written here marks where it
// ends, and a field added after it would run into the text.
bool Tgk_MsgSender::SendSetMemberRank(int64_t character, uint8_t rank, const std::string& name) {
  return Queue(Byte(72) + IntToBytes(character) + Byte(rank) + name);
}
// One type serves several commands, told apart by the kind byte, which therefore comes before the
// value.
bool Tgk_MsgSender::SendOrgMemberCommand(uint8_t kind, int64_t value) {
  return Queue(Byte(73) + Byte(kind) + IntToBytes(value));
}
bool Tgk_MsgSender::SendSetMemberTitle(int64_t character, const std::string& title) {
  return Queue(Byte(77) + IntToBytes(character) + title);
}
bool Tgk_MsgSender::SendRecruit(int64_t character) { return Queue(Byte(78) + IntToBytes(character)); }
bool Tgk_MsgSender::SendOrgDecision(uint8_t kind, int64_t value) {
  return Queue(Byte(79) + Byte(kind) + IntToBytes(value));
}
bool Tgk_MsgSender::SendExpelOrgMember(int64_t character, const std::string& name) {
  return Queue(Byte(80) + IntToBytes(character) + name);
}
bool Tgk_MsgSender::SendOrgRuleRequest(uint8_t kind) { return Queue(Byte(81) + Byte(kind)); }
bool Tgk_MsgSender::SendOrgLeaderCommand(uint8_t kind) { return Queue(Byte(82) + Byte(kind)); }
// The payload goes out byte for byte behind the type, so the caller has to pass it already
// encoded.
bool Tgk_MsgSender::SendOrgRules(const std::string& payload) { return Queue(Byte(70) + payload); }
// Type 144 is sent in three shapes: kind alone (SendPartnerCommand), kind and id (here), and kind,
// value and answer (SendPartnerAnswer). The kind passed has to match the shape, since no other
// field tells them apart.
bool Tgk_MsgSender::SendPartnerSet(uint8_t kind, int64_t character) {
  return Queue(Byte(144) + Byte(kind) + IntToBytes(character));
}
bool Tgk_MsgSender::SendPartnerAnswer(uint8_t kind, int64_t value, uint8_t answer) {
  return Queue(Byte(144) + Byte(kind) + IntToBytes(value) + Byte(answer));
}
bool Tgk_MsgSender::SendPartnerCommand(uint8_t kind) { return Queue(Byte(144) + Byte(kind)); }

// ---- work, crafting and escort agency ----

bool Tgk_MsgSender::SendWork(uint8_t kind, uint8_t b, uint8_t c, uint16_t d, uint16_t e, uint8_t f) {
  // RequireKey comes before NextSerial, so if it throws, no serial has been drawn for a request
  // that never goes out.
  RequireKey();
  // Drawn once into a local, because the message and Guard must work with the same serial.
  const uint32_t serial = static_cast<uint32_t>(NextSerial());
  return Queue(Byte(90) + IntToBytes(serial) + Byte(kind) + Byte(b) + Byte(c) + WordToBytes(d) + WordToBytes(e) +
               Byte(f) + Guard(90, {kind, b, c}, serial));
}

bool Tgk_MsgSender::SendWorkChoice(uint8_t a, uint16_t value) { return Queue(Byte(91) + Byte(a) + WordToBytes(value)); }

// Built like SendWork, with the serial right after the type and Guard last. The list given to
// Guard holds the two leading bytes, a and b.
bool Tgk_MsgSender::SendWorkResult(uint8_t a, uint8_t b, uint16_t c, uint16_t d, uint8_t e) {
  RequireKey();
  const uint32_t serial = static_cast<uint32_t>(NextSerial());
  return Queue(Byte(92) + IntToBytes(serial) + Byte(a) + Byte(b) + WordToBytes(c) + WordToBytes(d) + Byte(e) +
               Guard(92, {a, b}, serial));
}

bool Tgk_MsgSender::SendBeginWork(uint16_t tool, uint16_t value, uint8_t amount) {
  // The tool is stored before the request is queued, so it is already set on the role if Queue
  // fails. Without an own role this step is skipped and the request still goes out.
  if (OwnRole) OwnRole->ToolItem = tool;
  return Queue(Byte(95) + WordToBytes(tool) + WordToBytes(value) + Byte(amount));
}

// Here the serial follows the fields instead of the type. Its place differs between requests, so a
// layout can't be copied from one type to another.
bool Tgk_MsgSender::SendOddJob(uint16_t a, uint16_t b, uint8_t c) {
  RequireKey();
  const uint32_t serial = static_cast<uint32_t>(NextSerial());
  return Queue(Byte(60) + WordToBytes(a) + WordToBytes(b) + Byte(c) + IntToBytes(serial) + Guard(60, {a}, serial));
}

// The serial and the check sit in the middle, right after the item that Guard takes as input; b, c
// and d follow them.
bool Tgk_MsgSender::SendCompose(uint16_t item, uint16_t b, uint16_t c, uint8_t d) {
  RequireKey();
  const uint32_t serial = static_cast<uint32_t>(NextSerial());
  return Queue(Byte(27) + WordToBytes(item) + IntToBytes(serial) + Guard(27, {item}, serial) + WordToBytes(b) +
               WordToBytes(c) + Byte(d));
}

bool Tgk_MsgSender::SendEscortJobKind(uint8_t kind) { return Queue(Byte(64) + Byte(kind)); }
bool Tgk_MsgSender::SendEscortJobRequest() { return Queue(Byte(62)); }

// Same layout as SendOddJob: a, b and c, then the serial, then Guard over a.
bool Tgk_MsgSender::SendEscortAccept(uint16_t a, uint16_t b, uint8_t c) {
  RequireKey();
  const uint32_t serial = static_cast<uint32_t>(NextSerial());
  return Queue(Byte(65) + WordToBytes(a) + WordToBytes(b) + Byte(c) + IntToBytes(serial) + Guard(65, {a}, serial));
}

// More fields follow the name, so it goes through Text1 instead of being appended raw as in
// SendCreateTeam.
bool Tgk_MsgSender::SendConsignment(const std::string& name, uint16_t a, uint16_t b, uint8_t c, uint8_t d) {
  return Queue(Byte(61) + Text1(name) + WordToBytes(a) + WordToBytes(b) + Byte(c) + Byte(d));
}

// Guard gets the text's length and no serial: a text of 12 bytes is checked as {12}, an empty one
// as {0}. Neither RequireKey nor NextSerial is called.
bool Tgk_MsgSender::SendReceiveGoods(const std::string& text) {
  // The one request whose check byte comes right after the type.
  return Queue(Byte(63) + Guard(63, {static_cast<uint32_t>(text.size())}) + text);
}

bool Tgk_MsgSender::SendBountyLicence(const std::string& text, int64_t value) {
  return Queue(Byte(100) + Text1(text) + IntToBytes(value));
}

bool Tgk_MsgSender::SendBountyRequest() { return Queue(Byte(101)); }

// ---- recreation, lottery and rebirth ----

bool Tgk_MsgSender::SendRecreation(uint8_t kind) { return Queue(Byte(125) + Byte(kind)); }
bool Tgk_MsgSender::SendDiceBet(const std::string& payload) { return Queue(Byte(126) + payload); }
// Type 135 goes out with a value here and without one in SendTeamDiceCommand; the kind byte has to
// fit the shape chosen.
bool Tgk_MsgSender::SendTeamDice(uint8_t kind, int64_t value) {
  return Queue(Byte(135) + Byte(kind) + IntToBytes(value));
}
bool Tgk_MsgSender::SendTeamDiceCommand(uint8_t kind) { return Queue(Byte(135) + Byte(kind)); }
// The three numbers are sent in the order given, equal ones included.
bool Tgk_MsgSender::SendLotteryNumbers(uint8_t a, uint8_t b, uint8_t c) {
  return Queue(Byte(132) + Byte(a) + Byte(b) + Byte(c));
}

bool Tgk_MsgSender::SendActivityEnd(uint8_t kind, uint8_t result) {
  // Refused during a fight or in a scene of kind 2, before a serial is drawn. A missing GameScene
  // does not block the request.
  if (CurrentFight || (GameScene && GameScene->SceneKind == 2)) return false;
  RequireKey();
  const uint32_t serial = static_cast<uint32_t>(NextSerial());
  return Queue(Byte(110) + IntToBytes(serial) + Byte(kind) + Byte(result) + Guard(110, {kind, result}, serial));
}

bool Tgk_MsgSender::SendRebirth(int32_t kind, const std::array<int32_t, 7>& points) {
  std::string m = Byte(141);
  // The seven points always go out, in array order and directly after the type, whatever the kind.
  for (int32_t p : points) m += Byte(static_cast<uint32_t>(p));
  // Kind 1 ends after the points and carries no mode byte.
  if (kind == 1) return Queue(m);
  int32_t mode = kind;
  // Kinds are renumbered for the mode byte: 2 becomes 1, 5 becomes 2, and 6 to 12 become 5 to 11,
  // so kind 8 is sent as 7. Other values, such as 3 and 4, pass unchanged.
  if (kind == 2) mode = 1;
  else if (kind == 5) mode = 2;
  else if (kind >= 6 && kind <= 12) mode = kind - 1;
  return Queue(m + Byte(static_cast<uint32_t>(mode)));
}
