// Cart, apprentice, martial-art study, strong-box and teleport requests
// (type 153).
#include "chars/gk_role.h"
#include "windows/mir_studywugon.h"
#include "requests/family_fields.h"
#include "net/gk_commute.h"
#include "requests/gk_msgsender.h"
#include "windows/gk_commandform.h"

using namespace family_fields;
using request_fields::Text1;
using request_fields::Wipe;

namespace {

// Common prefix of the type 153 requests: the type, then the sub-type that selects the request.
// Callers append their fields directly behind it.
std::string Cart(uint8_t sub) { return Byte(153) + Byte(sub); }

}  // namespace

// Only the type is added here, so the first byte of data lands where Cart would put the sub-type;
// the caller has to supply it.
bool Tgk_MsgSender::SendEscortCommand(const std::string& data) { return Queue(Byte(153) + data); }
// In this group data is appended as it is, already encoded by the caller; the functions differ in
// the sub-type alone.
bool Tgk_MsgSender::SendApprenticeRequest6(const std::string& data) { return Queue(Cart(6) + data); }
bool Tgk_MsgSender::SendApprenticeRequest7(const std::string& data) { return Queue(Cart(7) + data); }
bool Tgk_MsgSender::SendApprenticeRequest8(const std::string& data) { return Queue(Cart(8) + data); }
bool Tgk_MsgSender::SendApprenticeRequest9(const std::string& data) { return Queue(Cart(9) + data); }
bool Tgk_MsgSender::SendApprenticeRequest10(const std::string& data) { return Queue(Cart(10) + data); }
bool Tgk_MsgSender::SendApprenticeRequest11(const std::string& data) { return Queue(Cart(11) + data); }
bool Tgk_MsgSender::SendArtTrainRequest12(const std::string& data) { return Queue(Cart(12) + data); }
bool Tgk_MsgSender::SendArtTrainRequest13(const std::string& data) { return Queue(Cart(13) + data); }
bool Tgk_MsgSender::SendLearnRestriction(const std::string& data) { return Queue(Cart(14) + data); }
bool Tgk_MsgSender::SendTeacherRegister() { return Queue(Cart(15)); }
bool Tgk_MsgSender::SendApprenticeRequest16(const std::string& data) { return Queue(Cart(16) + data); }
bool Tgk_MsgSender::SendArtTrainInfo(const std::string& data) { return Queue(Cart(17) + data); }
bool Tgk_MsgSender::SendApprenticeRequest20(const std::string& data) { return Queue(Cart(20) + data); }

bool Tgk_MsgSender::SendStudyArt(int64_t id, int64_t art, int64_t count) {
  // Without the study window nothing is sent and no serial is drawn.
  if (!StudyWugonForm) return false;
  // The fields are encoded before NextSerial, so a throw while encoding uses up no serial.
  const std::string fields = Int(id) + Word(art) + Word(count);
  RequireKey();
  const uint32_t serial = static_cast<uint32_t>(NextSerial());
  // The check is computed from id, art and the serial, with an offset looked up for sub-type 18.
  // That 18 has to stay equal to the one given to Cart.
  return Queue(Cart(18) + fields + Int(serial) +
               CheckOf(153, {static_cast<uint32_t>(id), static_cast<uint32_t>(art)}, serial,
                       protocol_profile::CheckSubOffset(18)));
}

// Queues on GameLink directly instead of through Queue, which keeps the message in a local that
// can be wiped on success and on failure alike. A missing link throws here rather than returning
// false. Only m is wiped; the two parameters stay the caller's.
bool Tgk_MsgSender::SendPasswordConfirm153(const std::string& password, const std::string& darkCode) {
  if (!GameLink) throw RangeError("no connection to queue on");
  std::string m = Cart(19) + Text1(password) + Text1(darkCode);
  try {
    GameLink->QueueMessage(m);
  } catch (...) {
    // Wiped before the rethrow, since the statement after the try block is not reached when
    // queuing throws.
    Wipe(m);
    throw;
  }
  Wipe(m);
  return true;
}

bool Tgk_MsgSender::SendTeleportCommand(uint8_t kind, uint8_t value) {
  if (!OwnRole) throw RangeError("no own role");
  // A reference, so the assignment further down clears the slot on the role itself.
  uint8_t& pending = OwnRole->PendingMemoryPoint;
  std::string m = Cart(kind);
  // While a memory slot is pending only the recall requests go out; every
  // other kind waits, silently, until the slot is used or dropped.
  if (pending == 0) {
    // With value 2 and TeleportPlace 5, kind 30 sends 153, 30, 2, 5; without a command bar the
    // place is 0. Kinds not named in this chain go out as the bare sub-type.
    if (kind == 30) m += Byte(value) + Byte(CommandBar ? CommandBar->TeleportPlace : 0);
    else if (kind == 31 || kind == 32 || kind == 33) m += Byte(0);
    else if (kind == 34) m += Byte(value);
    return Queue(m);
  }
  if (kind == 33) {
    // The pending slot takes the place of the 0 sent when none is pending: slot 4 gives 153, 33,
    // 4. It is cleared after Queue, so a throw leaves it pending.
    Queue(m + Byte(pending));
    pending = 0;
    return true;
  }
  // Sends 0 and then the slot, where the case without a slot sends value. The slot stays pending
  // afterwards.
  if (kind == 34) return Queue(m + Byte(0) + Byte(pending));
  return false;
}

bool Tgk_MsgSender::SendStrongBoxRequest36(const std::string& text) { return Queue(Cart(36) + Text1(text)); }
bool Tgk_MsgSender::SendPorterStore(const std::string& data) { return Queue(Cart(37) + data); }
bool Tgk_MsgSender::SendStrongBoxRequest38(const std::string& data) { return Queue(Cart(38) + data); }
// Item, slot and page are packed by ItemRef, whereas SendPorterStore and its like expect bytes
// that are already packed.
bool Tgk_MsgSender::SendStrongBoxItem(int64_t item, int64_t slot, uint8_t page) {
  return Queue(Cart(39) + ItemRef(item, slot, page));
}
bool Tgk_MsgSender::SendStrongBoxRent(const std::string& data) { return Queue(Cart(40) + data); }
bool Tgk_MsgSender::SendStrongBoxRequest44(const std::string& text) { return Queue(Cart(44) + Text1(text)); }
