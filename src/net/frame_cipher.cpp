/*
 * Enciphers and deciphers a buffer in place, each undoing the other.
 */
#include "net/frame_cipher.h"

#include "net/protocol_profile.h"

using protocol_profile::TailMask1;
using protocol_profile::TailMask2;

void FrameCipher::Encipher(uint8_t* b, size_t n) {
  if (n == 0) return;
  if (n >= 3) {
    // Runs upwards, so b[i + 2] is still plain when used.
    for (size_t i = 0; i + 2 < n; ++i) b[i] ^= b[i + 2];
  }
  if (n == 1) {
    b[0] ^= TailMask1;
    return;
  }
  b[n - 2] ^= TailMask1;
  b[n - 1] ^= TailMask2;
}

void FrameCipher::Decipher(uint8_t* b, size_t n) {
  if (n == 0) return;
  if (n == 1) {
    b[0] ^= TailMask1;
    return;
  }
  b[n - 2] ^= TailMask1;
  b[n - 1] ^= TailMask2;
  // Runs downwards from n - 3, so b[i + 2] is already plain again; for n = 2 it does nothing.
  for (size_t i = n - 2; i-- > 0;) b[i] ^= b[i + 2];
}

void FrameCipher::Encipher(std::string& bytes) {
  Encipher(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size());
}

void FrameCipher::Decipher(std::string& bytes) {
  Decipher(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size());
}
