// The main window: start-up checks and the program-wide objects in their
// fixed order, the drawing device with its surfaces, the 20 ms frame, input
// forwarding and shutdown.
//
// What callers rely on:
// - UnitStart runs before the main window is made and UnitEnd after it is
//   freed; they own the logs, the forbidden-word list, the keep-alive clock
//   and the data folders.
// - FormCreate runs every start-up check in order and answers false when one
//   failed: the player was told why (ShowMessage), Halting is set and
//   ExitCode holds the program's exit code. FormDestroy must still run: it
//   writes "Other.dat" in every case.
// - One call of DXTimer1Timer is one frame; tests drive frames with a
//   FakeClock and no display (OpenDisplay false): the frame is drawn on
//   BackSurface, which a display presents when one is open.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/input_map.h"
#include "stage/main_window.h"

struct AgreementWindowDriver;
class Display;
class Surface;

// ServerClock and ServerClockTick live beside the frame tick
// (res/frame_now.h): the contest messages set them.
// The chat permissions ChatAllowed and PublicChatAllowed belong to the
// control bar (windows/gk_controlform.h).

class TForm1 : public TGameWindow {
 public:
  // ---- settings ----
  // The smallest sizes of the two large character-picture archives that the
  // data-pack check accepts.
  uint64_t MinPackSize1 = 36000000;  // "role\npc31.mrg"
  uint64_t MinPackSize2 = 30000000;  // "role\npc32.mrg"
  // The password of the automatic re-login after a server switch.
  std::string ReloginPassword = "580947";
  // False in tests: nothing is shown; frames draw on BackSurface only.
  bool OpenDisplay = true;

  // ---- the command line ----
  bool ShowContract = false;
  std::string LoginServerName;
  std::string GatewayName;
  // Reads the options (see ReadCommandLine in the .cpp); args without the
  // program name.
  void ReadCommandLine(const std::vector<std::string>& args);

  // ---- state ----
  uint8_t Halting = 0;
  uint8_t AppActive = 1;
  uint8_t AgreementShowing = 0;
  uint8_t FirstInit = 0;
  uint8_t SwitchDone = 0;
  uint8_t ClosedByDestruction = 0;
  uint8_t GmCommandArmed = 0;
  uint8_t FullScreen = 0;
  // Byte 1 of "Other.dat" as read (0 without one); written back unchanged.
  uint8_t Auto16Bit = 0;
  // Set by Close: the main loop ends after this frame.
  uint8_t CloseRequested = 0;
  // The frame timer: enabled by the first device initialisation.
  bool TimerEnabled = false;
  std::string Caption;  // GBK

  // The program file, whose version and folder start-up reads (the running
  // executable unless a test sets another).
  std::string ProgramFile;

  std::unique_ptr<Display> Screen;
  std::unique_ptr<Surface> BackSurface;

  TForm1();
  ~TForm1() override;
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // With "-showcontract": the agreement window, when its file exists in
  // ProgramDir; false (Halting set) when the player disagreed or closed it.
  // The driver acts on the shown window in tests.
  bool ShowAgreement(const AgreementWindowDriver* driver = nullptr);
  // The start-up sequence; false when a check stopped the program.
  bool FormCreate(const std::vector<std::string>& args);
  // The drawing device and its surfaces.
  bool DXDraw1Initialize();
  void DXDraw1InitializeSurface();
  void DXDraw1FinalizeSurface();
  // One frame.
  void DXTimer1Timer();
  // Shutdown, in order.
  void FormDestroy();
  // Asks the main loop to close the window after this frame.
  void Close() override { CloseRequested = 1; }
  Surface* FrameSurface() override { return BackSurface.get(); }

  // Input forwarding: each event goes to its hook of the stage machine.
  void ForwardInput(const InputEvent& event);
  // The window got the focus back: a running fight puts its fighters back
  // on their cells over the next ticks.
  void ApplicationActivated();

  // The data-pack check: both archives under DataDir with at least their
  // sizes. A failure is shown; false then.
  bool CheckDataPacks();
  // The interface archives the login stage draws from ("pic\menu.mrg",
  // "pic\newinfo.mrg") open whole; a missing or damaged one is shown by
  // name and stops start-up (false).
  bool CheckInterfaceArchives();
  // The start-up marks of the run log's timing line, in ms since the main
  // window object was made; 0 until reached.
  struct StartupMarks {
    uint64_t DataFolderChecked = 0;
    uint64_t TablesLoaded = 0;
    uint64_t WindowShown = 0;
    uint64_t FirstFrame = 0;
  };
  StartupMarks Startup;
  // "Other.dat" in ProgramDir.
  static std::string OtherDatPath();
  void ReadOtherDat();
  // False when the file could not be written (the reason is logged).
  bool WriteOtherDat() const;

 private:
  bool Stop(const std::string& textGbk, int exitCode);
  uint64_t SinceStart() const;
  // What the first picture does not need and start-up leaves until it is
  // shown: the sound device and the battle screen's pictures.
  void FinishStartAfterFirstFrame();
  uint32_t frameStart_ = 0;
  uint64_t startMs_ = 0;
  bool battlePicturesPending_ = false;
};

// The main window; null before it is created and after it is freed.
extern TForm1* Form1;

// What runs before the main window exists: the command-line values cleared,
// the data folders set (from "-datadir DIR" when given, else from the
// program's folder), the forbidden-word list made, the folder "log" made in
// the current folder and the three logs opened (only when the data folder
// exists: a wrong one leaves nothing behind), the keep-alive clock made.
void UnitStart(const std::vector<std::string>& args, const std::string& programFile);
// Frees what UnitStart made.
void UnitEnd();

// Loads the character-table patches "dat\FontAr.dat" and "dat\FontAr_BIG5.dat"
// under DataDir; faults go to ErrorLog. False when a file is missing.
bool LoadFontPatches();
