/*
 * Defines the shared main-window pointer, special-server flag and language number.
 */
#include "stage/main_window.h"

TGameWindow* MainWindow = nullptr;
uint8_t SpecialServerFlag = 0;
int32_t LanguageType = 0;
