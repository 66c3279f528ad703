#include "features/ships/mir_cartmanager.h"

TMir_CartManager* CartLines = nullptr;
