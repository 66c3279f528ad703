// The question files of the event quizzes and the lantern riddles (game
// data): an int32 little-endian record count n, then n records of 225 bytes,
// numbered from 1 by the server. A record holds five texts, each a plain
// length byte and its text bytes XOR-ed with the file's key: the question
// (100 bytes of room) and four answers (30 bytes each), the right answer
// first. Bytes after a text's length are ignored.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr size_t kQuizRecordSize = 225;
// More records than any quiz needs; a larger count is refused.
inline constexpr int32_t kMaxQuizRecords = 4000;
using QuizRecord = std::array<uint8_t, kQuizRecordSize>;

// The texts of a record: 0 the question, 1..4 the answers.
struct QuizTextField {
  size_t Offset;
  size_t Room;
};
inline constexpr QuizTextField kQuizFields[5] = {{0, 100}, {101, 30}, {132, 30}, {163, 30}, {194, 30}};

// The text of field f (0..4); a length byte above the field's room reads
// the room only.
std::string QuizText(const QuizRecord& record, size_t field);
// Stores the text into field f, cut to the field's room; the bytes after it
// are cleared.
void SetQuizText(QuizRecord& record, size_t field, const std::string& text);
// XORs every byte of the text with the key (scrambling and unscrambling).
void UnscrambleQuizText(std::string& text, uint8_t key);

// The records of a file's bytes with their five texts unscrambled. False
// with error set for a missing or negative count, a count above the limit or
// fewer whole records than counted; out is left alone then.
bool ReadQuizRecords(const uint8_t* data, size_t size, uint8_t key, std::vector<QuizRecord>& out,
                     std::string& error);
// The file's bytes of plain records, scrambled with the key.
std::vector<uint8_t> WriteQuizRecords(const std::vector<QuizRecord>& records, uint8_t key);
// The records of a data-folder file (e.g. "dat\stitch.dat"); empty when the
// file is missing or refused (logged).
std::vector<QuizRecord> LoadQuizFile(const char* fileName, uint8_t key);

// The question file, key and seconds per question of a quiz kind (1, 2, 3,
// 5, 6, 7); null, 0 and 0 for any other kind.
const char* QuizFileOf(uint8_t kind);
uint8_t QuizKeyOf(uint8_t kind);
uint8_t QuizSecondsOf(uint8_t kind);

// The display position 1..4 of the right answer of question number n
// (1..10) for the attribute sum a; 0 for any other n. The server works it
// out the same way with the shared addends.
uint8_t QuizRightPosition(int32_t n, int64_t a);
