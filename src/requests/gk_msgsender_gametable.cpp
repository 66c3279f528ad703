// Game-table, board-game and lottery requests (types 152 and 162).
#include "chars/gk_role.h"
#include "requests/family_fields.h"
#include "net/gk_commute.h"
#include "requests/gk_msgsender.h"
#include "windows/gk_controlform.h"

using namespace family_fields;
using request_fields::Text1;
using request_fields::Wipe;

namespace {

// Builds two-byte heads with Table, Lottery and Board, to which the public methods append their
// fields before passing the string to Queue. SendGameTableCommand takes a free kind number and
// lets FormOf decide whether it is refused, sent bare or sent with data. The password confirmation
// goes to GameLink directly instead of through Queue, because its local copy has to be wiped on
// each way out.
enum class TableForm { Refused, Bare, WithData };

// Kinds 4 to 6 are bare, and the listed ranges carry data. The gaps, such as 1, 7, 13, 30 to 89,
// 164 to 170 and 176, are refused. Some of those codes have methods of their own with fixed
// fields, for example 1, 13, 41, 170 and 176, so widening a range here would open a second way to
// send them.
TableForm FormOf(int kind) {
  if (kind >= 4 && kind <= 6) return TableForm::Bare;
  const bool data = kind == 2 || kind == 3 || (kind >= 8 && kind <= 12) || (kind >= 14 && kind <= 29) ||
                    (kind >= 90 && kind <= 163) || (kind >= 171 && kind <= 175) || (kind >= 177 && kind <= 193);
  return data ? TableForm::WithData : TableForm::Refused;
}

std::string Table(uint8_t sub) { return Byte(152) + Byte(sub); }
std::string Lottery(uint8_t sub) { return Byte(162) + Byte(sub); }

// The enumerators are positions in BoardGameCodes, counted from 0, and not the codes themselves.
// Their order must follow that table: inserting a name in the middle shifts the sub code of each
// later one.
enum BoardCode { GoRequest81, GoRequest82, GoMove, GoAnswer, GoBangAnswer, GoBangRequest111, GoBangMove, GoBangLine };

std::string Board(BoardCode code) { return Table(Tgk_MsgSender::BoardGameCodes[code]); }

// Password confirmations carry secrets: the builder's copy is wiped.
bool QueueConfirmation(uint8_t type, uint8_t sub, const std::string& password, const std::string& darkCode) {
  std::string m = Byte(type) + Byte(sub) + Text1(password) + Text1(darkCode);
  // The link is tested only after the message has been built, so this exit needs its own wipe
  // before it throws.
  if (!GameLink) {
    Wipe(m);
    throw RangeError("no connection to queue on");
  }
  try {
    // An exception from the link would skip the wipe at the end. The handler wipes first and then
    // rethrows, so the caller still sees the original error.
    GameLink->QueueMessage(m);
  } catch (...) {
    Wipe(m);
    throw;
  }
  Wipe(m);
  return true;
}

}  // namespace

bool Tgk_MsgSender::SendGameTableCommand(int kind, const std::string& data) {
  switch (FormOf(kind)) {
    case TableForm::Bare:
      // Data passed with a bare kind is dropped. The cast to a byte loses nothing, because FormOf
      // refuses kinds below 2 and above 193.
      return Queue(Table(static_cast<uint8_t>(kind)));
    case TableForm::WithData:
      return Queue(Table(static_cast<uint8_t>(kind)) + data);
    case TableForm::Refused:
      break;
  }
  // A refused kind ends as an empty message, which the queue turns down, so the caller gets the
  // queue's own answer for it.
  return Queue(std::string());
}

bool Tgk_MsgSender::SendSkyLantern(int64_t id, int64_t lantern, const std::string& text) {
  // The limit counts bytes, not characters. Shorter text is filled up with blanks, so the field
  // always has 8 bytes: "ab" becomes "ab" and six blanks.
  if (text.size() > 8) throw RangeError("sky-lantern signature longer than 8 bytes");
  std::string signature = text;
  signature.resize(8, ' ');
  return Queue(Table(1) + Int(id) + Word(lantern) + signature);
}

