// Pet, mercenary and imp requests (type 151).
#include "requests/family_fields.h"
#include "requests/gk_msgsender.h"
#include "stage/gk_stagectrl.h"

using namespace family_fields;

namespace {

// Every request here starts with type 151 and a sub byte, both supplied by this helper, and the
// fields of the request follow. Most methods only add their arguments and return the result of
// Queue. SendPetBankCommand and SendPetLifeSkill also leave the text they sent in GameStage, where
// it stays after the call. Methods that take an int kind choose the layout from it and hand Queue
// an empty message for a kind they do not know.
std::string Pet(uint8_t sub) { return Byte(151) + Byte(sub); }

}  // namespace

bool Tgk_MsgSender::SendHireMercenary(uint8_t index, const std::string& name) {
  return Queue(Pet(1) + Byte(index) + name);
}
bool Tgk_MsgSender::SendPetRequest2() { return Queue(Pet(2)); }
bool Tgk_MsgSender::SendPetRequest3() { return Queue(Pet(3)); }
bool Tgk_MsgSender::SendCollectMercenary(uint8_t value) { return Queue(Pet(4) + Byte(value)); }

// Form 0 is the longer variant of sub 4: a fixed byte 2, the value as a word, then data, while
// byte is ignored. Form 1 is sub 6 and uses only byte.
bool Tgk_MsgSender::SendPetListChoice(int form, int64_t value, uint8_t byte, const std::string& data) {
  if (form == 0) return Queue(Pet(4) + Byte(2) + Word(value) + data);
  if (form == 1) return Queue(Pet(6) + Byte(byte));
  return Queue(std::string());
}

bool Tgk_MsgSender::SendDismissMercenary(uint8_t value) { return Queue(Pet(5) + Byte(value)); }

// Only kind 1 carries the choice; kind 2 ends after its own byte.
bool Tgk_MsgSender::SendPetStore(int kind, uint8_t choice) {
  if (kind == 1) return Queue(Pet(7) + Byte(1) + Byte(choice));
  if (kind == 2) return Queue(Pet(7) + Byte(2));
  return Queue(std::string());
}

bool Tgk_MsgSender::SendRenamePet(const std::string& name) { return Queue(Pet(8) + name); }
bool Tgk_MsgSender::SendTakeOutPet() { return Queue(Pet(9)); }
bool Tgk_MsgSender::SendDepositPet() { return Queue(Pet(10)); }
// Claims a boarded pet (also called SendClaimBoardedPet).
bool Tgk_MsgSender::SendCollectPet(uint8_t value) { return Queue(Pet(11) + Byte(value)); }
bool Tgk_MsgSender::SendAbandonPet(uint8_t value) { return Queue(Pet(12) + Byte(value)); }
// Feeding (also called SendFeedPet); 14 for food 54010 and 15 with food
// 54009 (also called SendPetRequest14 and SendPetRequest15).
bool Tgk_MsgSender::SendPetFeed(int64_t item) { return Queue(Pet(13) + Word(item)); }
bool Tgk_MsgSender::SendPetItemUse14() { return Queue(Pet(14)); }
bool Tgk_MsgSender::SendPetItemUse15(int64_t item) { return Queue(Pet(15) + Word(item)); }
bool Tgk_MsgSender::SendPunishPet() { return Queue(Pet(16)); }
bool Tgk_MsgSender::SendScoldPet() { return Queue(Pet(17)); }
bool Tgk_MsgSender::SendPetPoints(const std::string& data) { return Queue(Pet(18) + data); }
bool Tgk_MsgSender::SendHealPet() { return Queue(Pet(19)); }
bool Tgk_MsgSender::SendRestPet() { return Queue(Pet(20)); }
bool Tgk_MsgSender::SendPetRequest21(int64_t value) { return Queue(Pet(21) + Int(value)); }
bool Tgk_MsgSender::SendPetRequest22(uint8_t value) { return Queue(Pet(22) + Byte(value)); }
// The kind is a second selector below sub 23, and the layout of data is left to the caller.
bool Tgk_MsgSender::SendPetTrade(uint8_t kind, const std::string& data) { return Queue(Pet(23) + Byte(kind) + data); }
bool Tgk_MsgSender::SendPetTradeAmount(int64_t amount) { return Queue(Pet(24) + Int(amount)); }
// The pet status request (also called SendPetStatusRequest).
bool Tgk_MsgSender::SendPetRequest25() { return Queue(Pet(25)); }
bool Tgk_MsgSender::SendMercenaryListRequest() { return Queue(Pet(26)); }
bool Tgk_MsgSender::SendPetSkillDevelop(const std::string& data) { return Queue(Pet(27) + data); }

// Kinds 28 and 29 send data and ignore value; 31 and 32 send value and ignore data. The kind
// itself becomes the sub byte.
bool Tgk_MsgSender::SendPetBankCommand(int kind, const std::string& data, int64_t value) {
  if (kind == 28 || kind == 29) {
    Queue(Pet(static_cast<uint8_t>(kind)) + data);
    // Kept only once the request is queued: a refused one leaves the old text.
    if (GameStage) (kind == 28 ? GameStage->PendingPutList : GameStage->PendingTakeList) = data;
    return true;
  }
  if (kind == 31 || kind == 32) return Queue(Pet(static_cast<uint8_t>(kind)) + Int(value));
  return Queue(std::string());
}

// The kind follows sub 30 as a byte of its own. Kinds 1 to 4 add only data, kind 5 puts value
// before data, and kind 6 sends value alone.
bool Tgk_MsgSender::SendPetLifeSkill(int kind, int64_t value, const std::string& data) {
  std::string m;
  if (kind >= 1 && kind <= 4) m = Pet(30) + Byte(kind) + data;
  else if (kind == 5) m = Pet(30) + Byte(5) + Int(value) + data;
  else if (kind == 6) return Queue(Pet(30) + Byte(6) + Int(value));
  Queue(m);
  // Kind 6 has returned by now, so it leaves the text kept from an earlier request as it was.
  if (GameStage) GameStage->PetLifeSkillText = data;
  return true;
}

bool Tgk_MsgSender::SendPetRequest33() { return Queue(Pet(33)); }
bool Tgk_MsgSender::SendPetRequest34() { return Queue(Pet(34)); }
// A plain errand of the pet (also called SendPetErrand).
bool Tgk_MsgSender::SendPetRequest35() { return Queue(Pet(35)); }
// The caller chooses the sub byte here and in SendImpRelease, so one method serves several
// requests of the same layout.
bool Tgk_MsgSender::SendImpName(uint8_t kind, const std::string& name) { return Queue(Pet(kind) + name); }
bool Tgk_MsgSender::SendImpRelease(uint8_t kind) { return Queue(Pet(kind)); }
// The item is named by id, slot and page together, packed by ItemRef.
bool Tgk_MsgSender::SendImpFeed(int64_t item, int64_t slot, uint8_t page) {
  return Queue(Pet(43) + ItemRef(item, slot, page));
}

// For kind 45 the two bytes b and c come after data, at the very end. Kinds 44 and 46 consist of
// the sub byte alone and ignore the other arguments.
bool Tgk_MsgSender::SendImpCommand(int kind, const std::string& data, uint8_t b, uint8_t c) {
  if (kind == 44 || kind == 46) return Queue(Pet(static_cast<uint8_t>(kind)));
  if (kind == 45) return Queue(Pet(45) + data + Byte(b) + Byte(c));
  return Queue(std::string());
}
