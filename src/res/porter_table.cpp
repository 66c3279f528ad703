#include "res/porter_table.h"

#include <stdexcept>
#include <utility>

#include "res/filelog.h"
#include "res/table_file.h"

namespace {

std::vector<PorterCountRow> LoadedPorterRows;
bool PorterRowsRead = false;

void LoadPorterRows() {
  PorterRowsRead = true;
  LoadedPorterRows.clear();
  const std::string shown = table_file::DisplayName(kPorterCountFile);
  std::string error;
  try {
    const auto bytes = table_file::Read(kPorterCountFile);
    if (!bytes)
      error = shown + ": missing";
    else
      ReadPorterCounts(bytes->data(), bytes->size(), LoadedPorterRows, error);
  } catch (const std::exception& e) {
    error = e.what();
  }
  if (!error.empty()) WriteErrorLog("porter count table " + error);
}

}  // namespace

bool ReadPorterCounts(const uint8_t* data, size_t size, std::vector<PorterCountRow>& out, std::string& error) {
  if ((data == nullptr && size != 0) || size % kPorterCountRecordSize != 0 ||
      size / kPorterCountRecordSize > kPorterCountMaxRows) {
    error = "size " + std::to_string(size) + " is no whole table of at most " + std::to_string(kPorterCountMaxRows) +
            " records";
    return false;
  }
  std::vector<PorterCountRow> rows;
  rows.reserve(size / kPorterCountRecordSize);
  for (size_t at = 0; at < size; at += kPorterCountRecordSize) {
    const uint8_t* p = data + at;
    rows.push_back({static_cast<uint16_t>(p[0] | p[1] << 8), static_cast<uint16_t>(p[2] | p[3] << 8)});
  }
  out = std::move(rows);
  return true;
}

std::vector<uint8_t> WritePorterCounts(const std::vector<PorterCountRow>& rows) {
  std::vector<uint8_t> out;
  out.reserve(rows.size() * kPorterCountRecordSize);
  for (const PorterCountRow& r : rows) {
    out.push_back(static_cast<uint8_t>(r.ItemId & 0xFF));
    out.push_back(static_cast<uint8_t>(r.ItemId >> 8));
    out.push_back(static_cast<uint8_t>(r.Count & 0xFF));
    out.push_back(static_cast<uint8_t>(r.Count >> 8));
  }
  return out;
}

uint16_t PorterDeliveryCount(uint16_t itemId) {
  if (!PorterRowsRead) LoadPorterRows();
  for (const PorterCountRow& r : LoadedPorterRows)
    if (r.ItemId == itemId) return r.Count;
  return 0;
}

void SetPorterCounts(const std::vector<PorterCountRow>& rows) {
  LoadedPorterRows = rows;
  PorterRowsRead = true;
}

void ForgetPorterCounts() {
  LoadedPorterRows.clear();
  PorterRowsRead = false;
}
