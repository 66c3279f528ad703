#include "chars/gk_man.h"

Tgk_ManManager* MapCharacters = nullptr;
