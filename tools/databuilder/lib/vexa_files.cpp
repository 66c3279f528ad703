/*
 * Builds the byte images of the hero battle's record, note and shop tables, along with the demo
 * content that fills them. Each image starts as a zeroed buffer of fixed size, and the given
 * entries are written into it at fixed offsets, so whatever is not given stays zero. The demo
 * functions make their specs in memory; WriteDemoVexaFiles turns heroes and shop into bytes and
 * puts three files on disk, which is what the command runs. The world texts are returned, not
 * written here.
 */
#include "vexa_files.h"

#include <algorithm>

#include <cstdio>
#include <stdexcept>

#include "databuilder.h"
#include "demo_items.h"
#include "features/events/vexa_store.h"
#include "tables.h"

namespace databuilder {
namespace {

// Stores the low n bytes of v, lowest first: 0x1234 with n = 2 becomes 34 12. n may be at most 4,
// since shifting a 32-bit value by 32 or more is undefined.
void VexaFilePutLe(uint8_t* p, uint32_t v, size_t n) {
  for (size_t i = 0; i < n; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// A length byte and the text cut to max bytes.
void VexaFilePutCounted(uint8_t* p, const std::string& text, size_t max) {
  // The cut counts bytes, not characters. The field needs max + 1 bytes, and max must stay within
  // 255 or the length byte would wrap.
  const size_t n = std::min(text.size(), max);
  p[0] = static_cast<uint8_t>(n);
  std::copy_n(text.begin(), n, p + 1);
}

bool VexaHeroInRange(int32_t hero) { return hero >= 1 && hero <= static_cast<int32_t>(kVexaHeroes); }

}  // namespace

std::vector<uint8_t> VexaHeroFile(const std::vector<VexaHeroSpec>& heroes) {
  std::vector<uint8_t> bytes(kVexaHeroFileSize, 0);
  for (const VexaHeroSpec& h : heroes) {
    // Checked before the record pointer is formed: hero 0 would point in front of the buffer, a
    // number past the last hero behind it.
    if (!VexaHeroInRange(h.Hero)) continue;
    uint8_t* r = bytes.data() + static_cast<size_t>(h.Hero - 1) * kVexaHeroRecordSize;
    r[1] = h.ClassByte;
    for (size_t s = 0; s < 4; ++s)
      for (size_t l = 0; l < 5; ++l) {
        const VexaSkillLevel& k = h.Skills[s][l];
        // A slot without a skill id is skipped whole, so a name or cost set in it is not written.
        if (k.SkillId == 0) continue;
        // The skill blocks lie 360 bytes apart after two leading bytes: skill 3 starts at 2 + 2 *
        // 360 = 722. The four blocks end at 1442, where the title's length byte follows.
        uint8_t* e = r + 2 + s * 360 + l * kVexaSkillLevelSize;
        VexaFilePutLe(e, static_cast<uint32_t>(k.SkillId), 4);
        // The length byte and 18 name bytes take offsets 4 to 22, so the kind follows at 23.
        VexaFilePutCounted(e + 4, k.Name, 18);
        e[23] = k.Kind;
        VexaFilePutLe(e + 24, k.ForceCost, 2);
        e[26] = k.ButtonByteA;
        e[27] = k.Range;
        VexaFilePutLe(e + 28, k.CooldownSeconds, 2);
        e[30] = k.HeroLevel;
        e[31] = k.TargetType;
        VexaFilePutLe(e + 40, static_cast<uint32_t>(k.AreaValue), 4);
      }
    VexaFilePutCounted(r + 1442, h.Title, 16);
    r[1459] = h.AttackCode;
  }
  return bytes;
}

std::vector<uint8_t> VexaNoteFile(const std::vector<VexaHeroSpec>& heroes) {
  std::vector<uint8_t> bytes(kVexaNoteFileSize, 0);
  for (const VexaHeroSpec& h : heroes)
    for (int32_t s = 1; s <= 4; ++s)
      for (int32_t l = 1; l <= 5; ++l) {
        const int32_t index = VexaSkillNote::Index(h.Hero, s, l);
        // Positions count from 1, and 0 must be passed over because index - 1 would become a huge
        // offset. Unlike in VexaHeroFile, a skill id of 0 does not hold back its note.
        if (index == 0) continue;
        VexaFilePutCounted(bytes.data() + static_cast<size_t>(index - 1) * kVexaNoteRecordSize, h.Notes[s - 1][l - 1], 100);
      }
  return bytes;
}

std::vector<VexaHeroSpec> DemoVexaHeroes() {
  struct Skill {
    int32_t Id;
    const char* Name;
    uint8_t Kind;
    uint16_t Cost;
    uint8_t Range;
    uint16_t Cooldown;
    const char* Note;
  };
  // Two heroes of four skills each (kind 1 active, 2 passive); every level
  // costs a little more.
  static const Skill kSkills[2][4] = {
      {{4083, "裂石拳", 1, 20, 1, 6, "一拳击出，伤敌"},
       {4086, "火雨", 1, 40, 3, 15, "召下火雨，范围内敌人受伤"},
       {4093, "迷雾", 1, 30, 4, 20, "四周起雾，敌人看不清"},
       {4090, "铁骨", 2, 0, 0, 0, "被动：身体强健，受伤减少"}},
      {{4132, "疾风剑", 1, 25, 2, 5, "快剑连刺，伤敌"},
       {4100, "惊雷", 1, 50, 4, 18, "天降惊雷，范围内敌人受伤"},
       {4102, "寒冰阵", 1, 45, 3, 16, "布下寒冰，敌人行动变慢"},
       {4118, "轻身", 2, 0, 0, 0, "被动：身法轻快，闪避提高"}}};
  static const char* kTitles[2] = {"石拳将", "疾风客"};
  std::vector<VexaHeroSpec> heroes(2);
  for (size_t h = 0; h < 2; ++h) {
    VexaHeroSpec& spec = heroes[h];
    spec.Hero = static_cast<int32_t>(h + 1);
    spec.ClassByte = static_cast<uint8_t>(h + 1);
    spec.Title = kTitles[h];
    spec.AttackCode = static_cast<uint8_t>(10 + h);
    for (size_t s = 0; s < 4; ++s)
      for (size_t l = 0; l < 5; ++l) {
        const Skill& k = kSkills[h][s];
        VexaSkillLevel& v = spec.Skills[s][l];
        v.SkillId = k.Id;
        v.Name = k.Name;
        v.Kind = k.Kind;
        // l counts from 0, so a base cost of 20 gives 20, 25, 30, 35 and 40 for levels 1 to 5.
        v.ForceCost = static_cast<uint16_t>(k.Cost + 5 * l);
        v.Range = k.Range;
        v.CooldownSeconds = k.Cooldown;
        v.HeroLevel = static_cast<uint8_t>(1 + 2 * l);
        // The wide skills aim at an area that grows with the level.
        v.TargetType = static_cast<uint8_t>(k.Range >= 3 ? 3 : 0);
        // The integer division gives areas 1, 1, 2, 2 and 3 over the five levels.
        v.AreaValue = k.Range >= 3 ? static_cast<int32_t>(1 + l / 2) : 0;
        spec.Notes[s][l] = std::string(k.Note) + "（第" + std::to_string(l + 1) + "级）";
      }
  }
  return heroes;
}

std::vector<uint8_t> VexaShopFile(const std::vector<VexaShopSpec>& items) {
  // Checked before writing, as the buffer has a fixed number of records and a further one would
  // run past its end.
  if (items.size() > kVexaShopRecords) throw std::invalid_argument("more than 500 shop records");
  std::vector<uint8_t> bytes(kVexaShopFileSize, 0);
  for (size_t i = 0; i < items.size(); ++i) {
    uint8_t* r = bytes.data() + i * kVexaShopRecordSize;
    VexaFilePutLe(r, items[i].ItemId, 2);
    r[3] = items[i].Count;
    VexaFilePutLe(r + 4, static_cast<uint32_t>(items[i].Price), 4);
  }
  return bytes;
}

std::vector<std::string> DemoVexaHeroNames() {
  // Our own heroes: a colour or element with a calling, 17 x 3 = 51.
  static const char* kFirst[17] = {"青", "赤", "玄", "白", "金", "银", "铁", "石", "风",
                                   "雷", "云", "雪", "霜", "火", "水", "木", "土"};
  static const char* kSecond[3] = {"衣剑客", "面刀王", "袍枪侠"};
  std::vector<std::string> names;
  // The order of the loops fixes the hero numbers: 1 to 17 take the first ending, 18 to 34 the
  // second, 35 to 51 the third.
  for (const char* second : kSecond)
    for (const char* first : kFirst) names.push_back(std::string(first) + second);
  return names;
}

std::vector<WorldTextEntry> DemoVexaWorldTexts() {
  std::vector<WorldTextEntry> out;
  const std::vector<std::string> names = DemoVexaHeroNames();
  for (size_t h = 0; h < names.size(); ++h) out.push_back({"HeroNames", static_cast<int>(h + 1), names[h]});
  return out;
}

std::vector<VexaShopSpec> DemoVexaShop() {
  return {{DemoSwordItem, 1, 300}, {DemoPillItem, 5, 50}, {DemoRobeItem, 1, 200}, {DemoSpearItem, 1, 5000}};
}

void WriteDemoVexaFiles(const std::filesystem::path& folder) {
  // Both hero files come from the same specs, which keeps each note in step with its skill and
  // level.
  const std::vector<VexaHeroSpec> heroes = DemoVexaHeroes();
  WriteTableFile(folder, "dat\\Vexa.dat", VexaHeroFile(heroes));
  WriteTableFile(folder, "dat\\Vexa_Note.DAT", VexaNoteFile(heroes));
  WriteTableFile(folder, "dat\\dthing.tbl", VexaShopFile(DemoVexaShop()));
}

Command VexaFilesCommand() {
  return {"vexa-files", "vexa-files OUTDIR  (the hero battle's dat\\Vexa.dat, Vexa_Note.DAT and dthing.tbl of the demo)",
          [](int argc, char** argv) {
            // The arguments start after the command's name, so argv[0] is the output folder.
            if (argc != 1) {
              std::fputs("usage: databuilder vexa-files OUTDIR\n", stderr);
              return 2;
            }
            WriteDemoVexaFiles(argv[0]);
            return 0;
          }};
}

}  // namespace databuilder
