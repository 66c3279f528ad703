#include "windows/gk_noteform2.h"

#include "ui/form_closing.h"

Tgk_NoteForm2* MessageLog2 = nullptr;
