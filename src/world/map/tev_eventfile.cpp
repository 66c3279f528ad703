/*
 * Unpacks event entries, parses them into the event, condition and effect tables, and loads and
 * looks up the texts. The bytes from ReadEventEntry go to ReadEventPack, which walks them with a
 * single cursor, so each record reader must consume exactly its record's length or everything
 * after it is misread. A failed cursor stays failed and gives zeros, which lets the record readers
 * run on and leaves one Failed() check to the end of each record. Texts stay scrambled in their
 * table; Find unscrambles a copy.
 */
#include "world/map/tev_eventfile.h"

#include <zlib.h>

#include <utility>

#include "platform/show_message.h"
#include "res/gk_file.h"
#include "res/lzss.h"
#include "res/scramble_keys.h"

std::string ReadEventEntry(std::initializer_list<Tgk_MrgFile*> archives, const std::string& name, const char* cut,
                           std::vector<uint8_t>& out) {
  out.clear();
  for (Tgk_MrgFile* a : archives) {
    if (a == nullptr) continue;
    const int32_t index = a->IndexOf(name);
    // The index is not tested for an absent name here; a negative entry size is what moves the
    // search to the next archive. Once an archive has the entry, its result is final, good or bad.
    if (a->EntrySize(index) < 0) continue;
    const std::vector<uint8_t> packed = a->ReadEntryBytes(index);
    const int32_t size = LzssUnpackedSize(packed.data(), static_cast<int32_t>(packed.size()));
    // A match of two bytes unpacks to at most 18: a larger size is a damaged
    // header, not a reason to reserve gigabytes.
    if (size <= 0 || static_cast<uint64_t>(size) > packed.size() * 9ull + 16) return "unpacked size out of range";
    out.resize(static_cast<size_t>(size));
    const int32_t got = LzssDecode(static_cast<int32_t>(packed.size()), packed.data(), out.data(), size);
    // Trims the buffer to what really came out, so the caller never sees the zero filling as data;
    // a negative result leaves it empty.
    out.resize(static_cast<size_t>(got < 0 ? 0 : got));
    if (got == size) return std::string();
    // The player is told; the load goes on with what came out.
    ShowMessage(cut);
    return std::string(cut);
  }
  return kEntryAbsent;
}

bool TTev_ByteReader::Take(size_t count) {
  // pos_ never passes size_, so the subtraction cannot wrap, while pos_ + count could overflow for
  // a huge count.
  if (failed_ || count > size_ - pos_) {
    failed_ = true;
    return false;
  }
  return true;
}

uint8_t TTev_ByteReader::U8() {
  if (!Take(1)) return 0;
  return data_[pos_++];
}

uint16_t TTev_ByteReader::U16() {
  if (!Take(2)) return 0;
  const uint16_t v = static_cast<uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
  pos_ += 2;
  return v;
}

int32_t TTev_ByteReader::I32() {
  if (!Take(4)) return 0;
  uint32_t v = 0;
  // Goes from the highest byte down, unsigned so the shifts are well defined: 01 02 00 00 gives
  // 513.
  for (int i = 3; i >= 0; --i) v = (v << 8) | data_[pos_ + static_cast<size_t>(i)];
  pos_ += 4;
  return static_cast<int32_t>(v);
}

std::string TTev_ByteReader::Bytes(size_t count) {
  if (!Take(count)) return {};
  std::string s(reinterpret_cast<const char*>(data_ + pos_), count);
  pos_ += count;
  return s;
}

void TTev_ByteReader::Skip(size_t count) {
  if (Take(count)) pos_ += count;
}

int32_t TTev_ByteReader::Count(size_t entrySize) {
  const int32_t n = I32();
  if (failed_) return -1;
  // Divides instead of multiplying so a huge count cannot overflow. With 40 bytes left and 10-byte
  // entries, 4 passes and 5 fails. This also bounds what callers reserve and how long they loop.
  if (n < 0 || (entrySize > 0 && static_cast<size_t>(n) > (size_ - pos_) / entrySize)) {
    failed_ = true;
    return -1;
  }
  return n;
}

