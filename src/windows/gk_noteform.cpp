#include "windows/gk_noteform.h"

Tgk_NoteForm* MessageLog = nullptr;
