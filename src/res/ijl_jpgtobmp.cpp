/*
 * Wraps the JPEG decoder so that one object can serve picture after picture. Both public open
 * calls end in the private Open, which sets the state that DecodeRect and RowBytes depend on.
 */
#include "res/ijl_jpgtobmp.h"

#include <cstring>
#include <vector>

#include "platform/errors.h"
#include "platform/show_message.h"
#include "res/gk_file.h"

void TIJL_JpgToBmp::OpenMrgEntry(int32_t index, Tgk_MrgFile& archive) {
  Open(archive.ReadEntryBytes(index));
}

void TIJL_JpgToBmp::OpenBytes(const uint8_t* data, size_t size) {
  if (!data) size = 0;
  Open(std::vector<uint8_t>(data, data + size));
}

void TIJL_JpgToBmp::Open(std::vector<uint8_t> bytes) {
  // Closed first, so a failed open stays closed; Width, Height and Channels then still describe
  // the earlier picture.
  Opened = false;
  if (!decoder_.Open(std::move(bytes))) return;
  Width = decoder_.Width();
  Height = decoder_.Height();
  Channels = decoder_.Channels();
  Opened = true;
}

size_t TIJL_JpgToBmp::RowBytes(int32_t width) const {
  return JpegDecoder::RowBytes(width, Channels > 0 ? Channels : 3);
}

void TIJL_JpgToBmp::DecodeRect(uint8_t* buffer, size_t bufferSize, int32_t left, int32_t top,
                               int32_t right, int32_t bottom) {
  if (right < left || bottom < top) throw RangeError("invalid picture rectangle");
  // Widened to 64 bits so that extreme coordinates cannot overflow; the side limit then makes the
  // narrowing for RowBytes fit.
  const int64_t w = static_cast<int64_t>(right) - left;
  const int64_t h = static_cast<int64_t>(bottom) - top;
  if (w > JpegDecoder::kMaxSide || h > JpegDecoder::kMaxSide) {
    throw RangeError("invalid picture rectangle");
  }
  const size_t bytes = RowBytes(static_cast<int32_t>(w)) * static_cast<size_t>(h);
  if (bufferSize < bytes) throw RangeError("picture buffer too small");
  // Comes after the checks, so a bad rectangle or a small buffer throws even while nothing is
  // open.
  if (!Opened) return;  // the caller's buffer keeps what it held
  const int code = decoder_.DecodeRect(buffer, Rect{left, top, right, bottom});
  if (code < 0) {
    std::memset(buffer, 0, bytes);
    // Later calls now return early instead of showing the message again, until another picture is
    // opened.
    Opened = false;
    ShowMessage(ErrorText(code));
  }
}

std::string TIJL_JpgToBmp::ErrorText(int code) { return JpegDecoder::ErrorText(code); }
