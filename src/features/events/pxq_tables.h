// The cross-server battle tables: the open games (up to 500 tables of 16
// seats in two camps, each a 153-byte record as the server sends it) and the
// ranking (up to 1000 records of 59 bytes). The stage keeps both; the event
// messages fill them and the lobby, side and ranking windows read them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace pxq_bytes {

int32_t I32At(const uint8_t* p);
void PutI32(uint8_t* p, int32_t v);
// A length byte and at most `capacity` characters after it.
std::string PascalAt(const uint8_t* p, size_t capacity);
// Writes a length byte and the text cut to `capacity` bytes (never within a
// GBK character); the rest of the field is zeroed.
void PutPascal(uint8_t* p, size_t capacity, const std::string& text);

}  // namespace pxq_bytes

struct PXQGameRecord {
  static constexpr size_t Size = 153;
  static constexpr int32_t Seats = 16;
  std::array<uint8_t, Size> Bytes{};

  int32_t GameId() const { return pxq_bytes::I32At(&Bytes[2]); }
  void SetGameId(int32_t id) { pxq_bytes::PutI32(&Bytes[2], id); }
  // Map size 0 large, 1 medium, 2 small; 10 added for the state-exempt rule.
  uint8_t& Options() { return Bytes[1]; }
  uint8_t Options() const { return Bytes[1]; }
  std::string HostServerName() const { return pxq_bytes::PascalAt(&Bytes[6], 15); }
  void SetHostServerName(const std::string& s) { pxq_bytes::PutPascal(&Bytes[6], 15, s); }
  std::string GameName() const { return pxq_bytes::PascalAt(&Bytes[22], 16); }
  void SetGameName(const std::string& s) { pxq_bytes::PutPascal(&Bytes[22], 16, s); }
  uint8_t& CurrentPlayers() { return Bytes[39]; }
  uint8_t CurrentPlayers() const { return Bytes[39]; }
  uint8_t& MaximumPlayers() { return Bytes[40]; }
  uint8_t MaximumPlayers() const { return Bytes[40]; }

  // Seat s = 1..16: character id (0 empty), camp (1 or 2), confirmed and
  // closed flags.
  static size_t SeatAt(int32_t seat) { return 41 + 7 * static_cast<size_t>(seat - 1); }
  int32_t SeatId(int32_t seat) const { return pxq_bytes::I32At(&Bytes[SeatAt(seat)]); }
  void SetSeatId(int32_t seat, int32_t id) { pxq_bytes::PutI32(&Bytes[SeatAt(seat)], id); }
  uint8_t& SeatCamp(int32_t seat) { return Bytes[SeatAt(seat) + 4]; }
  uint8_t SeatCamp(int32_t seat) const { return Bytes[SeatAt(seat) + 4]; }
  uint8_t& SeatConfirmed(int32_t seat) { return Bytes[SeatAt(seat) + 5]; }
  uint8_t SeatConfirmed(int32_t seat) const { return Bytes[SeatAt(seat) + 5]; }
  uint8_t& SeatClosed(int32_t seat) { return Bytes[SeatAt(seat) + 6]; }
  uint8_t SeatClosed(int32_t seat) const { return Bytes[SeatAt(seat) + 6]; }
  void Clear() { Bytes.fill(0); }
};

struct PXQRankRecord {
  static constexpr size_t Size = 59;
  std::array<uint8_t, Size> Bytes{};

  bool Present() const { return pxq_bytes::I32At(&Bytes[0]) != 0; }
  std::string ServerName() const { return pxq_bytes::PascalAt(&Bytes[6], 15); }
  int32_t Rank() const { return pxq_bytes::I32At(&Bytes[22]); }
  std::string PlayerName() const { return pxq_bytes::PascalAt(&Bytes[26], 16); }
  int32_t Wins() const { return pxq_bytes::I32At(&Bytes[43]); }
  int32_t Losses() const { return pxq_bytes::I32At(&Bytes[47]); }
};

// Records 1..500 (index 0 unused); a record is free while its game id is 0.
using PXQGameTableType = std::array<PXQGameRecord, 501>;
// Records 1..1000 (index 0 unused).
using PXQRankTableType = std::array<PXQRankRecord, 1001>;
