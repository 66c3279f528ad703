// The sentences of the face (emote) messages: 28 kinds of nine texts
// (columns 0..8). The game gives the texts of kinds 0 and 4; the other
// kinds are empty.
#pragma once

#include <array>
#include <cstdint>
#include <string>

class FaceTexts {
 public:
  static constexpr int32_t kKinds = 28;
  static constexpr int32_t kColumns = 9;

  FaceTexts();
  // Empty outside the table.
  const std::string& Text(int32_t kind, int32_t column) const;

 private:
  std::array<std::array<std::string, kColumns>, kKinds> texts_{};
};

// The game's face texts.
const FaceTexts& GameFaceTexts();
