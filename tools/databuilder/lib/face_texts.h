// dat\FaceText.dat: the sentences of the face messages (format in
// chars/face_texts.h). The two rows the game's rules give are written (kinds
// 0 and 4); the kinds between them are empty.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace databuilder {

using FaceTextRow = std::array<std::string, 9>;

// The file of the rows in kind order; texts longer than 255 bytes are cut.
std::vector<uint8_t> FaceTextFileBytes(const std::vector<FaceTextRow>& rows);
// Kinds 0..4: kind 0 and kind 4 filled, 1..3 empty.
std::vector<FaceTextRow> KnownFaceTextRows();
void WriteFaceTexts(const std::filesystem::path& dir);

}  // namespace databuilder
