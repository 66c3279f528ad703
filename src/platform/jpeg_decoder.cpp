/*
 * Decodes a JPEG held in memory and copies rectangles out of the result. Open runs Decode for the
 * header alone, checks the components, colour space and size, and only then keeps the bytes. The
 * first DecodeRect runs Decode again over those bytes, this time for the pixels, and later calls
 * copy from the kept picture. A fatal libjpeg error comes out of Decode as a negative code, and
 * DecodeRect then closes the decoder.
 */
#include "platform/jpeg_decoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <utility>

#include <jpeglib.h>

namespace {

// libjpeg reports fatal errors through error_exit, which must not return: it
// jumps back to the call that started the work. Only plain C data lives
// between setjmp and the jump.
struct ErrorManager {
  // Has to stay the first member: libjpeg knows only the address of pub, and OnError casts that
  // address back to the whole ErrorManager.
  jpeg_error_mgr pub;
  jmp_buf jump;
};

void OnError(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  longjmp(err->jump, 1);
}

// Warnings (damaged but readable data) are not failures; stay quiet.
void OnMessage(j_common_ptr, int) {}

struct Header {
  int width;
  int height;
  int components;
  J_COLOR_SPACE space;
};

// Reads the header into header and, when out is given, decodes the whole
// picture into it (height rows of stride bytes, channels per pixel). 0, or a
// negative error code.
int Decode(const uint8_t* data, size_t size, Header* header, int channels = 0, uint8_t* out = nullptr,
           size_t stride = 0) {
  jpeg_decompress_struct cinfo;
  ErrorManager err;
  std::memset(&cinfo, 0, sizeof cinfo);
  cinfo.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = OnError;
  err.pub.emit_message = OnMessage;
  // setjmp gives 0 when it is called and 1 when OnError jumps back, so this branch runs only after
  // a later libjpeg call has failed. The message number is returned negated, and 0 becomes -1 so
  // that a failure cannot look like success.
  if (setjmp(err.jump)) {
    const int code = err.pub.msg_code;
    jpeg_destroy_decompress(&cinfo);
    return -(code > 0 ? code : 1);
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
  jpeg_read_header(&cinfo, TRUE);
  header->width = static_cast<int>(cinfo.image_width);
  header->height = static_cast<int>(cinfo.image_height);
  header->components = cinfo.num_components;
  header->space = cinfo.jpeg_color_space;
  if (out != nullptr) {
    // The output format is chosen after jpeg_read_header, which sets a default of its own, and
    // before jpeg_start_decompress, which acts on it.
    cinfo.out_color_space = channels == 1 ? JCS_GRAYSCALE : JCS_EXT_BGR;
    jpeg_start_decompress(&cinfo);
    while (cinfo.output_scanline < cinfo.output_height) {
      JSAMPROW row = out + static_cast<size_t>(cinfo.output_scanline) * stride;
      jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
  }
  jpeg_destroy_decompress(&cinfo);
  return 0;
}

}  // namespace

size_t JpegDecoder::RowBytes(int width, int channels) {
  const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(channels);
  // Rounds up to a multiple of 4: 5 pixels of 3 channels are 15 bytes and take a row of 16.
  return (bytes + 3) & ~static_cast<size_t>(3);
}

bool JpegDecoder::Open(const uint8_t* data, size_t size) {
  if (!data) size = 0;
  return Open(std::vector<uint8_t>(data, data + size));
}

bool JpegDecoder::Open(std::vector<uint8_t> bytes) {
  Close();
  if (bytes.empty()) return false;
  Header header{};
  if (Decode(bytes.data(), bytes.size(), &header) < 0) return false;
  if (header.components != 1 && header.components != 3) return false;
  if (header.space == JCS_CMYK || header.space == JCS_YCCK) return false;
  // The product is formed in 64 bits. A picture of 16384 by 4096 is exactly kMaxPixels and still
  // passes; 16384 by 4097 does not.
  if (header.width <= 0 || header.height <= 0 || header.width > kMaxSide ||
      header.height > kMaxSide ||
      static_cast<int64_t>(header.width) * header.height > kMaxPixels) {
    return false;
  }
  bytes_ = std::move(bytes);
  width_ = header.width;
  height_ = header.height;
  channels_ = header.components;
  open_ = true;
  return true;
}

// The size, the channel count and the compressed bytes stay in place until the next successful
// Open; open_ alone tells whether they count.
void JpegDecoder::Close() {
  open_ = false;
  decodedAll_ = false;
  decoded_.clear();
  decoded_.shrink_to_fit();
}

int JpegDecoder::DecodeRect(uint8_t* out, const Rect& rect) {
  if (!open_) return -1;
  if (!decodedAll_) {
    const size_t stride = static_cast<size_t>(width_) * channels_;
    decoded_.assign(stride * static_cast<size_t>(height_), 0);
    Header header{};
    const int code = Decode(bytes_.data(), bytes_.size(), &header, channels_, decoded_.data(), stride);
    if (code < 0) {
      Close();
      return code;
    }
    decodedAll_ = true;
  }
  const int w = rect.right - rect.left;
  const int h = rect.bottom - rect.top;
  if (w <= 0 || h <= 0) return 0;
  const size_t rowBytes = RowBytes(w, channels_);
  const size_t stride = static_cast<size_t>(width_) * channels_;
  // The columns of the rectangle that lie on the picture.
  const int64_t x0 = std::max<int64_t>(rect.left, 0);
  const int64_t x1 = std::min<int64_t>(rect.right, width_);
  for (int row = 0; row < h; ++row) {
    uint8_t* dst = out + static_cast<size_t>(row) * rowBytes;
    std::memset(dst, 0, rowBytes);
    const int64_t y = static_cast<int64_t>(rect.top) + row;
    if (y < 0 || y >= height_ || x1 <= x0) continue;
    // With left = -2, right = 3 and a picture 10 wide in 3 channels, x0 is 0 and x1 is 3: the copy
    // starts 6 bytes into the row and takes 9 bytes, leaving two black pixels on the left.
    std::memcpy(dst + static_cast<size_t>(x0 - rect.left) * channels_,
                decoded_.data() + static_cast<size_t>(y) * stride + static_cast<size_t>(x0) * channels_,
                static_cast<size_t>(x1 - x0) * channels_);
  }
  return 0;
}

std::string JpegDecoder::ErrorText(int code) {
  jpeg_error_mgr err;
  jpeg_std_error(&err);
  const int n = code < 0 ? -code : code;
  std::string text = "unknown error";
  // The table holds message templates, so placeholders in a text stay unfilled.
  if (n > 0 && n <= err.last_jpeg_message && err.jpeg_message_table[n]) {
    text = err.jpeg_message_table[n];
  }
  return text + "(" + std::to_string(code) + ")";
}
