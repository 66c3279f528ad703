#include "features/events/mir_laba.h"

std::unique_ptr<TMir_Laba> SlotMachineWindow;
