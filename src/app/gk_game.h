// The main window: start-up, the frame loop and shutdown. Grown as the shell
// is built; for now the values it keeps for the login path.
#pragma once

#include <cstdint>
#include <string>

class TForm1 {
 public:
  // The value the role-entry check sends: NoSwitchValue until a server-switch
  // message stores another (0 counts as none as well).
  static constexpr int32_t NoSwitchValue = 384679;
  int32_t ServerSwitchValue = NoSwitchValue;
  // The "-account" command-line value that numeric accounts are prefixed with.
  std::string AccountPrefix;
};

// The main window; null before it is created and after it is freed.
extern TForm1* Form1;
