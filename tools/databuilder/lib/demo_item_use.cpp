// The cursors that item use arms: each row that waits for a click on the map
// loads its own animated cursor; the demo has one of each, two frames in two
// colours, so that a person sees the mode change.
#include <fstream>
#include <stdexcept>
#include <string>

#include "cursor_writer.h"
#include "event_files.h"

namespace databuilder {

const std::vector<std::string>& ItemUseCursorNames() {
  static const std::vector<std::string> names = {
      "cur01_03.ani", "cur01_04.ani", "cur08_03.ani", "cur14_03.ani", "cur24_02.ani", "cur44_01.ani",
      "cur46_01.ani", "cur56_02.ani", "cur57_02.ani", "cur58_02.ani", "cur59_02.ani", "cur60_02.ani",
      "cur61_02.ani", "cur62_02.ani", "cur63_02.ani", "cur68_02.ani",
  };
  return names;
}

void WriteDemoItemUseCursors(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir / "cursor");
  uint32_t hue = 0;
  for (const std::string& name : ItemUseCursorNames()) {
    hue += 0x2A1F37u;
    const uint32_t a = 0xFF000000u | ((0x60u + (hue & 0x7Fu)) << 16) | ((0x80u + ((hue >> 8) & 0x7Fu)) << 8) | 0xC0u;
    const uint32_t b = 0xFF000000u | (0xF0u << 16) | (0xD0u << 8) | ((hue >> 16) & 0xFFu);
    const std::vector<uint8_t> bytes = AniFile({WedgeCursor(a), WedgeCursor(b)}, 20);
    std::ofstream f(dir / "cursor" / name, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!f) throw std::runtime_error("cannot write the cursor " + name);
  }
}

}  // namespace databuilder
