#include "lzss_encoder.h"

#include <algorithm>
#include <cstring>

#include "le_bytes.h"
#include "platform/errors.h"
#include "res/lzss.h"

namespace databuilder {

namespace {

constexpr int kHashBits = 15;
constexpr int kChainLimit = 256;

uint32_t Hash3(const uint8_t* p) {
  return ((static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2]) *
          2654435761u) >> (32 - kHashBits);
}

// The packed stream of input. The encoder works on a virtual text of 4096
// spaces followed by the input: the decoder's window slot of text index k is
// (k + 4078) mod 4096, and a match may start anywhere in the last 4096 bytes.
std::vector<uint8_t> EncodeStream(const std::vector<uint8_t>& input, bool firstLiteral) {
  std::vector<uint8_t> text(LzssWindowSize, LzssWindowFill);
  text.insert(text.end(), input.begin(), input.end());
  const int64_t total = static_cast<int64_t>(text.size());

  std::vector<int64_t> head(size_t{1} << kHashBits, -1);
  std::vector<int64_t> prev(text.size(), -1);
  auto insert = [&](int64_t k) {
    if (k + LzssMinMatch > total) return;
    const uint32_t h = Hash3(&text[static_cast<size_t>(k)]);
    prev[static_cast<size_t>(k)] = head[h];
    head[h] = k;
  };
  for (int64_t k = 0; k < LzssWindowSize; ++k) insert(k);

  std::vector<uint8_t> out;
  size_t flagAt = 0;
  int items = 8;
  auto item = [&](bool literal) {
    if (items == 8) {
      flagAt = out.size();
      out.push_back(0);
      items = 0;
    }
    if (literal) out[flagAt] |= static_cast<uint8_t>(1u << items);
    ++items;
  };

  int64_t cur = LzssWindowSize;
  while (cur < total) {
    const int64_t maxLength = std::min<int64_t>(LzssMaxMatch, total - cur);
    int64_t bestLength = 0;
    int64_t bestStart = 0;
    if (maxLength >= LzssMinMatch && !(firstLiteral && cur == LzssWindowSize)) {
      int steps = 0;
      for (int64_t k = head[Hash3(&text[static_cast<size_t>(cur)])];
           k >= 0 && cur - k <= LzssWindowSize && steps < kChainLimit;
           k = prev[static_cast<size_t>(k)], ++steps) {
        int64_t length = 0;
        while (length < maxLength && text[static_cast<size_t>(k + length)] ==
                                         text[static_cast<size_t>(cur + length)]) {
          ++length;
        }
        if (length > bestLength) {
          bestLength = length;
          bestStart = k;
          if (length == maxLength) break;
        }
      }
    }
    int64_t advance = 1;
    if (bestLength >= LzssMinMatch) {
      item(false);
      const auto p = static_cast<uint32_t>((bestStart + LzssStartPosition) & (LzssWindowSize - 1));
      out.push_back(static_cast<uint8_t>(p & 0xFF));
      out.push_back(static_cast<uint8_t>((p >> 8) << 4 | static_cast<uint32_t>(bestLength - LzssMinMatch)));
      advance = bestLength;
    } else {
      item(true);
      out.push_back(text[static_cast<size_t>(cur)]);
    }
    for (int64_t k = cur; k < cur + advance; ++k) insert(k);
    cur += advance;
  }
  return out;
}

}  // namespace

std::vector<uint8_t> LzssEncode(const std::vector<uint8_t>& input, bool withHeader) {
  if (input.empty()) return {};
  if (input.size() > static_cast<size_t>(INT32_MAX)) throw OverflowError("input too large to pack");
  if (!withHeader) {
    std::vector<uint8_t> stream = EncodeStream(input, false);
    if (LzssUnpackedSize(stream.data(), static_cast<int32_t>(std::min<size_t>(stream.size(), INT32_MAX))) != 0) {
      // A first literal makes the first flag byte odd, unlike LzssMagic.
      stream = EncodeStream(input, true);
    }
    return stream;
  }
  std::vector<uint8_t> out(LzssMagic, LzssMagic + sizeof LzssMagic);
  PutU32(out, static_cast<uint32_t>(input.size()));
  const std::vector<uint8_t> stream = EncodeStream(input, false);
  out.insert(out.end(), stream.begin(), stream.end());
  return out;
}

}  // namespace databuilder