namespace {

std::vector<int32_t> ReadIdList(TTev_ByteReader& r) {
  const int32_t n = r.Count(4);
  std::vector<int32_t> ids;
  if (n < 0) return ids;
  ids.reserve(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) ids.push_back(r.I32());
  return ids;
}

void ReadKeyValues(TTev_ByteReader& r, std::vector<TTev_KeyValue>& out) {
  // An entry is a 2-byte key and a 4-byte value. A failed count is -1, so the loop does not run.
  const int32_t n = r.Count(6);
  for (int32_t i = 0; i < n; ++i) {
    TTev_KeyValue e;
    e.Key = r.U16();
    e.Value = r.I32();
    out.push_back(e);
  }
}

void ReadKeyPairs(TTev_ByteReader& r, std::vector<TTev_KeyPair>& out) {
  // Ten bytes per entry: a 2-byte key and two 4-byte values.
  const int32_t n = r.Count(10);
  for (int32_t i = 0; i < n; ++i) {
    TTev_KeyPair e;
    e.Key = r.U16();
    e.A = r.I32();
    e.B = r.I32();
    out.push_back(e);
  }
}

// Tagged lists up to tag 255: 0 and 2 are (key, value) lists, 1 the pair
// list; other tags carry no data.
void ReadTaggedLists(TTev_ByteReader& r, std::vector<TTev_KeyValue>& tag0, std::vector<TTev_KeyPair>& tag1,
                     std::vector<TTev_KeyValue>& tag2) {
  // Each pass consumes a tag byte or fails the cursor, so the loop ends even when the closing 255
  // is absent.
  while (!r.Failed()) {
    const uint8_t tag = r.U8();
    if (r.Failed() || tag == 255) return;
    if (tag == 0)
      ReadKeyValues(r, tag0);
    else if (tag == 1)
      ReadKeyPairs(r, tag1);
    else if (tag == 2)
      ReadKeyValues(r, tag2);
  }
}

// The type byte alone decides which fields follow. A type without a case takes no further bytes,
// so the next record starts right after it. Fields the type does not carry keep the values the
// caller's Reset gave them.
void ReadCondition(TTev_ByteReader& r, TTev_Condition& c) {
  c.Type = r.U8();
  switch (c.Type) {
    case 1: case 2: case 3: case 4: case 11: case 12: case 13: case 14:
      c.Mode = r.U8();
      ReadTaggedLists(r, c.ItemList, c.PairList, c.AttrList);
      break;
    case 5:
      c.Mode = r.U8();
      for (auto& w : c.Worn) w = r.I16();
      break;
    case 6:
      for (auto& b : c.Low) b = r.U8();
      for (auto& b : c.High) b = r.U8();
      break;
    case 7:
      // The pointers stand in file order, which is not the order of the value names; rearranging
      // them would read the numbers into the wrong fields.
      r.I32s({&c.CompareOp, &c.SubKind, &c.CompareOp2, &c.Value1, &c.CompareOp3, &c.Value2});
      break;
    case 8:
      c.Mode = r.U8();
      ReadKeyValues(r, c.AttrList);
      break;
    case 9:
      c.Mode = r.U8();
      break;
    case 10: case 20:
      c.SubKind = r.I32();
      break;
    case 15:
      r.I32s({&c.SubKind, &c.Value1, &c.Value2});
      break;
    case 16: case 17: case 18: case 19: case 21: case 27: case 28:
      r.I32s({&c.Value1, &c.Value2});
      break;
    case 22:
      r.I32s({&c.SubKind, &c.CompareOp, &c.Value1});
      break;
    case 23: case 24: case 25: case 26:
      ReadKeyValues(r, c.AttrList);
      break;
    case 31:
      r.I32s({&c.SubKind, &c.CompareOp2, &c.Value1});
      break;
    case 32:
      r.I32s({&c.SubKind, &c.CompareOp2, &c.Value1, &c.CompareOp3, &c.Value2});
      break;
    default:
      break;
  }
}

std::vector<TTev_StatusEntry> ReadStatusList(TTev_ByteReader& r) {
  // Fifteen bytes per entry: one byte, a 2-byte number and three 4-byte numbers.
  const int32_t n = r.Count(15);
  std::vector<TTev_StatusEntry> list;
  for (int32_t i = 0; i < n; ++i) {
    TTev_StatusEntry e;
    e.B = r.U8();
    e.W = r.I16();
    e.V1 = r.I32();
    e.V2 = r.I32();
    e.V3 = r.I32();
    list.push_back(e);
  }
  return list;
}

void ReadWar(TTev_ByteReader& r, TTev_War& w) {
  r.I32s({&w.Scenario, &w.WinEvent, &w.LoseEvent});
  w.WarByte1 = r.U8();
  w.WarByte2 = r.U8();
  const int32_t n = r.Count(26);
  for (int32_t i = 0; i < n; ++i) {
    TTev_WarRecord rec;
    rec.Number = r.I16();
    const std::string field = r.Bytes(21);
    // The name field is 21 bytes: a length byte, then room for 20 characters. A length of 5 takes
    // bytes 1 to 5, and a length of 200 is cut to 20. The field is empty only after a failed read,
    // when there is no length byte to look at.
    if (!field.empty()) rec.Name = field.substr(1, std::min<size_t>(static_cast<uint8_t>(field[0]), 20));
    for (auto& b : rec.Bytes) b = r.U8();
    w.Records.push_back(std::move(rec));
  }
  w.Status.Kind = r.U8();
  w.Status.Value = r.I32();
  w.Status.First = ReadStatusList(r);
  w.Status.Second = ReadStatusList(r);
}

// Works as ReadCondition does: the type picks the layout, and a type without a case has no more
// data. Several types share fields, so what Code or Arg means depends on Type.
void ReadEffect(TTev_ByteReader& r, TTev_Effect& e) {
  e.Type = r.U8();
  switch (e.Type) {
    case 1: case 21:
      e.Numbers = ReadIdList(r);
      break;
    case 2:
      ReadWar(r, e.War);
      break;
    case 3:
      r.I32s({&e.TargetMap, &e.TargetX, &e.TargetY});
      e.TargetDir = r.U8();
      break;
    case 4: case 5:
      e.B1 = r.U8();
      e.B2 = r.U8();
      ReadTaggedLists(r, e.ListA, e.ListB, e.ListC);
      break;
    case 9: {
      e.Code = r.I32();
      const int32_t n = r.Count(8);
      for (int32_t i = 0; i < n; ++i) {
        // Read into a variable first because the order in which call arguments are evaluated is
        // not fixed; two reads inside the call could swap the pair.
        const int32_t a = r.I32();
        e.Pairs.emplace_back(a, r.I32());
      }
      break;
    }
    case 10: case 14: case 18: case 19: case 20: case 22: case 23:
      e.Code = r.I32();
      break;
    case 11: case 36:
      e.Arg = r.I32();
      break;
    case 13:
      r.I32s({&e.Extra1, &e.Extra2});
      // The flag is stored inverted: a byte of 0 gives 1, and other values give 0.
      e.ExtraFlag = r.U8() == 0 ? 1 : 0;
      break;
    case 16:
      e.Numbers2 = ReadIdList(r);
      break;
    case 25: case 26:
      // These types borrow the two event fields of War without reading a war record.
      r.I32s({&e.Code, &e.War.WinEvent, &e.War.LoseEvent});
      break;
    case 27: case 34:
      r.I32s({&e.Code, &e.Arg});
      break;
    case 28:
      ReadKeyValues(r, e.ListC);
      break;
    case 29: case 30: case 31: case 35:
      // The same two fields as types 27 and 34, but in the opposite order in the file.
      r.I32s({&e.Arg, &e.Code});
      break;
    case 32:
      e.Code = r.I32();
      e.Numbers2 = ReadIdList(r);
      break;
    default:
      break;
  }
}

std::string Stopped(const char* what, int32_t index) {
  return std::string(what) + " " + std::to_string(index) + " cut off";
}

}  // namespace

