/*
 * Defines the global pointer to the merchant window, null at start.
 */
#include "windows/gk_infoform2.h"

#include "ui/form_closing.h"

Tgk_InfoForm2* InfoWindow2 = nullptr;
