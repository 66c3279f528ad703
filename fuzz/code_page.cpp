// Converts arbitrary bytes between the character sets the client uses.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/code_page.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  // The first byte picks the conversion and is not converted itself: 7 % 5 = 2 runs Big5ToUtf8 on
  // the rest. Results are dropped, so only a crash or an escaping exception fails the run.
  switch (data[0] % 5) {
    case 0: CodePage::GbkToUtf8(text); break;
    case 1: CodePage::Utf8ToGbk(text); break;
    case 2: CodePage::Big5ToUtf8(text); break;
    case 3: CodePage::Utf8ToBig5(text); break;
    default: CodePage::Convert("BIG5-HKSCS", "CP936", text, "\xA1\xF6"); break;
  }
  return 0;
}
