#include "windows/vrn_gmform.h"

VRN_GMForm* GmPanel = nullptr;
