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

// The light-effect choice of a created art (scene kind 11). Its own issue
// builds the window; a battle start only closes it.
class TMir_LightForm {
 public:
  bool Visible = false;
  void CloseForm() { Visible = false; }
};

// The light-effect choice; null while it does not exist.
extern TMir_LightForm* LightChoiceForm;
