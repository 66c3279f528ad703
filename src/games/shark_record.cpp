/*
 * Keeps the player's shark as one raw byte array and decodes fields from it on demand, so bytes
 * without an accessor survive partial updates. ApplySharkRecordMessage takes the sub-code off the
 * payload, checks the length the sub-code needs and writes through the setters into the shared
 * OwnShark. A recognised but short message still counts as handled: it answers true and changes
 * nothing.
 */
#include "games/shark_record.h"

#include <algorithm>
#include <cstring>

#include "windows/gk_noteform.h"

SharkRecord OwnShark;

bool SharkRecord::Read(std::string_view payload) {
  if (payload.size() < kSize) return false;
  std::memcpy(Bytes.data(), payload.data(), kSize);
  return true;
}

std::string SharkRecord::Name() const {
  // The length byte comes from the payload, so it is capped at 16; a larger value would run on
  // into the id at offset 17.
  const size_t n = std::min<size_t>(Bytes[0], 16);
  return std::string(reinterpret_cast<const char*>(Bytes.data() + 1), n);
}

void SharkRecord::SetName(std::string_view name) {
  const size_t n = std::min<size_t>(name.size(), 16);
  // The whole field is zeroed first, so a shorter name leaves no tail of the longer one before it.
  std::fill(Bytes.begin() + 1, Bytes.begin() + 17, 0);
  std::memcpy(Bytes.data() + 1, name.data(), n);
  Bytes[0] = static_cast<uint8_t>(n);
}

uint32_t SharkRecord::Id() const {
  // The top byte is widened to unsigned before the shift, because a value of 128 or more shifted
  // by 24 would not fit a signed int.
  return Bytes[17] | (Bytes[18] << 8) | (Bytes[19] << 16) | (static_cast<uint32_t>(Bytes[20]) << 24);
}

uint16_t SharkRecord::Training() const { return static_cast<uint16_t>(Bytes[27] | (Bytes[28] << 8)); }

void SharkRecord::SetTraining(uint16_t v) {
  Bytes[27] = static_cast<uint8_t>(v & 0xFF);
  Bytes[28] = static_cast<uint8_t>(v >> 8);
}

double SharkRecord::ValueAt(size_t offset) const {
  double v = 0;
  // Copied bytewise because offsets such as 38 and 54 are not aligned for a double. An offset
  // above 66 would pass the record's end and gives 0.
  if (offset + sizeof v <= kSize) std::memcpy(&v, Bytes.data() + offset, sizeof v);
  return v;
}

void SharkRecord::SetValueAt(size_t offset, double v) {
  if (offset + sizeof v <= kSize) std::memcpy(Bytes.data() + offset, &v, sizeof v);
}

bool ApplySharkRecordMessage(std::string_view payload) {
  if (payload.empty()) return false;
  const uint8_t sub = static_cast<uint8_t>(payload[0]);
  const std::string_view d = payload.substr(1);
  // Reads without a length check, so each case tests d.size() before using it.
  auto byte = [&](size_t i) { return static_cast<uint8_t>(d[i]); };
  SharkRecord& shark = OwnShark;
  switch (sub) {
    case 14:
      shark.Read(d);
      return true;
    case 15:
    case 19: {
      if (d.size() < 4) return true;
      // The old value must be read before SetTraining overwrites it. Bytes 0x2C 0x01 give 300;
      // with 250 stored before, the notice tells a rise of 50.
      const uint16_t old = shark.Training(), now = static_cast<uint16_t>(byte(0) | (byte(1) << 8));
      shark.SetTraining(now);
      // Only a rise is told, by how much (a fall is no rise, and never wraps).
      const int32_t rise = static_cast<int32_t>(now) - static_cast<int32_t>(old);
      if (rise > 0 && MessageLog != nullptr) MessageLog->ShowNotice("训练度上升" + std::to_string(rise), 0);
      shark.SetByte(sub == 15 ? 32 : 33, byte(2));
      shark.SetByte(29, byte(3));
      return true;
    }
    case 16:
      if (!d.empty()) shark.SetByte(25, byte(0));
      return true;
    case 17:
    case 21:
      shark.Clear();
      return true;
    case 18: {
      // One byte of fullness and eight of the double make the nine.
      if (d.size() < 9) return true;
      double v = 0;
      std::memcpy(&v, d.data() + 1, sizeof v);
      shark.SetByte(25, byte(0));
      shark.SetValueAt(54, v);
      return true;
    }
    case 20:
      shark.SetName(d);
      return true;
    case 22:
      if (d.size() < 5) return true;
      for (size_t i = 0; i < 4; ++i) shark.SetByte(21 + i, byte(i));
      shark.SetByte(29, byte(4));
      return true;
    default: return false;
  }
}
