#include "windows/wyl_logoutstudy.h"

TWyl_LogoutStudy* LogoutStudyWindow = nullptr;
