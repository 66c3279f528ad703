// The map view's entry points into a character's drawing, in their least
// form: the figure, labels and bubbles grow here.
#include "chars/gk_man.h"

void Tgk_Man::Draw(int32_t, int32_t) {}
void Tgk_Man::DrawStatusIcon(int32_t, int32_t) {}
void Tgk_Man::DrawBubble() {}
void Tgk_Man::DrawEffects() {}
void Tgk_Man::DrawSign() {}
void Tgk_Man::DrawLabels() {}
void Tgk_Man::DrawVehicleLabel() {}
void Tgk_Man::DrawFightMark() {}
