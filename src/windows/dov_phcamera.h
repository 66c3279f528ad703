// The screenshot's companion record: a ".psf" file beside each saved
// picture, 256 entries of 37 bytes (9,472 bytes): the moment, the server and
// the machine, the own map and position, and who was on screen. Numbers are
// lightly scrambled with a number r drawn per record (0..29), texts stored
// reversed and cut to their last 24 bytes. The program never reads it back.
//
// What callers rely on:
// - Mode 2 while a battle runs, else 1. A battle record stores grid columns
//   and rows and puts the own fighter into entry 4; on scene kinds other than
//   0, 1 (with mode 1) and 2 (with mode 2) the file is created empty.
// - CollectNearby gives at most the maximum entities, characters before
//   NPCs, positions relative to the map view.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/clock.h"

class DOV_PhCamera {
 public:
  static constexpr size_t kEntrySize = 37;
  static constexpr size_t kEntries = 256;
  static constexpr size_t kRecordBytes = kEntrySize * kEntries;  // 9,472
  static constexpr size_t kTextBytes = 24;
  static constexpr size_t kNearbyLimit = 250;

  struct Entity {
    int32_t Id = 0;
    int32_t X = 0;
    int32_t Y = 0;
    std::string Name;
  };
  // One entry as the file holds it, before scrambling.
  struct Entry {
    int32_t A = 0;
    int32_t B = 0;
    int32_t C = 0;
    std::string Text;
  };
  // The scrambling of one field: (value + offset) XOR mask.
  struct Scramble {
    int32_t Offset = 0;
    uint32_t Mask = 0;
  };
  // Entry 0's, entry 3's and the shared columns of entries 4 and up.
  static const Scramble kEntry0[2], kEntry3[3], kColumns[3];

  // Writes the record of picture (".bmp" becomes ".psf"); false when the
  // file cannot be written.
  static bool WriteRecord(const std::filesystem::path& picture, uint8_t mode, const LocalDateTime& moment);
  // The record's bytes with the given r; empty when the scene stores no
  // record.
  static std::string BuildRecord(uint8_t mode, const LocalDateTime& moment, uint32_t r);
  // The characters, then the NPCs, within (400, 300) of the own position.
  static std::vector<Entity> CollectNearby(size_t maximum);
  // One entry's 37 bytes (the integers already scrambled).
  static std::string EntryBytes(const Entry& e);
  // The stored form of a text: reversed, then its first 24 bytes.
  static std::string StoredText(const std::string& text);
  static int32_t Scrambled(int64_t value, const Scramble& s);
};
