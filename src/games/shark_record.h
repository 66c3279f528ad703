// The player's shark as the server keeps it: a 74-byte record (integers and
// doubles little-endian) that message 172 sends whole (sub-code 14) or in
// parts. The client keeps the bytes it does not read so a whole record
// survives a partial update unchanged. One record, OwnShark: the stage's
// message handler writes it, the services, the shark window and the games
// read it.
//
//   0  17  name: length byte + up to 16 bytes of GBK text
//  17   4  shark id (0: no shark)
//  21   1  strength      22 1 speed      23 1 stamina      24 1 burst
//  25   1  fullness      26 1 colour 1..4
//  27   2  training      29 1 free attribute points
//  30   1  count of item 54102 taken   31 1 count of item 54106 taken
//  32   1  trainings today             33 1 games today
//  38   8  double (172/39)   46 8 double (172/40)   54 8 double (172/18)
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct SharkRecord {
  static constexpr size_t kSize = 74;
  std::array<uint8_t, kSize> Bytes{};

  // A payload shorter than the record leaves it unchanged and answers false.
  bool Read(std::string_view payload);
  void Clear() { Bytes.fill(0); }

  std::string Name() const;
  // Cut to 16 bytes.
  void SetName(std::string_view name);
  uint32_t Id() const;
  bool Owned() const { return Id() != 0; }
  uint8_t Strength() const { return Bytes[21]; }
  uint8_t Speed() const { return Bytes[22]; }
  uint8_t Stamina() const { return Bytes[23]; }
  uint8_t Burst() const { return Bytes[24]; }
  uint8_t Fullness() const { return Bytes[25]; }
  uint8_t Colour() const { return Bytes[26]; }
  uint16_t Training() const;
  uint8_t Points() const { return Bytes[29]; }
  uint8_t Taken54102() const { return Bytes[30]; }
  uint8_t Taken54106() const { return Bytes[31]; }
  uint8_t TrainingsToday() const { return Bytes[32]; }
  uint8_t GamesToday() const { return Bytes[33]; }
  double ValueAt(size_t offset) const;

  void SetByte(size_t offset, uint8_t v) { Bytes[offset] = v; }
  void SetTraining(uint16_t v);
  void SetValueAt(size_t offset, double v);
};

// The own character's shark (Owned() false while it has none).
extern SharkRecord OwnShark;

// The sub-codes of message 172 (payload from the sub-code) that keep
// OwnShark: 14 the whole record, 15 and 19 training with the day's
// counters (a rise is told), 16 fullness, 17 and 21 the shark gone, 18
// fullness with its time, 20 the name, 22 the attributes and points. A
// payload shorter than its values changes nothing; false for any other
// sub-code.
bool ApplySharkRecordMessage(std::string_view payload);
