#include "windows/mir_drillwugon.h"

TMir_DrillWugon* DrillWugonForm = nullptr;
