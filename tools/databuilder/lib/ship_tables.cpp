/*
 * Turns rows of ship parts, NPC ship homes and throw ranges into fixed-layout bytes and saves them
 * at the path named on the command line. Each command checks its argument count, builds the demo
 * rows, encodes them and hands the bytes to WriteBytes, whose 0 or 1 becomes the exit code. The
 * part and ship encoders fill in offsets of a zeroed buffer, so bytes they don't set stay 0; the
 * throw-range encoder appends characters instead. Bad rows throw during encoding, before the
 * output file is opened.
 */
#include "ship_tables.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "platform/record_bytes.h"

namespace databuilder {

namespace {

// Stores a length byte and then the text without a terminator, so the field takes maxLen + 1
// bytes. The limit counts bytes, not characters, and is checked before anything is written, so a
// long name can't run into the next field. The rest of the field is left alone, which is why
// callers pass a zeroed buffer.
void PutText(uint8_t* p, const std::string& text, size_t maxLen) {
  if (text.size() > maxLen) throw std::invalid_argument("name too long: " + text);
  p[0] = static_cast<uint8_t>(text.size());
  for (size_t i = 0; i < text.size(); ++i) p[1 + i] = static_cast<uint8_t>(text[i]);
}

int WriteBytes(const char* path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", path);
    return 1;
  }
  return 0;
}

}  // namespace

std::vector<uint8_t> ShipItemFileBytes(const std::vector<ShipItemRecord>& rows) {
  std::vector<uint8_t> bytes(4 + rows.size() * ShipItemRecord::Size, 0);
  recbytes::PutI32(bytes.data(), static_cast<int32_t>(rows.size()));
  for (size_t i = 0; i < rows.size(); ++i) {
    uint8_t* p = bytes.data() + 4 + i * ShipItemRecord::Size;
    const ShipItemRecord& r = rows[i];
    p[0] = r.PartId;
    // The length byte goes to offset 1 and up to 20 bytes of text fill 2..21, ending just before
    // the durability at 22.
    PutText(p + 1, r.Name, 20);
    p[22] = r.Durability;
    for (size_t m = 0; m < 5; ++m) {
      // Each material takes four bytes: for m = 1 the item goes to 28..29 and the count to 30,
      // while byte 31 stays 0.
      recbytes::PutU16(p + 24 + 4 * m, r.Materials[m].Item);
      p[26 + 4 * m] = r.Materials[m].Count;
    }
    for (size_t s = 0; s < 3; ++s) {
      p[44 + 2 * s] = r.Skills[s].Number;
      p[45 + 2 * s] = r.Skills[s].MinLevel;
    }
    p[50] = static_cast<uint8_t>(r.Power);
    p[51] = r.FittingKind;
    p[52] = r.Capacity;
  }
  return bytes;
}

std::vector<uint8_t> SerShipFileBytes(const std::vector<SerShipRow>& rows) {
  std::vector<uint8_t> bytes(rows.size() * SerShipTable::RecordSize, 0);
  for (size_t i = 0; i < rows.size(); ++i) {
    uint8_t* p = bytes.data() + i * SerShipTable::RecordSize;
    recbytes::PutI32(p, rows[i].Id);
    // The length byte is at 4 and the text in 5..26, so the home position begins at the odd offset
    // 27; HomeY at 29..30 closes the 31-byte record.
    PutText(p + 4, rows[i].Name, 22);
    recbytes::PutU16(p + 27, rows[i].HomeX);
    recbytes::PutU16(p + 29, rows[i].HomeY);
  }
  return bytes;
}

std::vector<ShipItemRecord> DemoShipItems() {
  // Our own demo parts: a mast, a cannon and a repair room.
  std::vector<ShipItemRecord> rows(3);
  rows[0].PartId = 11, rows[0].Name = "小桅杆", rows[0].Durability = 80, rows[0].FittingKind = 1, rows[0].Power = 5;
  rows[1].PartId = 21, rows[1].Name = "小火炮", rows[1].Durability = 60, rows[1].FittingKind = 2;
  rows[2].PartId = 51, rows[2].Name = "修理间", rows[2].Durability = 50, rows[2].FittingKind = 5, rows[2].Capacity = 2;
  // The cannon wants three pieces of iron ore; the demo character carries
  // two, so its own making is refused by name ("铁矿石原料不够"). The mast
  // and the repair room want a piece of wood, which the character carries.
  // (The part-making window writes the first material's line where a part
  // without materials has its capacity or power: every part names one.)
  rows[1].Materials[0] = {34901, 3};
  rows[0].Materials[0] = {34902, 1};
  rows[2].Materials[0] = {34902, 1};
  return rows;
}

std::vector<SerShipRow> DemoSerShips() { return {{100000013, "海盗快船", 10100, 2300}}; }

Command ShipItemsCommand() {
  return {"ship-items", "ship-items FILE  (the demo's ship parts, dat\\ShipItem.dat, at FILE)",
          [](int argc, char** argv) {
            if (argc != 1) {
              std::fputs("usage: databuilder ship-items FILE\n", stderr);
              return 2;
            }
            return WriteBytes(argv[0], ShipItemFileBytes(DemoShipItems()));
          }};
}

Command SerShipsCommand() {
  return {"ser-ships", "ser-ships FILE  (the demo's NPC ship homes, dat\\SerShip.Dat, at FILE)",
          [](int argc, char** argv) {
            if (argc != 1) {
              std::fputs("usage: databuilder ser-ships FILE\n", stderr);
              return 2;
            }
            return WriteBytes(argv[0], SerShipFileBytes(DemoSerShips()));
          }};
}

std::vector<uint8_t> ThrowRangeFileBytes(const std::vector<ThrowRangeRow>& rows) {
  if (rows.size() > 360) throw std::invalid_argument("more than 360 throw-range rows");
  std::vector<uint8_t> bytes;
  bytes.reserve(rows.size() * 124);
  for (const ThrowRangeRow& row : rows) {
    // 31 fields of 3 characters and 30 commas make 93 + 30 = 123 bytes, which with this length
    // byte gives a 124-byte record.
    bytes.push_back(123);
    for (size_t j = 0; j < row.size(); ++j) {
      // A fourth digit would widen the printed field, and the copy below takes exactly three
      // characters; 7 becomes two blanks and a 7.
      if (row[j] > 999) throw std::invalid_argument("throw range above 999");
      char field[8];
      std::snprintf(field, sizeof field, "%3u", static_cast<unsigned>(row[j]));
      bytes.insert(bytes.end(), field, field + 3);
      if (j + 1 < row.size()) bytes.push_back(',');
    }
  }
  return bytes;
}

std::vector<ThrowRangeRow> DemoThrowRanges() {
  ThrowRangeRow row{};
  for (size_t j = 0; j < row.size(); ++j) row[j] = static_cast<uint16_t>(120 + 12 * j);
  return std::vector<ThrowRangeRow>(360, row);
}

Command ThrowRangesCommand() {
  return {"snow-ranges", "snow-ranges FILE  (the demo's throw-range table, dat\\snowlen.dat, at FILE)",
          [](int argc, char** argv) {
            if (argc != 1) {
              std::fputs("usage: databuilder snow-ranges FILE\n", stderr);
              return 2;
            }
            return WriteBytes(argv[0], ThrowRangeFileBytes(DemoThrowRanges()));
          }};
}

}  // namespace databuilder
