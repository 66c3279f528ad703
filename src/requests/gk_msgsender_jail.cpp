// Jail, organisation-merge, horse, arcade, sea-zone and raw requests.
#include "requests/family_fields.h"
#include "requests/gk_msgsender.h"

using namespace family_fields;

// The methods here put a request together as a byte string and return what Queue says of it. The
// first byte is the family, the next one usually the request within it, and the fields follow in a
// fixed order. Nothing is remembered between calls and no serial is drawn, so the methods can be
// called in any order. Type 159 is shared by the arcade, horse, jump and leap requests, which
// differ only in what follows it.
bool Tgk_MsgSender::SendOrgRequest2(const std::string& data) { return Queue(Byte(79) + Byte(2) + data); }

// The kind decides which arguments count: 4 sends the text, 5 the value and then the text, 6 the
// value alone. Any other kind hands Queue an empty message.
bool Tgk_MsgSender::SendOrgRequest(int kind, const std::string& text, int64_t value) {
  if (kind == 4) return Queue(Byte(79) + Byte(4) + text);
  if (kind == 5) return Queue(Byte(79) + Byte(5) + Int(value) + text);
  if (kind == 6) return Queue(Byte(79) + Byte(6) + Int(value));
  return Queue(std::string());
}

bool Tgk_MsgSender::SendOrgMemberQuery() { return Queue(Byte(79) + Byte(7)); }
bool Tgk_MsgSender::SendJailRescue(int64_t index) { return Queue(Byte(139) + Byte(1) + Word(index)); }
bool Tgk_MsgSender::SendJailRequest2(int64_t index, int64_t value) {
  return Queue(Byte(139) + Byte(2) + Word(index) + Int(value));
}
bool Tgk_MsgSender::SendJailRequest3(int64_t value) { return Queue(Byte(139) + Byte(3) + Int(value)); }
// No sub byte is added here, so data must begin with it: data starting with byte 2 takes the form
// that SendHorseCommand builds.
bool Tgk_MsgSender::SendArcadeCommand(const std::string& data) { return Queue(Byte(159) + data); }
bool Tgk_MsgSender::SendArcadeRequest1(const std::string& data) { return Queue(Byte(159) + Byte(1) + data); }
bool Tgk_MsgSender::SendHorseCommand(uint8_t value) { return Queue(Byte(159) + Byte(2) + Byte(value)); }
bool Tgk_MsgSender::SendHorseRequest3() { return Queue(Byte(159) + Byte(3)); }
bool Tgk_MsgSender::SendHorseRequest4() { return Queue(Byte(159) + Byte(4)); }
bool Tgk_MsgSender::SendRequestTimerEnd() { return Queue(Byte(49) + Byte(7)); }
bool Tgk_MsgSender::SendJump(int32_t ownX, int32_t ownY, int32_t x, int32_t y) {
  // The cast keeps the low 16 bits, so -1 goes out as 65535 and 65537 as 1.
  const auto w = [](int32_t v) { return WordToBytes(static_cast<uint16_t>(v)); };
  return Queue(Byte(159) + Byte(7) + w(ownX) + w(ownY) + w(x) + w(y));
}
bool Tgk_MsgSender::SendDeckWalkTarget(int32_t x, int32_t y) {
  // Type 156 with kind 46 is built directly, so unlike SendShipCommand this does not call
  // EffectDone.
  return Queue(Byte(156) + Byte(46) + WordToBytes(static_cast<uint16_t>(x)) + WordToBytes(static_cast<uint16_t>(y)));
}
bool Tgk_MsgSender::SendHorseRequest5() { return Queue(Byte(159) + Byte(5)); }
bool Tgk_MsgSender::SendHorseRequest6(uint8_t value) { return Queue(Byte(159) + Byte(6) + Byte(value)); }
bool Tgk_MsgSender::SendLeap(int64_t fromX, int64_t fromY, int64_t toX, int64_t toY) {
  return Queue(Byte(159) + Byte(7) + Word(fromX) + Word(fromY) + Word(toX) + Word(toY));
}
bool Tgk_MsgSender::SendSeaRequest165(uint8_t kind, const std::string& data) {
  return Queue(Byte(165) + Byte(kind) + data);
}
bool Tgk_MsgSender::SendSeaBaseCommand(uint8_t kind, const std::string& data) {
  return Queue(Byte(166) + Byte(kind) + data);
}
bool Tgk_MsgSender::SendBarMail(const std::string& mail) { return Queue(Byte(199) + Byte(3) + mail); }
bool Tgk_MsgSender::SendStageData199(const std::string& data) { return Queue(Byte(199) + Byte(4) + data); }
// The caller supplies the whole message, type byte included.
bool Tgk_MsgSender::SendRawMessage(const std::string& message) { return Queue(message); }
