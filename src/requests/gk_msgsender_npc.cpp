// Work, NPC-command, event-report and contest requests.
#include "chars/gk_man.h"
#include "features/dov_kdraw.h"
#include "requests/family_fields.h"
#include "requests/gk_msgsender.h"

using namespace family_fields;

namespace {

// The additive sum of a map-event body: every byte as unsigned, 32 bits.
uint32_t ByteSum(const std::string& body) {
  uint32_t sum = 0;
  // The cast matters where char is signed: bytes 200 and 100 must add up to 300, but without it
  // the first would count as -56 and the sum would be 44.
  for (char c : body) sum += static_cast<uint8_t>(c);
  return sum;
}

uint16_t OwnMap() {
  // The map number comes from the own character, so a map event cannot be reported before
  // MapCharacters exists.
  if (!MapCharacters) throw RangeError("no own character");
  return MapCharacters->OwnCharacter().MapNumber;
}

}  // namespace

namespace {

// Shared by the four confirm requests, which differ only in sub. That byte is written into the
// message and also shifts the check through CheckSubOffset, so the two must come from the same
// value.
std::string ConfirmMessage(Tgk_MsgSender& sender, uint8_t sub) {
  RequireKey();
  // The serial is kept in a local because it is needed twice; a second NextSerial call would put a
  // different number in the check than in the message.
  const uint32_t serial = static_cast<uint32_t>(sender.NextSerial());
  return Byte(87) + Byte(sub) + Int(serial) + CheckOf(87, {}, serial, protocol_profile::CheckSubOffset(sub));
}

}  // namespace

// Same type as the confirm requests, but the serial follows the type byte directly and the check
// takes no sub offset.
bool Tgk_MsgSender::SendRestBegin() {
  RequireKey();
  const uint32_t serial = static_cast<uint32_t>(NextSerial());
  return Queue(Byte(87) + Int(serial) + CheckOf(87, {}, serial));
}

bool Tgk_MsgSender::SendEventConfirm() { return Queue(ConfirmMessage(*this, 3)); }
bool Tgk_MsgSender::SendEventConfirm4() { return Queue(ConfirmMessage(*this, 4)); }
bool Tgk_MsgSender::SendEventConfirm5() { return Queue(ConfirmMessage(*this, 5)); }
bool Tgk_MsgSender::SendEventConfirm6() { return Queue(ConfirmMessage(*this, 6)); }

bool Tgk_MsgSender::SendMapEventReport(int64_t event, int32_t total, const std::vector<int64_t>& conditions,
                                       const std::vector<int64_t>& effects) {
  // Everything that can be refused is checked before the serial moves.
  const std::string map = Word(OwnMap());
  const std::string eventField = Word(event);
  // Only the conditions are counted. Two conditions and one effect give a count of 2 followed by
  // three words, the effect last.
  std::string lists = Count(static_cast<int64_t>(conditions.size()));
  for (int64_t c : conditions) lists += Word(c);
  for (int64_t e : effects) lists += Word(e);
  RequireKey();
  const uint32_t serial = static_cast<uint32_t>(NextSerial());
  const uint32_t totalBits = static_cast<uint32_t>(total);
  // The sign of total travels as its own byte, 0 for negative and 1 otherwise, ahead of the 32-bit
  // pattern. A total of -5 is sent as 0 and then 4294967291, and the check is taken over that same
  // pattern.
  const std::string body = map + Int(serial) + eventField + CheckOf(107, {totalBits}, serial) +
                           Byte(total < 0 ? 0 : 1) + Int(totalBits) + lists;
  // The sum covers everything after itself but not the type byte, so the body has to be complete
  // before it is added up.
  return Queue(Byte(107) + Int(ByteSum(body)) + body);
}

bool Tgk_MsgSender::SendMapEventEffect(int64_t event, int64_t effect) {
  const std::string map = Word(OwnMap());
  const std::string eventField = Word(event);
  const std::string effectField = Word(effect);
  RequireKey();
  const uint32_t serial = static_cast<uint32_t>(NextSerial());
  // The effect stands after the check and is not one of the check's inputs, but the byte sum does
  // cover it.
  const std::string body = map + Int(serial) + eventField + CheckOf(111, {}, serial) + effectField;
  return Queue(Byte(111) + Int(ByteSum(body)) + body);
}

bool Tgk_MsgSender::SendFaceOff(uint8_t a, uint8_t b, int kind) {
  RequireKey();
  const uint32_t serial = static_cast<uint32_t>(NextSerial());
  std::string m = Byte(145) + Byte(a) + Byte(b) + Int(serial) + CheckOf(145, {a, b}, serial);
  // Kinds outside 1 to 3 add nothing, which leaves the message one byte shorter. The check does
  // not include the kind.
  if (kind >= 1 && kind <= 3) m += Byte(kind);
  return Queue(m);
}

// The kind decides which of value and data are sent; an argument its case does not use is ignored.
// Kind 3 is the only one with a serial and a check. An unknown kind sends the bare type byte, not
// an empty message.
bool Tgk_MsgSender::SendWorkCommand(int kind, int64_t value, const std::string& data) {
  const std::string head = Byte(147) + Byte(kind);
  switch (kind) {
    case 1:
    case 7:
      return Queue(head);
    case 2:
    case 9:
    case 10:
    case 13:
    case 14:
    case 15:
      return Queue(head + data);
    case 3: {
      // Converted before the serial is drawn, so a value that Word refuses does not use one up.
      const std::string v = Word(value);
      RequireKey();
      const uint32_t serial = static_cast<uint32_t>(NextSerial());
      return Queue(head + v + Int(serial) +
                   CheckOf(147, {static_cast<uint32_t>(value)}, serial, protocol_profile::CheckSubOffset(3)));
    }
    case 4:
    case 6:
      return Queue(head + Word(value));
    case 5:
    case 8:
      return Queue(head + Word(value) + data);
    case 11:
    case 12:
      // The byte is 0 only while a HomeLayout exists and is in ArrangeMode; with no HomeLayout it
      // is 1.
      return Queue(head + Byte(HomeLayout && HomeLayout->ArrangeMode ? 0 : 1) + data);
    default:
      return Queue(Byte(147));
  }
}

// Works like SendWorkCommand, but without serial or check, and an unknown kind gives an empty
// message.
bool Tgk_MsgSender::SendNpcCommand(int kind, int64_t value, const std::string& data, uint8_t b) {
  const std::string head = Byte(148) + Byte(kind);
  switch (kind) {
    case 1:
    case 3:
    case 12:
    case 23:
      return Queue(head + Int(value));
    case 2:
      return Queue(head + Int(value) + Byte(b));
    case 4: case 5: case 6: case 7: case 8: case 9: case 11: case 13: case 19: case 20: case 21: case 22:
      return Queue(head);
    case 10:
    case 15:
      return Queue(head + Byte(b));
    case 14:
    case 17:
    case 18:
      return Queue(head + data);
    case 16:
      return Queue(head + Byte(b) + data);
    default:
      return Queue(std::string());
  }
}

// RaceWalk builds kinds 43 to 45 of this type itself.
bool Tgk_MsgSender::SendContestCommand(uint8_t kind, const std::string& data) {
  return Queue(Byte(155) + Byte(kind) + data);
}
