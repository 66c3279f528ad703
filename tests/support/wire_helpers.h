// Builders of server messages and frames, and a decoder of client frames,
// written independently of the link so that tests check it against the
// format rather than against itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/frame_cipher.h"
#include "net/key_schedule.h"
#include "net/protocol_profile.h"

namespace wire {

inline std::string Bytes(std::initializer_list<int> v) {
  std::string s;
  for (int b : v) s.push_back(static_cast<char>(b));
  return s;
}

inline std::string ShortMsg(int type, const std::string& payload) {
  return Bytes({0x8E, 0x63, static_cast<int>((payload.size() + 4) & 0xFF), type}) + payload;
}

inline std::string LongMsg(int type, const std::string& payload) {
  const size_t total = payload.size() + 5;
  return Bytes({0xFB, 0x93, static_cast<int>(total & 0xFF), static_cast<int>(total >> 8), type}) + payload;
}

inline std::string SeededMsg(uint16_t seed, const std::string& payload) {
  const size_t total = payload.size() + 6;
  return Bytes({0xFB, 0x93, static_cast<int>(total & 0xFF), static_cast<int>(total >> 8), seed & 0xFF,
                seed >> 8}) + payload;
}

inline std::string Frame(std::string plain) {
  FrameCipher::Encipher(plain);
  const size_t n = plain.size();
  return Bytes({static_cast<int>(n & 0xFF), static_cast<int>(n >> 8)}) + plain;
}

struct Decoded {
  std::string message;  // type restored
  std::string prefix;
  int lengthField = 0;
  bool longForm = false;
};

// Splits client frames; the prefix length is taken from the given schedule place.
inline std::vector<Decoded> DecodeClientFrames(std::string bytes, const KeyScheduleState& at) {
  namespace pp = protocol_profile;
  std::vector<Decoded> out;
  const size_t p = pp::ShortFramePrefixTable[at.PrefixRow][at.PrefixColumn].length;
  while (bytes.size() >= 2) {
    const size_t n = static_cast<uint8_t>(bytes[0]) | (static_cast<uint8_t>(bytes[1]) << 8);
    if (bytes.size() < n + 2) break;
    std::string body = bytes.substr(2, n);
    bytes.erase(0, n + 2);
    FrameCipher::Decipher(body);
    Decoded d;
    d.longForm = n > p + 251;
    d.prefix = body.substr(0, p);
    if (d.longForm) {
      d.lengthField = static_cast<uint8_t>(body[p]) | (static_cast<uint8_t>(body[p + 1]) << 8);
      d.message = body.substr(p + 2);
    } else {
      d.lengthField = static_cast<uint8_t>(body[p]);
      d.message = body.substr(p + 1);
    }
    if (!d.message.empty())
      d.message[0] = static_cast<char>(pp::TypeRestoreTable[static_cast<uint8_t>(d.message[0])]);
    out.push_back(d);
  }
  return out;
}

}  // namespace wire
