#include "windows/mir_studywugon.h"

TMir_StudyWugon* StudyWugonForm = nullptr;