bool Tgk_MsgSender::SendPasswordConfirm152(const std::string& password, const std::string& darkCode) {
  return QueueConfirmation(152, 13, password, darkCode);
}

// Kind 41 sends only the fixed 3 and the table, and ignores data. Kinds 43 to 53 append data after
// the table. Kind 42 lies between the two cases and is refused like the other kinds.
bool Tgk_MsgSender::SendMahjongCommand(int kind, uint8_t table, const std::string& data) {
  if (kind == 41) return Queue(Table(41) + Byte(3) + Byte(table));
  if (kind >= 43 && kind <= 53) return Queue(Table(static_cast<uint8_t>(kind)) + Byte(3) + Byte(table) + data);
  return Queue(std::string());
}

bool Tgk_MsgSender::SendChessRequest60(const std::string& data) { return Queue(Table(60) + data); }
bool Tgk_MsgSender::SendChessRequest61(const std::string& data) { return Queue(Table(61) + data); }
bool Tgk_MsgSender::SendChessRequest62(const std::string& data) { return Queue(Table(62) + data); }
bool Tgk_MsgSender::SendChessRequest63(const std::string& data) { return Queue(Table(63) + data); }
bool Tgk_MsgSender::SendChessRequest65(const std::string& data) { return Queue(Table(65) + data); }
bool Tgk_MsgSender::SendChessRequest66(const std::string& data) { return Queue(Table(66) + data); }

// The five arguments are all single bytes, so two swapped ones still compile and give a message of
// the right length. Note that v goes out before u.
bool Tgk_MsgSender::SendGoMove(uint8_t table, uint8_t seat, uint8_t stone, uint8_t v, uint8_t u) {
  return Queue(Board(GoMove) + Byte(table) + Byte(seat) + Byte(stone) + Byte(v) + Byte(u));
}
bool Tgk_MsgSender::SendGoRequest81(uint8_t table, uint8_t seat) {
  return Queue(Board(GoRequest81) + Byte(table) + Byte(seat));
}
bool Tgk_MsgSender::SendGoRequest82(uint8_t table, uint8_t seat, uint8_t c, uint8_t d) {
  return Queue(Board(GoRequest82) + Byte(table) + Byte(seat) + Byte(c) + Byte(d));
}
bool Tgk_MsgSender::SendGoAnswer(uint8_t table, uint8_t answer) {
  return Queue(Board(GoAnswer) + Byte(table) + Byte(answer));
}
bool Tgk_MsgSender::SendGoBangMove(uint8_t table, uint8_t seat, uint8_t stone, uint8_t v, uint8_t u) {
  return Queue(Board(GoBangMove) + Byte(table) + Byte(seat) + Byte(stone) + Byte(v) + Byte(u));
}
bool Tgk_MsgSender::SendGoBangRequest111(uint8_t table, uint8_t seat, uint8_t c, uint8_t d) {
  return Queue(Board(GoBangRequest111) + Byte(table) + Byte(seat) + Byte(c) + Byte(d));
}
bool Tgk_MsgSender::SendGoBangAnswer(uint8_t table, uint8_t answer) {
  return Queue(Board(GoBangAnswer) + Byte(table) + Byte(answer));
}
// Has one byte more than SendGoBangMove: w stands between stone and v.
bool Tgk_MsgSender::SendGoBangRequest113(uint8_t table, uint8_t seat, uint8_t stone, uint8_t w, uint8_t v,
                                         uint8_t u) {
  return Queue(Board(GoBangLine) + Byte(table) + Byte(seat) + Byte(stone) + Byte(w) + Byte(v) + Byte(u));
}

bool Tgk_MsgSender::SendItemEffectCommand(const std::string& data) { return Queue(Table(150) + data); }

