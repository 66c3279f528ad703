// The program-wide objects of the widget toolkit that the surface set-up
// makes once: the cursor, the window manager and the shared dialogs.
#pragma once

// Creates GameCursor and GameMenuHandler when they do not exist yet, then the
// shared dialogs. Called once, at the first surface set-up of the main window.
void CreateSharedDialogs();
