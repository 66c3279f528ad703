#include "windows/gk_sysform.h"

#include "ui/form_closing.h"

Tgk_SysForm* SystemWindow = nullptr;
