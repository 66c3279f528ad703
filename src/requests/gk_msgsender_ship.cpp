// Ship, stall, advanced-skill, faction, role and child requests (types 156,
// 160, 161, 163 and 164).
#include "requests/family_fields.h"
#include "requests/gk_msgsender.h"
#include "world/gk_scenectrl.h"

using namespace family_fields;

namespace {

// type, kind, data when kind lies in first..last; the empty (refused) message
// otherwise.
std::string Ranged(uint8_t type, int kind, int first, int last, const std::string& data) {
  // Both ends are included: with a range of 1 to 70, kinds 1 and 70 pass, while 0 and 71 give the
  // empty message.
  if (kind < first || kind > last) return std::string();
  return Byte(type) + Byte(static_cast<uint32_t>(kind)) + data;
}

// Type 160 is shared with SendStallCommand, whose kinds use the same numbers: kind 7 there
// produces the same bytes as SendAreaPermitQuery with equal data.
std::string Skill(uint8_t sub) { return Byte(160) + Byte(sub); }

}  // namespace

// EffectDone runs after the request has been handed to Queue, so whatever the next effect sends is
// queued behind it. The result is a fixed true, not the answer of Queue.
bool Tgk_MsgSender::SendShipCommand(int kind, const std::string& data) {
  Queue(Ranged(156, kind, 1, 70, data));
  // A ship request made from a scene effect lets the next effect run.
  if (GameScene) GameScene->EffectDone();
  return true;
}

bool Tgk_MsgSender::SendStallCommand(int kind, const std::string& data) { return Queue(Ranged(160, kind, 1, 50, data)); }
bool Tgk_MsgSender::SendFactionCommand(int kind, const std::string& data) {
  return Queue(Ranged(161, kind, 1, 40, data));
}
// The two merge requests use type 158 with fixed sub bytes 58 and 59, so the 1 to 40 range of
// SendFactionCommand does not apply to them.
bool Tgk_MsgSender::SendFactionMergeInvite(int32_t masterId) { return Queue(Byte(158) + Byte(58) + IntToBytes(masterId)); }
bool Tgk_MsgSender::SendFactionMergeAnswer(uint8_t answer) { return Queue(Byte(158) + Byte(59) + Byte(answer)); }
bool Tgk_MsgSender::SendRoleCommand(int kind, const std::string& data) { return Queue(Ranged(163, kind, 1, 20, data)); }
bool Tgk_MsgSender::SendChildCommand(uint8_t kind, const std::string& data) {
  return Queue(Byte(164) + Byte(kind) + data);
}

bool Tgk_MsgSender::SendSkillWorkRequest(const std::string& data) { return Queue(Skill(1) + data); }
bool Tgk_MsgSender::SendRadarRequest(const std::string& data) { return Queue(Skill(2) + data); }
bool Tgk_MsgSender::SendAuthoriseWorker(uint16_t area, int32_t characterId) {
  // The id is sent as its 32-bit pattern, so -1 would go out as 4294967295.
  return Queue(Skill(3) + Word(area) + Int(static_cast<uint32_t>(characterId)));
}

// The words are declared in the order w3, w2, w1 but sent as w1, w2, w3, so take care when passing
// them by position. A sub of 0 stands for sub-code 4; any other value is sent unchanged.
bool Tgk_MsgSender::SendSkillPractice(uint8_t kind, uint8_t skill, uint8_t sub, uint8_t b, int64_t w3, int64_t w2,
                                      int64_t w1) {
  // Converted ahead of RequireKey and NextSerial, so a word that is refused does not use up a
  // serial.
  const std::string words = Word(w1) + Word(w2) + Word(w3);
  RequireKey();
  const uint32_t serial = static_cast<uint32_t>(NextSerial());
  // Both sub-codes are one request: one offset.
  const std::string check =
      CheckOf(160, {kind, skill, static_cast<uint32_t>(w1)}, serial, protocol_profile::CheckSubOffset(4));
  return Queue(Skill(sub == 0 ? 4 : sub) + Int(serial) + Byte(kind) + Byte(skill) + words + Byte(b) + check);
}

// Unlike SendSkillPractice this needs no key and draws no serial.
bool Tgk_MsgSender::SendBookPractice(uint8_t category, uint8_t skill) {
  return Queue(Skill(6) + Byte(category) + Byte(skill));
}
bool Tgk_MsgSender::SendAreaPermitQuery(const std::string& data) { return Queue(Skill(7) + data); }
bool Tgk_MsgSender::SendRestoreItem(const std::string& data) { return Queue(Skill(8) + data); }
// The tool is described by three fields, sent after the character id: two words and a closing
// byte.
bool Tgk_MsgSender::SendRepairInvite(int32_t characterId, uint16_t tool, uint16_t toolKey, uint8_t toolExtra) {
  return Queue(Skill(11) + Int(static_cast<uint32_t>(characterId)) + Word(tool) + Word(toolKey) + Byte(toolExtra));
}
bool Tgk_MsgSender::SendRepairItem(const std::string& data) { return Queue(Skill(12) + data); }
bool Tgk_MsgSender::SendRepairCrystalAdd(const std::string& data) { return Queue(Skill(13) + data); }
bool Tgk_MsgSender::SendRepairCrystalRemove(const std::string& data) { return Queue(Skill(14) + data); }
bool Tgk_MsgSender::SendRepairPayItem(const std::string& data) { return Queue(Skill(15) + data); }
bool Tgk_MsgSender::SendRepairMoney(const std::string& data) { return Queue(Skill(16) + data); }
bool Tgk_MsgSender::SendRepairAnswer(const std::string& data) { return Queue(Skill(17) + data); }
bool Tgk_MsgSender::SendPlainPractice() { return Queue(Skill(28)); }
// The value goes out as a word, while SendGoldStoveTick, the next sub-code, carries no fields.
bool Tgk_MsgSender::SendGoldStoveCommand(int64_t value) { return Queue(Skill(29) + Word(value)); }
bool Tgk_MsgSender::SendGoldStoveTick() { return Queue(Skill(30)); }
bool Tgk_MsgSender::SendSkillRequest31() { return Queue(Skill(31)); }
