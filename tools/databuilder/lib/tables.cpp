/*
 * Encodes game tables and two network payloads from plain rows, and writes a starter set of table
 * files. The effect, daily login and move-map tables begin as a zeroed buffer from WithCount, with
 * the record count in front, and are then filled by offset; the text tables are built as lines and
 * scrambled, each with its own key constant. The payload builders return a string and don't touch
 * the disk. TablesCommand passes encoded bytes to WriteTableFile, which settles the real path and
 * creates the folders.
 */
#include "tables.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "platform/data_path.h"
#include "res/const_texts.h"
#include "res/effect_table.h"
#include "res/net_common.h"
#include "platform/record_bytes.h"
#include "res/scramble_keys.h"
#include "res/table_file.h"
#include "world/gk_scenectrl.h"

namespace databuilder {

namespace {

// Returns 4 + n * recordSize bytes; with n = 0 just the four count bytes remain, and that is the
// whole of an empty table. Record bytes an encoder leaves alone stay 0.
std::vector<uint8_t> WithCount(size_t n, size_t recordSize) {
  std::vector<uint8_t> bytes(4 + n * recordSize, 0);
  recbytes::PutI32(bytes.data(), static_cast<int32_t>(n));
  return bytes;
}

std::vector<uint8_t> ToBytes(const std::string& s) { return {s.begin(), s.end()}; }

}  // namespace

std::vector<uint8_t> EffectFile(const std::vector<EffectEntry>& effects) {
  auto bytes = WithCount(effects.size(), EffectRecord::kSize);
  for (size_t i = 0; i < effects.size(); ++i) {
    uint8_t* r = bytes.data() + 4 + i * EffectRecord::kSize;
    const EffectEntry& e = effects[i];
    recbytes::PutI32(r + EffectRecord::kIdOffset, e.Id);
    recbytes::PutI32(r + EffectRecord::kTypeOffset, e.Type);
    // One byte of the field is kept out of the text limit, and the limit stops at 255, the most a
    // single byte can hold: a 21-byte field would allow 20, a 300-byte field 255.
    recbytes::PutText(r + EffectRecord::kNameOffset,
                      std::min<size_t>(EffectRecord::kNameField - 1, 255), e.Name);
    recbytes::PutText(r + EffectRecord::kNoticeOffset,
                      std::min<size_t>(EffectRecord::kNoticeField - 1, 255), e.Notice);
    recbytes::PutText(r + EffectRecord::kStartOffset,
                      std::min<size_t>(EffectRecord::kStartField - 1, 255), e.Start);
    for (size_t k = 0; k < 4; ++k) {
      recbytes::PutText(r + EffectRecord::kEffectTextOffsets[k],
                        std::min<size_t>(EffectRecord::kEffectTextFields[k] - 1, 255),
                        e.EffectTexts[k]);
    }
  }
  return bytes;
}

std::vector<uint8_t> DayLoginItemFile(const std::vector<DayLoginItemRecord>& records) {
  auto bytes = WithCount(records.size(), DayLoginItemRecord::kSize);
  for (size_t i = 0; i < records.size(); ++i) {
    uint8_t* p = bytes.data() + 4 + i * DayLoginItemRecord::kSize;
    recbytes::PutI32(p, records[i].Day);
    for (size_t k = 0; k < 3; ++k) {
      // Reward k is an item and count pair of four bytes: k = 0 uses offsets 4 and 6, k = 2 uses
      // 12 and 14.
      recbytes::PutU16(p + 4 + 4 * k, records[i].Rewards[k].ItemId);
      recbytes::PutU16(p + 6 + 4 * k, records[i].Rewards[k].Count);
    }
  }
  return bytes;
}

std::vector<uint8_t> MoveMapFile(const std::vector<MoveMapRecord>& records) {
  auto bytes = WithCount(records.size(), MoveMapRecord::kSize);
  for (size_t i = 0; i < records.size(); ++i) {
    uint8_t* p = bytes.data() + 4 + i * MoveMapRecord::kSize;
    const MoveMapRecord& r = records[i];
    p[0] = r.HeadingFlag;
    // The one-byte flag ahead of it puts this number at offset 1, and the destinations are at odd
    // offsets too, so the values go in through byte writers and not through an aligned struct.
    recbytes::PutI32(p + 1, r.RecordIndex);
    recbytes::PutText(p + MoveMapRecord::kNameOffset,
                      std::min<size_t>(MoveMapRecord::kNameField - 1, 255), r.PlaceName);
    recbytes::PutI32(p + 261, r.Destination1);
    recbytes::PutI32(p + 265, r.Destination2);
    recbytes::PutI32(p + 269, r.Destination3);
  }
  return bytes;
}

// The key must be the one the reader of this file uses; the other scrambled tables here each name
// a different constant.
std::vector<uint8_t> AgreementFile(const std::vector<std::string>& lines) {
  return ToBytes(table_file::WriteScrambledLines(lines, scramble::kAgreementKey));
}

std::vector<std::string> DemoAgreementLines() {
  return {"演示服务器使用协议",
          "",
          "一、本程序只连接演示用的测试服务器，其中的角色、物品与金钱都不是真实财产。",
          "二、请勿在游戏中公开账号、密码或其他个人资料。",
          "三、测试服务器随时可能重新启动，进度不会保留。",
          "",
          "按「同意」开始游戏；按「不同意」或关闭本窗口则结束程序。"};
}

std::vector<uint8_t> DirtyWordFile(const std::vector<std::string>& words) {
  return ToBytes(table_file::WriteScrambledLines(words, scramble::kDirtyWordKey));
}

std::vector<uint8_t> WorldTextFile(const std::vector<WorldTextEntry>& entries) {
  std::vector<std::string> lines;
  for (const WorldTextEntry& e : entries) {
    // The first travel placeholder becomes "TravelDestinationNames|0|传送点1".
    lines.push_back(e.Table + "|" + std::to_string(e.Index) + "|" + e.Text);
  }
  return ToBytes(table_file::WriteScrambledLines(lines, scramble::kWorldTextKey));
}

namespace {
// Rows of three decimal numbers as "a,b,c" lines.
std::vector<std::string> TripleLines(const std::vector<WorldOffsetEntry>& rows) {
  std::vector<std::string> lines;
  for (const WorldOffsetEntry& r : rows)
    lines.push_back(std::to_string(r.Map) + "," + std::to_string(r.X) + "," + std::to_string(r.Y));
  return lines;
}
}  // namespace

std::vector<uint8_t> WorldOffsetFile(const std::vector<WorldOffsetEntry>& rows) {
  return WorldOffsetLines(TripleLines(rows));
}

// Holds the same "map,x,y" lines as WorldOffsetFile but under another key constant, so the two
// encoders aren't interchangeable.
std::vector<uint8_t> MapNameRowFile(const std::vector<WorldOffsetEntry>& rows) {
  return ToBytes(table_file::WriteScrambledLines(TripleLines(rows), scramble::kMapNameRowKey));
}

// Takes finished lines and scrambles them as they are, without checking that they hold three
// numbers.
std::vector<uint8_t> WorldOffsetLines(const std::vector<std::string>& lines) {
  return ToBytes(table_file::WriteScrambledLines(lines, scramble::kWorldOffsetKey));
}

// Two entries give the words 2, id, price, id, price. The count is cast to 16 bits, so the list
// must stay at 65535 entries or fewer for count and content to agree.
std::string ExchangeListPayload(const std::vector<ExchangeListEntry>& entries) {
  TNetCommon_Write out;
  out.WriteWord(static_cast<uint16_t>(entries.size()));
  for (const auto& e : entries) {
    out.WriteWord(e.ItemId);
    out.WriteWord(e.Price);
  }
  return out.Data();
}

// Each level writes its count ahead of its members, so a reader can walk brackets, series and
// entries without end marks. The bracket count goes out as a byte, those of series and entries as
// 16-bit words, so they must stay within 255 and 65535.
std::string MallCataloguePayload(const std::vector<TWyl_Bracket>& brackets) {
  TNetCommon_Write out;
  out.WriteByte(static_cast<uint32_t>(brackets.size()));
  for (const auto& b : brackets) {
    out.WriteString(b.Name);
    out.WriteWord(static_cast<uint16_t>(b.Series.size()));
    for (const auto& s : b.Series) {
      out.WriteString(s.Name);
      out.WriteWord(static_cast<uint16_t>(s.Entries.size()));
      for (const auto& e : s.Entries) {
        out.WriteWord(e.ItemId);
        out.WriteWord(e.Number);
      }
    }
  }
  return out.Data();
}

std::vector<WorldTextEntry> TravelDestinationPlaceholders() {
  std::vector<WorldTextEntry> out;
  // The index runs 0..74 while the label counts from 1, so index 74 is 传送点75.
  for (int i = 0; i < 75; ++i) out.push_back({"TravelDestinationNames", i, "传送点" + std::to_string(i + 1)});
  return out;
}

std::vector<uint8_t> RaceCourseFile(const RaceCourseTable& courses) { return courses.ToBytes(); }

void WriteTableFile(const std::filesystem::path& folder, const std::string& gamePath,
                    const std::vector<uint8_t>& bytes) {
  // Existing folders are matched whatever their letter case, so "Dat\" and
  // "dat\" land in one folder.
  const auto target = DataPath::ForWrite(folder, gamePath);
  if (!target) throw std::invalid_argument("refused game path " + gamePath);
  const std::filesystem::path path = *target;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// Writes tables without rows, except for the world texts, which get the 75 travel placeholders. An
// exception ends the run and leaves the files written before it in place.
int TablesCommand(int argc, char** argv) {
  if (argc != 1) {
    std::fputs("usage: databuilder tables OUTDIR\n", stderr);
    return 2;
  }
  const std::filesystem::path folder = argv[0];
  WriteTableFile(folder, "dat\\Effect.dat", EffectFile({}));
  WriteTableFile(folder, "dat\\DayLoginItem.dat", DayLoginItemFile({}));
  WriteTableFile(folder, "dat\\PlugIn_MoveMap.dat", MoveMapFile({}));
  WriteTableFile(folder, "Dat\\DirtyWord.Dat", DirtyWordFile({}));
  WriteTableFile(folder, kWorldTextFile, WorldTextFile(TravelDestinationPlaceholders()));
  WriteTableFile(folder, kWorldOffsetFile, WorldOffsetFile({}));
  return 0;
}

}  // namespace databuilder
