#include "features/growth/dov_drillwugon.h"

Tdov_DrillWugon* DrillPointsForm = nullptr;
