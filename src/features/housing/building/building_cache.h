// The picture caches of the two layout engines: 50 slots of decoded part
// pictures, the oldest load replaced first (a lookup is a scan of 50 keys),
// and the drawing of one part picture at a cell. The picture of key k is the
// archive entry "t" + k in five digits.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Tgk_Mem8bit;
class Tgk_MrgFile;
class LayoutGrid;
class TDOV_KDraw;
class TTev_KDraw;

class BuildingPictureCache {
 public:
  static constexpr size_t SlotCount = 50;
  struct Slot {
    uint16_t Key = 0;
    std::unique_ptr<Tgk_Mem8bit> Picture;
  };
  BuildingPictureCache();
  virtual ~BuildingPictureCache();
  BuildingPictureCache(const BuildingPictureCache&) = delete;
  BuildingPictureCache& operator=(const BuildingPictureCache&) = delete;

  std::array<Slot, SlotCount> Slots;
  int32_t NextSlot = 0;
  // The placed object drawn see-through last, and its flag.
  int32_t SeeThroughObject = -1;
  uint8_t SeeThroughFlag = 0;
  // Pictures loaded so far (each miss counts one).
  int32_t Loads = 0;

  // The slot holding the picture, loading it into the oldest slot first. A
  // picture found in no archive leaves its slot empty.
  int32_t GetSlot(uint16_t key);
  const Tgk_Mem8bit* PictureOf(int32_t slot) const;
  static std::string PictureName(uint16_t key);

 protected:
  // The picture of that name from the cache's archives; null when none has it.
  virtual Tgk_Mem8bit* LoadPicture(const std::string& name) = 0;
  // Opens an archive once; null when it is missing.
  Tgk_MrgFile* Archive(size_t i, const char* path);

 private:
  std::array<std::unique_ptr<Tgk_MrgFile>, 4> archives_;
  std::array<uint8_t, 4> tried_{};
};

// The tint added in draw modes 1..9 (RGB565).
uint16_t BuildingTint(int32_t mode);
// The fixed offsets of home and headquarters pictures (0, 0 for others).
void HomePictureOffset(uint16_t key, int32_t& dx, int32_t& dy);
void HqPictureOffset(uint16_t key, int32_t& dx, int32_t& dy);
// Where a part picture's top-left corner lands on the screen: it stands on
// the cell's bottom corner (top = cy + 16 - height), its left by anchor kind
// (0: cx - 48 - h, 1: cx - h, other: cx; h = width div 2 from width 97),
// then the picture's fixed offset.
void PartScreenPoint(const LayoutGrid& grid, int32_t viewX, int32_t viewY, int32_t a, int32_t b, int32_t width,
                     int32_t height, int32_t anchorKind, int32_t dx, int32_t dy, int32_t& x, int32_t& y);

class TKDOV_CachePic : public BuildingPictureCache {
 public:
  explicit TKDOV_CachePic(TDOV_KDraw& engine) : engine_(engine) {}
  // Draws one part picture at a cell; the object index when the object was
  // drawn see-through (the own character behind it), else -1.
  int32_t DrawPart(int32_t viewX, int32_t viewY, int32_t a, int32_t b, int32_t layer, uint16_t key, int32_t modeLow,
                   int32_t modeHigh, int32_t object);

 protected:
  Tgk_Mem8bit* LoadPicture(const std::string& name) override;

 private:
  TDOV_KDraw& engine_;
};

class TKTev_CachePic : public BuildingPictureCache {
 public:
  explicit TKTev_CachePic(TTev_KDraw& engine) : engine_(engine) {}
  // The last guardian statue drawn (0, 0 none).
  int32_t GuardianA = 0, GuardianB = 0;
  // As the home's, with the headquarters' battle substitutions, offsets and
  // see-through exclusions; guardian statues (1001..1008) are drawn as
  // their beasts' sprites (DrawGuardianStatue). After the part the
  // engine's fire and smoke overlays, by the object's state (effectState),
  // when they are shown.
  int32_t DrawPart(int32_t viewX, int32_t viewY, int32_t a, int32_t b, int32_t layer, uint16_t key, int32_t modeLow,
                   int32_t modeHigh, int32_t object, uint8_t effectState = 0);
  // A guardian statue (pictures 1001..1008): the sprite of its holy beast
  // (the stage's beast table) at the cell's centre, with the key's module
  // for the mouse unless noOwner (the editor, a battle); the module's label
  // point and the last statue's cell follow it.
  void DrawGuardianStatue(int32_t viewX, int32_t viewY, int32_t a, int32_t b, uint16_t picture, int32_t object,
                          bool noOwner);
  static bool MaySeeThrough(uint16_t key) {
    return !((key >= 18 && key <= 32) || (key >= 305 && key <= 373) || (key >= 920 && key <= 956));
  }

 protected:
  Tgk_Mem8bit* LoadPicture(const std::string& name) override;

 private:
  TTev_KDraw& engine_;
};
