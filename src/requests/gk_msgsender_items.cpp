// Item, storage, trade and shop requests; combat, martial-art and event
// requests.
#include "chars/gk_man.h"
#include "chars/gk_role.h"
#include "chars/role/role_battle_rules.h"
#include "requests/gk_msgsender.h"
#include "requests/sender_helpers.h"
#include "net/key_schedule.h"
#include "net/request_fields.h"
#include "ui/gk_menuhandler.h"
#include "windows/gk_noteform.h"
#include "windows/mir_drillwugon.h"
#include "windows/mir_studywugon.h"

using namespace request_fields;
using sender_helpers::RequireKey;

namespace {

// Builds requests for items, storage, trade, shops, combat and study. Those with a serial keep one
// order: encode a value that may be refused, call RequireKey, draw the serial, then queue the
// message with the serial both as a field and as input to Guard. Drawing it late means that a
// refused value uses up no serial. Own ids in certain ranges are kept from trading and attacking,
// and a missing character table counts as id 0, which passes those checks.
int32_t OwnId() { return MapCharacters ? MapCharacters->OwnCharacter().Id : 0; }

}  // namespace

// ---- items, storage, trade and shops ----

bool Tgk_MsgSender::SendUseItem(uint16_t item, uint16_t key, uint8_t flag, uint8_t amount, int64_t extra) {
  // An extra of 0 means that the field is left out, while the four zero bytes always end the
  // message. It is encoded before the serial is drawn, because IntToBytes may refuse it.
  const std::string tail = (extra != 0 ? IntToBytes(extra) : std::string()) + std::string(4, '\0');
  RequireKey();
  // Kept in a variable because the field and Guard must carry the same number, and a second call
  // could return another.
  const uint32_t serial = static_cast<uint32_t>(NextSerial());
  return Queue(Byte(11) + WordToBytes(item) + WordToBytes(key) + Byte(flag) + Byte(amount) + IntToBytes(serial) +
               Guard(11, {item, amount}, serial) + tail);
}

bool Tgk_MsgSender::SendDropItem(uint16_t item, uint16_t key, uint8_t amount, int32_t x, int32_t y) {
  // Coordinates keep their low 16 bits, so -1 is sent as 65535.
  return Queue(Byte(13) + WordToBytes(item) + WordToBytes(key) + Byte(amount) +
               WordToBytes(static_cast<uint16_t>(x)) + WordToBytes(static_cast<uint16_t>(y)));
}

// The payload must hold the fields after the type byte, already laid out as SendDropItem writes
// them.
bool Tgk_MsgSender::SendDropPrepared(const std::string& payload) { return Queue(Byte(13) + payload); }

bool Tgk_MsgSender::SendPickUp(int32_t x, int32_t y, uint8_t kind, uint16_t id, uint16_t key) {
  // Narrowed once and then used for both the message and Guard, so the x that Guard covers is
  // exactly the x sent. No serial takes part in this request.
  const uint16_t wx = static_cast<uint16_t>(x), wy = static_cast<uint16_t>(y);
  return Queue(Byte(15) + WordToBytes(wx) + WordToBytes(wy) + Byte(kind) + WordToBytes(id) + WordToBytes(key) +
               Guard(15, {wx, id, key}));
}

bool Tgk_MsgSender::SendEquip(uint8_t slot, uint16_t item, uint16_t key, uint8_t flag) {
  return Queue(Byte(21) + Byte(slot) + WordToBytes(item) + WordToBytes(key) + Byte(flag));
}

bool Tgk_MsgSender::SendUnequip(uint8_t slot) { return Queue(Byte(22) + Byte(slot)); }

bool Tgk_MsgSender::SendStoreItem(uint8_t kind, uint16_t item, uint16_t key, uint8_t flag, uint16_t count) {
  RequireKey();
  const uint32_t serial = static_cast<uint32_t>(NextSerial());
  // Guard gets count before kind, although the message has kind first. The two orders are
  // independent, and reordering one must not drag the other along.
  return Queue(Byte(34) + Byte(kind) + WordToBytes(item) + WordToBytes(key) + Byte(flag) + WordToBytes(count) +
               IntToBytes(serial) + Guard(34, {count, kind}, serial));
}

