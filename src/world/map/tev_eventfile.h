// Readers of the event files: the per-map event pack (events, conditions,
// effects) and the two text tables, plus the text unscrambling.
//
// Every reader is bounded: a count, length or offset that reaches past the
// bytes, or a table that would overflow, stops the read with an error text;
// what was read whole before it stays.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "world/map/tev_events.h"

class Tgk_MrgFile;

// Reads the named entry from the first archive that holds it and unpacks it
// (LZSS with its header). Answers "" when whole; kEntryAbsent when no
// archive holds it; `cut` when fewer bytes unpacked than the header says
// (out holds those); another text when nothing could be unpacked.
inline constexpr const char* kEntryAbsent = "absent";
std::string ReadEventEntry(std::initializer_list<Tgk_MrgFile*> archives, const std::string& name, const char* cut,
                           std::vector<uint8_t>& out);

// A little-endian cursor over bytes that never reads past their end: a read
// that does not fit marks the cursor failed and gives 0.
class TTev_ByteReader {
 public:
  TTev_ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint8_t U8();
  uint16_t U16();
  int16_t I16() { return static_cast<int16_t>(U16()); }
  int32_t I32();
  // One int32 into each field, in order.
  void I32s(std::initializer_list<int32_t*> fields) {
    for (int32_t* f : fields) *f = I32();
  }
  // count bytes as text; a failed read gives "".
  std::string Bytes(size_t count);
  void Skip(size_t count);
  // A count read from the data that must be 0 or more, with count entries of
  // entrySize bytes still to come (entrySize 0: no such check); otherwise the
  // reader fails and -1 comes back.
  int32_t Count(size_t entrySize);
  size_t Left() const { return failed_ ? 0 : size_ - pos_; }
  size_t Position() const { return pos_; }
  bool Failed() const { return failed_; }
  void Fail() { failed_ = true; }

 private:
  bool Take(size_t count);
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
  bool failed_ = false;
};

// Reads an unpacked event pack into the three tables (each reset over its
// used entries first). Answers "" when the whole file was read, else what
// stopped it; the tables then hold every record read whole before that, and
// their counts say how many.
std::string ReadEventPack(const uint8_t* data, size_t size, TTev_EventTable& events,
                          TTev_ConditionTable& conditions, TTev_EffectTable& effects);

// One text table: index records and the unpacked text bytes.
struct TTev_TextTable {
  struct Entry {
    int32_t Number = 0;
    uint16_t Length = 0;
    int32_t Offset = 0;
  };
  std::vector<Entry> Entries;
  std::vector<uint8_t> Bytes;
  void Clear() {
    Entries.clear();
    Bytes.clear();
  }
  // The plain text of number n (n >= 0), first match in index order; false
  // when absent.
  bool Find(int32_t n, std::string& text) const;
};

// Reads a text table entry (sizes, index, gzip stream). An index record whose
// text lies outside the unpacked bytes is dropped. Answers "" when read whole;
// otherwise the error, and the table is left empty.
std::string ReadTextTable(const uint8_t* data, size_t size, TTev_TextTable& table);

// Scrambles or unscrambles a text in place (the rule is its own inverse).
void ScrambleEventText(std::string& text);
