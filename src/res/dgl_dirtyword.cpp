/*
 * Keeps the words in a list that loading only appends to, so loading one file twice doubles them.
 * The text check scans that list until a word is found.
 */
#include "res/dgl_dirtyword.h"

#include "res/filelog.h"
#include "res/scramble_keys.h"
#include "res/table_file.h"

DGL_DirtyWord* DirtyWords = nullptr;

bool DGL_DirtyWord::LoadFromFile(std::string_view fileName) {
  const auto bytes = table_file::Read(fileName);
  if (!bytes) {
    // Every text passes without the list; say so where an operator looks.
    if (ErrorLog) ErrorLog->WriteError("forbidden-word list not found: " + table_file::DisplayName(fileName));
    return false;
  }
  LoadFromBytes(*bytes);
  return true;
}

void DGL_DirtyWord::LoadFromBytes(const std::vector<uint8_t>& bytes) {
  for (const std::string& word : table_file::ScrambledLines(bytes, scramble::kDirtyWordKey)) {
    AddWord(word);
  }
}

std::string DGL_DirtyWord::DecodeLine(std::string_view line) {
  std::string word(line);
  // Exclusive-or is its own inverse, so the same call also scrambles a plain word.
  for (char& c : word) c = static_cast<char>(static_cast<uint8_t>(c) ^ scramble::kDirtyWordKey);
  return word;
}

void DGL_DirtyWord::AddWord(std::string_view word) { words_.push_back({std::string(word)}); }

bool DGL_DirtyWord::ContainsDirtyWord(std::string_view text) const {
  for (const DirtyWordRecord& r : words_) {
    // Searching for an empty string succeeds at position 0, so without this test one blank line
    // would forbid every text.
    if (!r.Word.empty() && text.find(r.Word) != std::string_view::npos) return true;
  }
  return false;
}

const std::string& DGL_DirtyWord::Word(int index) const {
  // Static, so that the returned reference outlives the call.
  static const std::string empty;
  if (index < 0 || index >= Count()) return empty;
  return words_[static_cast<size_t>(index)].Word;
}
