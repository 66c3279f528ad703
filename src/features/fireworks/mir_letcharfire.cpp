#include "features/fireworks/mir_letcharfire.h"

TextFireworkSlots TextFireworkTable;
