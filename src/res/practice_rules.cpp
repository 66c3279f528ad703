/*
 * Reads, writes and keeps the practice rule tables. The file is a plain run of little-endian
 * 16-bit values: four span lists, the stone-wall rows and three third-turn lists, each led by its
 * entry count. The first call of PracticeRuleTables loads the file into one shared object, unless
 * SetPracticeRules has filled it before. Reader and writer must keep the same order of tables, as
 * nothing in the file names them.
 */
#include "res/practice_rules.h"

#include <stdexcept>

#include "res/filelog.h"
#include "res/table_file.h"

namespace {

PracticeRules LoadedRules;
// True once a load was tried or rules were set, not only after a successful read.
bool LoadedRulesRead = false;

// A forward-only cursor over the file's bytes. at_ moves only after a size check, so it never
// passes size_ and the unsigned size_ - at_ cannot wrap.
class RuleReader {
 public:
  RuleReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool U16(uint16_t& v) {
    if (size_ - at_ < 2) return false;
    v = static_cast<uint16_t>(data_[at_] | data_[at_ + 1] << 8);
    at_ += 2;
    return true;
  }
  // A count within the limit whose entries of entrySize bytes all follow.
  bool Count(size_t entrySize, size_t& n) {
    uint16_t c = 0;
    // Dividing the bytes left avoids a product: with 10 bytes left and 4-byte entries, 2 entries
    // fit and a count of 3 is refused.
    if (!U16(c) || c > kMaxPracticeRuleEntries || (size_ - at_) / entrySize < c) return false;
    n = c;
    return true;
  }
  bool AtEnd() const { return at_ == size_; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// An empty list is valid; a span that ends before it starts fails the whole file.
bool ReadSpans(RuleReader& r, std::vector<IdSpan>& out) {
  size_t n = 0;
  if (!r.Count(4, n)) return false;
  out.resize(n);
  for (IdSpan& s : out)
    if (!r.U16(s.First) || !r.U16(s.Last) || s.First > s.Last) return false;
  return true;
}

void LoadRules() {
  // Set before reading, so a missing or bad file is logged once and not tried again at each
  // lookup; the tables then stay empty.
  LoadedRulesRead = true;
  const std::string shown = table_file::DisplayName(kPracticeRulesFile);
  std::string error;
  try {
    const auto bytes = table_file::Read(kPracticeRulesFile);
    if (!bytes)
      error = shown + ": missing";
    else
      ReadPracticeRules(bytes->data(), bytes->size(), shown, LoadedRules, error);
  } catch (const std::exception& e) {
    error = e.what();
  }
  if (!error.empty()) WriteErrorLog("practice rules " + error);
}

}  // namespace

// Builds the tables in a local object and moves them to out at the very end, so a failure at any
// point leaves out untouched.
bool ReadPracticeRules(const uint8_t* data, size_t size, const std::string& shownName, PracticeRules& out,
                       std::string& error) {
  RuleReader r(data, size);
  PracticeRules rules;
  const auto fail = [&](const char* what) {
    error = shownName + ": " + what;
    return false;
  };
  for (std::vector<IdSpan>* list : {&rules.CastrationBarredArts, &rules.PracticeMapArts, &rules.Ceiling200Arts,
                                    &rules.Ceiling100Arts})
    if (!ReadSpans(r, *list)) return fail("bad id spans");
  size_t n = 0;
  if (!r.Count(12, n)) return fail("bad stone-wall rows");
  rules.StoneWallCopyTable.resize(n);
  for (StoneWallCopyRow& row : rules.StoneWallCopyTable) {
    // These results can be ignored: Count has already checked 12 bytes per row, two ids and four
    // arts of 2 bytes each.
    r.U16(row.Sect);
    r.U16(row.CopyItem);
    for (uint16_t& a : row.Arts) r.U16(a);
  }
  for (std::vector<ThirdTurnArt>& kind : rules.ThirdTurnKinds) {
    if (!r.Count(4, n)) return fail("bad third-turn kind");
    kind.resize(n);
    for (ThirdTurnArt& a : kind) {
      r.U16(a.Art);
      r.U16(a.MinLevel);
    }
  }
  // Leftover bytes mean that the counts and the data disagree, so the file is refused.
  if (!r.AtEnd()) return fail("bytes after the last table");
  out = std::move(rules);
  return true;
}

// The inverse of ReadPracticeRules. It throws invalid_argument for what the reader would refuse,
// an overlong list or a reversed span.
std::vector<uint8_t> WritePracticeRules(const PracticeRules& rules) {
  std::vector<uint8_t> out;
  const auto put = [&out](uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>(v >> 8));
  };
  const auto count = [&put](size_t n) {
    if (n > kMaxPracticeRuleEntries) throw std::invalid_argument("practice rules: too many entries");
    put(static_cast<uint16_t>(n));
  };
  for (const std::vector<IdSpan>* list : {&rules.CastrationBarredArts, &rules.PracticeMapArts,
                                          &rules.Ceiling200Arts, &rules.Ceiling100Arts}) {
    count(list->size());
    for (const IdSpan& s : *list) {
      if (s.First > s.Last) throw std::invalid_argument("practice rules: span ends before it starts");
      put(s.First);
      put(s.Last);
    }
  }
  count(rules.StoneWallCopyTable.size());
  for (const StoneWallCopyRow& row : rules.StoneWallCopyTable) {
    put(row.Sect);
    put(row.CopyItem);
    for (uint16_t a : row.Arts) put(a);
  }
  for (const std::vector<ThirdTurnArt>& kind : rules.ThirdTurnKinds) {
    count(kind.size());
    for (const ThirdTurnArt& a : kind) {
      put(a.Art);
      put(a.MinLevel);
    }
  }
  return out;
}

// Returns a reference to the shared object, so later calls of SetPracticeRules or
// ForgetPracticeRules change what a holder sees.
const PracticeRules& PracticeRuleTables() {
  if (!LoadedRulesRead) LoadRules();
  return LoadedRules;
}

void SetPracticeRules(const PracticeRules& rules) {
  LoadedRules = rules;
  LoadedRulesRead = true;
}

// Clears the tables and the flag, so the next PracticeRuleTables call reads the file again.
void ForgetPracticeRules() {
  LoadedRules = PracticeRules{};
  LoadedRulesRead = false;
}

// Both ends of a span belong to it, and spans may overlap or stand in any order. The id is
// compared as a signed 32-bit number, so a negative one matches nothing.
bool InIdSpans(const std::vector<IdSpan>& spans, int32_t id) {
  for (const IdSpan& s : spans)
    if (id >= s.First && id <= s.Last) return true;
  return false;
}
