#include "chars/mainrole.h"

Tmainrole* SpriteEngine = nullptr;

void Tmainrole::DrawFigureOnSurface(Surface&, uint8_t, int32_t, uint8_t, uint8_t, uint8_t, int32_t, int32_t) {}
