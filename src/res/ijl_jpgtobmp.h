// Decodes JPEG entries of archives into caller buffers of blue-green-red (or
// grey) rows, each row padded to a multiple of 4 bytes. One object serves one
// picture at a time and is reused: open an entry, decode one or more
// rectangles of it, open the next.
//
// Decoding while nothing is open leaves the caller's buffer as it was, so the
// caller shows what it held before; a failed decode fills the rectangle's rows
// with 0 rather than leaving the library's partial rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/jpeg_decoder.h"

class Tgk_MrgFile;

class TIJL_JpgToBmp {
 public:
  // True between a successful open and the next open or a decoding failure.
  bool Opened = false;
  // The last opened picture's size and channel count (1 or 3).
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t Channels = 0;

  // Reads the whole entry and the picture's parameters. An entry that is no
  // JPEG, or a 4-channel one, leaves the decoder closed, silently.
  void OpenMrgEntry(int32_t index, Tgk_MrgFile& archive);
  // The same from bytes in memory.
  void OpenBytes(const uint8_t* data, size_t size);

  // Decodes (left, top)-(right, bottom), right and bottom exclusive, into
  // buffer: bottom - top rows of RowBytes(right - left) bytes. Throws
  // RangeError when right < left or bottom < top, or when bufferSize is too
  // small; nothing is written then. While nothing is open nothing is written
  // either. A decoding error fills them black, shows ErrorText of the code and
  // closes the decoder.
  void DecodeRect(uint8_t* buffer, size_t bufferSize, int32_t left, int32_t top, int32_t right,
                  int32_t bottom);
  // Row length for a rectangle of this width at the current channel count (3
  // while nothing was ever opened).
  size_t RowBytes(int32_t width) const;

  // The library's text for the code followed by the code in brackets.
  static std::string ErrorText(int code);

 private:
  void Open(std::vector<uint8_t> bytes);

  JpegDecoder decoder_;
};
