// Texts that cross to and from the platform's own windows.
//
// The game keeps its texts as GBK. On a platform whose locale is Chinese
// (Simplified) the platform's windows speak GBK too and nothing is converted;
// elsewhere texts going out become traditional characters in Big5 (code page 950)
// and platform texts coming in are read as Big5 and become simplified GB. A
// character the target code page lacks becomes "?". These conversions serve the
// platform; the font uses the built-in code tables instead.
#pragma once

#include <string>
#include <string_view>

class TGBBIG5Convert {
 public:
  TGBBIG5Convert() = delete;

  // Big5 text to simplified GB text. Converts up to the first NUL byte.
  static std::string Big5ToSimplifiedGB(std::string_view big5);
  // GB text to traditional Big5 text. Converts up to the first NUL byte.
  static std::string GBToTraditionalBig5(std::string_view gb);
};

// A text in the platform's Big5 code page, as simplified GB.
std::string SystemTextToGb(std::string_view big5);

// A GB text for the platform's windows: unchanged when SimplifiedLocaleAtStart,
// else traditional Big5.
std::string LocalizeText(std::string_view gb);
// The same as LocalizeText, for a platform call that takes a zero-terminated
// string: pass c_str() of the result, which lives as long as the result.
std::string LocalizeTextZ(std::string_view gb);

// A date and time (days since 1899-12-30, the fraction the time of day) as
// "yyyy/M/d H:mm:ss", or "yyyy/M/d" at exactly midnight; always GB. Empty for a
// value outside the years 1..9999 or not a number.
std::string DateTimeToText(double dateTime);

// Shows the platform's message box with LocalizeText of a GB text.
void ShowLocalizedMessage(std::string_view gb);
