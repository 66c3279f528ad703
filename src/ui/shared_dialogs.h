// The program-wide dialogs and the objects created with them, in their fixed
// order: the cursor, the message box, the window manager, the text prompt,
// the OK/cancel box, the option list, the countdown box, the name prompt and
// the line chooser. Each window is registered with the window manager as
// soon as the manager exists; all start hidden.
#pragma once

// Called once, when the drawing surface is first set up and before the
// stage machine exists. A second call does nothing.
void CreateSharedDialogs();
// Destroys them in the reverse order and resets every global to null.
void FreeSharedDialogs();
