/*
 * Builds each request in the shared NetOut writer and hands the finished bytes to GameLink. Head
 * has to come first, since it clears what the previous request left there; the fields follow in
 * wire order, and QueueNetOut comes last.
 */
#include "requests/daily_requests.h"

#include <string>

#include "requests/family_fields.h"
#include "net/gk_commute.h"
#include "requests/gk_msgsender.h"
#include "res/net_common.h"

namespace {

bool QueueNetOut() {
  if (!GameLink) throw RangeError("no connection to queue on");
  std::string bytes;
  NetOut.GetData(bytes);
  GameLink->QueueMessage(bytes);
  return true;
}

void Head(uint8_t sub1, uint8_t sub2) {
  NetOut.Clear();
  // 193 does not fit a signed byte, so it is passed as -63, which has the same bits (0xC1).
  NetOut.WriteShortInt(static_cast<int8_t>(193 - 256));
  NetOut.WriteByte(sub1);
  NetOut.WriteByte(sub2);
}

}  // namespace

bool SendDailyRewardClaim() {
  Head(4, 2);
  return QueueNetOut();
}

bool SendAutoCompose(int kind, int64_t value) {
  if (value < 0 || value > 65535) throw RangeError("2-byte field out of range");
  uint32_t serial = 0;
  uint8_t check = 0;
  if (kind == 3) {
    if (!GameSender) throw RangeError("no request builder");
    // The key is checked before NextSerial, so a refusal for want of a key uses up no serial.
    family_fields::RequireKey();
    serial = static_cast<uint32_t>(GameSender->NextSerial());
    // The check byte is computed over the same value and serial that are written below; changing
    // one side alone would make them disagree.
    check = static_cast<uint8_t>(family_fields::CheckOf(193, {static_cast<uint32_t>(value)}, serial,
                                                        protocol_profile::CheckSubOffset(3))[0]);
  }
  Head(3, 3);
  NetOut.WriteLongWord(protocol_profile::AutoComposeMarker);
  NetOut.WriteWord(static_cast<uint16_t>(value));
  NetOut.WriteLongWord(serial);
  NetOut.WriteByte(check);
  return QueueNetOut();
}

bool SendMoveMapRequest(int32_t position, uint16_t map, int32_t x, int32_t y) {
  Head(3, 2);
  NetOut.WriteLongWord(protocol_profile::MoveMapMarker);
  NetOut.WriteLongWord(static_cast<uint32_t>(position));
  NetOut.WriteWord(map);
  NetOut.WriteLongWord(static_cast<uint32_t>(x));
  NetOut.WriteLongWord(static_cast<uint32_t>(y));
  return QueueNetOut();
}

bool SendDuelChallenge(int32_t target) {
  // Returns before Head, so NetOut keeps its contents.
  if (target == 0) return false;
  Head(7, 1);
  NetOut.WriteLongWord(static_cast<uint32_t>(target));
  return QueueNetOut();
}

bool SendDuelAnswer(int32_t target, uint8_t answer) {
  if (target == 0) return false;
  Head(7, 2);
  NetOut.WriteLongWord(static_cast<uint32_t>(target));
  NetOut.WriteByte(answer);
  return QueueNetOut();
}