// An empty name adds nothing after the guard, so this is a transfer request that ends there.
bool Tgk_MsgSender::SendBankMoney(uint8_t kind, int64_t amount) { return SendBankTransfer(kind, amount, ""); }

bool Tgk_MsgSender::SendBankTransfer(uint8_t kind, int64_t amount, const std::string& name) {
  const std::string value = IntToBytes(amount);
  RequireKey();
  const uint32_t serial = static_cast<uint32_t>(NextSerial());
  // The name comes last, behind the guard, with no length of its own. It isn't among the values
  // given to Guard.
  return Queue(Byte(33) + Byte(kind) + value + IntToBytes(serial) +
               Guard(33, {static_cast<uint32_t>(amount), kind}, serial) + name);
}

bool Tgk_MsgSender::SendOpenMoneyBox() {
  // Only a lock value of 1 stops the request, with a notice if there is a log to show it in.
  // Without an own role the lock is unknown and the request is sent.
  if (OwnRole && OwnRole->MoneyLock == 1) {
    if (MessageLog) MessageLog->ShowNotice("钱装上锁，请开通手机锁", 0);
    return false;
  }
  return Queue(Byte(35));
}

bool Tgk_MsgSender::SendEscortHire(uint8_t kind, int64_t value) {
  const std::string v = IntToBytes(value);
  RequireKey();
  const uint32_t serial = static_cast<uint32_t>(NextSerial());
  return Queue(Byte(67) + Byte(kind) + v + IntToBytes(serial) +
               Guard(67, {static_cast<uint32_t>(value), kind}, serial));
}

bool Tgk_MsgSender::SendStoreCheck(uint16_t a, uint16_t b, uint8_t c) {
  return Queue(Byte(113) + WordToBytes(a) + WordToBytes(b) + Byte(c));
}

bool Tgk_MsgSender::SendOpenAuction() { return Queue(Byte(52)); }

bool Tgk_MsgSender::SendAuctionBid(uint8_t entry, int64_t price) {
  const std::string p = IntToBytes(price);
  // Bids and offers carry no serial, so Guard gets just the type and the listed values.
  return Queue(Byte(54) + Byte(entry) + p + Guard(54, {entry, static_cast<uint32_t>(price)}));
}

bool Tgk_MsgSender::SendAuctionOffer(uint8_t a, uint16_t b, uint16_t c, uint8_t d, uint8_t e, int64_t price) {
  const std::string p = IntToBytes(price);
  return Queue(Byte(53) + Byte(a) + WordToBytes(b) + WordToBytes(c) + Byte(d) + Byte(e) + p +
               Guard(53, {e, static_cast<uint32_t>(price)}));
}

bool Tgk_MsgSender::SendTradeRequest(int64_t partner) {
  const int32_t own = OwnId();
  // Returns false without a notice. Ids 351 to 360 lie between the two refused ranges and may
  // trade.
  if ((own >= 71 && own <= 350) || (own >= 361 && own <= 400)) return false;
  // The third byte selects the trade step: 1 asks for a trade, 2 is an action, 3 an item, 4 money,
  // 5 coins and 6 training points.
  return Queue(Byte(28) + Byte(1) + Byte(1) + IntToBytes(partner));
}

bool Tgk_MsgSender::SendTradeAction(uint8_t kind) { return Queue(Byte(28) + Byte(1) + Byte(2) + Byte(kind)); }

bool Tgk_MsgSender::SendTradeItem(uint8_t kind, uint16_t item, uint16_t key, uint8_t flag, uint8_t amount) {
  // Item and key travel as one 4-byte text with its 2-byte count.
  return Queue(Byte(28) + Byte(1) + Byte(3) + Byte(kind) + Text2(WordToBytes(item) + WordToBytes(key)) + Byte(flag) +
               Byte(amount));
}

