// Drives the table-driven and the platform text conversions with arbitrary bytes:
// texts from the server and from data files reach them unchecked.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "text/char_form_map.h"
#include "text/code_tables.h"
#include "text/gbbig5_convert.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string big5 = GbToBig5(text, true);
  // Every input byte gives at most two output bytes.
  if (big5.size() > 2 * text.size()) std::abort();
  const std::string gb = Big5ToGb(text);
  if (gb.size() > 2 * text.size()) std::abort();
  if (MapChineseForm(text, ChineseForm::Traditional).size() != text.size()) std::abort();
  if (MapChineseForm(text, ChineseForm::Simplified).size() != text.size()) std::abort();
  (void)TGBBIG5Convert::GBToTraditionalBig5(text);
  (void)TGBBIG5Convert::Big5ToSimplifiedGB(text);
  (void)IsBig5Char(text);
  (void)HexToInt(text);
  return 0;
}
