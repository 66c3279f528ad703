#include "features/events/mir_eventwindows.h"

std::unique_ptr<TMir_SuperPiLi> PocketBagWindow;
