#include "chars/mainrole.h"

Tmainrole* SpriteEngine = nullptr;
