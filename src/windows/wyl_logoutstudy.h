// The logout-study window: arts a character keeps training while logged
// out. Grown as the growth windows are built; for now it holds the art list
// the server fills.
#pragma once

#include "features/growth/dov_drillwugon.h"
#include "ui/gk_form.h"

class TWyl_LogoutStudy : public Tgk_Form {
 public:
  ArtCapTable ArtCaps{};
};

// The window; null while it is not open.
extern TWyl_LogoutStudy* LogoutStudyWindow;
