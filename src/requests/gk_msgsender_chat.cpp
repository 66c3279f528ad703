// Chat, mail and switch requests.
#include "requests/gk_msgsender.h"
#include "requests/sender_helpers.h"
#include "net/request_fields.h"
#include "windows/gk_controlform.h"

using namespace request_fields;
using sender_helpers::Links;

namespace {

// Turns chat, mail and switch calls into byte strings and hands them to Queue, whose result goes
// straight back to the caller. A string opens with its type byte, and the other fields follow in a
// fixed order. The three chat requests put the text of Links() between their head and the message
// text. Type 36 is shared by several methods, with the byte after it telling them apart.
std::string ByteList(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace

bool Tgk_MsgSender::SendChannelChat(uint8_t channel, const std::string& text) {
  return Queue(Byte(2) + Byte(channel) + Links() + text);
}

bool Tgk_MsgSender::SendPrivateChat(int64_t target, const std::string& text) {
  return Queue(Byte(3) + IntToBytes(target) + Links() + text);
}

bool Tgk_MsgSender::SendListChat(const std::string& payload) { return Queue(Byte(4) + Links() + payload); }

bool Tgk_MsgSender::SendChannelSwitches(const std::string& payload) { return Queue(Byte(42) + payload); }

// The payload follows type 36 directly, so its first byte takes the place that the kind byte has
// in the methods below.
bool Tgk_MsgSender::SendSpecialSwitches(const std::string& payload) { return Queue(Byte(36) + payload); }

bool Tgk_MsgSender::SendInteractionState(uint8_t value) { return Queue(Byte(36) + Byte(5) + Byte(value)); }

// The last byte tells closing from opening: kind 7 gives 36, 7, 1 here and 36, 7, 2 in
// SendInteractionOpened.
bool Tgk_MsgSender::SendInteractionClosed(uint8_t kind) { return Queue(Byte(36) + Byte(kind) + Byte(1)); }

bool Tgk_MsgSender::SendInteractionOpened(uint8_t kind) { return Queue(Byte(36) + Byte(kind) + Byte(2)); }

bool Tgk_MsgSender::SendStateFlag(uint8_t kind, uint8_t value) { return Queue(Byte(36) + Byte(kind) + Byte(value)); }

bool Tgk_MsgSender::SendCloseAuction() { return Queue(Byte(36) + Byte(2)); }

bool Tgk_MsgSender::SendMailboxAnswer() { return Queue(Byte(36) + Byte(21)); }

bool Tgk_MsgSender::SendValueList(const std::string& payload) { return Queue(Byte(109) + payload); }

bool Tgk_MsgSender::RequestMailList() { return Queue(Byte(56)); }

bool Tgk_MsgSender::RequestMailRead(const std::vector<uint8_t>& bytes) { return Queue(Byte(58) + ByteList(bytes)); }

bool Tgk_MsgSender::DeleteMails(const std::vector<uint8_t>& bytes) {
  return Queue(Byte(66) + ByteList(bytes));
}

// Head and body are joined with no length or separator, so any boundary between them must already
// be in the strings.
bool Tgk_MsgSender::SendMail(const std::string& head, const std::string& body) {
  return Queue(Byte(55) + Byte(255) + head + body);
}
