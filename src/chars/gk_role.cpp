#include "chars/gk_role.h"

Tgk_Role* OwnRole = nullptr;
