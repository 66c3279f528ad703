/*
 * Defines one global form pointer, which starts out null.
 */
#include "features/arts/wyl_logoutstudy.h"

TWyl_LogoutStudy* LogoutStudyForm = nullptr;
