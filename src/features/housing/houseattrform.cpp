/*
 * Holds the global pointer to the house-attribute window, null at start.
 */
#include "features/housing/houseattrform.h"

THouseAttrForm* HouseAttrWindow = nullptr;
