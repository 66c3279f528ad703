#include "features/dov_kdraw.h"

TDOV_KDraw* HomeEditor = nullptr;
TDOV_KDraw* HomeLayout = nullptr;
