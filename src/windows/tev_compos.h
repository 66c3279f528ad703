// The composing table: every product that can be composed has a recipe in
// dat\cmpnent.dat, a header-less run of 55-byte records read as they are.
// The table keeps the records with an index from product id to record
// number (counted from 1); a compose request names the record number.
//
// What callers rely on:
// - RecordOf(0) and RecordOf(p) of a product without recipe are 0; when two
//   records make the same product the later one is indexed.
// - Scans (ScanLimit) see records 1..16,999 only; a 17,000th record is
//   reached through the index alone.
// - A missing file shows the game folder followed by
//   "dat\cmpnent.dat not found!" and leaves the table empty; play goes on.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct ComposeRecipe {
  static constexpr size_t Size = 55;
  struct Material {
    uint16_t Id = 0;
    int32_t Count = 0;
  };
  struct Skill {
    int32_t Id = 0;
    uint16_t Level = 0;
  };
  uint16_t Product = 0;
  std::array<Material, 5> Materials{};
  uint8_t Level = 0;
  uint8_t Spare1 = 0;
  std::array<Skill, 2> Skills{};
  int32_t ListKey = 0;
  uint16_t OrgRank = 0;
  uint8_t CharmFlag = 0;
  uint8_t Spare2 = 0;
  uint8_t Spare3 = 0;

  // p must hold Size bytes.
  static ComposeRecipe Parse(const uint8_t* p);
  std::string Bytes() const;
  // The materials until the first count of 0; the skills until the first
  // level of 0.
  int32_t MaterialCount() const;
  int32_t SkillCount() const;
};

class TTev_ComPos {
 public:
  static constexpr int32_t kSlots = 17000;
  static constexpr int32_t ScanLimit = 16999;

  TTev_ComPos();
  // Reads DataDir + "dat\cmpnent.dat" (the message above when missing).
  void Load();
  // Fills the table from the file's bytes: min(size div 55, 17,000)
  // records, a trailing part record ignored.
  void LoadBytes(const uint8_t* data, size_t size);

  int32_t Count = 0;
  // The record number of the product's recipe, 0 none.
  int32_t RecordOf(uint32_t product) const;
  // Record n, 1..Count; null outside.
  const ComposeRecipe* Recipe(int32_t n) const;

 private:
  std::vector<ComposeRecipe> records_;  // slot 0 unused
  std::vector<uint16_t> index_;         // by product id
};

// The shared table; null while nobody needs it. Create makes it (and reads
// the file) when it is null; Free drops it.
extern TTev_ComPos* ComposeTable;
TTev_ComPos& CreateComposeTable();
void FreeComposeTable();

// The kind of requirement a recipe's skill id codes, and the attribute code
// of an attribute or life-skill id (ids below 10,000 are martial arts).
int32_t RecipeAttributeCode(int32_t skillId);
