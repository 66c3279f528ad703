/*
 * Keeps the altar layouts in memory and turns them into one fixed-size byte image and back. Load
 * resets, reads the file and passes it to Decode; Save writes what Encode returns. The image holds
 * all name records first and then all layouts, both in the slot order of Index, so Decode and
 * Encode must share every offset.
 */
#include "features/housing/building/altar_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#include "platform/data_path.h"
#include "platform/errors.h"
#include "res/filelog.h"
#include "res/gk_file.h"

AltarFile::AltarFile() : layouts_(static_cast<size_t>(Groups) * SlotsPerGroup) { Reset(); }

void AltarFile::Reset() {
  names_.fill(EmptySlotName);
  for (Layout& l : layouts_) l.fill(AltarObject{});
}

bool AltarFile::Decode(std::string_view bytes) {
  // Past this check no read can leave the buffer, as the offsets below are derived from the same
  // constants.
  if (bytes.size() != FileSize) {
    Reset();
    return false;
  }
  const auto u8 = [&](size_t at) { return static_cast<uint8_t>(bytes[at]); };
  const auto u16 = [&](size_t at) { return static_cast<uint16_t>(u8(at) | u8(at + 1) << 8); };
  for (size_t i = 0; i < names_.size(); ++i) {
    const size_t at = i * NameRecordSize;
    // A length byte of 200 counts as 32, which keeps the name inside its 33-byte record.
    const size_t n = std::min<size_t>(u8(at), NameBytes);
    names_[i].assign(bytes.substr(at + 1, n));
  }
  for (size_t i = 0; i < layouts_.size(); ++i)
    for (size_t j = 0; j < ObjectsPerLayout; ++j) {
      // Group 1, slot 2 is layout 12, so its object 3 starts at 2970 + 108000 + 18 = 110988.
      const size_t at = NamesSize + i * LayoutSize + j * 6;
      layouts_[i][j] = {u16(at), u16(at + 2), u16(at + 4)};
    }
  return true;
}

std::string AltarFile::Encode() const {
  std::string out(FileSize, '\0');
  for (size_t i = 0; i < names_.size(); ++i) {
    const size_t at = i * NameRecordSize;
    const size_t n = std::min(names_[i].size(), NameBytes);
    out[at] = static_cast<char>(n);
    std::copy_n(names_[i].begin(), n, out.begin() + static_cast<std::ptrdiff_t>(at + 1));
  }
  for (size_t i = 0; i < layouts_.size(); ++i)
    for (size_t j = 0; j < ObjectsPerLayout; ++j) {
      const size_t at = NamesSize + i * LayoutSize + j * 6;
      const AltarObject& o = layouts_[i][j];
      for (const auto& [offset, v] : {std::pair<size_t, uint16_t>{0, o.Key}, {2, o.AnchorA}, {4, o.AnchorB}}) {
        // Low byte first, to match u16 in Decode.
        out[at + offset] = static_cast<char>(v & 0xFF);
        out[at + offset + 1] = static_cast<char>(v >> 8);
      }
    }
  return out;
}

bool AltarFile::Load() {
  // Resetting first means that the early returns below leave the empty contents.
  Reset();
  const auto path = DataPath::Find(DataDir, FileName);
  if (!path) return false;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(*path, ec)) return false;
  std::ifstream in(*path, std::ios::binary);
  if (!in) return false;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return false;
  return Decode(bytes);
}

bool AltarFile::Save() const {
  try {
    DataPath::WriteReplacing(DataDir, FileName, Encode(), 0600);
  } catch (const GameError& e) {
    WriteErrorLog(std::string("AltarFile.Save: ") + e.what());
    return false;
  }
  return true;
}
