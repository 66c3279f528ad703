// The second message window.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "ui/gk_form.h"

class Tgk_NoteForm2 : public Tgk_Form {
 public:
  static constexpr size_t MaxLines = 200;
  struct Line {
    std::string Text;
    int32_t Kind = 0;
  };
  // The lines, newest last; the oldest goes beyond MaxLines.
  std::deque<Line> Lines;
  void AddLine(const std::string& text, int32_t kind) {
    if (Lines.size() >= MaxLines) Lines.pop_front();
    Lines.push_back(Line{text, kind});
  }
};

// The window; null while it is not open.
extern Tgk_NoteForm2* MessageLog2;
