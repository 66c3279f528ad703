/*
 * Builds server messages with one of three headers, enciphers them into length-prefixed frames,
 * and takes client frames apart again. The two directions differ: framing a server message takes
 * no key schedule, while a client frame opens with a prefix chosen by the schedule's row and
 * column. Received bytes gather in raw_; Next cuts off one body, deciphers it and lets Unwrap test
 * it against the current place, then against the previous one while that is still allowed.
 */
#include "server_wire.h"

#include "net/frame_cipher.h"
#include "net/gk_commute.h"
#include "net/protocol_profile.h"
#include "platform/errors.h"

namespace pp = protocol_profile;

namespace testserver {

std::string ShortMessage(int type, const std::string& payload) {
  // The length byte counts the whole message, its four header bytes included, so 251 + 4 = 255 is
  // the most it can hold.
  if (payload.size() > 251) throw RangeError("payload too long for the short form");
  std::string m = {static_cast<char>(pp::ShortMagic0), static_cast<char>(pp::ShortMagic1),
                   static_cast<char>(payload.size() + 4), static_cast<char>(type)};
  return m + payload;
}

std::string LongMessage(int type, const std::string& payload) {
  const size_t total = payload.size() + 5;
  if (total > 65535) throw RangeError("payload too long for the long form");
  std::string m = {static_cast<char>(pp::LongMagic0), static_cast<char>(pp::LongMagic1),
                   static_cast<char>(total & 0xFF), static_cast<char>(total >> 8), static_cast<char>(type)};
  return m + payload;
}

std::string SeededMessage(int type, const std::string& payload) {
  const size_t total = payload.size() + 6;
  if (total > 65535) throw RangeError("payload too long for the long form");
  // Takes the lowest seed that yields the type. The counter is wider than 16 bits because a
  // uint16_t would wrap after 0xFFFF and the loop might never end.
  for (uint32_t seed = 0; seed <= 0xFFFF; ++seed) {
    if (Tgk_Commute::ScrambledTypeByte(static_cast<uint16_t>(seed)) != (type & 0xFF)) continue;
    std::string m = {static_cast<char>(pp::LongMagic0), static_cast<char>(pp::LongMagic1),
                     static_cast<char>(total & 0xFF), static_cast<char>(total >> 8),
                     static_cast<char>(seed & 0xFF), static_cast<char>(seed >> 8)};
    return m + payload;
  }
  throw RangeError("no type seed draws this type");
}

std::string WireFrame(std::string body) {
  if (body.size() > 65535) throw RangeError("frame body too long");
  FrameCipher::Encipher(body);
  const size_t n = body.size();
  return std::string{static_cast<char>(n & 0xFF), static_cast<char>(n >> 8)} + body;
}

void ClientFrameReader::NewKey(const KeyScheduleState& state) {
  // current_ must be saved before it is overwritten; only one older place is kept.
  previous_ = current_;
  current_ = state;
  previousAllowed_ = true;
}

void ClientFrameReader::SetKeys(const KeyScheduleState& current, const KeyScheduleState& previous) {
  current_ = current;
  previous_ = previous;
  previousAllowed_ = true;
}

bool ClientFrameReader::Unwrap(const std::string& body, const KeyScheduleState& at, ClientFrame& f) const {
  const auto& shortEntry = pp::ShortFramePrefixTable[at.PrefixRow][at.PrefixColumn];
  const auto& longEntry = pp::LongFramePrefixTable[at.PrefixRow][at.PrefixColumn];
  const size_t p = shortEntry.length;
  const size_t n = body.size();
  if (n < p + 2) {
    f.error = "frame body shorter than prefix, length and type";
    return false;
  }
  // A short body has p + 1 bytes before a message of at most 250, a long one p + 2 before at least
  // 251, so p + 252 fits neither.
  if (n == p + 252) {
    f.error = "frame length between the two forms";
    return false;
  }
  f.longForm = n > p + 251;
  const auto& entry = f.longForm ? longEntry : shortEntry;
  if (body.compare(0, p, reinterpret_cast<const char*>(entry.bytes.data()), p) != 0) {
    f.error = "wrong frame prefix";
    return false;
  }
  size_t start;
  if (f.longForm) {
    const size_t word = static_cast<uint8_t>(body[p]) | (static_cast<uint8_t>(body[p + 1]) << 8);
    if (word != n) {
      f.error = "long length field does not match";
      return false;
    }
    start = p + 2;
  } else {
    // The field is one byte, so only the low eight bits are compared: a 258-byte body would carry
    // 2.
    if (static_cast<uint8_t>(body[p]) != (n & 0xFF)) {
      f.error = "length byte does not match";
      return false;
    }
    start = p + 1;
  }
  if (start >= n) {
    f.error = "empty message";
    return false;
  }
  f.message = body.substr(start);
  f.message[0] = static_cast<char>(pp::TypeRestoreTable[static_cast<uint8_t>(f.message[0])]);
  if (f.longForm && f.message.size() <= Tgk_Commute::ShortFormLimit) {
    f.error = "long form for a short message";
    return false;
  }
  return true;
}

bool ClientFrameReader::Next(ClientFrame& frame) {
  if (raw_.size() < 2) return false;
  const size_t n = static_cast<uint8_t>(raw_[0]) | (static_cast<uint8_t>(raw_[1]) << 8);
  if (raw_.size() < n + 2) return false;
  std::string body = raw_.substr(2, n);
  // A bad body is consumed too, so the next call starts at the following length field.
  raw_.erase(0, n + 2);
  FrameCipher::Decipher(body);
  frame = ClientFrame{};
  if (Unwrap(body, current_, frame)) {
    previousAllowed_ = false;  // the client has moved to the new key
    return true;
  }
  if (previousAllowed_) {
    // A separate frame keeps the current key's error in the result when the old place fails as
    // well.
    ClientFrame old;
    if (Unwrap(body, previous_, old)) {
      old.usedPreviousKey = true;
      frame = old;
      return true;
    }
  }
  return true;  // frame.error says what was wrong
}

}  // namespace testserver
