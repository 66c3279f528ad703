// The martial-art creation window. Its own issue builds the window; the
// battle start only needs to know whether it is open and to close it.
#pragma once

class TMir_MainWugon {
 public:
  bool Visible = false;
  // Closes the window (its work is dropped).
  void CloseForm() { Visible = false; }
};

// The creation window; null while it does not exist.
extern TMir_MainWugon* MainWugonForm;
