/*
 * Holds the builder's shared core: serials, little-endian field encoding, check bytes, group lists
 * and the hand-over to GameLink, along with the server line table. The encoders and GroupList
 * throw on values they refuse while the message is still a local string, so nothing is half
 * queued.
 */
#include "requests/gk_msgsender.h"

#include <fstream>

#include "net/check_byte.h"
#include "net/gk_commute.h"
#include "net/protocol_profile.h"
#include "platform/clock.h"
#include "platform/data_path.h"
#include "platform/errors.h"
#include "platform/random.h"
#include "res/gk_file.h"

Tgk_MsgSender* GameSender = nullptr;
int ServerNameCount = 0;

namespace {

// Cut to 32 bits, the count wraps after about 49.7 days; unsigned subtraction of two marks still
// gives the right distance across one wrap.
uint32_t GameNowMs() { return static_cast<uint32_t>(CurrentClock().MonotonicMs()); }

}  // namespace

// All the server slots are made here, because ReadServerNames assigns by index and never grows the
// vector.
Tgk_MsgSender::Tgk_MsgSender() : SceneMark(GameNowMs()), ServerNames(MaxServerNames) {}

int32_t Tgk_MsgSender::NextSerial() {
  if (GameLink && GameLink->OnSecondServer) {
    Serial = 1;
    return 1;
  }
  // Added in 64 bits so that passing INT32_MAX is seen before Serial is stored. From Serial 10 the
  // next is 11 to 15.
  const int64_t next = static_cast<int64_t>(Serial) + 1 + RandomBelow(5);
  if (next > INT32_MAX) throw OverflowError("message serial overflow");
  Serial = static_cast<int32_t>(next);
  return Serial;
}

std::string Tgk_MsgSender::WordToBytes(uint16_t value) {
  return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

std::string Tgk_MsgSender::IntToBytes(int64_t value) {
  if (value < 0 || value > static_cast<int64_t>(UINT32_MAX)) throw RangeError("4-byte field out of range");
  std::string out(4, '\0');
  // Lowest byte first: 0x01020304 goes out as 04 03 02 01.
  for (int i = 0; i < 4; ++i) out[i] = static_cast<char>(static_cast<uint64_t>(value) >> (8 * i));
  return out;
}

bool Tgk_MsgSender::InRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t x, int32_t y) {
  // All four edges count as inside, so left 0 and right 10 cover 11 positions.
  return left <= x && x <= right && top <= y && y <= bottom;
}

void Tgk_MsgSender::ResetLastTarget() {
  LastTargetX = -1;
  LastTargetY = -1;
}

void Tgk_MsgSender::ReadServerNames() {
  const auto path = DataPath::Find(ProgramDir, "SERVER.INI");
  std::ifstream in;
  // With no path the stream stays closed, so a missing file and one that fails to open end in the
  // same FileError.
  if (path) in.open(*path, std::ios::binary);
  if (!in.is_open()) throw FileError("cannot open SERVER.INI");
  int i = 0;
  std::string line;
  // Peeking first keeps a final newline from adding an empty line: "a\nb\n" gives two lines.
  while (in.peek() != std::char_traits<char>::eof()) {
    // The count is stored only once the whole file is read: a file too long leaves the last count.
    if (i > MaxServerNames - 1) throw RangeError("SERVER.INI has too many lines");
    std::getline(in, line);
    // Binary mode leaves the carriage return of CRLF line ends in place.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ServerNames[i] = line;
    ++i;
  }
  ServerNameCount = i;
}

bool Tgk_MsgSender::Queue(const std::string& message) {
  if (!GameLink) throw RangeError("no connection to queue on");
  GameLink->QueueMessage(message);
  return true;
}

// The serial helps select the check byte, so a request that carries one must pass that same serial
// here.
std::string Tgk_MsgSender::Guard(uint8_t type, std::initializer_list<uint32_t> fields, uint32_t serial) const {
  const uint32_t selector = protocol_profile::CheckSelector(type, fields, serial);
  return std::string(1, static_cast<char>(CheckByte(CheckVariantIndex(selector))));
}

std::string Tgk_MsgSender::GroupList(const std::vector<GroupMember>& members, int count, int maxCount) const {
  if (count < 0 || count > maxCount || static_cast<size_t>(count) > members.size())
    throw RangeError("group list count out of range");
  std::string out;
  for (int i = 0; i < count; ++i) {
    // Each member takes 8 bytes, 4 for Id and 2 for each coordinate; a negative Id throws.
    out += IntToBytes(members[i].Id);
    out += WordToBytes(static_cast<uint16_t>(members[i].X));
    out += WordToBytes(static_cast<uint16_t>(members[i].Y));
  }
  return out;
}
