// What the game knows of the program's main window, which sits above it: the
// command-line and server-switch values that the login reads and writes, the
// back surface the item icons are made for, and closing the program. The
// main window registers itself as MainWindow when it is made and withdraws
// when it is freed.
#pragma once

#include <cstdint>
#include <string>

class Surface;

class TGameWindow {
 public:
  // The value the role-entry check sends: NoSwitchValue until a server-switch
  // message stores another (0 counts as none as well). It is the port a
  // server switch named; set to 0 at destruction.
  static constexpr int32_t NoSwitchValue = 384679;
  int32_t ServerSwitchValue = NoSwitchValue;
  // The "-account" command-line value that numeric accounts are prefixed with
  // and the login window is filled with.
  std::string AccountPrefix;
  // The gateway named on the command line.
  std::string GatewayAddress;
  int32_t GatewayPort = 0;
  // The program's exit code; a failure that ends the client sets 1.
  int ExitCode = 0;
  // Frames per second the frame timer measured last (a battle paces the own
  // moves by it).
  int32_t FrameRate = 50;

  virtual ~TGameWindow() = default;
  // The surface frames are drawn on; null before the drawing device exists.
  virtual Surface* FrameSurface() = 0;
  // Asks the main loop to close the window after this frame.
  virtual void Close() = 0;
};

// The main window; null before it is made and after it is freed.
extern TGameWindow* MainWindow;

// The main window's special-server flag: off at start, switched on by
// message 50 sub-code 11. The furnace then skips its material checks up to
// alchemy level 20.
extern uint8_t SpecialServerFlag;

// The language of the installation: 0 or 1 simplified, 2 traditional (the
// agreement text and the login background follow it). From "version\QZVLVer.ini".
extern int32_t LanguageType;
