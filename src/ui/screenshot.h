// Saving the game screen as a picture file: the next free file number, the
// 24-bit BMP of an RGB565 frame with its hidden parity marks, and the folder
// name of a game master's battle pictures.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

class Surface;

// The first n in 10001..99999 for which folder/(prefix + n + ".bmp") does
// not exist; 0 when every number is taken.
int32_t FreeScreenshotNumber(const std::filesystem::path& folder, std::string_view prefix);

// Writes the frame as an uncompressed 24-bit bottom-up BMP. The lowest bit of
// each colour byte carries the parity mark: 1 on pixels whose x + y is odd,
// 0 on the others. False when the file cannot be written.
bool WriteScreenshotBmp(const Surface& frame, const std::filesystem::path& file);

// Whether the pixel at (x, y) of a saved picture carries the mark the writer
// puts there (all three colour bytes).
bool ScreenshotMarked(int32_t x, int32_t y, uint8_t blue, uint8_t green, uint8_t red);

// A folder name made of the text's letters, digits, "_" and "-" only (every
// other byte dropped); "shots" when nothing is left.
std::string SafeFolderName(std::string_view text);
