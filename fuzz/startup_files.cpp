// The small files and texts the client reads at start-up and on entering
// the game, from arbitrary bytes: the first byte picks the reader, the rest
// is the file (or, for the command line, the arguments split at zero bytes).
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "app/gk_game.h"
#include "fuzz_folder.h"
#include "requests/gk_msgsender.h"
#include "net/race_course_table.h"
#include "platform/errors.h"
#include "res/gk_file.h"
#include "stage/gk_stagectrl.h"
#include "text/gbbig5_convert.h"
#include "ui/gk_grbasic.h"
#include "world/gk_scenectrl.h"

namespace {

// A button with nothing to draw: the positions are what is read.
class PlainButton : public Tgk_GrBasic {
 public:
  void Paint(Surface&) override {}
};

std::vector<std::string> Arguments(const uint8_t* data, size_t size) {
  std::vector<std::string> args(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) args.emplace_back();
    else args.back().push_back(static_cast<char>(data[i]));
  }
  return args;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  DataDir = ProgramDir = fuzzfolder::Folder();
  const uint8_t* body = data + 1;
  const size_t n = size - 1;
  const std::vector<uint8_t> bytes(body, body + n);
  try {
    switch (data[0] % 8) {
      case 0:
      case 1: {  // the character-table patches, one file fuzzed, the other empty
        fuzzfolder::Put(data[0] % 8 == 0 ? "dat/FontAr.dat" : "dat/FontAr_BIG5.dat", body, n);
        fuzzfolder::Put(data[0] % 8 == 0 ? "dat/FontAr_BIG5.dat" : "dat/FontAr.dat", nullptr, 0);
        LoadFontPatches();
        break;
      }
      case 2: {
        (void)Tgk_SceneCtrl::LoadWorldOffsetsFromBytes(bytes);
        break;
      }
      case 3: {
        RaceCourseTable table;
        table.LoadFromBytes(bytes, "fuzz");
        (void)table.At(4, 75);
        break;
      }
      case 4: {  // "Other.dat"
        fuzzfolder::Put("Other.dat", body, n);
        TForm1 form;
        form.ReadOtherDat();
        break;
      }
      case 5: {  // the drag buttons' positions, read by one stage machine kept for the run
        fuzzfolder::Put("prlfile/MoneyBtn7.prl", body, n);
        // Made once and never freed: the main window and the stage machine
        // free each other's globals, which no order at exit keeps apart.
        static TForm1* form = new TForm1();
        Form1 = form;
        static Tgk_StageCtrl* stage = new Tgk_StageCtrl();
        static PlainButton a, b;
        stage->OwnId = 7;
        stage->MoneyButtons = {&a, &b};
        a.Left = a.Top = b.Left = b.Top = 0;
        stage->LoadMoneyButtons();
        stage->MoneyButtons = {nullptr, nullptr};
        Form1 = nullptr;
        break;
      }
      case 6: {  // "SERVER.INI", read by one sender kept for the run (its 10,001 slots)
        fuzzfolder::Put("SERVER.INI", body, n);
        static Tgk_MsgSender* sender = new Tgk_MsgSender();
        sender->ReadServerNames();
        break;
      }
      default: {
        TForm1 form;
        form.ReadCommandLine(Arguments(body, n));
        break;
      }
    }
  } catch (const GameError&) {
  }
  return 0;
}
