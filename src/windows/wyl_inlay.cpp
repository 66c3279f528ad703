#include "windows/wyl_inlay.h"

TWyl_Inlay* InlayWindow = nullptr;
