// The setting texts of the followers: escort names, passenger titles, the
// passengers' and mercenaries' talk and the pets' lines. Game data read from
// dat\FollowerText.dat, which the data builder writes.
//
// File: int32 text count n (at most TotalTexts), then n texts, each a uint8
// byte length and that many GBK bytes, in the order of the tables below
// (each table's texts in its own index order). Texts the file does not hold
// are empty, and an empty text is never said.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class FollowerTexts {
 public:
  enum Table : int32_t {
    EscortNamesB,     // 36: size word (index div 12) and series-F route (mod 12)
    EscortNamesC,     // 24: size word (index div 8) and series-C route (mod 8)
    EscortNamesA,     // 20: valuable convoys by route
    PassengerTitles,  // 4: passenger classes 0..3
    PassengerLines,   // 30: 5 rows of towns 0..4, then five common remarks
    SeasonLines,      // 16: four for each season
    FestivalLines,    // 12
    LoreLines,        // 4
    HomeTownLine,     // 1: the passenger from the far town names its home
    PetMoodLines,     // 49: 7 rows of 7
    PetSounds,        // 9: kinds 52011..52019
    TableCount
  };
  static int32_t TableSize(int32_t table);
  static int32_t TotalTexts();
  static constexpr const char* kFileName = "dat\\FollowerText.dat";

  // Replaces the texts with those of the file's bytes. Throws ReadError
  // naming the file for a count outside 0..TotalTexts or a text cut short;
  // the texts are then unchanged.
  void LoadFromBytes(const std::vector<uint8_t>& bytes);
  // Loads the file of the data folder; a missing file leaves every text
  // empty.
  void LoadFromDataFolder();
  // Empty outside the table.
  const std::string& Text(int32_t table, int32_t index) const;
  void SetText(int32_t table, int32_t index, const std::string& text);

 private:
  static int32_t Offset(int32_t table);
  std::vector<std::string> texts_ = std::vector<std::string>(static_cast<size_t>(TotalTexts()));
};

// The follower texts, loaded from the data folder on first use (a broken
// file is logged and leaves them empty).
FollowerTexts& GameFollowerTexts();
// Forgets the loaded texts, so that the next use reads the file again.
void ResetGameFollowerTexts();
