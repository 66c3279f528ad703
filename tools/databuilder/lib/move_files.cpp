#include "move_files.h"

#include "demo.h"

#include <cmath>
#include <cstdio>

#include "art_files.h"
#include "picture_archives.h"
#include "pictures.h"

namespace databuilder {

MoveScript DemoMoveScript(uint8_t kind, uint8_t leadIn, int pages, const std::string& picture, int32_t width,
                          int32_t frameHeight) {
  MoveScript s;
  s.Kind = kind;
  s.LeadIn = leadIn;
  s.LastPage = static_cast<uint8_t>(pages - 1);
  s.Pages.resize(static_cast<size_t>(pages));
  for (int i = 0; i < pages; ++i) {
    MovePictureRef r;
    r.Name = picture;
    r.Flag = 1;
    r.Left = 0;
    r.Top = i * frameHeight;
    r.Right = width;
    r.Bottom = i * frameHeight + frameHeight;
    s.Pages[static_cast<size_t>(i)].Pictures.push_back(r);
  }
  s.FrameTime = 30;
  s.Sound1 = "100602A";
  s.Sound1Frame = 1;
  return s;
}

MrgWriter MoveScriptArchive(const std::vector<std::pair<std::string, MoveScript>>& scripts) {
  MrgWriter w;
  for (const auto& [name, script] : scripts) w.Add(name, WriteMoveScript(script));
  return w;
}

std::vector<uint8_t> MoveRingStrip(int32_t w, int frames, uint16_t color) {
  std::vector<uint8_t> indexes(static_cast<size_t>(w) * static_cast<size_t>(w) * static_cast<size_t>(frames), 0);
  const double c = (w - 1) / 2.0;
  for (int f = 0; f < frames; ++f) {
    const double outer = c * (f + 1) / frames;
    const double inner = outer * 0.6;
    for (int32_t y = 0; y < w; ++y)
      for (int32_t x = 0; x < w; ++x) {
        const double d = std::hypot(x - c, y - c);
        if (d <= outer && d >= inner) indexes[(static_cast<size_t>(f) * w + y) * w + x] = d > (outer + inner) / 2 ? 1 : 2;
      }
  }
  const uint16_t dim = static_cast<uint16_t>((color >> 1) & 0x7BEF);
  return PalettePicEntry(w, w * frames, 0, 0, {0, dim, color}, indexes);
}

void WriteDemoMoves(const std::filesystem::path& dir) {
  // The flight picture of a script follows the art's category.
  const uint16_t colors[4] = {0xFBE0, 0x07FF, 0xF81F, 0xFFE0};
  std::vector<std::pair<std::string, MoveScript>> scripts;
  scripts.push_back({"0", DemoMoveScript(0, 1, 4, "500", 64, 64)});
  for (const DemoArt& a : DemoArts()) {
    const int n = a.Atr.Category1 % 4;
    static constexpr uint8_t kKinds[4] = {1, 2, 6, 11};
    scripts.push_back({std::to_string(a.Atr.Id * 100 + 1),
                       DemoMoveScript(kKinds[n], 1, 4, std::to_string(500 + n), 64, 64)});
  }
  WriteGameArchive(dir, "dat\\KKF.dat", MoveScriptArchive(scripts));
  MrgWriter pictures;
  for (int n = 0; n < 4; ++n) pictures.Add(std::to_string(500 + n), MoveRingStrip(64, 4, colors[n]));
  pictures.Add("048", MoveRingStrip(150, 18, 0xFD20));
  // Self-made parts: 1001..1080 six frames, 1081 twelve, 350 pixels a frame.
  // Made once per colour and reused: the parts differ only in colour.
  std::vector<uint8_t> parts[4];
  for (int part = 1; part <= 81; ++part) {
    char name[16];
    std::snprintf(name, sizeof name, "1%.3d", part);
    if (part == 81) {
      pictures.Add(name, MoveRingStrip(350, 12, colors[part % 4]));
      continue;
    }
    std::vector<uint8_t>& bytes = parts[part % 4];
    if (bytes.empty()) bytes = MoveRingStrip(350, 6, colors[part % 4]);
    pictures.Add(name, bytes);
  }
  AddKongFuEffectStrips(pictures);
  WriteGameArchive(dir, "pic\\KongFu.mrg", pictures);
  MrgWriter six;
  six.Add("383", MoveRingStrip(180, 17, 0x07E0));
  WriteGameArchive(dir, "pic\\KongFu6.mrg", six);
  MrgWriter seven;
  seven.Add("399", MoveRingStrip(80, 8, 0xFFE0));
  WriteGameArchive(dir, "pic\\KongFu7.mrg", seven);
}

Command MovesCommand() {
  return {"moves", "moves OUTDIR  (the move scripts dat\\KKF.dat and move pictures pic\\KongFu*.mrg of the demo arts)",
          [](int argc, char** argv) {
            if (argc != 1) {
              std::fputs("usage: databuilder moves OUTDIR\n", stderr);
              return 2;
            }
            WriteDemoMoves(argv[0]);
            return 0;
          }};
}

}  // namespace databuilder
