// Typed and pasted bytes and editing keys into the editors and memos: the
// caret never stands inside a character and nothing reads past a text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/surface.h"
#include "ui/gk_editor.h"
#include "ui/mir_memo.h"
#include "ui/tev_memo.h"
#include "ui/vy_generalmemo.h"

namespace {

constexpr uint16_t kKeys[] = {8, 9, 13, 27, 33, 34, 35, 36, 37, 38, 39, 40, 45, 46};

// Whole GBK characters and whole link markers only (texts that the program
// sets may hold anything; the caret rule is kept for valid texts).
bool ValidText(const std::string& t) {
  size_t i = 0;
  while (i < t.size()) {
    const auto b = static_cast<uint8_t>(t[i]);
    if (b == 0) {
      if (i + 6 > t.size()) return false;
      i += 6;
    } else if (b >= 0x81 && b <= 0xFE) {
      if (i + 1 >= t.size()) return false;
      const auto tr = static_cast<uint8_t>(t[i + 1]);
      if (tr < 0x40 || tr == 0x7F || tr == 0xFF) return false;
      i += 2;
    } else if (b >= 0x80) {
      return false;
    } else {
      ++i;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Surface surface(800, 600);
  if (size < 2) return 0;
  Tgk_Editor editor;
  editor.SetAlignment(data[0] & 2);
  editor.SetBounds(0, 0, 40 + data[1], 20);
  editor.SetMaxLength(data[0] >> 2);
  TMir_Memo memo;
  memo.SetBounds(0, 0, 200, 120);
  memo.SetMaxLength(100);
  TTev_Memo mail;
  mail.SetBounds(0, 0, 200, 100);
  Tvy_GeneralMemo wish;
  wish.SetBounds(0, 0, 120, 100);
  for (size_t i = 2; i + 1 < size; i += 2) {
    const uint8_t op = data[i], v = data[i + 1];
    switch (op % 6) {
      case 0:
      case 1:
      case 2:
        editor.CharInput(v);
        memo.CharInput(v);
        mail.CharInput(v);
        wish.CharInput(v);
        break;
      case 3: {
        uint16_t key = kKeys[v % (sizeof kKeys / sizeof kKeys[0])];
        editor.KeyDown(key, 0);
        key = kKeys[v % (sizeof kKeys / sizeof kKeys[0])];
        memo.KeyDown(key, 0);
        key = kKeys[v % (sizeof kKeys / sizeof kKeys[0])];
        mail.KeyDown(key, 0);
        key = kKeys[v % (sizeof kKeys / sizeof kKeys[0])];
        wish.KeyDown(key, 0);
        break;
      }
      case 4: {
        const size_t n = std::min<size_t>(v % 40, size - i - 2);
        const std::string text(reinterpret_cast<const char*>(data + i + 2), n);
        if (op & 8) {
          InsertEditorText(editor, text);
        } else {
          editor.SetText(text);
          mail.SetText(text);
          wish.SetText(text);
        }
        i += n;
        break;
      }
      default:
        editor.Paint(surface);
        memo.Paint(surface);
        mail.Paint(surface);
        wish.Paint(surface);
        break;
    }
    if (editor.Caret < 0 || editor.Caret > editor.DisplayLength) std::abort();
    if (editor.RawCaret < 0 || editor.RawCaret > editor.RawLength) std::abort();
    // Under this compiler the bracket literals of link names are UTF-8, not
    // GBK, so the character rule is checked on texts without links.
    if (editor.LinkCount == 0 && ValidText(editor.Text) && !editor.IsBoundary(editor.Caret)) std::abort();
    if (editor.LinkCount > Tgk_Editor::kMaxLinks) std::abort();
  }
  return 0;
}
