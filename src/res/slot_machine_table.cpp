/*
 * Reads, checks, writes and holds the slot machine's tables. SlotTables loads the file on first
 * use and then serves one shared copy, which SetSlotMachineTables and ForgetSlotMachineTables
 * replace or drop. ReadSlotMachineTables walks the bytes with a SlotFieldCursor, and both it and
 * WriteSlotMachineTables apply SlotTablesProblem, so the writer refuses tables that the reader
 * would reject by that check. The reader and writer must keep the same field order, since the
 * format carries no field names.
 */
#include "res/slot_machine_table.h"

#include <stdexcept>

#include "res/filelog.h"
#include "platform/record_bytes.h"
#include "res/table_file.h"

namespace {

SlotMachineTables LoadedSlotTables;
bool LoadedSlotTablesRead = false;

// Reads fields in order; any read past the end marks the cursor short and
// gives zeros, so the caller checks once.
class SlotFieldCursor {
 public:
  SlotFieldCursor(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  // at_ never passes size_, so the subtraction cannot wrap, whereas at_ + n could for a huge n.
  // Once short, every later read fails too, even one that would fit.
  bool Has(size_t n) const { return !short_ && size_ - at_ >= n; }
  uint8_t U8() {
    if (!Has(1)) return Fail<uint8_t>();
    return data_[at_++];
  }
  uint16_t U16() {
    if (!Has(2)) return Fail<uint16_t>();
    const uint16_t v = recbytes::U16(data_ + at_);
    at_ += 2;
    return v;
  }
  // Points into the caller's buffer, or is null when fewer than n bytes are left.
  const uint8_t* Take(size_t n) {
    if (!Has(n)) return Fail<const uint8_t*>();
    const uint8_t* p = data_ + at_;
    at_ += n;
    return p;
  }
  bool Short() const { return short_; }
  size_t Left() const { return short_ ? 0 : size_ - at_; }

 private:
  template <typename T>
  T Fail() {
    short_ = true;
    return T{};
  }
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
  bool short_ = false;
};

void LoadSlotTables() {
  // Set before the attempt, so a missing or bad file is logged once and not read again on every
  // call to SlotTables. After a failure the default tables stay in place.
  LoadedSlotTablesRead = true;
  LoadedSlotTables = SlotMachineTables{};
  const std::string shown = table_file::DisplayName(kSlotMachineFile);
  std::string error;
  try {
    const auto bytes = table_file::Read(kSlotMachineFile);
    if (!bytes)
      error = shown + ": missing";
    else
      ReadSlotMachineTables(bytes->data(), bytes->size(), shown, LoadedSlotTables, error);
  } catch (const std::exception& e) {
    error = e.what();
  }
  if (!error.empty()) WriteErrorLog("slot machine tables " + error);
}

std::string SlotKindProblem(const SlotKindRow& k) {
  if (k.Title.size() > SlotKindRow::kTitleMax) return "a title longer than 20 bytes";
  return {};
}

// What makes the tables unusable, empty when they are fine.
std::string SlotTablesProblem(const SlotMachineTables& t) {
  for (const SlotKindRow& k : t.Kinds)
    if (std::string p = SlotKindProblem(k); !p.empty()) return p;
  if (std::string p = SlotKindProblem(t.Bonus); !p.empty()) return p;
  if (t.Aliases.size() > SlotMachineTables::kMaxAliases) return std::to_string(t.Aliases.size()) + " aliases";
  for (const SlotPictureAlias& a : t.Aliases)
    if (a.First > a.Last) return "an alias from " + std::to_string(a.First) + " to " + std::to_string(a.Last);
  int32_t cells = 0;
  for (const SlotPrizeGroup& g : t.Groups) {
    if (g.Items.empty() || g.Items.size() > SlotMachineTables::kMaxGroupSize)
      return "a group of " + std::to_string(g.Items.size()) + " items";
    // Limit cannot exceed the number of items to choose from, and 255 is the most that the single
    // byte for Copies can hold in the file.
    if (g.Limit < 1 || g.Limit > static_cast<int32_t>(g.Items.size()) || g.Copies < 1 || g.Copies > 255)
      return "a group choosing " + std::to_string(g.Limit) + " in " + std::to_string(g.Copies) + " copies";
    // A group that chooses 3 items in 2 copies fills 6 cells.
    cells += g.Limit * g.Copies;
  }
  // The chooser lays the chosen copies on the ring's status counters: any
  // other sum would leave cells empty or write past the ring.
  if (cells != SlotMachineTables::kRingCells) return "groups filling " + std::to_string(cells) + " ring cells";
  if (t.LuckyBox.size() > SlotMachineTables::kMaxLuckyRows) return std::to_string(t.LuckyBox.size()) + " lucky-box rows";
  for (const LuckyBoxRow& r : t.LuckyBox)
    if (r.Items.empty() || r.Items.size() > 3) return "a lucky-box row of " + std::to_string(r.Items.size()) + " items";
  return {};
}

}  // namespace

bool ReadSlotMachineTables(const uint8_t* data, size_t size, const std::string& shownName, SlotMachineTables& out,
                           std::string& error) {
  SlotFieldCursor c(data, size);
  // Filled apart from out, which is assigned only after the last check; on failure the caller's
  // tables stay as they were.
  SlotMachineTables t;
  bool badTitle = false;
  const auto kind = [&c, &badTitle](SlotKindRow& k) {
    // The title field has a fixed size, one length byte and then kTitleMax bytes, whatever the
    // length says.
    const uint8_t* title = c.Take(SlotKindRow::kTitleMax + 1);
    if (title == nullptr) return;
    // A length beyond the field is a damaged file, not a title to cut.
    if (title[0] > SlotKindRow::kTitleMax) badTitle = true;
    k.Title = recbytes::Text(title, SlotKindRow::kTitleMax);
    k.Ticket = c.U16();
    for (uint16_t& s : k.Symbols) s = c.U16();
    for (uint16_t& m : k.Misses) m = c.U16();
  };
  for (SlotKindRow& k : t.Kinds) kind(k);
  kind(t.Bonus);
  for (uint16_t& p : t.Kind5Prizes) p = c.U16();
  if (badTitle) {
    error = shownName + ": a title longer than its field";
    return false;
  }
  const uint8_t aliases = c.U8();
  // The count is checked before the loop, so a damaged byte is reported as such and does not shift
  // the reading of all that follows.
  if (aliases > SlotMachineTables::kMaxAliases) {
    error = shownName + ": " + std::to_string(aliases) + " aliases";
    return false;
  }
  for (uint8_t i = 0; i < aliases && !c.Short(); ++i) {
    SlotPictureAlias a;
    a.First = c.U16();
    a.Last = c.U16();
    a.Picture = c.U16();
    t.Aliases.push_back(a);
  }
  for (SlotPrizeGroup& g : t.Groups) {
    const uint8_t n = c.U8();
    g.Limit = c.U8();
    g.Copies = c.U8();
    // Only the upper bound is tested here; an empty group or a bad Limit or Copies is refused by
    // SlotTablesProblem at the end.
    if (n > SlotMachineTables::kMaxGroupSize) {
      error = shownName + ": a group of " + std::to_string(n) + " items";
      return false;
    }
    for (uint8_t i = 0; i < n && !c.Short(); ++i) g.Items.push_back(c.U16());
  }
  const uint8_t rows = c.U8();
  if (rows > SlotMachineTables::kMaxLuckyRows) {
    error = shownName + ": " + std::to_string(rows) + " lucky-box rows";
    return false;
  }
  for (uint8_t i = 0; i < rows && !c.Short(); ++i) {
    LuckyBoxRow r;
    r.Count = c.U8();
    const uint8_t n = c.U8();
    if (n < 1 || n > 3) {
      error = shownName + ": a lucky-box row of " + std::to_string(n) + " items";
      return false;
    }
    // A row always holds three ids in the file. With n = 2 the third is read and dropped, which
    // keeps the cursor at the start of the next row.
    for (int j = 0; j < 3; ++j) {
      const uint16_t id = c.U16();
      if (j < n) r.Items.push_back(id);
    }
    t.LuckyBox.push_back(std::move(r));
  }
  // Must come before the next two checks: Left gives 0 for a short cursor, and the zeros from
  // failed reads would be reported as bad values.
  if (c.Short()) {
    error = shownName + ": cut short (" + std::to_string(size) + " bytes)";
    return false;
  }
  if (c.Left() != 0) {
    error = shownName + ": " + std::to_string(c.Left()) + " bytes after the last table";
    return false;
  }
  if (std::string p = SlotTablesProblem(t); !p.empty()) {
    error = shownName + ": " + p;
    return false;
  }
  out = std::move(t);
  return true;
}

std::vector<uint8_t> WriteSlotMachineTables(const SlotMachineTables& t) {
  // Checked before the first byte is built, so the counts and limits below are known to be within
  // the tables' bounds.
  if (std::string p = SlotTablesProblem(t); !p.empty()) throw std::invalid_argument("slot machine tables: " + p);
  std::vector<uint8_t> out;
  const auto put8 = [&out](uint32_t v) { out.push_back(static_cast<uint8_t>(v)); };
  // Low byte first: 0x0102 is written as 02 01.
  const auto put16 = [&out](uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>(v >> 8));
  };
  const auto kind = [&](const SlotKindRow& k) {
    uint8_t title[SlotKindRow::kTitleMax + 1];
    recbytes::PutText(title, SlotKindRow::kTitleMax, k.Title);
    out.insert(out.end(), title, title + sizeof title);
    put16(k.Ticket);
    for (uint16_t s : k.Symbols) put16(s);
    for (uint16_t m : k.Misses) put16(m);
  };
  for (const SlotKindRow& k : t.Kinds) kind(k);
  kind(t.Bonus);
  for (uint16_t p : t.Kind5Prizes) put16(p);
  put8(static_cast<uint32_t>(t.Aliases.size()));
  for (const SlotPictureAlias& a : t.Aliases) {
    put16(a.First);
    put16(a.Last);
    put16(a.Picture);
  }
  for (const SlotPrizeGroup& g : t.Groups) {
    put8(static_cast<uint32_t>(g.Items.size()));
    put8(static_cast<uint32_t>(g.Limit));
    put8(static_cast<uint32_t>(g.Copies));
    for (uint16_t id : g.Items) put16(id);
  }
  put8(static_cast<uint32_t>(t.LuckyBox.size()));
  for (const LuckyBoxRow& r : t.LuckyBox) {
    put8(r.Count);
    put8(static_cast<uint32_t>(r.Items.size()));
    // Pads the row to three ids with zeros, as the reader expects; a row with one item gets two.
    for (size_t j = 0; j < 3; ++j) put16(j < r.Items.size() ? r.Items[j] : 0);
  }
  return out;
}

// The reference stays valid for the whole program, but its contents change when the tables are set
// or forgotten.
const SlotMachineTables& SlotTables() {
  if (!LoadedSlotTablesRead) LoadSlotTables();
  return LoadedSlotTables;
}

void SetSlotMachineTables(const SlotMachineTables& tables) {
  LoadedSlotTables = tables;
  // Without this the next SlotTables call would load the file over the given tables.
  LoadedSlotTablesRead = true;
}

// Clearing the flag makes the next SlotTables call read the file again, also after a failed load.
void ForgetSlotMachineTables() {
  LoadedSlotTables = SlotMachineTables{};
  LoadedSlotTablesRead = false;
}
