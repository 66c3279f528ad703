#include "res/pet_figure_table.h"

#include <stdexcept>

#include "res/filelog.h"
#include "res/table_file.h"

namespace {

// The place of a sprite the table does not know.
constexpr PetFigureRow kDefaultRow{0, {145, 182, 395, 370}, {145, 149, 170, 222}};

std::vector<PetFigureRow> LoadedRows;
bool LoadedRowsRead = false;

int16_t Le16(const uint8_t* p) { return static_cast<int16_t>(p[0] | p[1] << 8); }

void LoadRows() {
  LoadedRowsRead = true;
  const std::string shown = table_file::DisplayName(kPetFigureFile);
  std::string error;
  try {
    const auto bytes = table_file::Read(kPetFigureFile);
    if (!bytes)
      error = shown + ": missing";
    else
      ReadPetFigureRows(bytes->data(), bytes->size(), shown, LoadedRows, error);
  } catch (const std::exception& e) {
    error = e.what();
  }
  if (!error.empty()) WriteErrorLog("pet figure table " + error);
}

}  // namespace

bool ReadPetFigureRows(const uint8_t* data, size_t size, const std::string& shownName, std::vector<PetFigureRow>& out,
                       std::string& error) {
  if (size < 2) {
    error = shownName + ": no row count";
    return false;
  }
  const size_t n = static_cast<uint16_t>(Le16(data));
  if (n == 0 || n > kMaxPetFigureRows) {
    error = shownName + ": " + std::to_string(n) + " rows";
    return false;
  }
  if (size != 2 + n * kPetFigureRowSize) {
    error = shownName + ": " + std::to_string(size) + " bytes for " + std::to_string(n) + " rows";
    return false;
  }
  std::vector<PetFigureRow> rows(n);
  for (size_t i = 0; i < n; ++i) {
    const uint8_t* p = data + 2 + i * kPetFigureRowSize;
    rows[i].SpriteId = static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                            static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
    for (size_t w = 0; w < 4; ++w) {
      rows[i].X[w] = Le16(p + 4 + w * 4);
      rows[i].Y[w] = Le16(p + 6 + w * 4);
    }
  }
  out = std::move(rows);
  return true;
}

std::vector<uint8_t> WritePetFigureRows(const std::vector<PetFigureRow>& rows) {
  if (rows.empty() || rows.size() > kMaxPetFigureRows) throw std::invalid_argument("pet figure rows: wrong count");
  std::vector<uint8_t> out;
  const auto put16 = [&out](int32_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
  };
  put16(static_cast<int32_t>(rows.size()));
  for (const PetFigureRow& r : rows) {
    const auto id = static_cast<uint32_t>(r.SpriteId);
    for (int b = 0; b < 4; ++b) out.push_back(static_cast<uint8_t>(id >> (8 * b)));
    for (size_t w = 0; w < 4; ++w) {
      put16(r.X[w]);
      put16(r.Y[w]);
    }
  }
  return out;
}

void PetFigureOffset(int32_t spriteId, int32_t window, int32_t& x, int32_t& y) {
  x = y = 0;
  if (window < 0 || window > 3) return;
  if (!LoadedRowsRead) LoadRows();
  const PetFigureRow* row = &kDefaultRow;
  const PetFigureRow* fallback = nullptr;
  for (const PetFigureRow& r : LoadedRows) {
    if (r.SpriteId == spriteId && spriteId != 0) {
      fallback = nullptr;
      row = &r;
      break;
    }
    if (r.SpriteId == 0 && fallback == nullptr) fallback = &r;
  }
  if (fallback != nullptr) row = fallback;
  const auto w = static_cast<size_t>(window);
  x = row->X[w];
  y = row->Y[w];
}

void SetPetFigureRows(const std::vector<PetFigureRow>& rows) {
  LoadedRows = rows;
  LoadedRowsRead = true;
}

void ForgetPetFigureRows() {
  LoadedRows.clear();
  LoadedRowsRead = false;
}
