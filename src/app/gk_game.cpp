#include "app/gk_game.h"

TForm1* Form1 = nullptr;