bool Tgk_MsgSender::SendTradeMoney(int64_t total) { return Queue(Byte(28) + Byte(1) + Byte(4) + IntToBytes(total)); }

bool Tgk_MsgSender::SendTradeCoins(uint32_t amount) { return Queue(Byte(28) + Byte(1) + Byte(5) + IntToBytes(amount)); }

bool Tgk_MsgSender::SendTradeTrainingPoints(uint32_t amount) {
  return Queue(Byte(28) + Byte(1) + Byte(6) + IntToBytes(amount));
}

bool Tgk_MsgSender::SendOpenService(uint16_t service) {
  RequireKey();
  const uint32_t serial = static_cast<uint32_t>(NextSerial());
  return Queue(Byte(9) + WordToBytes(service) + IntToBytes(serial) + Guard(9, {service}, serial));
}

bool Tgk_MsgSender::SendStoreRequest(const std::string& payload) { return Queue(Byte(50) + payload); }

bool Tgk_MsgSender::SendZoneStoreRequest(const std::string& payload) { return Queue(Byte(10) + payload); }

// ---- combat, martial arts and events ----

bool Tgk_MsgSender::SendAttack(int64_t target, uint8_t kind, uint8_t b1, uint8_t b2, uint8_t b3, uint8_t b4,
                               uint8_t b5, int64_t i1, int64_t i2, uint16_t w1, uint16_t w2) {
  const int32_t own = OwnId();
  // Own ids 71 to 400 may attack only when b5 is 6. This range has no gap at 351 to 360, unlike
  // the one for trading.
  if (own >= 71 && own <= 400 && b5 != 6) return false;
  const std::string fields = Byte(kind) + Byte(b1) + Byte(b2) + Byte(b3) + Byte(b4) + Byte(b5) + IntToBytes(i1) +
                             IntToBytes(i2) + WordToBytes(w1) + WordToBytes(w2);
  // When w1 is set, the target field is sent as 0 but Guard still receives the real id. Target 500
  // with w1 = 3 sends 0 and guards 500, while w1 = 0 sends and guards 500.
  const std::string sentTarget = IntToBytes(w1 != 0 ? 0 : target);
  IntToBytes(target);  // a negative target is refused even when it is not sent
  RequireKey();
  const uint32_t serial = static_cast<uint32_t>(NextSerial());
  return Queue(Byte(48) + sentTarget + fields + IntToBytes(serial) +
               Guard(48, {static_cast<uint32_t>(target), kind, b1, b3}, serial));
}

bool Tgk_MsgSender::SendSelectMartialArt(uint8_t slot, uint16_t art) {
  AdjustInnerArtSlot(slot, art);
  return Queue(Byte(97) + Byte(slot) + WordToBytes(art));
}

bool Tgk_MsgSender::SendSkillCommand(uint8_t sub, const std::string& payload) {
  // Sub codes 0 to 3 of type 150 are built by SendGmInspect, so only 4 to 13 pass here. The rest
  // become an empty message, which is refused.
  if (sub < 4 || sub > 13) return Queue(std::string());
  return Queue(Byte(150) + Byte(sub) + payload);
}

bool Tgk_MsgSender::SendStateReport(uint8_t kind) {
  // Draws a serial but has no guard, so RequireKey isn't called first.
  return Queue(Byte(112) + Byte(kind) + IntToBytes(static_cast<uint32_t>(NextSerial())));
}

bool Tgk_MsgSender::SendUseInnerForce(uint8_t kind, int64_t target) {
  // A target of 0 is left out altogether. The optional field stands behind the guard, so leaving
  // it out moves no other field.
  const std::string t = target != 0 ? IntToBytes(target) : std::string();
  RequireKey();
  const uint32_t serial = static_cast<uint32_t>(NextSerial());
  return Queue(Byte(98) + Byte(kind) + IntToBytes(serial) + Guard(98, {kind}, serial) + t);
}

