#include "features/housing/houses/house_plot_table.h"

#include <stdexcept>

namespace {

int32_t HptLe32(const uint8_t* at) {
  return static_cast<int32_t>(static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
                              static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24);
}

// Why a row cannot stand in the table; empty when it can.
std::string HptRowFault(const HousePlotRow& row) {
  const Rqel_EmptySpace& p = row.Plot;
  const int32_t plots = Tqel_homeHandle::PlotsOfMap(p.Map);
  if (plots == 0) return "map " + std::to_string(p.Map) + " is no housing map";
  if (p.PlotNo < 1 || p.PlotNo > plots) return "plot " + std::to_string(p.PlotNo) + " outside 1.." + std::to_string(plots);
  if (p.Address.size() > kHousePlotAddressBytes) return "address longer than 30 bytes";
  if (p.ClickLeft >= p.ClickRight || p.ClickTop >= p.ClickBottom) return "empty press rectangle";
  if (row.DoorX < 0 || row.DoorY < 0) return "negative door point";
  return {};
}

}  // namespace

bool ReadHousePlotTable(const uint8_t* data, size_t size, const std::string& shownName,
                        std::vector<HousePlotRow>& out, std::string& error) {
  if (data == nullptr || size < 2) {
    error = shownName + ": " + std::to_string(size) + " bytes, no count";
    return false;
  }
  const size_t count = static_cast<size_t>(data[0] | data[1] << 8);
  if (count != static_cast<size_t>(Tqel_homeHandle::AddressRowCount)) {
    error = shownName + ": " + std::to_string(count) + " rows, expected 384";
    return false;
  }
  const size_t expected = 2 + count * kHousePlotRowSize;
  if (size != expected) {
    error = shownName + ": " + std::to_string(size) + " bytes, expected " + std::to_string(expected);
    return false;
  }
  std::vector<HousePlotRow> rows(count);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* at = data + 2 + i * kHousePlotRowSize;
    HousePlotRow& row = rows[i];
    Rqel_EmptySpace& p = row.Plot;
    p.Map = static_cast<uint16_t>(at[0] | at[1] << 8);
    p.PlotNo = at[2];
    const size_t length = at[3];
    if (length > kHousePlotAddressBytes) {
      error = shownName + ": row " + std::to_string(i + 1) + ": address longer than 30 bytes";
      return false;
    }
    p.Address.assign(reinterpret_cast<const char*>(at + 4), length);
    const uint8_t* v = at + 4 + kHousePlotAddressBytes;
    p.PlotPrice = HptLe32(v);
    p.PlotTax = HptLe32(v + 4);
    p.ClickLeft = HptLe32(v + 8);
    p.ClickTop = HptLe32(v + 12);
    p.ClickRight = HptLe32(v + 16);
    p.ClickBottom = HptLe32(v + 20);
    row.DoorX = HptLe32(v + 24);
    row.DoorY = HptLe32(v + 28);
    const std::string fault = HptRowFault(row);
    if (!fault.empty()) {
      error = shownName + ": row " + std::to_string(i + 1) + ": " + fault;
      return false;
    }
  }
  out = std::move(rows);
  return true;
}

std::vector<uint8_t> WriteHousePlotTable(const std::vector<HousePlotRow>& rows) {
  if (rows.size() != static_cast<size_t>(Tqel_homeHandle::AddressRowCount))
    throw std::invalid_argument("the plot table needs 384 rows");
  std::vector<uint8_t> bytes;
  bytes.reserve(2 + rows.size() * kHousePlotRowSize);
  const auto put = [&bytes](int32_t v) {
    for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * k)));
  };
  bytes.push_back(static_cast<uint8_t>(rows.size() & 0xFF));
  bytes.push_back(static_cast<uint8_t>(rows.size() >> 8));
  for (const HousePlotRow& row : rows) {
    const std::string fault = HptRowFault(row);
    if (!fault.empty()) throw std::invalid_argument("plot table row: " + fault);
    const Rqel_EmptySpace& p = row.Plot;
    bytes.push_back(static_cast<uint8_t>(p.Map & 0xFF));
    bytes.push_back(static_cast<uint8_t>(p.Map >> 8));
    bytes.push_back(p.PlotNo);
    bytes.push_back(static_cast<uint8_t>(p.Address.size()));
    for (size_t k = 0; k < kHousePlotAddressBytes; ++k)
      bytes.push_back(k < p.Address.size() ? static_cast<uint8_t>(p.Address[k]) : 0);
    for (int32_t v : {p.PlotPrice, p.PlotTax, p.ClickLeft, p.ClickTop, p.ClickRight, p.ClickBottom, row.DoorX, row.DoorY})
      put(v);
  }
  return bytes;
}
