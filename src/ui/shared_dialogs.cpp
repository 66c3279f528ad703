#include "ui/shared_dialogs.h"

#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"

void CreateSharedDialogs() {
  if (GameCursor == nullptr) GameCursor = new Tgk_Cursor();
  if (GameMenuHandler == nullptr) GameMenuHandler = new Tgk_MenuHandler();
  // The shared message, prompt and confirm dialogs join here as they are built.
}
