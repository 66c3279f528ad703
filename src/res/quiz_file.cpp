/*
 * Turns question files into records with readable texts and back, and holds the fixed facts of
 * each quiz kind. LoadQuizFile reads the bytes, ReadQuizRecords checks the count and unscrambles
 * each record through the text getter and setter, and WriteQuizRecords runs the same steps in
 * reverse. Only text bytes are XOR-ed; length bytes stay plain, which is why one routine serves
 * both directions.
 */
#include "res/quiz_file.h"

#include <algorithm>
#include <exception>

#include "res/filelog.h"
#include "res/scramble_keys.h"
#include "res/table_file.h"

std::string QuizText(const QuizRecord& record, size_t field) {
  if (field >= std::size(kQuizFields)) return std::string();
  const QuizTextField f = kQuizFields[field];
  // Limits a damaged length byte to the field, so a 30-byte answer marked 200 cannot run into the
  // next field.
  const size_t n = std::min<size_t>(record[f.Offset], f.Room);
  return std::string(reinterpret_cast<const char*>(record.data() + f.Offset + 1), n);
}

void SetQuizText(QuizRecord& record, size_t field, const std::string& text) {
  if (field >= std::size(kQuizFields)) return;
  const QuizTextField f = kQuizFields[field];
  const size_t n = std::min(text.size(), f.Room);
  record[f.Offset] = static_cast<uint8_t>(n);
  // Clears the whole room before copying, so a shorter text leaves nothing of the longer one
  // before it.
  std::fill(record.begin() + static_cast<std::ptrdiff_t>(f.Offset + 1),
            record.begin() + static_cast<std::ptrdiff_t>(f.Offset + 1 + f.Room), uint8_t{0});
  std::copy_n(text.begin(), n, record.begin() + static_cast<std::ptrdiff_t>(f.Offset + 1));
}

void UnscrambleQuizText(std::string& text, uint8_t key) {
  for (char& c : text) c = static_cast<char>(static_cast<uint8_t>(c) ^ key);
}

namespace {

// Unscrambles (or scrambles) the five texts of a record in place.
void XorRecordTexts(QuizRecord& record, uint8_t key) {
  // XOR keeps the length, so each text goes back into its own field uncut. Bytes behind a text
  // come out as zero, not scrambled.
  for (size_t f = 0; f < std::size(kQuizFields); ++f) {
    std::string t = QuizText(record, f);
    UnscrambleQuizText(t, key);
    SetQuizText(record, f, t);
  }
}

}  // namespace

bool ReadQuizRecords(const uint8_t* data, size_t size, uint8_t key, std::vector<QuizRecord>& out,
                     std::string& error) {
  if (size < 4) {
    error = "no record count";
    return false;
  }
  // Joined as unsigned, so a set top bit shifts cleanly and then shows up as a negative count,
  // refused below.
  const int32_t n = static_cast<int32_t>(static_cast<uint32_t>(data[0]) | static_cast<uint32_t>(data[1]) << 8 |
                                         static_cast<uint32_t>(data[2]) << 16 | static_cast<uint32_t>(data[3]) << 24);
  if (n < 0 || n > kMaxQuizRecords) {
    error = "record count " + std::to_string(n);
    return false;
  }
  // Compares whole records: 4 + 449 bytes hold only one record of 225, so a count of 2 fails.
  // Extra bytes at the end are accepted.
  if ((size - 4) / kQuizRecordSize < static_cast<size_t>(n)) {
    error = std::to_string(size) + " bytes for " + std::to_string(n) + " records";
    return false;
  }
  // Filled apart from out, which changes only once every record is done.
  std::vector<QuizRecord> records(static_cast<size_t>(n));
  for (size_t i = 0; i < records.size(); ++i) {
    std::copy_n(data + 4 + i * kQuizRecordSize, kQuizRecordSize, records[i].begin());
    XorRecordTexts(records[i], key);
  }
  out = std::move(records);
  return true;
}

std::vector<uint8_t> WriteQuizRecords(const std::vector<QuizRecord>& records, uint8_t key) {
  std::vector<uint8_t> out;
  out.reserve(4 + records.size() * kQuizRecordSize);
  const auto n = static_cast<uint32_t>(records.size());
  for (int b = 0; b < 4; ++b) out.push_back(static_cast<uint8_t>(n >> (8 * b)));
  // Takes each record by value, so the scrambling leaves the caller's records plain.
  for (QuizRecord r : records) {
    XorRecordTexts(r, key);
    out.insert(out.end(), r.begin(), r.end());
  }
  return out;
}

// A null name, as QuizFileOf gives for an unknown kind, returns no records and logs nothing. Other
// failures, exceptions included, end as one log line and an empty list.
std::vector<QuizRecord> LoadQuizFile(const char* fileName, uint8_t key) {
  std::vector<QuizRecord> records;
  if (fileName == nullptr) return records;
  std::string error;
  try {
    const auto bytes = table_file::Read(fileName);
    if (!bytes)
      error = "missing";
    else
      ReadQuizRecords(bytes->data(), bytes->size(), key, records, error);
  } catch (const std::exception& e) {
    error = e.what();
  }
  if (!error.empty()) WriteErrorLog("quiz file " + table_file::DisplayName(fileName) + ": " + error);
  return records;
}

const char* QuizFileOf(uint8_t kind) {
  switch (kind) {
    case 1: return "dat\\stitch.dat";
    case 2: return "dat\\lightQAs.dat";
    case 3: return "dat\\PumpkinQA.dat";
    case 5: return "dat\\LoverQA.dat";
    case 6: return "dat\\MedFall.dat";
    case 7: return "dat\\Quorla.dat";
    default: return nullptr;
  }
}

// Testing for a file first means that kQuizKeys is indexed only by a known kind.
uint8_t QuizKeyOf(uint8_t kind) { return QuizFileOf(kind) != nullptr ? scramble::kQuizKeys[kind] : 0; }

uint8_t QuizSecondsOf(uint8_t kind) {
  switch (kind) {
    case 1: return 15;
    case 2: return 10;
    case 3: case 5: case 6: case 7: return 20;
    default: return 0;
  }
}

// A first draw gives 1..5, and a 5 is replaced by a second draw of 2..4 with the other addend. If
// the first sum is 13, 13 mod 5 is 3 and the position is 4. If it is 9, the draw is 5, and a
// second sum of 7 gives 7 mod 3 + 2 = 3.
uint8_t QuizRightPosition(int32_t n, int64_t a) {
  if (n < 1 || n > 10) return 0;
  // The % operator keeps the sign of a negative sum, so m is added and the remainder taken again:
  // -1 mod 5 becomes 4, not -1.
  const auto mod = [](int64_t v, int64_t m) { return ((v % m) + m) % m; };
  const int64_t first = mod(a + scramble::kQuizAddends[n - 1][0], 5) + 1;
  if (first != 5) return static_cast<uint8_t>(first);
  return static_cast<uint8_t>(mod(a + scramble::kQuizAddends[n - 1][1], 3) + 2);
}
