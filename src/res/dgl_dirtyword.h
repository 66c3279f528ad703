// The list of forbidden words that players may not use in names and chat.
//
// The file is a text file, one word per line in GBK, every byte of a word
// scrambled with scramble::kDirtyWordKey (line ends and the 0x1A end mark are
// plain; see table_file::ScrambledLines). Words keep the file's order,
// duplicates and empty lines included; the chat filters walk the list by
// Count and Word.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct DirtyWordRecord {
  std::string Word;
};

class DGL_DirtyWord {
 public:
  DGL_DirtyWord() = default;
  DGL_DirtyWord(const DGL_DirtyWord&) = delete;
  DGL_DirtyWord& operator=(const DGL_DirtyWord&) = delete;

  // Appends the decoded word of every line of the file, in file order. A
  // missing file leaves the list as it was (every text then passes) and is
  // written to the error log; the result tells whether the file was found.
  // A file that exists but cannot be read throws FileError.
  bool LoadFromFile(std::string_view fileName);
  // Appends the words of the file's bytes.
  void LoadFromBytes(const std::vector<uint8_t>& bytes);

  // Every byte of the line combined with the key by exclusive-or.
  static std::string DecodeLine(std::string_view line);

  void AddWord(std::string_view word);

  // True as soon as one word occurs in the text as a contiguous run of bytes:
  // case-sensitive, byte-wise (a trail byte and the next lead byte can spell a
  // word), and an empty word never matches.
  bool ContainsDirtyWord(std::string_view text) const;

  int Count() const { return static_cast<int>(words_.size()); }
  // The word at index 0..Count()-1; an index outside gives the empty word.
  const std::string& Word(int index) const;

 private:
  std::vector<DirtyWordRecord> words_;
};

// The single list: created when the main unit starts, freed (and reset to
// null) when it ends.
extern DGL_DirtyWord* DirtyWords;
