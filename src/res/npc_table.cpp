#include "res/npc_table.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <span>
#include <string>

#include "platform/errors.h"
#include "res/gk_file.h"
#include "res/scramble_keys.h"
#include "res/table_file.h"

std::array<NpcRecord, kNpcTableSize> NpcTable;
uint16_t NpcCount = 0;
std::array<uint16_t, 65536> NpcIdIndex{};

namespace {

// Below this many records a look-up scans instead of halving.
constexpr int kLinearScanBelow = 14;

void XorU8(NpcRecord& r, size_t off, uint8_t k) { r.bytes[off] ^= k; }
void XorU16(NpcRecord& r, size_t off, uint16_t k) { r.SetU16(off, r.U16(off) ^ k); }
void XorU32(NpcRecord& r, size_t off, uint32_t k) {
  recbytes::PutU32(&r.bytes[off], recbytes::U32(&r.bytes[off]) ^ k);
}

std::string FileLabel(char n) { return std::string("Npc") + n + ".Dat"; }

// Loads one file's records 1..count into buffer (record 0, the header, is
// left zero); a file of more records than the buffer holds is refused. Returns the count; a bad file adds its message and loads nothing.
uint16_t LoadNpcFile(char n, const std::optional<std::vector<uint8_t>>& file, std::span<NpcRecord> buffer,
                     std::vector<std::string>& messages) {
  // Records already zero are only read: the pages of the table that no NPC
  // ever reached take no memory.
  for (auto& r : buffer)
    if (std::any_of(r.bytes.begin(), r.bytes.end(), [](uint8_t b) { return b != 0; })) r.bytes.fill(0);
  if (!file) {
    messages.push_back(FileLabel(n) + "档不存在");
    return 0;
  }
  const std::vector<uint8_t>& bytes = *file;
  const size_t records = bytes.size() / kNpcRecordSize;
  if (records == 0 || bytes.size() % kNpcRecordSize != 0 || records > buffer.size()) {
    messages.push_back(FileLabel(n) + "读档错误");
    return 0;
  }
  for (size_t i = 1; i < records; ++i) {
    std::memcpy(buffer[i].bytes.data(), bytes.data() + i * kNpcRecordSize, kNpcRecordSize);
    ScrambleNpcRecord(buffer[i]);
  }
  return static_cast<uint16_t>(records - 1);
}

// The name loses its first character (Npc4.Dat stores one extra byte there).
void DropFirstNameCharacter(NpcRecord& r) {
  const size_t len = std::min<size_t>(r.bytes[2], 20);
  const size_t newLen = len == 0 ? 0 : len - 1;
  std::memmove(&r.bytes[3], &r.bytes[4], newLen);
  std::memset(&r.bytes[3 + newLen], 0, 20 - newLen);
  r.bytes[2] = static_cast<uint8_t>(newLen);
}

}  // namespace

void ScrambleNpcRecord(NpcRecord& r) {
  std::reverse(r.bytes.begin() + 3, r.bytes.begin() + 23);
  XorU16(r, 0, scramble::kNpcId);
  XorU16(r, 25, scramble::kNpcFigure);
  XorU16(r, 27, scramble::kNpcWord27);
  XorU16(r, 33, scramble::kNpcWord33);
  XorU16(r, 35, scramble::kNpcWord35);
  XorU16(r, 41, scramble::kNpcWord41);
  XorU32(r, 29, scramble::kNpcLife);
  XorU32(r, 37, scramble::kNpcInt37);
  XorU32(r, 43, scramble::kNpcInt43);
  XorU32(r, 65, scramble::kNpcInt65);
  XorU32(r, 69, scramble::kNpcInt69);
  XorU32(r, 73, scramble::kNpcInt73);
  for (int i = 0; i < 7; ++i) XorU8(r, 47 + i, scramble::kNpcBytes47[i]);
  XorU8(r, 82, scramble::kNpcByte82);
  for (int i = 0; i < 15; ++i) XorU16(r, 93 + 2 * i, scramble::kNpcValues93);
  for (int i = 0; i < 15; ++i) {
    XorU16(r, 123 + 4 * i, scramble::kNpcArtId);
    XorU16(r, 125 + 4 * i, scramble::kNpcArtLevel);
  }
  for (int i = 0; i < 10; ++i) XorU16(r, 187 + 5 * i, scramble::kNpcEntryHead);
}

