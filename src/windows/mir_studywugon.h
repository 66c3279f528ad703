// The martial-art study window. Grown as the martial-art windows are built.
#pragma once

#include "ui/gk_form.h"

class TMir_StudyWugon : public Tgk_Form {};

// The study window; null while it is not open.
extern TMir_StudyWugon* StudyWugonForm;
