/*
 * Checks conversion between GBK, Big5 and UTF-8 and the choice of locale name, with tables of byte
 * strings. The named converters put "?" where input is malformed or the target set lacks a
 * character, while Convert takes the charset names and the replacement from the caller. The locale
 * tests go from judging a single name to finding the user's name in the environment, which a
 * ScopedLocaleName overrides while it lives.
 */
#include "platform/code_page.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include "support/scoped_env.h"

// Texts are spelled in bytes: narrow literals are GBK in this build, so a
// UTF-8 literal would not be what it looks like.

TEST(CodePageTest, GbkAndUtf8) {
  // Some literals are split after a hex escape because the escape takes every hex digit that
  // follows: "\xAC" "b" is two characters, while "\xACb" would be a single escape.
  struct Case {
    const char* name;
    std::string gbk;
    std::string utf8;
  } cases[] = {
      {"empty", "", ""},
      {"ascii", "Hello, 1+1=2", "Hello, 1+1=2"},
      {"agree", "\xCD\xAC\xD2\xE2", "\xE5\x90\x8C\xE6\x84\x8F"},
      {"mixed", "A\xCD\xAC" "b", "A\xE5\x90\x8C" "b"},
      {"GBK-only character", "\x81\x40", "\xE4\xB8\x82"},  // U+4E02
      {"full-width space", "\xA1\xA1", "\xE3\x80\x80"},
  };
  // Each row is checked in both directions, so it may hold only pairs that map one to one.
  for (const auto& c : cases) {
    EXPECT_EQ(CodePage::GbkToUtf8(c.gbk), c.utf8) << c.name;
    EXPECT_EQ(CodePage::Utf8ToGbk(c.utf8), c.gbk) << c.name;
  }
}

TEST(CodePageTest, Big5HkscsAndUtf8) {
  struct Case {
    const char* name;
    std::string big5;
    std::string utf8;
  } cases[] = {
      {"small kana a", "\xC6\xE7", "\xE3\x81\x81"},      // U+3041
      {"kana ko", "\xC6\xF9", "\xE3\x81\x93"},           // U+3053
      {"radical person", "\x8B\xC7", "\xE4\xBA\xBB"},    // U+4EBB
      {"common character", "\xA4\x40", "\xE4\xB8\x80"},  // U+4E00
      {"ascii", "ok", "ok"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CodePage::Big5ToUtf8(c.big5), c.utf8) << c.name;
    EXPECT_EQ(CodePage::Utf8ToBig5(c.utf8), c.big5) << c.name;
  }
}

TEST(CodePageTest, BadInputIsReplacedAndConversionGoesOn) {
  struct Case {
    const char* name;
    // Lets one table run converters of different directions through the same check.
    std::string (*convert)(std::string_view);
    std::string in;
    std::string want;
  } cases[] = {
      {"GBK lead byte with a bad trail keeps the trail", CodePage::GbkToUtf8, "\x81\x20" "A", "? A"},
      {"GBK lead byte cut off at the end", CodePage::GbkToUtf8, "A\xCD", "A?"},
      {"GBK byte never valid", CodePage::GbkToUtf8, "\xFF" "B", "?B"},
      {"two stray bytes give two replacements", CodePage::GbkToUtf8, "\xFF\xFF", "??"},
      {"UTF-8 stray continuation", CodePage::Utf8ToGbk, "a\x80z", "a?z"},
      {"UTF-8 bad sequence", CodePage::Utf8ToGbk, "\xC3\x28", "?("},
      {"UTF-8 cut short", CodePage::Utf8ToGbk, "x\xE5\x90", "x?"},
      {"character GBK lacks is one replacement", CodePage::Utf8ToGbk,
       "\xF0\x9F\x98\x80\xE5\x90\x8C", "?\xCD\xAC"},
      {"character Big5 lacks", CodePage::Utf8ToBig5, "\xE4\xB8\x82" "a", "?a"},
      {"Big5 bad pair", CodePage::Big5ToUtf8, "\xA4\x20" "c", "? c"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.convert(c.in), c.want) << c.name;
  }
}

