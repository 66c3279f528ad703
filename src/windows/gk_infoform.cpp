#include "windows/gk_infoform.h"

#include "ui/form_closing.h"

Tgk_InfoForm* InfoWindow = nullptr;
