#include "windows/tev_comchooseform2.h"

TTev_ComChooseForm2& ComposeWindow() {
  static TTev_ComChooseForm2 window;
  return window;
}
