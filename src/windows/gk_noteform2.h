// The second message window.
#pragma once

#include <array>
#include <cstdint>

#include "ui/gk_form.h"

class Tgk_NoteForm2 : public Tgk_Form {
 public:
};

// The window; null while it is not open.
extern Tgk_NoteForm2* MessageLog2;
