#include "stage/main_window.h"

TGameWindow* MainWindow = nullptr;
int32_t LanguageType = 0;
