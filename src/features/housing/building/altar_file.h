// The saved layouts of the headquarters altar maps (9606..9613), kept by
// the player in prlfile\Altar.dat: nine groups of ten named slots, each slot
// a layout of 1,500 (key, anchor A, anchor B) objects. The work window reads
// the file whole when it opens and writes it whole on every save.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct AltarObject {
  uint16_t Key = 0;  // 0: no object
  uint16_t AnchorA = 0, AnchorB = 0;
};

class AltarFile {
 public:
  static constexpr int32_t Groups = 9;
  static constexpr int32_t SlotsPerGroup = 10;
  static constexpr int32_t ObjectsPerLayout = 1500;
  static constexpr size_t NameBytes = 32;
  static constexpr size_t NameRecordSize = 33;
  static constexpr size_t NamesSize = Groups * SlotsPerGroup * NameRecordSize;  // 2,970
  static constexpr size_t LayoutSize = ObjectsPerLayout * 6;                    // 9,000
  static constexpr size_t FileSize = NamesSize + Groups * SlotsPerGroup * LayoutSize;  // 812,970
  static constexpr const char* FileName = "prlfile\\Altar.dat";
  // The name of every slot of an absent file.
  static constexpr const char* EmptySlotName = "清除总坛布置";

  using Layout = std::array<AltarObject, ObjectsPerLayout>;

  AltarFile();
  // The slot's name (GBK) and layout; g 0..8, s 0..9 (others are a
  // programming fault the callers exclude).
  std::string& Name(int32_t g, int32_t s) { return names_[Index(g, s)]; }
  const std::string& Name(int32_t g, int32_t s) const { return names_[Index(g, s)]; }
  Layout& Slot(int32_t g, int32_t s) { return layouts_[Index(g, s)]; }
  const Layout& Slot(int32_t g, int32_t s) const { return layouts_[Index(g, s)]; }

  // Every layout empty and every name EmptySlotName.
  void Reset();
  // Reads the file's bytes; anything but the whole file (short, long) counts
  // as no file: Reset and false. Names are GBK, cut at their length byte
  // (at most 32).
  bool Decode(std::string_view bytes);
  std::string Encode() const;
  // From and to the game folder (DataDir); Load leaves the empty file
  // contents when the file is absent or unreadable, Save replaces the file
  // whole (false, logged, when it cannot be written).
  bool Load();
  bool Save() const;

 private:
  static size_t Index(int32_t g, int32_t s) { return static_cast<size_t>(g) * SlotsPerGroup + static_cast<size_t>(s); }
  std::array<std::string, Groups * SlotsPerGroup> names_;
  // On the heap: the layouts take 810,000 bytes.
  std::vector<Layout> layouts_;
};
