#include "windows/gk_cachepictures.h"

Tgk_CachePictures* KFAnimCache = nullptr;
