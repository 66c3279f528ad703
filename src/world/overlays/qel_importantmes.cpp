#include "world/overlays/qel_importantmes.h"

#include "ui/form_closing.h"

Tqel_ImportantMes* ImportantNotice = nullptr;