std::string ReadEventPack(const uint8_t* data, size_t size, TTev_EventTable& events,
                          TTev_ConditionTable& conditions, TTev_EffectTable& effects) {
  events.Reset();
  conditions.Reset();
  effects.Reset();
  TTev_ByteReader r(data, size);
  // Top-level counts only need to be 0 or more: the records are read until
  // the bytes end, keeping those read whole.
  const int32_t e = r.Count(0);
  if (e < 0) return "event count out of range";
  // Refused before a single record is read. The conditions and effects come after the events, so
  // they stay empty too.
  if (e > TTev_EventTable::Capacity) return "more events than the table holds: " + std::to_string(e);
  for (int32_t i = 0; i < e; ++i) {
    TTev_Event& ev = events.Items[static_cast<size_t>(i)];
    r.Skip(20);
    // Only a byte of exactly 1 switches the event on; 2 or 255 count as off.
    ev.Status = r.U8() == 1 ? 1 : 0;
    ev.Conditions = ReadIdList(r);
    ev.Effects = ReadIdList(r);
    if (r.Failed()) {
      // Wipes the half-read record, since its slot lies past Count and must not keep partial
      // lists.
      ev.Reset();
      return Stopped("event", i);
    }
    events.Count = i + 1;
  }
  const int32_t c = r.Count(0);
  if (c < 0) return "condition count out of range";
  if (c > TTev_ConditionTable::Capacity) return "more conditions than the table holds: " + std::to_string(c);
  for (int32_t i = 0; i < c; ++i) {
    TTev_Condition& cond = conditions.Items[static_cast<size_t>(i)];
    // ReadCondition sets only the fields of its type, so leftovers in the slot have to go first.
    cond.Reset();
    ReadCondition(r, cond);
    if (r.Failed()) {
      cond.Reset();
      return Stopped("condition", i);
    }
    conditions.Count = i + 1;
  }
  const int32_t f = r.Count(0);
  if (f < 0) return "effect count out of range";
  if (f > TTev_EffectTable::Capacity) return "more effects than the table holds: " + std::to_string(f);
  for (int32_t i = 0; i < f; ++i) {
    TTev_Effect& eff = effects.Items[static_cast<size_t>(i)];
    eff.Reset();
    eff.TableIndex = i;
    ReadEffect(r, eff);
    if (r.Failed()) {
      eff.Reset();
      return Stopped("effect", i);
    }
    effects.Count = i + 1;
  }
  return {};
}

