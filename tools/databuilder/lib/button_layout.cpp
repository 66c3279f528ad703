/*
 * Turns 35 button places into records of two 32-bit values and writes them as the demo's two files
 * or, through the command, as one named file. The array index is the button number, and both paths
 * start from DemoButtonPlaces, so the command's pairs replace only the leading buttons.
 */
#include "button_layout.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tables.h"
#include "le_bytes.h"

namespace databuilder {

std::vector<uint8_t> ButtonLayoutFile(int32_t ownerId, const ButtonPlaces& places) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i < places.size(); ++i) {
    // Slot 0 is no button: its first value gives way to the owner id, while its second is still
    // written as it stands.
    PutI32(out, i == 0 ? ownerId : places[i].first);
    PutI32(out, places[i].second);
  }
  return out;
}

ButtonPlaces DemoButtonPlaces() {
  // Value initialisation leaves slots 0 and 29, which get no place below, at (0, 0).
  ButtonPlaces p{};
  // Commands 1..21 and 27 in two rows of 52-pixel steps above the control
  // bar and its side panels (which begin at y 425), so that every button
  // takes the player's presses.
  for (int i = 1; i <= 21; ++i) p[static_cast<size_t>(i)] = {170 + 52 * ((i - 1) % 11), i <= 11 ? 318 : 368};
  // Buttons 12..21 take columns 0..9 of the second row, so 27 gets the free last column at x 690.
  p[27] = {170 + 52 * 10, 368};
  for (int k = 0; k < 4; ++k) p[static_cast<size_t>(22 + k)] = {40 * k + 30, 400};
  p[26] = {15, 440};
  p[28] = {700, 60};
  for (int k = 0; k < 4; ++k) p[static_cast<size_t>(30 + k)] = {44 * k + 50, 15};
  p[34] = {700, 370};
  return p;
}

void WriteDemoButtonLayouts(const std::filesystem::path& dir) {
  WriteTableFile(dir, "FightDat\\BtDefine.dat", ButtonLayoutFile(0, DemoButtonPlaces()));
  WriteTableFile(dir, "FightDat\\Button.dat", ButtonLayoutFile(0, DemoButtonPlaces()));
}

Command ButtonLayoutCommand() {
  return {"buttonlayout",
          "buttonlayout OUTDIR FILE OWNER [X Y]...  (a battle button layout: 35 records of 8 bytes; buttons not "
          "given keep the demo's places)",
          [](int argc, char** argv) {
            // Slots 1..34 can be given; a 35th pair would write past the end of the array.
            if (argc < 3 || (argc - 3) % 2 != 0 || (argc - 3) / 2 > 34) {
              std::fputs("usage: databuilder buttonlayout OUTDIR FILE OWNER [X Y]... (at most 34 pairs)\n", stderr);
              return 2;
            }
            ButtonPlaces places = DemoButtonPlaces();
            for (int i = 3, b = 1; i + 1 < argc; i += 2, ++b)
              places[static_cast<size_t>(b)] = {static_cast<int32_t>(std::strtol(argv[i], nullptr, 10)),
                                                static_cast<int32_t>(std::strtol(argv[i + 1], nullptr, 10))};
            WriteTableFile(argv[0], argv[1], ButtonLayoutFile(static_cast<int32_t>(std::strtol(argv[2], nullptr, 10)), places));
            return 0;
          }};
}

}  // namespace databuilder
