// Login, account and character requests.
#include <cmath>

#include "net/gk_commute.h"
#include "requests/gk_msgsender.h"
#include "net/key_schedule.h"
#include "net/protocol_profile.h"
#include "net/request_fields.h"
#include "res/text_helpers.h"
#include "stage/main_window.h"

using namespace request_fields;

namespace {

// Queues a message that carries secrets and wipes the builder's copy.
bool QueueSecret(std::string& message) {
  try {
    GameLink->QueueMessage(message);
  } catch (...) {
    Wipe(message);
    throw;
  }
  Wipe(message);
  return true;
}

}  // namespace

bool Tgk_MsgSender::SendLogin(const std::string& account, const std::string& password) {
  if (!GameLink) throw RangeError("no connection to queue on");
  std::string normalised;
  NormaliseAccount(account, MainWindow ? MainWindow->AccountPrefix : std::string(), normalised);
  std::string pw = StripSpacesLower(password);
  std::string m = Byte(1) + Byte(0) + Text2(StripSpacesLower(normalised)) + Text2(pw) +
                  Text2(StripSpacesLower(ClientVersion.FileVersion));
  Wipe(pw);
  return QueueSecret(m);
}

bool Tgk_MsgSender::SendDarkCode(const std::string& code1, const std::string& code2) {
  if (!GameLink) throw RangeError("no connection to queue on");
  std::string a = StripSpacesLower(code1), b = StripSpacesLower(code2);
  std::string m = Byte(88) + Text2(a) + Text2(b);
  Wipe(a);
  Wipe(b);
  return QueueSecret(m);
}

bool Tgk_MsgSender::SendChangePassword(const std::string& oldPassword, const std::string& newPassword,
                                       const std::string& again) {
  if (!GameLink) throw RangeError("no connection to queue on");
  std::string a = StripSpacesLower(oldPassword), b = StripSpacesLower(newPassword), c = StripSpacesLower(again);
  std::string m = Byte(20) + Text2(a) + Text2(b) + Text2(c);
  Wipe(a);
  Wipe(b);
  Wipe(c);
  return QueueSecret(m);
}

bool Tgk_MsgSender::SendCreateRole(uint8_t slot, const std::string& record) {
  return Queue(Byte(32) + Byte(slot) + record);
}

bool Tgk_MsgSender::SendRoleEntryCheck() {
  namespace pp = protocol_profile;
  // The integer part of the schedule value, reduced into 0..modulus-1; a
  // value that is not finite gives 0.
  const double b = KeyScheduleOutputs.ScheduleValueB;
  double r = std::isfinite(b) ? std::fmod(std::trunc(b), static_cast<double>(pp::RoleEntryKeyModulus)) : 0.0;
  if (r < 0) r += pp::RoleEntryKeyModulus;
  const int32_t switchValue = MainWindow ? MainWindow->ServerSwitchValue : TGameWindow::NoSwitchValue;
  return Queue(Byte(24) + IntToBytes(pp::RoleEntryFixedA) + Byte(static_cast<uint32_t>(r)) +
               IntToBytes(pp::RoleEntryFixedB) + IntToBytes(static_cast<uint32_t>(switchValue)));
}

bool Tgk_MsgSender::SendChooseRole(uint8_t slot, const std::string& record) {
  return Queue(Byte(25) + Byte(slot) + record);
}

bool Tgk_MsgSender::SendDeleteRole(const std::string& password, const std::string& darkCode) {
  if (!GameLink) throw RangeError("no connection to queue on");
  std::string m = Byte(51) + Byte(1) + Text1(password) + darkCode;
  return QueueSecret(m);
}

bool Tgk_MsgSender::SendConfirmedAction(const std::string& password, const std::string& darkCode) {
  if (!GameLink) throw RangeError("no connection to queue on");
  std::string texts = Text1(password) + Text1(darkCode);  // checked before the serial is taken
  std::string m = Byte(103) + IntToBytes(NextSerial()) + texts;
  Wipe(texts);
  return QueueSecret(m);
}

bool Tgk_MsgSender::SendSkillDeletion(const std::string& password, const std::string& darkCode, uint8_t kind,
                                      const std::string& data) {
  if (!GameLink) throw RangeError("no connection to queue on");
  std::string m = Byte(106) + Byte(kind) + Text1(password) + Text1(darkCode) + data;
  return QueueSecret(m);
}

bool Tgk_MsgSender::SendNickname(const std::string& nickname) { return Queue(Byte(19) + nickname); }

bool Tgk_MsgSender::SendAddressReport() {
  if (!GameLink) throw RangeError("no connection to queue on");
  return Queue(Byte(2) + Byte(255) + GameLink->RemoteAddress());
}

bool Tgk_MsgSender::SendLogout() { return Queue(Byte(5)); }

bool Tgk_MsgSender::SendEchoValue(int64_t value) { return Queue(Byte(26) + IntToBytes(value)); }

bool Tgk_MsgSender::SendIntroducer(int64_t playerId, int64_t value) {
  return Queue(Byte(121) + IntToBytes(playerId) + IntToBytes(value + 5));
}

bool Tgk_MsgSender::SendNothing() { return true; }