std::vector<std::string> LoadNpcTable() {
  NpcTableFiles files;
  std::optional<std::vector<uint8_t>>* targets[2] = {&files.npc3, &files.npc4};
  for (int i = 0; i < 2; ++i) {
    const char n = static_cast<char>('3' + i);
    const std::string inData = std::string("Dat\\Npc") + n + ".Dat";
    const std::string inCurrent = FileLabel(n);
    try {
      auto bytes = ReadTableFile(DataDir, inData);
      if (!bytes) {
        std::error_code ec;
        auto here = std::filesystem::current_path(ec);
        if (!ec) bytes = ReadTableFile(here, inCurrent);
      }
      *targets[i] = std::move(bytes);
    } catch (const FileError&) {
      // Reported as a read error: an empty file gives that message.
      *targets[i] = std::vector<uint8_t>();
    }
  }
  return LoadNpcTableFrom(files);
}

std::vector<std::string> LoadNpcTableFrom(const NpcTableFiles& files) {
  std::vector<std::string> messages;
  NpcIdIndex.fill(0);
  NpcCount = LoadNpcFile('3', files.npc3, NpcTable, messages);
  // Npc4.Dat is read into a buffer of its own, only as long as the merge.
  std::vector<NpcRecord> merge(files.npc4 ? std::min(files.npc4->size() / kNpcRecordSize, kNpcTableSize) : 0);
  const uint16_t extraCount = LoadNpcFile('4', files.npc4, merge, messages);

  int dropped = 0;
  for (size_t s = 1; s <= extraCount; ++s) {
    NpcRecord& add = merge[s];
    DropFirstNameCharacter(add);
    const uint16_t id = add.Id();
    bool placed = false;
    for (size_t a = 1; a < kNpcTableSize; ++a) {
      if (a > NpcCount) {
        NpcTable[a] = add;
        ++NpcCount;
        placed = true;
        break;
      }
      if (NpcTable[a].Id() == id) {
        NpcTable[a] = add;
        placed = true;
        break;
      }
      if (NpcTable[a].Id() > id) {
        // A full table cannot take one more: the record is dropped.
        if (NpcCount < kNpcTableSize - 1) {
          std::copy_backward(NpcTable.begin() + a, NpcTable.begin() + NpcCount + 1,
                             NpcTable.begin() + NpcCount + 2);
          NpcTable[a] = add;
          ++NpcCount;
          placed = true;
        }
        break;
      }
    }
    if (!placed) ++dropped;
  }
  if (dropped > 0)
    messages.push_back(FileLabel('4') + ": " + std::to_string(dropped) +
                       " NPCs left out, the NPC table is full");

  for (size_t i = 1; i <= NpcCount; ++i) NpcIdIndex[NpcTable[i].Id()] = static_cast<uint16_t>(i);
  return messages;
}

uint16_t FindNpcIndex(uint16_t id) {
  int lo = 0;
  int hi = NpcCount;
  for (int rounds = 0; hi - lo >= kLinearScanBelow && rounds <= NpcCount; ++rounds) {
    const int mid = lo + (hi - lo) / 2;
    const uint16_t midId = NpcTable[mid].Id();
    if (id > midId)
      lo = mid + 1;
    else if (id < midId)
      hi = mid - 1;
    else
      return static_cast<uint16_t>(mid);
  }
  for (int i = lo; i <= hi; ++i)
    if (NpcTable[i].Id() == id) return static_cast<uint16_t>(i);
  return 0;
}
