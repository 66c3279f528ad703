#include "platform/toolkit_display.h"

#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/x.H>
#include <fontconfig/fontconfig.h>

#include <cstdlib>

namespace {

// A family best matching a language and the weight, kept only when its font
// holds the sample characters (a match is always found, Chinese or not).
std::string FamilyFor(const char* lang, const char* family) {
  FcPattern* want = FcPatternCreate();
  if (want == nullptr) return {};
  FcPatternAddString(want, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcPatternAddString(want, FC_LANG, reinterpret_cast<const FcChar8*>(lang));
  FcConfigSubstitute(nullptr, want, FcMatchPattern);
  FcDefaultSubstitute(want);
  FcResult result = FcResultNoMatch;
  FcPattern* found = FcFontMatch(nullptr, want, &result);
  FcPatternDestroy(want);
  if (found == nullptr) return {};
  std::string name;
  FcCharSet* chars = nullptr;
  FcChar8* foundFamily = nullptr;
  // 内 (U+5185), 挂 (U+6302), 設 (U+8A2D): the panel's caption and a
  // traditional form.
  if (FcPatternGetCharSet(found, FC_CHARSET, 0, &chars) == FcResultMatch && chars != nullptr &&
      FcCharSetHasChar(chars, 0x5185) && FcCharSetHasChar(chars, 0x6302) && FcCharSetHasChar(chars, 0x8A2D) &&
      FcPatternGetString(found, FC_FAMILY, 0, &foundFamily) == FcResultMatch && foundFamily != nullptr)
    name = reinterpret_cast<const char*>(foundFamily);
  FcPatternDestroy(found);
  return name;
}

std::string MonoFamily() {
  if (!FcInit()) return {};
  std::string name = FamilyFor("zh-cn", "monospace");
  return name.empty() ? FamilyFor("zh-tw", "monospace") : name;
}

// The toolkit names its fonts by a style letter (' ' plain, 'B' bold, 'I'
// italic, 'P' bold italic) before the family.
void SetFamily(Fl_Font first, const std::string& family) {
  static const char kStyles[4] = {' ', 'B', 'I', 'P'};
  // The toolkit keeps the name's pointer: the names live as long as the program.
  static std::string names[FL_TIMES + 4];
  for (int s = 0; s < 4; ++s) {
    std::string& name = names[first + s];
    name = std::string(1, kStyles[s]) + family;
    Fl::set_font(static_cast<Fl_Font>(first + s), name.c_str());
  }
}

void UseChineseFonts() {
  const std::string sans = ChineseFontFamily();
  if (sans.empty()) return;
  SetFamily(FL_HELVETICA, sans);
  const std::string mono = MonoFamily();
  SetFamily(FL_COURIER, mono.empty() ? sans : mono);
  SetFamily(FL_TIMES, sans);
}

}  // namespace

std::string ChineseFontFamily() {
  if (!FcInit()) return {};
  std::string name = FamilyFor("zh-cn", "sans-serif");
  return name.empty() ? FamilyFor("zh-tw", "sans-serif") : name;
}

bool OpenToolkitDisplay() {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') return false;
  if (fl_display == nullptr) {
    ::Display* d = XOpenDisplay(nullptr);
    if (d == nullptr) return false;
    fl_open_display(d);
  }
  static const bool fontsSet = [] {
    UseChineseFonts();
    return true;
  }();
  return fontsSet;
}
