#include "demo_compose_window.h"

#include <algorithm>
#include <cctype>

#include "demo_labels.h"
#include "glyph_writer.h"

namespace databuilder {

namespace {

const uint16_t kComposeInk = Rgb(250, 240, 210);
const uint16_t kComposePanel = Rgb(70, 58, 44);

bool ComposeSameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Archive names compare without case: a picture another window already
// added under the name stays.
void AddComposePicture(std::vector<NamedPicture>& out, NamedPicture p) {
  const auto same = [&p](const NamedPicture& q) { return ComposeSameName(q.name, p.name); };
  if (std::find_if(out.begin(), out.end(), same) == out.end()) out.push_back(std::move(p));
}

// A 2-frame strip (normal, pressed) with a word centred in each frame.
NamedPicture ComposeWordStrip(const std::string& name, const std::string& word, const LabelPainter& painter) {
  constexpr int32_t w = 48, h = 20;
  NamedPicture p = Filled(name, 2 * w, h, 0);
  for (int f = 0; f < 2; ++f) {
    Bevel(p, f * w, 0, f * w + w, h, kComposePanel, f == 1);
    painter.DrawCentred(p, Rect{f * w, 0, f * w + w, h}, word, kComposeInk);
  }
  return p;
}

void AddComposeAll(std::vector<NamedPicture>& out, const LabelPainter& painter) {
  // The two buttons are shared with the composing kind chooser and the
  // whisper target dialog: their words fit all three.
  for (const char* n : {"ivt003", "ivt003s"}) AddComposePicture(out, ComposeWordStrip(n, "确定", painter));
  for (const char* n : {"ato001", "ato001s"}) AddComposePicture(out, ComposeWordStrip(n, "自动", painter));
  for (const char* n : {"ivt004", "ivt004s"}) AddComposePicture(out, ComposeWordStrip(n, "取消", painter));
}

}  // namespace

void AddComposeWindowPictures(std::vector<NamedPicture>& pictures, const std::string& fontFile) {
  if (fontFile.empty()) {
    PatternGlyphSource glyphs(0);
    AddComposeAll(pictures, LabelPainter(glyphs));
  } else {
    FreeTypeGlyphSource glyphs(fontFile, 0);
    AddComposeAll(pictures, LabelPainter(glyphs));
  }
}

}  // namespace databuilder
