// JPEG decoding from bytes in memory into rows of blue-green-red (or grey)
// bytes, on libjpeg-turbo. Only 1- and 3-component pictures open; CMYK and
// other 4-component ones are refused.
//
// Output of a rectangle w = right - left wide and h = bottom - top high: h
// rows, top first, each w pixels of Channels() bytes followed by 0 to 3 zero
// bytes so that the row length is a multiple of 4 (RowBytes).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/surface.h"

class JpegDecoder {
 public:
  // Row length of a w pixel wide rectangle of the given channel count.
  static size_t RowBytes(int width, int channels);

  // Keeps a copy of the bytes and reads the picture's parameters. False when
  // they are no JPEG this decoder takes (then nothing is open); a previous
  // picture is closed either way.
  bool Open(const uint8_t* data, size_t size);
  // The same, taking the bytes over without a copy.
  bool Open(std::vector<uint8_t> bytes);
  void Close();
  bool IsOpen() const { return open_; }

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Channels() const { return channels_; }

  // Decodes rect of the open picture into out, which holds rect.Height()
  // rows of RowBytes(rect.Width(), Channels()) bytes. Parts of the rectangle
  // outside the picture come out black. The whole picture is decoded once,
  // on the first call, and kept for the following rectangles. Returns 0, or a
  // negative error code when decoding failed: the decoder is then closed and
  // out left untouched. The rectangle must be normalised and the decoder open.
  int DecodeRect(uint8_t* out, const Rect& rect);

  // The library's text for an error code (as DecodeRect returns it).
  static std::string ErrorText(int code);

  // Largest picture taken, in pixels per side and in total.
  static constexpr int kMaxSide = 16384;
  static constexpr int64_t kMaxPixels = 64ll * 1024 * 1024;

 private:
  std::vector<uint8_t> bytes_;
  std::vector<uint8_t> decoded_;  // the whole picture, packed rows
  bool open_ = false;
  bool decodedAll_ = false;
  int width_ = 0;
  int height_ = 0;
  int channels_ = 0;
};