TEST(CodePageTest, ConvertTakesAnyCharsetAndReplacement) {
  struct Case {
    const char* name;
    const char* from;
    const char* to;
    std::string in;
    std::string replacement;
    // Empty when either charset name is unknown, which keeps that failure apart from a conversion
    // that yields an empty text.
    std::optional<std::string> want;
  } cases[] = {
      {"unicode replacement character", "CP936", "UTF-8", "\xFF" "a", "\xEF\xBF\xBD",
       "\xEF\xBF\xBD" "a"},
      {"empty replacement drops", "CP936", "UTF-8", "a\xFF" "b", "", "ab"},
      {"longer replacement", "UTF-8", "CP936", "\xF0\x9F\x98\x80", "[?]", "[?]"},
      {"GBK to Big5", "CP936", "BIG5-HKSCS", "\xD2\xBB", "?", "\xA4\x40"},
      // 88 A3 is e-circumflex with a combining macron: the converter fails on
      // the mark, which has no GBK form, only after taking the whole input.
      {"failure after the whole input is taken", "BIG5-HKSCS", "CP936", "b\x88\xA3", "?",
       "b\xA8\xBA?"},
      {"unknown source", "NO-SUCH-SET", "UTF-8", "a", "?", std::nullopt},
      {"unknown target", "UTF-8", "NO-SUCH-SET", "a", "?", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CodePage::Convert(c.from, c.to, c.in, c.replacement), c.want) << c.name;
  }
}

TEST(CodePageTest, LongTextsConvertWhole) {
  std::string gbk, utf8;
  // Each round adds 4 GBK bytes and 6 UTF-8 bytes, so 20000 bytes of input become 30000 of output
  // and a buffer of the input's size would be too small. The FF added after the loop shows that
  // replacement still works at the end of a long text.
  for (int i = 0; i < 5000; ++i) {
    gbk += "\xCD\xAC\xD2\xE2";
    utf8 += "\xE5\x90\x8C\xE6\x84\x8F";
  }
  gbk += "\xFF";
  utf8 += "?";
  EXPECT_EQ(CodePage::GbkToUtf8(gbk), utf8);
}

TEST(LocaleTest, SimplifiedLocaleNames) {
  // The name must be exactly zh_CN, or zh_CN followed by "." or "@" and more. zh_CNX fails
  // although it starts the same way, and ZH_CN fails because case counts.
  struct Case {
    const char* name;
    bool simplified;
  } cases[] = {
      {"zh_CN", true},        {"zh_CN.UTF-8", true}, {"zh_CN.GBK", true},
      {"zh_CN.GB18030", true}, {"zh_CN@latin", true}, {"zh_TW.UTF-8", false},
      {"zh_HK", false},       {"zh_SG.GBK", false},  {"zh_CNX", false},
      {"zh", false},          {"C", false},          {"C.UTF-8", false},
      {"en_US.UTF-8", false}, {"", false},           {"ZH_CN", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsSimplifiedLocaleName(c.name), c.simplified) << c.name;
    ScopedLocaleName use(c.name);
    EXPECT_EQ(SimplifiedLocale(), c.simplified) << c.name;
  }
}

TEST(LocaleTest, LocaleComesFromTheEnvironmentInOrder) {
  // The variables are tried in the order LC_ALL, LC_CTYPE, LANG. A null pointer stands for an
  // unset variable, which is a different case from one set to an empty value.
  struct Case {
    const char* lcAll;
    const char* lcCtype;
    const char* lang;
    std::string want;
  } cases[] = {
      {"zh_CN.UTF-8", "C", "en_US", "zh_CN.UTF-8"},
      {nullptr, "zh_TW.Big5", "zh_CN", "zh_TW.Big5"},
      {"", "", "zh_CN.GBK", "zh_CN.GBK"},  // empty values do not count
      {nullptr, nullptr, "en_GB", "en_GB"},
      {nullptr, nullptr, nullptr, ""},
  };
  for (const auto& c : cases) {
    ScopedEnv a("LC_ALL", c.lcAll), b("LC_CTYPE", c.lcCtype), l("LANG", c.lang);
    EXPECT_EQ(UserLocaleName(), c.want);
    {
      ScopedLocaleName over("zh_CN");
      EXPECT_EQ(UserLocaleName(), "zh_CN");  // the test override wins
    }
    // With the override gone, the environment decides again.
    EXPECT_EQ(UserLocaleName(), c.want);
  }
}