bool TTev_TextTable::Find(int32_t n, std::string& text) const {
  if (n < 0) return false;
  for (const Entry& e : Entries) {
    if (e.Number != n) continue;
    // Entries are checked on load; the check stays so a table filled by hand
    // cannot read outside its bytes either.
    if (e.Offset < 0 || static_cast<size_t>(e.Offset) + e.Length > Bytes.size()) return false;
    text.assign(reinterpret_cast<const char*>(Bytes.data()) + e.Offset, e.Length);
    // Works on the caller's copy; unscrambling Bytes in place would scramble the text again on the
    // next lookup.
    ScrambleEventText(text);
    return true;
  }
  return false;
}

std::string ReadTextTable(const uint8_t* data, size_t size, TTev_TextTable& table) {
  table.Clear();
  TTev_ByteReader r(data, size);
  const int32_t unpacked = r.I32();
  const int32_t packed = r.I32();
  // An index record takes ten bytes: number 4, length 2, offset 4. The check below also covers the
  // -1 of a failed count, so n is a valid vector size afterwards.
  const int32_t n = r.Count(10);
  if (r.Failed() || unpacked < 0 || packed < 0) return "text table header damaged";
  std::vector<TTev_TextTable::Entry> entries(static_cast<size_t>(n));
  for (auto& e : entries) {
    e.Number = r.I32();
    e.Length = r.U16();
    e.Offset = r.I32();
  }
  if (r.Left() < static_cast<size_t>(packed)) return "text stream cut off";
  // Deflate never packs better than about 1:1032, so a larger size is a
  // damaged header, not a reason to reserve gigabytes.
  if (static_cast<uint64_t>(unpacked) > static_cast<uint64_t>(packed) * 1032 + 1024)
    return "text size does not fit its stream";
  const uint8_t* stream = data + r.Position();
  // A gzip stream: inflate with the gzip wrapper, into exactly U bytes.
  std::vector<uint8_t> bytes(static_cast<size_t>(unpacked));
  z_stream z{};
  if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) return "text stream: cannot start unpacking";
  z.next_in = const_cast<Bytef*>(stream);
  z.avail_in = static_cast<uInt>(packed);
  z.next_out = bytes.data();
  z.avail_out = static_cast<uInt>(bytes.size());
  // The whole stream goes through in one call. Text longer than the stated size does not reach
  // Z_STREAM_END, and shorter text leaves got too small, so both are refused below.
  const int rc = inflate(&z, Z_FINISH);
  const size_t got = bytes.size() - z.avail_out;
  inflateEnd(&z);
  if (rc != Z_STREAM_END || got != bytes.size()) return "text stream does not unpack to its size";
  for (const auto& e : entries) {
    if (e.Offset >= 0 && static_cast<size_t>(e.Offset) + e.Length <= bytes.size()) table.Entries.push_back(e);
  }
  // The entries and bytes are stored only after the stream has proved whole, which keeps the table
  // empty on the errors above.
  table.Bytes = std::move(bytes);
  return {};
}

void ScrambleEventText(std::string& text) {
  const size_t len = text.size();
  const char key = static_cast<char>(scramble::kEventTextKey);
  // Swaps every second character with its mirror from the end and applies the key to both. With
  // length 5, characters 1 and 5 trade places, 3 is changed where it stands, and 2 and 4 stay as
  // they are. Doing it twice restores the text, and an empty text skips the loop.
  for (size_t i = 1; i <= (len + 1) / 2; i += 2) {
    const size_t j = len + 1 - i;
    if (i == j) {
      text[i - 1] ^= key;
    } else {
      const char a = text[i - 1];
      text[i - 1] = static_cast<char>(text[j - 1] ^ key);
      text[j - 1] = static_cast<char>(a ^ key);
    }
  }
}