bool Tgk_MsgSender::SendCatchingGameResult(int64_t count) {
  // The count must fit the 16-bit field before it is masked. Zero is accepted.
  if (count < 0 || count > 65535) throw RangeError("catching count out of range");
  if (!OwnRole) throw RangeError("no own role");
  const uint8_t key = protocol_profile::CatchKey(static_cast<uint32_t>(OwnRole->CatchValueA),
                                                 static_cast<uint32_t>(OwnRole->CatchValueB));
  // The sum is cut to 16 bits: count 65535 with key 1 makes 65536, whose low 16 bits are 0 before
  // the mask is applied. XOR with the same mask and then subtracting the key modulo 65536 gives
  // the count back, which is why the key travels in front of it.
  const uint16_t sent = static_cast<uint16_t>((count + key) ^ protocol_profile::CatchCountMask);
  // Kind 163 is the last one of the range 90 to 163 in FormOf. If that range were shortened, this
  // result would be refused.
  return SendGameTableCommand(163, Byte(key) + Word(sent));
}

bool Tgk_MsgSender::SendStudyRequest170() { return Queue(Table(170)); }
bool Tgk_MsgSender::SendBabyCommand(const std::string& data) { return Queue(Table(176) + data); }

bool Tgk_MsgSender::SendLotteryKind(uint8_t kind) { return Queue(Lottery(kind)); }
bool Tgk_MsgSender::SendLotteryCardRequest() { return Queue(Lottery(1)); }

// Yes is sent as 1 and no as 2, not 0. The requester is cast to unsigned first, so a negative id
// travels as its bit pattern, -1 as 4294967295, instead of being refused as negative.
bool Tgk_MsgSender::SendCardExchangeAnswer(bool yes, int32_t requester) {
  return Queue(Lottery(5) + IntToBytes(static_cast<uint32_t>(requester)) + Byte(yes ? 1 : 2));
}
bool Tgk_MsgSender::SendLotteryRequest2(const std::string& data) { return Queue(Lottery(2) + data); }
bool Tgk_MsgSender::SendLotteryWordChoice(uint8_t word) { return Queue(Lottery(3) + Byte(word)); }

// Form 0 appends 2 and form 1 appends 1, while another form leaves the answer byte out. With form
// 0 and value 7 the message is 162, 5, the number 7, then 2, the layout that
// SendCardExchangeAnswer also uses.
bool Tgk_MsgSender::SendLotteryRequest5(int form, int64_t value) {
  std::string m = Lottery(5) + Int(value);
  if (form == 0) m += Byte(2);
  else if (form == 1) m += Byte(1);
  return Queue(m);
}

bool Tgk_MsgSender::SendLotteryRequest6(const std::string& data) { return Queue(Lottery(6) + data); }
// The number is an Int field here but a Word field in SendLotteryRange, so the two encodings can't
// be exchanged.
bool Tgk_MsgSender::SendLotteryNumber(int64_t number) { return Queue(Lottery(11) + Int(number)); }
bool Tgk_MsgSender::SendLotteryRequest21(const std::string& data) { return Queue(Lottery(21) + data); }
bool Tgk_MsgSender::SendLotteryRequest22(int64_t value) { return Queue(Lottery(22) + Word(value)); }
bool Tgk_MsgSender::SendLotteryRequest23(const std::string& data) { return Queue(Lottery(23) + data); }
bool Tgk_MsgSender::SendLotteryRequest24(const std::string& data) { return Queue(Lottery(24) + data); }
bool Tgk_MsgSender::SendLotteryRequest25(const std::string& data) { return Queue(Lottery(25) + data); }
bool Tgk_MsgSender::SendLotteryRange(int64_t number, int64_t value) {
  return Queue(Lottery(26) + Word(number) + Word(value));
}
bool Tgk_MsgSender::SendLotteryPeriod(int64_t period) { return Queue(Lottery(27) + Word(period)); }

bool Tgk_MsgSender::SendLotteryRequest29(int64_t value) {
  Queue(Lottery(29) + Word(value));
  // The value is stored after the queuing, so an exception from Word or Queue leaves the old one
  // in the control bar.
  if (ControlBar) ControlBar->LotteryValue = static_cast<int32_t>(value);
  return true;
}
