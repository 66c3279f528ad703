/*
 * Checks a cipher that XORs each byte with the plain byte two places later and the last two bytes
 * with fixed masks. Deciphering therefore has to work from the end towards the front, and the
 * length never changes.
 */
#include "net/frame_cipher.h"

#include <gtest/gtest.h>

#include "net/protocol_profile.h"
#include "support/wire_helpers.h"

namespace pp = protocol_profile;

using wire::Bytes;

TEST(FrameCipherTest, RoundTripsEveryLengthUpTo300) {
  for (size_t n = 0; n <= 300; ++n) {
    std::string plain;
    for (size_t i = 0; i < n; ++i) plain.push_back(static_cast<char>((i * 131 + n * 7) & 0xFF));
    std::string text = plain;
    FrameCipher::Encipher(text);
    ASSERT_EQ(text.size(), n);
    FrameCipher::Decipher(text);
    ASSERT_EQ(text, plain) << "length " << n;
  }
}

TEST(FrameCipherTest, ShortTextsAndTheChain) {
  // In the three-byte row 0x01 is XORed with 0x04, the byte two places on, and the other two get
  // the tail masks. A single byte gets TailMask1.
  struct Case {
    std::string plain, enciphered;
  } cases[] = {
      {"", ""},
      {Bytes({0x10}), Bytes({0x10 ^ pp::TailMask1})},
      {Bytes({0x10, 0x20}), Bytes({0x10 ^ pp::TailMask1, 0x20 ^ pp::TailMask2})},
      {Bytes({0x01, 0x02, 0x04}), Bytes({0x01 ^ 0x04, 0x02 ^ pp::TailMask1, 0x04 ^ pp::TailMask2})},
      {Bytes({0x8E, 0x63, 0x04, 0x31}),
       Bytes({0x8E ^ 0x04, 0x63 ^ 0x31, 0x04 ^ pp::TailMask1, 0x31 ^ pp::TailMask2})},
  };
  for (const auto& c : cases) {
    std::string t = c.plain;
    FrameCipher::Encipher(t);
    EXPECT_EQ(t, c.enciphered);
    FrameCipher::Decipher(t);
    EXPECT_EQ(t, c.plain);
  }
}

TEST(FrameCipherTest, TheLastBytesDecipherOnTheirOwn) {
  std::string plain = "a login answer followed by the next message";
  std::string text = plain;
  FrameCipher::Encipher(text);
  // Starts at 2 because a byte on its own is deciphered with TailMask1, while the last byte of a
  // longer text was masked with TailMask2.
  for (size_t k = 2; k <= text.size(); ++k) {
    std::string tail = text.substr(text.size() - k);
    FrameCipher::Decipher(tail);
    EXPECT_EQ(tail, plain.substr(plain.size() - k)) << k;
  }
}
