// The keyless chained XOR applied to every frame body in both directions.
// It keeps the length. For n >= 3 each byte but the last two is xored with
// the plain byte two places on, and the last two bytes are masked; deciphering
// the last k >= 2 bytes of an enciphered text alone gives the same bytes as
// deciphering the whole text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class FrameCipher {
 public:
  static void Encipher(uint8_t* bytes, size_t n);
  static void Decipher(uint8_t* bytes, size_t n);
  static void Encipher(std::string& bytes);
  static void Decipher(std::string& bytes);
};
