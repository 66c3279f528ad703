/*
 * Turns the packed recipe records of the composing table into structs and back, and finds them by
 * product id. Load passes the file's bytes to LoadBytes, which rebuilds the records and the index
 * together; RecordOf then turns a product into a record number, and Recipe turns that into a
 * pointer. Such a pointer lasts only until the next LoadBytes or FreeComposeTable, which discard
 * the records behind it.
 */
#include "windows/tev_compos.h"

#include <algorithm>
#include <memory>

#include "platform/show_message.h"
#include "res/gk_file.h"
#include "res/table_file.h"

namespace {

uint16_t ComposWord(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
int32_t ComposInt(const uint8_t* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                              (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24));
}
void ComposPutWord(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>(v >> 8));
}
void ComposPutInt(std::string& s, int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

std::unique_ptr<TTev_ComPos> composeTableOwner;

}  // namespace

TTev_ComPos* ComposeTable = nullptr;

// The fields are packed without padding, hence the byte-wise readers: material 4 has its id at 26
// and its count at 28 to 31, right before Level at 32. Bytes writes the same order, so a change to
// one needs the same change in the other.
ComposeRecipe ComposeRecipe::Parse(const uint8_t* p) {
  ComposeRecipe r;
  r.Product = ComposWord(p);
  for (size_t i = 0; i < 5; ++i) {
    r.Materials[i].Id = ComposWord(p + 2 + 6 * i);
    r.Materials[i].Count = ComposInt(p + 4 + 6 * i);
  }
  r.Level = p[32];
  r.Spare1 = p[33];
  for (size_t i = 0; i < 2; ++i) {
    r.Skills[i].Id = ComposInt(p + 34 + 6 * i);
    r.Skills[i].Level = ComposWord(p + 38 + 6 * i);
  }
  r.ListKey = ComposInt(p + 46);
  r.OrgRank = ComposWord(p + 50);
  r.CharmFlag = p[52];
  r.Spare2 = p[53];
  r.Spare3 = p[54];
  return r;
}

std::string ComposeRecipe::Bytes() const {
  std::string s;
  ComposPutWord(s, Product);
  for (const Material& m : Materials) {
    ComposPutWord(s, m.Id);
    ComposPutInt(s, m.Count);
  }
  s.push_back(static_cast<char>(Level));
  s.push_back(static_cast<char>(Spare1));
  for (const Skill& k : Skills) {
    ComposPutInt(s, k.Id);
    ComposPutWord(s, k.Level);
  }
  ComposPutInt(s, ListKey);
  ComposPutWord(s, OrgRank);
  s.push_back(static_cast<char>(CharmFlag));
  s.push_back(static_cast<char>(Spare2));
  s.push_back(static_cast<char>(Spare3));
  return s;
}

int32_t ComposeRecipe::MaterialCount() const {
  int32_t n = 0;
  while (n < 5 && Materials[static_cast<size_t>(n)].Count != 0) ++n;
  return n;
}

int32_t ComposeRecipe::SkillCount() const {
  int32_t n = 0;
  while (n < 2 && Skills[static_cast<size_t>(n)].Level != 0) ++n;
  return n;
}

TTev_ComPos::TTev_ComPos() : records_(1), index_(65536, 0) {}

void TTev_ComPos::Load() {
  std::optional<std::vector<uint8_t>> bytes;
  try {
    bytes = table_file::Read("dat\\cmpnent.dat");
  } catch (const std::exception&) {
    // A file that exists but cannot be read composes nothing, like a
    // missing one.
  }
  if (!bytes) {
    ShowMessage(DataDir + "dat\\cmpnent.dat not found!");
    LoadBytes(nullptr, 0);
    return;
  }
  LoadBytes(bytes->data(), bytes->size());
}

void TTev_ComPos::LoadBytes(const uint8_t* data, size_t size) {
  Count = static_cast<int32_t>(std::min<size_t>(data != nullptr ? size / ComposeRecipe::Size : 0, kSlots));
  records_.assign(static_cast<size_t>(Count) + 1, ComposeRecipe{});
  std::fill(index_.begin(), index_.end(), 0);
  for (int32_t n = 1; n <= Count; ++n) {
    ComposeRecipe& r = records_[static_cast<size_t>(n)];
    r = ComposeRecipe::Parse(data + static_cast<size_t>(n - 1) * ComposeRecipe::Size);
    // Product is 16 bits wide and the index has 65,536 entries, so no bounds check is needed.
    // Product 0 stays out because 0 in the index means no recipe.
    if (r.Product != 0) index_[r.Product] = static_cast<uint16_t>(n);
  }
}

int32_t TTev_ComPos::RecordOf(uint32_t product) const {
  return product == 0 || product > 65535 ? 0 : index_[product];
}

const ComposeRecipe* TTev_ComPos::Recipe(int32_t n) const {
  return n >= 1 && n <= Count ? &records_[static_cast<size_t>(n)] : nullptr;
}

TTev_ComPos& CreateComposeTable() {
  if (ComposeTable == nullptr) {
    composeTableOwner = std::make_unique<TTev_ComPos>();
    ComposeTable = composeTableOwner.get();
    ComposeTable->Load();
  }
  return *ComposeTable;
}

void FreeComposeTable() {
  // Cleared first, so the shared pointer never names a table that is being destroyed.
  ComposeTable = nullptr;
  composeTableOwner.reset();
}

// The last digit drops out in the division: 190050 to 190059 all give 190 + 2 * 5 = 200. Ids far
// below the range turn negative, 10000 giving -35810, so the result needs a range check before it
// indexes anything.
int32_t RecipeAttributeCode(int32_t skillId) {
  if (skillId >= 190000 && skillId <= 199999) return 190 + 2 * ((skillId % 10000) / 10);
  return (skillId / 10 - 19000) * 2 + 190;
}
