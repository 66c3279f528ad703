#include "windows/tev_comchooseform1.h"

TTev_ComChooseForm1& ComposeKindWindow() {
  static TTev_ComChooseForm1 window;
  return window;
}
