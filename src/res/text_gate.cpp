/*
 * Walks the text once, taking each double-byte character as a pair, and asks the word list only
 * when the encoding has held up to the end.
 */
#include "res/text_gate.h"

#include <cstdint>

#include "res/dgl_dirtyword.h"

bool PassesTextGate(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<uint8_t>(text[i]);
    if (b < 0x80) {
      if (b < 0x20 || b == 0x7F) return false;
      continue;
    }
    if (b == 0x80 || b == 0xFF || i + 1 >= text.size()) return false;
    const auto t = static_cast<uint8_t>(text[++i]);
    if (t < 0x40 || t == 0x7F || t == 0xFF) return false;
  }
  return DirtyWords == nullptr || !DirtyWords->ContainsDirtyWord(text);
}
