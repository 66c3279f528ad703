// The sentences of the face (emote) messages: game data read from
// dat\FaceText.dat, which the data builder writes.
//
// File: int32 kind count n (at most 28), then for each kind nine texts
// (columns 0..8), each a uint8 byte length and that many GBK bytes. Kinds
// the file does not hold have empty texts.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class FaceTexts {
 public:
  static constexpr int32_t kKinds = 28;
  static constexpr int32_t kColumns = 9;
  static constexpr const char* kFileName = "dat\\FaceText.dat";

  // Replaces the texts with those of the file's bytes. Throws ReadError
  // naming the file for a count outside 0..28 or a text cut short; the texts
  // are then unchanged.
  void LoadFromBytes(const std::vector<uint8_t>& bytes);
  // Loads the file of the data folder; a missing file leaves every text
  // empty, a broken one is logged and leaves them as they were.
  void LoadFromDataFolder();
  // Empty outside the table.
  const std::string& Text(int32_t kind, int32_t column) const;

 private:
  std::array<std::array<std::string, kColumns>, kKinds> texts_{};
};

// The face texts, loaded from the data folder on first use.
FaceTexts& GameFaceTexts();
// Forgets the loaded texts, so that the next use reads the file again.
void ResetGameFaceTexts();
