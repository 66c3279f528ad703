// The catalogue of non-player characters and creatures: one 237-byte
// NpcRecord per NPC id, read at start-up from Dat\Npc3.Dat (the base list)
// and Dat\Npc4.Dat (additions and replacements, merged in by id). Both files
// are bare records whose first record is a header; the rest are partly
// scrambled. The table stays sorted by NPC id.
//
// Index 0 of NpcTable is an all-zero record: an absent NPC id answers index 0
// and so reads as an empty name and zero values.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/record_bytes.h"

inline constexpr size_t kNpcRecordSize = 237;
// Records 1..10000 can hold NPCs; index 0 is the empty record.
inline constexpr size_t kNpcTableSize = 10001;

// Every field from 23 on is carried into the map's NPC objects as is.
struct NpcRecord : recbytes::RawRecord<kNpcRecordSize> {

  uint16_t Id() const { return U16(0); }
  void SetId(uint16_t v) { SetU16(0, v); }
  std::string Name() const { return recbytes::Text(&bytes[2], 20); }
  void SetName(std::string_view t) { recbytes::PutText(&bytes[2], 20, t); }
  // The portrait picture is "s" + this number; 0 = no portrait.
  uint16_t Portrait() const { return U16(23); }
  void SetPortrait(uint16_t v) { SetU16(23, v); }
  uint16_t Figure() const { return U16(25); }
  void SetFigure(uint16_t v) { SetU16(25, v); }
  int32_t Life() const { return I32(29); }
  void SetLife(int32_t v) { SetI32(29, v); }
  // The byte that marks the NPC's cells on the battle grid.
  uint8_t GridMark() const { return U8(51); }
  // 0 = bare hands.
  uint8_t WeaponClass() const { return U8(81); }
  // Martial arts 1..15 (an id of 0 ends the list).
  uint16_t ArtId(int n) const { return U16(123 + 4 * (n - 1)); }
  uint16_t ArtLevel(int n) const { return U16(125 + 4 * (n - 1)); }
  void SetArt(int n, uint16_t id, uint16_t level) {
    SetU16(123 + 4 * (n - 1), id);
    SetU16(125 + 4 * (n - 1), level);
  }
};
static_assert(sizeof(NpcRecord) == kNpcRecordSize);

// Toggles the scrambling of a stored NPC record (its own inverse): the loader
// and the data builder both apply it.
void ScrambleNpcRecord(NpcRecord& record);

// Records 1..NpcCount are the NPCs in ascending id order; the rest are zero.
extern std::array<NpcRecord, kNpcTableSize> NpcTable;
extern uint16_t NpcCount;
// The record index of each NPC id; 0 = none.
extern std::array<uint16_t, 65536> NpcIdIndex;

// The contents of the two files, each absent when no file was found.
struct NpcTableFiles {
  std::optional<std::vector<uint8_t>> npc3;
  std::optional<std::vector<uint8_t>> npc4;
};

// Loads Dat\Npc3.Dat and Dat\Npc4.Dat from DataDir (or, when absent there,
// Npc3.Dat / Npc4.Dat from the current folder), merges them and builds
// NpcIdIndex. Never throws for a bad file: the result holds the messages for
// the start-up to show, e.g. "Npc3.Dat档不存在" for a missing file and
// "Npc4.Dat读档错误" for an empty, unreadable, truncated or oversized one
// (such a file contributes nothing); loading goes on without it.
std::vector<std::string> LoadNpcTable();
// The same from file contents already read.
std::vector<std::string> LoadNpcTableFrom(const NpcTableFiles& files);

// The index of the record with that NPC id, 0 when absent.
uint16_t FindNpcIndex(uint16_t id);
