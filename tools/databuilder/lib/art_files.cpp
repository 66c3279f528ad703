#include "art_files.h"

#include <cstdio>
#include <string>

#include "demo_items.h"
#include "res/const_texts.h"
#include "tables.h"
#include "windows/vrn_kfmanager.h"

namespace databuilder {

std::vector<DemoArt> DemoArts() {
  std::vector<DemoArt> arts;
  const auto add = [&arts](int32_t id, uint8_t category, const std::string& label, uint16_t level) {
    DemoArt a;
    a.Name.Id = id;
    a.Name.Name = label + std::to_string(id);
    a.Atr.Id = id;
    a.Atr.Kind = 1;
    a.Atr.Category1 = category;
    a.Atr.GrowthA = 1.0f;
    a.Atr.GrowthB = 1.0f;
    a.Level = level;
    arts.push_back(a);
    return &arts.back();
  };
  // Ids 6c01 and 6c02 for category c: clear of every id the grade rules and
  // the special moves name.
  for (uint8_t c = 1; c <= 15; ++c)
    for (int32_t k = 1; k <= 2; ++k) add(6000 + c * 100 + k, c, ArtCategoryNames[c - 1], static_cast<uint16_t>(30 * k));
  // 剑法6302 grows mildly (40 at level 100, under the 50 of a strong art):
  // the martial master's own art takes it as its reference.
  for (DemoArt& a : arts)
    if (a.Atr.Id == kDemoOwnArtReference) a.Atr.GrowthA = 0.4f;
  add(7701, 6, ArtCategoryNames[16], 50)->Atr.ListFlag = 1;
  add(7801, 0, ArtCategoryNames[15], 10)->Atr.WindowKind = 1;
  return arts;
}

std::vector<KFLearnRecord> DemoLearnRecords() {
  std::vector<KFLearnRecord> out;
  for (uint8_t c = 1; c <= 15; ++c) {
    KFLearnRecord r;
    r.ArtId = static_cast<uint16_t>(6000 + c * 100 + 2);
    r.MinMorality = -1000;
    r.MaxMorality = 1000;
    r.RequiredArts[0] = static_cast<uint16_t>(6000 + c * 100 + 1);
    r.RequiredArtLevels[0] = 20;
    out.push_back(r);
  }
  return out;
}

void WriteArtFiles(const std::filesystem::path& folder, const std::vector<DemoArt>& arts,
                   const std::vector<KFLearnRecord>& learn) {
  std::vector<KFNameRecord> names;
  std::vector<KFAtrRecord> atr;
  for (const DemoArt& a : arts) {
    names.push_back(a.Name);
    atr.push_back(a.Atr);
  }
  // Names only, for the teaching lists: the basic arts and the book's art.
  for (int32_t i = 0; i < 15; ++i)
    names.push_back({VRN_KFManager::BasicArtId(i), BasicSkillNames[static_cast<size_t>(i)]});
  names.push_back({DemoBookArt, "罗汉拳"});
  WriteTableFile(folder, kKFNameFile, kfdata::NameFile(names));
  WriteTableFile(folder, kKFLearnFile, kfdata::LearnFile(learn));
  WriteTableFile(folder, kKFAtrFile, kfdata::AtrFile(atr));
}

Command ArtsCommand() {
  return {"arts", "arts OUTDIR  (the martial-arts files: names, learn requirements and attribute records of the demo arts)",
          [](int argc, char** argv) {
            if (argc != 1) {
              std::fputs("usage: databuilder arts OUTDIR\n", stderr);
              return 2;
            }
            WriteArtFiles(argv[0], DemoArts(), DemoLearnRecords());
            return 0;
          }};
}

}  // namespace databuilder
