// Conversion of text between character sets, and the user's locale.
//
// Game text is GBK (code page 936). The platform's own windows and the text
// the player types speak UTF-8, and traditional-Chinese data is Big5 with the
// Hong Kong additions (which alone hold the kana and radicals the game draws).
// No conversion throws: bytes that are not valid in the source set, and
// characters the target set lacks, each become the replacement text once, and
// conversion goes on with the next character.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class CodePage {
 public:
  static constexpr std::string_view kReplacement = "?";

  static std::string GbkToUtf8(std::string_view gbk);
  static std::string Utf8ToGbk(std::string_view utf8);
  static std::string Big5ToUtf8(std::string_view big5);
  static std::string Utf8ToBig5(std::string_view utf8);

  // Converts bytes between any two character sets iconv knows by name; the
  // replacement is given in the target set. Nothing when a set is unknown.
  static std::optional<std::string> Convert(std::string_view fromCharset,
                                            std::string_view toCharset, std::string_view bytes,
                                            std::string_view replacement = kReplacement);
};

// The user's locale name: LC_ALL, else LC_CTYPE, else LANG (the first that is
// set and not empty), or "" when none is. A test override comes first.
std::string UserLocaleName();
// True for "zh_CN" with or without an encoding or modifier ("zh_CN.UTF-8",
// "zh_CN.GBK@x"); false for other Chinese locales (zh_TW, zh_HK, zh_SG) and the rest.
bool IsSimplifiedLocaleName(std::string_view name);
// Whether the user's locale is simplified Chinese.
bool SimplifiedLocale();

// Makes UserLocaleName return the given name while the guard lives (tests).
class ScopedLocaleName {
 public:
  explicit ScopedLocaleName(std::string name);
  ~ScopedLocaleName();
  ScopedLocaleName(const ScopedLocaleName&) = delete;
  ScopedLocaleName& operator=(const ScopedLocaleName&) = delete;

 private:
  std::optional<std::string> previous_;
};
