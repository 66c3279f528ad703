// Which character form the system uses: the player's choice or the platform locale.
#pragma once

#include <cstdint>

// The player's character form: 0 simplified, any other value traditional. The
// command bar toggles it while the program runs; the glyph files follow it.
extern int ChineseTypeSetting;

// Whether the platform locale was Chinese (Simplified) when the program started;
// set once by DetectSimplifiedLocale before any window exists. Texts for the
// platform's own windows are converted to traditional Big5 when it is false.
extern bool SimplifiedLocaleAtStart;

// Reads the platform locale into SimplifiedLocaleAtStart and returns it.
bool DetectSimplifiedLocale();

// Mode 0: whether ChineseTypeSetting is 0 (the player's choice, read at each call).
// Any other mode: whether the platform locale is Chinese (Simplified), asked at each call.
bool IsSimplifiedChinese(uint8_t mode);
// The traditional or the simplified of two texts, as IsSimplifiedChinese(0)
// chooses.
inline const char* ByScript(const char* traditional, const char* simplified) {
  return IsSimplifiedChinese(0) ? simplified : traditional;
}
