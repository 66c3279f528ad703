// Writers of the battle field's files: the shared random table, the ten
// battle picture archives and the four battle set archives (preset fighters,
// talk, scene record, behaviours), and the demo's battle ground.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "databuilder.h"
#include "scene_map.h"

namespace databuilder {

// 65,536 bytes drawn from a fixed linear congruential sequence of the seed.
std::vector<uint8_t> RandomTableFile(uint32_t seed);

struct PresetFighterSpec {
  uint8_t Row = 0, Column = 0;
  int16_t PresetId = 0;  // the NPC kind
  uint8_t Value = 0;     // the camp
};
struct TalkSpec {
  uint16_t Speaker = 0;
  int32_t TalkId = 0;
};
struct BattleSetSpec {
  int32_t Battle = 0;
  std::vector<PresetFighterSpec> Presets;
  std::vector<TalkSpec> Talks;
  std::string SceneName;  // at most 10 bytes
  uint8_t Area = 0;
  std::vector<std::array<uint8_t, 32>> Behaviours;
};
std::vector<uint8_t> PresetRecords(const BattleSetSpec& set);
std::vector<uint8_t> TalkRecords(const BattleSetSpec& set);
std::vector<uint8_t> SceneRecord(const BattleSetSpec& set);
std::vector<uint8_t> BehaviourRecords(const BattleSetSpec& set);
// rol\Rol.mrg, rol\Tlk.mrg, rol\Sce.mrg and rol\Beh.mrg, one entry per set.
void WriteBattleSetArchives(const std::filesystem::path& dir, const std::vector<BattleSetSpec>& sets);

// The battle pictures, each in its archive (game path), as plain generated
// art; the pictures named by the battle screen all appear once.
struct BattlePictureFile {
  std::string Archive;
  std::string Name;
  int32_t Width = 0, Height = 0;
  std::vector<uint16_t> Pixels;
};
class GlyphSource;
std::vector<BattlePictureFile> BattlePictures(GlyphSource* glyphs = nullptr);
void WriteBattlePictureArchives(const std::filesystem::path& dir, GlyphSource* glyphs = nullptr);

// The demo's battle 5609: the set, the NPC kinds it uses and the scene map
// of its battle ground.
inline constexpr int32_t kDemoBattle = 5609;
inline constexpr uint16_t kDemoDummyKind = 9001;
inline constexpr uint16_t kDemoSparrerKind = 9002;
inline constexpr const char* kDemoBattleScene = "1390";
BattleSetSpec DemoBattleSet();
// The battle area of the battle ground's scene map: an 800 x 500 field,
// the first camp's start cells on the left, the second's on the right.
SceneBattleFieldSpec DemoBattleGroundField();
// RandomTab.Dat, the battle pictures and the battle set archives.
void WriteDemoBattleField(const std::filesystem::path& dir, const std::string& fontFile = "");

Command RandomTableCommand();
Command BattlePicturesCommand();
Command BattleSetCommand();

}  // namespace databuilder
