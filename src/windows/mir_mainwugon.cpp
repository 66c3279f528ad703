#include "windows/mir_mainwugon.h"

TMir_MainWugon* MainWugonForm = nullptr;
TMir_LightForm* LightChoiceForm = nullptr;
