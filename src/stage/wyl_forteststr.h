// The keeper of the marker file "prlfile\login.dat" under DataDir. Nothing is
// ever read from or written into the file: it only exists.
#pragma once

#include <cstdint>

class TWyl_ForTeststr {
 public:
  // Kind 1: when the file exists, opens it for reading and closes it again.
  // Kind 2: creates the file anew, empty (the folder too when missing).
  // Other kinds do nothing. A failing open or create raises FileError.
  void TouchLoginFile(uint8_t kind);
};

// Made once by the main window; null before. The login window uses a
// temporary keeper while it is null (the keeper holds no state).
extern TWyl_ForTeststr* LoginFileKeeper;