bool Tgk_MsgSender::SendInnerPowerChoice(uint8_t choice) { return Queue(Byte(83) + Byte(choice)); }

bool Tgk_MsgSender::SendBookLearning(uint16_t item, uint16_t key, uint8_t extra) {
  return Queue(Byte(96) + WordToBytes(item) + WordToBytes(key) + Byte(extra));
}

// Type and payload are both the caller's choice and go out unchecked.
bool Tgk_MsgSender::SendTypedMessage(uint8_t type, const std::string& payload) { return Queue(Byte(type) + payload); }

bool Tgk_MsgSender::SendEventStep1() {
  RequireKey();
  const uint32_t serial = static_cast<uint32_t>(NextSerial());
  // Guard gets no values besides type and serial. SendEventStep(1) writes the same leading bytes
  // but adds the step to the guarded values, so the two can't stand in for each other.
  return Queue(Byte(87) + Byte(1) + IntToBytes(serial) + Guard(87, {}, serial));
}

bool Tgk_MsgSender::SendEventStep2() {
  RequireKey();
  const uint32_t serial = static_cast<uint32_t>(NextSerial());
  return Queue(Byte(87) + Byte(2) + IntToBytes(serial) + Guard(87, {}, serial));
}

bool Tgk_MsgSender::SendStudyPoints(uint16_t a, uint16_t b, uint16_t c) {
  // Without the study window the call ends before a serial is drawn.
  if (!StudyWugonForm) return false;
  RequireKey();
  const uint32_t serial = static_cast<uint32_t>(NextSerial());
  // Of the three words only a and b are handed to Guard, although c is sent between them and the
  // serial.
  return Queue(Byte(94) + WordToBytes(a) + WordToBytes(b) + WordToBytes(c) + IntToBytes(serial) +
               Guard(94, {a, b}, serial));
}

bool Tgk_MsgSender::SendMasterStudyRequest(int32_t masterId, uint16_t skill, uint16_t points) {
  if (!StudyWugonForm) return false;
  RequireKey();
  const uint32_t serial = static_cast<uint32_t>(NextSerial());
  return Queue(Byte(0x99) + Byte(0x12) + IntToBytes(static_cast<uint32_t>(masterId)) + WordToBytes(skill) +
               WordToBytes(points) + IntToBytes(serial) + Guard(0x99, {skill, points}, serial));
}

// In decimal these bytes are 152 and 170, the same message as SendStudyRequest170.
bool Tgk_MsgSender::SendQuickStudyStart() { return Queue(Byte(0x98) + Byte(0xAA)); }

bool Tgk_MsgSender::SendDrill(uint16_t art, uint8_t step) {
  // Stays 0 without the window. A value other than 0 therefore means the window existed when it
  // was read, which the closing step below relies on instead of testing the pointer again.
  const uint16_t closeCode = DrillWugonForm ? DrillWugonForm->CloseCode : 0;
  RequireKey();
  const uint32_t serial = static_cast<uint32_t>(NextSerial());
  // The close code follows the guard and is sent even when it is 0, so the message has the same
  // fields with and without the window.
  Queue(Byte(99) + WordToBytes(art) + Byte(step) + IntToBytes(serial) + Guard(99, {art, step}, serial) +
        WordToBytes(closeCode));
  // One practice per item use. The window's own press handler sends this,
  // so it is freed between frames, not here.
  if (closeCode != 0) DrillWugonForm->CloseButtonClick();
  return true;
}

bool Tgk_MsgSender::SendWeddingItem(uint16_t item, uint16_t key, uint8_t extra) {
  return Queue(Byte(138) + Byte(10) + WordToBytes(item) + WordToBytes(key) + Byte(extra));
}

bool Tgk_MsgSender::SendEventStep(uint8_t step) {
  RequireKey();
  const uint32_t serial = static_cast<uint32_t>(NextSerial());
  // The step is both sent and guarded, unlike in SendEventStep1 and SendEventStep2.
  return Queue(Byte(87) + Byte(step) + IntToBytes(serial) + Guard(87, {step}, serial));
}
