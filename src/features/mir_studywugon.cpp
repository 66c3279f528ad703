/*
 * Defines the study window pointer, which starts out null.
 */
#include "features/mir_studywugon.h"

TMir_StudyWugon* StudyWindow = nullptr;
