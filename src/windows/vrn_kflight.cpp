/*
 * Runs two timed battle effects: a light drawn from a strip of frames, and a picture with a
 * flashing state name over a fighter. The light is created by StartCooperationLight, then stepped,
 * drawn and finally deleted by DrawCooperationLight. The state show keeps each fighter's progress
 * outside itself, in KFData's StateShowEntries: Draw finds or claims an entry by key, Step
 * advances it, and Draw clears the entry together with the fighter's state bytes at the end.
 */
#include "windows/vrn_kflight.h"

#include <exception>

#include "res/gk_file.h"
#include "res/gk_memsur.h"
#include "text/gk_tpu_chin.h"
#include "windows/vrn_kfmanager.h"

TDOV_CooperateLight* CooperationLight = nullptr;
TDOV_PureShow* StateShow = nullptr;

const std::array<const char*, 21> SpecialArtStateNames = {
    "金刚护体", "铁布衫", "不动明王", "龟息功", "移花接木", "乾坤挪移", "凌波步", "天罡气",
    "狮子吼", "醉仙步", "摄心术", "化骨掌", "迷魂阵", "万佛朝宗", "玄冰诀", "烈焰诀",
    "混元功", "天魔解体", "血煞功", "梵音", "八卦游身"};
const std::array<const char*, 12> InnerForceStateNames = {
    "易筋经", "洗髓经", "紫霞功", "九阳功", "太极功", "混元一气", "北冥功", "小无相功",
    "先天功", "玄天功", "归元", "冰心诀"};

// ---- the light ----

TDOV_CooperateLight::TDOV_CooperateLight() = default;
// Defined here and not in the header, where Tgk_Mem8bit is only declared: unique_ptr needs the
// full type to delete the picture.
TDOV_CooperateLight::~TDOV_CooperateLight() = default;

void TDOV_CooperateLight::Start(uint8_t kind) {
  Kind = kind > 2 ? 0 : kind;
  const char* archiveName = Kind == 1 ? "pic\\KongFu7.mrg" : "pic\\KongFu6.mrg";
  const char* entryName = Kind == 1 ? "399" : "383";
  std::unique_ptr<Tgk_MrgFile> archive = OpenOptionalArchive(archiveName, "move pictures");
  // Running becomes 1 only after the picture has loaded, so a missing archive or entry, or a load
  // that throws, leaves it 0 and the next DrawCooperationLight deletes the light.
  if (archive != nullptr) {
    const int32_t e = archive->IndexOf(entryName);
    if (e >= 0 && e < archive->EntryCount()) {
      auto pic = std::make_unique<Tgk_Mem8bit>();
      try {
        pic->LoadFromMrg(*archive, e);
        pic->SetTransparent(1);
        pic->SetColorKey(0);
        Picture = std::move(pic);
        Running = 1;
      } catch (const std::exception&) {
      }
    }
  }
  Timer = std::make_unique<VrnTime>();
}

bool TDOV_CooperateLight::Step() {
  if (Running == 0) return false;
  const int32_t h = FrameHeight(Kind);
  Timer->Start();
  // Frames are squares stacked downwards: kind 0 with Counter 2 takes rows 360 to 540. Source is
  // set before Counter moves on, so the last frame (16, or 7 for kind 1) is still drawn in the
  // call that ends the light.
  Source = Rect{0, Counter * h, h, Counter * h + h};
  if (Timer->Passed(50)) ++Counter;
  if (FramePic != nullptr && Picture != nullptr) FramePic->DrawAddRect(X, Y, *Picture, Source, 1);
  if (Kind == 2 && Counter >= 17) Counter = 0;
  if ((Kind == 0 && Counter >= 17) || (Kind == 1 && Counter >= 8)) {
    Counter = 0;
    Running = 0;
    return false;
  }
  return true;
}

void StartCooperationLight(uint8_t kind) {
  if (CooperationLight != nullptr) return;
  CooperationLight = new TDOV_CooperateLight();
  CooperationLight->Start(kind);
}

void DrawCooperationLight() {
  if (CooperationLight == nullptr) return;
  if (!CooperationLight->Step()) {
    delete CooperationLight;
    CooperationLight = nullptr;
  }
}

// ---- pictures by name ----

TMyImage1::TMyImage1(const std::string& name) {
  if (KFData == nullptr) return;
  for (Tgk_MrgFile* a : KFData->PictureSearchOrder()) {
    if (a == nullptr) continue;
    const int32_t e = a->IndexOf(name);
    if (e < 0 || e >= a->EntryCount()) continue;
    auto pic = std::make_unique<Tgk_Mem8bit>();
    // A load that throws moves the search on to the next archive, so a damaged entry does not hide
    // a good one of the same name further on.
    try {
      a->Seek(e, 0);
      pic->LoadFromMrg(*a, e);
    } catch (const std::exception&) {
      continue;
    }
    Picture = std::move(pic);
    return;
  }
}

TMyImage1::~TMyImage1() = default;

// ---- the state show ----

