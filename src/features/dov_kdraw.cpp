#include "features/dov_kdraw.h"

TDOV_KDraw* HomeEditor = nullptr;
