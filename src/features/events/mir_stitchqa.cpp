#include "features/events/mir_stitchqa.h"

std::unique_ptr<TMir_StitchQA> StitchQuizWindow;