TDOV_PureShow::TDOV_PureShow() : Timer(std::make_unique<VrnTime>()), Image(std::make_unique<TMyImage1>("048")) {}
TDOV_PureShow::~TDOV_PureShow() = default;

std::string TDOV_PureShow::GetStateText(uint8_t s) {
  int32_t i = -1;
  // States 17 to 31 map straight to 0 to 14, so 20 gives 3; 59 and 60 map crosswise, to 18 and 17.
  // Unlisted values stay -1 and give an empty name.
  if (s >= 17 && s <= 31) i = s - 17;
  else if (s == 32) i = 15;
  else if (s == 33) i = 16;
  else if (s == 59) i = 18;
  else if (s == 60) i = 17;
  else if (s == 61) i = 19;
  else if (s == 62) i = 20;
  return i < 0 ? std::string() : SpecialArtStateNames[static_cast<size_t>(i)];
}

std::string TDOV_PureShow::GetInnerStateText(uint8_t c) {
  if (c >= 34 && c <= 43) return InnerForceStateNames[static_cast<size_t>(c - 34)];
  if (c == 73) return InnerForceStateNames[11];
  return std::string();
}

uint16_t TDOV_PureShow::NameColor(uint8_t mode, int32_t frame) {
  switch (frame % 4) {
    case 1: return 0;
    case 2: return 0xFFFF;
    case 3: return mode == 3 ? 0xAD60 : 0xFFE0;
    default: return mode == 3 ? 0xA800 : 0xF800;
  }
}

int32_t TDOV_PureShow::IsListed(int32_t key) {
  if (key == 0 || KFData == nullptr) return -1;
  for (size_t i = 0; i < KFData->StateShowEntries.size(); ++i)
    if (KFData->StateShowEntries[i].Key == key) return static_cast<int32_t>(i);
  return -1;
}

bool TDOV_PureShow::AddListed(int32_t key) {
  if (KFData == nullptr) return false;
  for (auto& e : KFData->StateShowEntries) {
    // Key 0 marks a free entry, which is why IsListed refuses to look for it. A key that is
    // already listed is not noticed here, so Draw asks IsListed first.
    if (e.Key != 0) continue;
    e.Key = key;
    e.Frame = 0;
    return true;
  }
  return false;
}

void TDOV_PureShow::Step(int32_t entry) {
  if (KFData == nullptr || entry < 0 || entry >= static_cast<int32_t>(KFData->StateShowEntries.size())) return;
  auto& e = KFData->StateShowEntries[static_cast<size_t>(entry)];
  Timer->Start();
  // Source and Timer are shared by all entries, so the picture must be drawn before another entry
  // is stepped.
  if (Image != nullptr) Image->Source = Rect{0, e.Frame * 150, 150, e.Frame * 150 + 149};
  if (Timer->Passed(20)) ++e.Frame;
}

void TDOV_PureShow::Draw(uint8_t mode, int32_t x, int32_t y, StateShowFighter f) {
  if (KFData == nullptr || f.A == nullptr || f.B == nullptr || f.C == nullptr) return;
  const uint8_t a = *f.A, c = *f.C;
  const bool special = (a >= 17 && a <= 19) || (a >= 21 && a <= 42) || (a >= 59 && a <= 62);
  const bool inner = (c >= 34 && c <= 43) || c == 73;
  if (!special && !inner) return;
  if (IsListed(f.Key) < 0) AddListed(f.Key);
  const int32_t entry = IsListed(f.Key);
  if (entry < 0) return;
  auto& e = KFData->StateShowEntries[static_cast<size_t>(entry)];
  const auto drawImage = [&] {
    if (FramePic != nullptr && Image != nullptr && Image->Picture != nullptr)
      FramePic->DrawAddRect(x - 75, y - 120, *Image->Picture, Image->Source, 1);
  };
  const auto drawName = [&](const std::string& name, int32_t ty) {
    if (name.empty() || FramePic == nullptr || GameFont == nullptr) return;
    GameFont->DrawTextToPic(x - 35, ty, 0, NameColor(mode, e.Frame), 0, 200, 100, name, *FramePic, true);
  };
  if (mode == 2) {
    // The state bytes are cleared along with the entry; otherwise the next Draw would list the key
    // again and start over from frame 0.
    if (e.Frame >= 17) {
      e = {};
      *f.A = 0;
      *f.B = 0;
      return;
    }
    Step(entry);
    drawImage();
    std::string name = GetStateText(a);
    // States 34 to 42 count as special above but have no name in GetStateText, so the second byte
    // supplies it.
    if (name.empty()) name = GetStateText(*f.B);
    drawName(name, y - 60);
  } else if (mode == 3 && inner) {
    if (e.Frame >= 17) {
      e = {};
      *f.C = 0;
      *f.B = 0;
      return;
    }
    Step(entry);
    if (c == 43) drawImage();
    drawName(GetInnerStateText(c), y - 109);
  }
}

void TDOV_PureShow::FreeShow() {
  delete StateShow;
  StateShow = nullptr;
}
