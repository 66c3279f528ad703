// A data folder of tiny sprite files for the sprite engine's tests. Every
// frame is a solid block whose colour tells which entry, direction and frame
// it is: colour = tag << 8 | direction << 5 | (frame + 1), so one pixel read
// back from a picture names what was drawn there.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "chars/mainrole.h"
#include "items.h"
#include "mrg_writer.h"
#include "res/gk_file.h"
#include "res/item_table.h"
#include "role_sprites.h"
#include "support/temp_dir.h"

inline uint16_t TagColour(int tag, int direction, int frame) {
  return static_cast<uint16_t>((tag << 8) | (direction << 5) | (frame + 1));
}
inline int TagOf(uint16_t c) { return c >> 8; }
inline int DirectionOf(uint16_t c) { return (c >> 5) & 7; }
inline int FrameOf(uint16_t c) { return (c & 31) - 1; }

// The palette of an entry or palette record that gives its frames the tag.
inline databuilder::Palette256 TagPalette(int tag) {
  databuilder::Palette256 p{};
  for (int d = 0; d < 8; ++d)
    for (int k = 0; k < 20; ++k) p[static_cast<size_t>(d * 20 + k + 1)] = TagColour(tag, d, k);
  return p;
}

struct FrameShape {
  int perDirection = 1;
  uint16_t width = 2;
  uint16_t height = 2;
  int16_t x = 0;
  int16_t y = 0;
};

// An entry of 8 directions whose frames are solid blocks of the tag's colours.
inline std::vector<uint8_t> TagEntry(int tag, const FrameShape& s = {}) {
  std::vector<databuilder::SpriteFrame> frames;
  for (int d = 0; d < 8; ++d)
    for (int k = 0; k < s.perDirection; ++k)
      frames.push_back({s.x, s.y, s.width, s.height,
                        std::vector<uint8_t>(static_cast<size_t>(s.width) * s.height,
                                             static_cast<uint8_t>(d * 20 + k + 1))});
  return databuilder::BuildSpriteFrameEntry(TagPalette(tag), frames);
}

class SpriteFolder {
 public:
  SpriteFolder() : savedDataDir_(DataDir) {}
  ~SpriteFolder() {
    engine.reset();
    DataDir = savedDataDir_;
    LoadItemTableFrom({});
  }

  // An entry in an archive ("role\boy03.mrg").
  void Add(const std::string& archive, const std::string& name, std::vector<uint8_t> bytes) {
    archives_[archive].Add(name, std::move(bytes));
  }
  void AddTagged(const std::string& archive, const std::string& name, int tag, const FrameShape& s = {}) {
    Add(archive, name, TagEntry(tag, s));
  }
  // A palette record named name whose variant v gives the frames tag + v.
  void AddPaletteRecord(const std::string& file, const std::string& name, int tag) {
    databuilder::RolePalette r;
    r.name = name;
    for (int v = 0; v < 6; ++v) r.colours[static_cast<size_t>(v)] = TagPalette(tag + v);
    palettes_[file].push_back(r);
  }
  // An item with its female and male part codes.
  void AddItem(uint16_t id, const std::string& female, const std::string& male) {
    ItemRecord r;
    r.SetId(id);
    r.SetFemalePartCode(female);
    r.SetMalePartCode(male);
    items_.push_back(r);
  }

  // Writes the folder and creates the engine on it with roomy budgets.
  Tmainrole& Create(bool withItemFile = true) {
    for (const char* required : {"role\\girl.pal", "role\\boy01.pal", "role\\boy02.pal"}) palettes_[required];
    for (const auto& [file, records] : palettes_) Write(file, databuilder::BuildRolePaletteFile(records));
    for (const auto& [file, writer] : archives_) Write(file, writer.Bytes());
    ItemTableFiles files;
    if (withItemFile) {
      files.item3 = databuilder::BuildItem3File(items_);
      Write("dat\\item3.dat", *files.item3);
    }
    LoadItemTableFrom(files);
    DataDir = dir_.path().string() + "/";
    engine = Tmainrole::Create();
    engine->FrameCacheBudgets = {64 << 20, 64 << 20, 64 << 20};
    return *engine;
  }

  const std::filesystem::path& Path() const { return dir_.path(); }
  void Write(const std::string& gamePath, const std::vector<uint8_t>& bytes) {
    std::string rel = gamePath;
    for (char& c : rel)
      if (c == '\\') c = '/';
    std::filesystem::create_directories((dir_.path() / rel).parent_path());
    databuilder::WriteFileBytes(dir_.path() / rel, bytes);
  }

  std::unique_ptr<Tmainrole> engine;

 private:
  TempDir dir_;
  std::string savedDataDir_;
  std::map<std::string, databuilder::MrgWriter> archives_;
  std::map<std::string, std::vector<databuilder::RolePalette>> palettes_;
  std::vector<ItemRecord> items_;
};

// The colours drawn into a picture and the top-left of each colour's area.
struct DrawnArea {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};
template <class Pic>
std::map<uint16_t, DrawnArea> DrawnAreas(const Pic& pic, int width, int height) {
  std::map<uint16_t, DrawnArea> out;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const uint16_t c = pic(x, y);
      if (c == 0) continue;
      DrawnArea& a = out[c];
      a.left = std::min(a.left, x);
      a.top = std::min(a.top, y);
      a.right = std::max(a.right, x + 1);
      a.bottom = std::max(a.bottom, y + 1);
    }
  return out;
}
