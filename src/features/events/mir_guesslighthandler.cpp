#include "features/events/mir_guesslighthandler.h"

TMir_GuessLightHandler* LanternRiddles = nullptr;
