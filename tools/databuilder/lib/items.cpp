/*
 * Builds each table as a byte vector by appending whole records back to back, then writes it under
 * the output folder. Item and NPC records are scrambled on the way out, while header, suit-stone
 * and item-extra records go in as they are.
 */
#include "items.h"

#include <fstream>
#include <stdexcept>
#include <string>

namespace databuilder {

namespace {

template <typename Record>
void Append(std::vector<uint8_t>& out, const Record& r) {
  out.insert(out.end(), r.bytes.begin(), r.bytes.end());
}

// The extra first name byte of an Npc4 record.
constexpr char kNpc4NamePad = '#';

}  // namespace

std::vector<uint8_t> BuildItemFile(std::span<const ItemRecord> items, const ItemRecord* header) {
  std::vector<uint8_t> out;
  if (header) Append(out, *header);
  // r is a copy, so scrambling leaves the caller's records plain and the same items can be built
  // twice.
  for (ItemRecord r : items) {
    ScrambleItemRecord(r);
    Append(out, r);
  }
  return out;
}

std::vector<uint8_t> BuildItem3File(std::span<const ItemRecord> items) {
  // The header names how many items follow it.
  ItemRecord header;
  recbytes::PutU32(&header.bytes[kItemHeaderCountAt], static_cast<uint32_t>(items.size()));
  return BuildItemFile(items, &header);
}

std::vector<uint8_t> BuildItem4File(std::span<const ItemRecord> items) {
  return BuildItemFile(items, nullptr);
}

std::vector<uint8_t> BuildSuitStoneFile(std::span<const SuitStoneRecord> stones, bool terminate) {
  std::vector<uint8_t> out;
  for (const auto& s : stones) Append(out, s);
  // The end record is a default-made one, so an empty list still gives a file of one record.
  if (terminate) Append(out, SuitStoneRecord{});
  return out;
}

std::vector<uint8_t> BuildNpcFile(std::span<const NpcRecord> npcs, bool npc4) {
  std::vector<uint8_t> out;
  Append(out, NpcRecord{});
  for (NpcRecord r : npcs) {
    if (npc4) {
      std::string name = r.Name();
      // The pad makes 19 bytes into 20; a longer name throws and no bytes are returned. The name
      // must be set before the record is scrambled.
      if (name.size() > 19) throw std::invalid_argument("Npc4 names hold at most 19 bytes");
      r.SetName(kNpc4NamePad + name);
    }
    ScrambleNpcRecord(r);
    Append(out, r);
  }
  return out;
}

std::vector<uint8_t> BuildItemExtraPayload(std::span<const ItemExtraRecord> records) {
  std::vector<uint8_t> out;
  for (const auto& r : records) Append(out, r);
  return out;
}

void WriteItemTableFile(const std::filesystem::path& dir, std::string_view gamePath,
                   std::span<const uint8_t> bytes) {
  std::string rel(gamePath);
  // Game paths use backslashes, which outside Windows would be part of the file name instead of
  // separating folders.
  for (char& c : rel)
    if (c == '\\') c = '/';
  const std::filesystem::path path = dir / rel;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

void WriteEmptyItemTables(const std::filesystem::path& dir) {
  WriteItemTableFile(dir, "Dat\\Item3.dat", BuildItem3File({}));
  WriteItemTableFile(dir, "Dat\\Item4.dat", BuildItem4File({}));
  WriteItemTableFile(dir, "Dat\\SuitStone.dat", BuildSuitStoneFile({}, true));
  WriteItemTableFile(dir, "Dat\\Npc3.Dat", BuildNpcFile({}, false));
  WriteItemTableFile(dir, "Dat\\Npc4.Dat", BuildNpcFile({}, true));
}

Command ItemTablesCommand() {
  return {"item-tables", "item-tables OUTDIR   empty item, suit-stone and NPC tables",
          [](int argc, char** argv) {
            // argc counts only the arguments after the command's name, so OUTDIR is argv[0]; 2
            // reports wrong usage.
            if (argc != 1) return 2;
            WriteEmptyItemTables(argv[0]);
            return 0;
          }};
}

}  // namespace databuilder
