#include "features/ships/mir_buildstock.h"

TMir_BuildStock* ShipStockWindow = nullptr;
