/*
 * Checks how GB text becomes Big5 and back, how single characters change between simplified and
 * traditional form, and how the locale decides which of these a text goes through. Tests that
 * depend on the locale use a fixture which installs a locale name, lets the library detect it into
 * a global flag, and puts the globals back afterwards. The conversion and mapping tests are plain
 * ones that pin no locale. Expected values are raw bytes, so each row shows the exact code going
 * in and coming out.
 */
#include "text/gbbig5_convert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "platform/show_message.h"
#include "text/char_form_map.h"
#include "text/character_form.h"
#include "support/bytes.h"

namespace {

const std::string kAgree = B({0xCD, 0xAC, 0xD2, 0xE2});        // 同意 in GB
const std::string kAgreeBig5 = B({0xA6, 0x50, 0xB7, 0x4E});    // 同意 in Big5
const std::string kBuySimplified = B({0xC2, 0xF2});             // 买 in GB
const std::string kBuyTraditionalGbk = B({0xD9, 0x49});         // 買 in GBK
const std::string kBuyBig5 = B({0xB6, 0x52});                   // 買 in Big5

// Pins the platform locale and the start-up flag, and puts both back afterwards.
class LocaleTest : public ::testing::Test {
 protected:
  // The old locale object is released before the next one is built. Assigning straight away would
  // construct the new one first and destroy the old one after it, so the old one's clean-up would
  // run last. Detection comes at the end because the flag is only as fresh as the last call.
  void UseLocale(const std::string& name) {
    locale_.reset();
    locale_ = std::make_unique<ScopedLocaleName>(name);
    DetectSimplifiedLocale();
  }
  // Runs after a failed assertion too, so the globals do not carry over into the next test.
  void TearDown() override {
    locale_.reset();
    SimplifiedLocaleAtStart = savedFlag_;
    ChineseTypeSetting = savedType_;
  }

 private:
  std::unique_ptr<ScopedLocaleName> locale_;
  // Both saved values are read while the fixture is being constructed, which is before a test body
  // can change the globals.
  bool savedFlag_ = SimplifiedLocaleAtStart;
  int savedType_ = ChineseTypeSetting;
};

// Of the names tried only the zh_CN ones, with or without an encoding suffix, count as simplified;
// zh_SG does not. The flag, mode 1 of the query and both text functions must agree: 同意 stays CD AC
// D2 E2 under zh_CN and becomes A6 50 B7 4E elsewhere.
TEST_F(LocaleTest, OnlySimplifiedChineseCountsAsSimplified) {
  struct Case {
    const char* locale;
    bool simplified;
  } cases[] = {
      {"zh_CN.UTF-8", true}, {"zh_CN", true},  {"zh_TW.UTF-8", false}, {"zh_HK", false},
      {"zh_SG", false},      {"en_US", false}, {"C", false},
  };
  for (const auto& c : cases) {
    UseLocale(c.locale);
    EXPECT_EQ(SimplifiedLocaleAtStart, c.simplified) << c.locale;
    EXPECT_EQ(IsSimplifiedChinese(1), c.simplified) << c.locale;
    EXPECT_EQ(LocalizeText(kAgree), c.simplified ? kAgree : kAgreeBig5) << c.locale;
    EXPECT_EQ(LocalizeTextZ(kAgree), c.simplified ? kAgree : kAgreeBig5) << c.locale;
  }
}

// A double-byte character without a Big5 code shrinks to one question mark, so A4 A1 41 comes out
// as two bytes, "?A". A NUL ends the conversion and what follows it is dropped.
TEST_F(LocaleTest, LocalizeTextOutsideSimplifiedChinese) {
  UseLocale("zh_TW.UTF-8");
  struct Case {
    const char* name;
    std::string gb;
    std::string big5;
  } cases[] = {
      {"simplified character goes out traditional", kBuySimplified, kBuyBig5},
      {"traditional character in GBK", kBuyTraditionalGbk, kBuyBig5},
      {"chosen form of several", B({0xBA, 0xF3}), B({0xAB, 0xE1})},  // 后 -> 後
      {"half-width text", "OK 1", "OK 1"},
      {"character Big5 lacks", B({0xA4, 0xA1, 0x41}), "?A"},             // ぁ
      {"stops at a NUL", kAgree + std::string(1, '\0') + kAgree, kAgreeBig5},
      {"empty", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Hex(LocalizeText(c.gb)), Hex(c.big5)) << c.name;
  }
}

TEST_F(LocaleTest, UnderSimplifiedChineseTextsPassUnchanged) {
  UseLocale("zh_CN.GBK");
  // Four bytes with a NUL in the middle. Under a simplified locale the text comes back whole,
  // unlike the conversion to Big5, which would stop after 买.
  const std::string withNul = kBuySimplified + std::string(1, '\0') + "x";
  EXPECT_EQ(LocalizeText(withNul), withNul);
  EXPECT_EQ(LocalizeText(kBuySimplified), kBuySimplified);
}

// An invalid byte costs one question mark and leaves what was already converted alone: B6 52 FF
// gives C2 F2 and then "?".
TEST(GbBig5ConvertTest, Big5ToSimplifiedGb) {
  struct Case {
    const char* name;
    std::string big5;
    std::string gb;
  } cases[] = {
      {"traditional to simplified", kBuyBig5, kBuySimplified},
      {"same in both forms", kAgreeBig5, kAgree},
      {"half-width", "12:30", "12:30"},
      {"stops at a NUL", kBuyBig5 + std::string(1, '\0') + kBuyBig5, kBuySimplified},
      {"invalid Big5 byte", B({0xB6, 0x52, 0xFF}), kBuySimplified + "?"},
      {"empty", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Hex(TGBBIG5Convert::Big5ToSimplifiedGB(c.big5)), Hex(c.gb)) << c.name;
    EXPECT_EQ(Hex(SystemTextToGb(c.big5)), Hex(c.gb)) << c.name;
  }
}

TEST(GbBig5ConvertTest, GbToTraditionalBig5RoundTrips) {
  // The text has to start in simplified form for the trip to close: 买 leaves as Big5 B6 52, and
  // the way back turns that into C2 F2, not into the traditional D9 49.
  const std::string text = kAgree + kBuySimplified + "A";
  EXPECT_EQ(TGBBIG5Convert::Big5ToSimplifiedGB(TGBBIG5Convert::GBToTraditionalBig5(text)), text);
}

// The mapping stays inside GBK and keeps the length. Bytes that form no pair are copied as they
// are: in C2 7F C2 F2 the first two pass through and the scan still finds C2 F2 behind them. A NUL
// does not end the text here.
TEST(CharFormMapTest, MapsCharacterByCharacter) {
  struct Case {
    const char* name;
    std::string in;
    ChineseForm form;
    std::string out;
  } cases[] = {
      {"to traditional", kBuySimplified, ChineseForm::Traditional, kBuyTraditionalGbk},
      {"to simplified", kBuyTraditionalGbk, ChineseForm::Simplified, kBuySimplified},
      {"already traditional", kBuyTraditionalGbk, ChineseForm::Traditional, kBuyTraditionalGbk},
      {"no other form", kAgree, ChineseForm::Traditional, kAgree},
      {"half-width kept", "a" + kBuySimplified + "b", ChineseForm::Traditional,
       "a" + kBuyTraditionalGbk + "b"},
      {"lone lead byte at the end", kBuySimplified + B({0xC2}), ChineseForm::Traditional,
       kBuyTraditionalGbk + B({0xC2})},
      {"lead byte before 0x7F", B({0xC2, 0x7F, 0xC2, 0xF2}), ChineseForm::Traditional,
       B({0xC2, 0x7F}) + kBuyTraditionalGbk},
      {"NUL kept", B({0x00, 0xC2, 0xF2}), ChineseForm::Traditional,
       B({0x00}) + kBuyTraditionalGbk},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Hex(MapChineseForm(c.in, c.form)), Hex(c.out)) << c.name;
  }
}

