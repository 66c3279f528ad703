#include "windows/vrn_kfmanager.h"

VRN_KFManager* KFData = nullptr;
