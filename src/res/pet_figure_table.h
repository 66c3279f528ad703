// Where the pet windows place a pet's figure: per sprite id, the offset from
// the window's origin in each of the four windows that draw it (the pet
// window, the pet trade, the pet store, the boarded-pet list). Game data,
// read from dat\PetFigure.dat (little-endian, nothing after the last row):
// u16 row count (1..64), then per row the sprite id (i32) and four (x, y)
// pairs (i16 each), window by window. The row of sprite id 0 serves every
// sprite without a row of its own; without such a row (or without the
// file) the built-in default row serves.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct PetFigureRow {
  int32_t SpriteId = 0;
  std::array<int16_t, 4> X{};
  std::array<int16_t, 4> Y{};
};

inline constexpr const char* kPetFigureFile = "dat\\PetFigure.dat";
inline constexpr size_t kPetFigureRowSize = 20;
inline constexpr size_t kMaxPetFigureRows = 64;

// False with error set (naming the file by shownName) for a wrong count or a
// size that does not match it; out is left alone then.
bool ReadPetFigureRows(const uint8_t* data, size_t size, const std::string& shownName, std::vector<PetFigureRow>& out,
                       std::string& error);
// Throws std::invalid_argument for a table the reader would refuse.
std::vector<uint8_t> WritePetFigureRows(const std::vector<PetFigureRow>& rows);

// The offset of a sprite in window w (0..3): the table in use is read from
// the data folder on the first call (a missing or refused file is logged
// once). A window outside 0..3 gives (0, 0).
void PetFigureOffset(int32_t spriteId, int32_t window, int32_t& x, int32_t& y);
// Tests and tools put a table in place of the file; Forget makes the next
// call read the file again.
void SetPetFigureRows(const std::vector<PetFigureRow>& rows);
void ForgetPetFigureRows();