TEST(CharFormMapTest, TablesAreSortedAndMapBetweenDifferentCodes) {
  struct Table {
    const CharFormPair* pairs;
    std::size_t count;
  } tables[] = {{kSimplifiedToTraditional, kSimplifiedToTraditionalCount},
                {kTraditionalToSimplified, kTraditionalToSimplifiedCount}};
  for (const auto& t : tables) {
    ASSERT_GT(t.count, 2000u);
    for (std::size_t i = 0; i < t.count; ++i) {
      EXPECT_NE(t.pairs[i].from, t.pairs[i].to);
      if (i > 0) {
        // Strictly less, so a code listed twice fails as well as one out of order.
        EXPECT_LT(t.pairs[i - 1].from, t.pairs[i].from);
      }
    }
  }
}

// Mode 0 answers by ChineseTypeSetting, where only 0 of the values tried means simplified. The
// last check shows that the locale has no say in it: the setting is still 2, so mode 0 says no
// even under zh_CN.
TEST_F(LocaleTest, CharacterFormQueries) {
  UseLocale("zh_TW");
  ChineseTypeSetting = 0;
  EXPECT_TRUE(IsSimplifiedChinese(0));
  ChineseTypeSetting = 1;
  EXPECT_FALSE(IsSimplifiedChinese(0));
  ChineseTypeSetting = 2;
  EXPECT_FALSE(IsSimplifiedChinese(0));
  // Other modes answer by the locale, whatever the player chose.
  EXPECT_FALSE(IsSimplifiedChinese(1));
  EXPECT_FALSE(IsSimplifiedChinese(255));
  UseLocale("zh_CN.UTF-8");
  EXPECT_TRUE(IsSimplifiedChinese(1));
  EXPECT_FALSE(IsSimplifiedChinese(0));
}

// The whole part counts days from 1899/12/30 and the fraction is the time of day, taken without
// its sign: -1.25 is one day back at 6:00. Just before midnight the time stays at 23:59:59 and
// does not round into the next day. Values that give no date yield an empty text.
TEST_F(LocaleTest, DateTimeToText) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {45418.0, "2024/5/6"},             // exactly midnight: no time part
      {45418.5, "2024/5/6 12:00:00"},
      {45418.75 + 1.0 / 86400, "2024/5/6 18:00:01"},
      {0.0, "1899/12/30"},
      {-1.25, "1899/12/29 6:00:00"},
      {45418.99999999999, "2024/5/6 23:59:59"},
      {1e300, ""},
      {std::nan(""), ""},
  };
  for (const char* locale : {"zh_CN", "zh_TW"}) {
    UseLocale(locale);
    for (const auto& c : cases) {
      EXPECT_EQ(DateTimeToText(c.value), c.text) << c.value << " " << locale;
    }
  }
}

TEST_F(LocaleTest, ShowLocalizedMessageShowsTheLocalizedText) {
  std::vector<std::string> shown;
  // The sink holds a reference to the vector, so the vector is declared first and outlives it. The
  // text arrives as UTF-8 under both locales, although its localized bytes differ.
  ScopedMessageSink sink([&](const std::string& utf8) { shown.push_back(utf8); });
  UseLocale("zh_TW");
  ShowLocalizedMessage(kBuySimplified);
  UseLocale("zh_CN");
  ShowLocalizedMessage(kBuySimplified);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], "\xE8\xB2\xB7");  // 買 in UTF-8
  EXPECT_EQ(shown[1], "\xE4\xB9\xB0");  // 买 in UTF-8
}

}  // namespace
