/*
 * Plays four light effects over a painted scene with two fighters and three target creatures.
 * StartLightPreview creates the shared LightPreviewData on the first call and reuses it later;
 * Start then loads the pictures and rewinds the counter. Tick turns elapsed time into source
 * rectangles and steps, LightStep picks picture and frame for both layers, and Draw paints from
 * that state. The constructor also changes the scene kind and hides HUD parts, which
 * TDOV_KFDemo::ClosePreview has to bring back.
 */
#include "features/arts/dov_editlight.h"

#include <cstdio>
#include <utility>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "chars/man_effect_draw.h"
#include "features/arts/dov_kfdemo.h"
#include "platform/errors.h"
#include "res/gk_file.h"
#include "res/ijl_jpgtobmp.h"
#include "res/soundform.h"
#include "ui/gk_menuhandler.h"
#include "windows/gk_sysbutton.h"
#include "world/gk_scenectrl.h"
#include "world/overlays/qel_importantmes.h"

TDOV_EditLight* LightPreviewData = nullptr;

namespace {

constexpr int32_t kSceneWidth = 1200;
constexpr int32_t kSceneHeight = 600;
// The three creatures the lights are aimed at, in a row up to the left.
constexpr int32_t kTargetSprite = 10507;
constexpr std::pair<int32_t, int32_t> kTargetSpots[] = {{280, 160}, {180, 200}, {80, 240}};

bool PreviewPicReady(const Tgk_MemSur& p) { return p.Pixels != nullptr && p.Width > 0 && p.Height > 0; }

// Reads a palette picture from the first archive that has the entry.
bool LoadLight(Tgk_Mem8bit& pic, const std::string& entry) {
  // An archive that is absent or lacks the entry passes the search on to the next one, but a read
  // that throws ends it with false.
  for (const char* name : {"pic\\KongFu6.mrg", "pic\\KongFu7.mrg"}) {
    std::unique_ptr<Tgk_MrgFile> a = OpenOptionalArchive(name, "preview lights");
    if (a == nullptr) continue;
    const int32_t index = a->IndexOf(entry);
    if (index < 0) continue;
    try {
      a->Seek(index, 0);
      pic.LoadFromMrg(*a, index);
    } catch (const GameError&) {
      return false;
    }
    pic.SetTransparent(1);
    pic.SetColorKey(0);
    return true;
  }
  return false;
}

// Id 0 stands for nobody. A true result also proves that MapCharacters is not null, which Draw
// relies on when it looks up the other participant.
bool OnMap(int32_t id) { return id != 0 && MapCharacters != nullptr && MapCharacters->IndexOfId(id) >= 0; }

int32_t PreviewOwnId() { return OwnRole != nullptr ? OwnRole->Id : 0; }

}  // namespace

// The precision pads with zeros: 7 becomes "1007", 80 becomes "1080" and 1000 becomes "11000".
std::string PreviewLightEntryName(int32_t n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "1%.3d", n);
  return buf;
}

int32_t PreviewLightFrames(int32_t n) { return n <= 80 ? 6 : 12; }

TDOV_EditLight::TDOV_EditLight() {
  TIJL_JpgToBmp decoder;
  if (std::unique_ptr<Tgk_MrgFile> a = OpenOptionalArchive("pic\\SceneBG.mrg", "preview scene")) {
    const int32_t index = a->IndexOf("g10002");
    if (index >= 0) {
      a->Seek(index, 0);
      decoder.OpenMrgEntry(index, *a);
    }
  }
  // A scene that cannot be read shows black, and black is the scene's
  // colour key: such a scene draws nothing, so no picture is made for it (a
  // blank decode and conversion cost more than the rest of the preview).
  if (decoder.Opened && decoder.Channels != 3) decoder.Opened = false;
  if (decoder.Opened) {
    ScenePic.SetSize(kSceneWidth, kSceneHeight);
    SceneBuffer.resize(decoder.RowBytes(kSceneWidth) * kSceneHeight);
    decoder.DecodeRect(SceneBuffer.data(), SceneBuffer.size(), 0, 0, kSceneWidth, kSceneHeight);
    try {
      ScenePic.LoadFromBGR24(SceneBuffer.data(), SceneBuffer.size());
    } catch (const GameError&) {
    }
  }
  ScenePic.SetTransparent(1);
  ScenePic.SetColorKey(0);
  // The old kind has to be saved before 10 overwrites it. A restart reuses the object and does not
  // come here; saving again then would store 10, and ClosePreview could not get back to the
  // earlier scene.
  if (GameScene != nullptr) {
    GameScene->SavedSceneKind = GameScene->SceneKind;
    GameScene->SceneKind = 10;
  }
  // LightPreviewData is still null here, since StartLightPreview assigns it after this constructor
  // returns, so window code that runs now must accept null.
  if (LightPreviewWindow == nullptr) {
    LightPreviewWindow = new TDOV_KFDemo();
    if (GameMenuHandler != nullptr) {
      GameMenuHandler->AddForm(LightPreviewWindow);
      GameMenuHandler->ShowForm(LightPreviewWindow, true);
    }
  }
  if (GameMenuHandler != nullptr) {
    for (Tgk_SysButton* b : SideButtons)
      if (b != nullptr) b->SetVisible(false);
    if (ImportantNotice != nullptr) GameMenuHandler->QueueHide(ImportantNotice);
  }
  if (std::unique_ptr<Tgk_MrgFile> a = OpenOptionalArchive("FightPic\\FightPic.mrg", "preview bars")) {
    const int32_t index = a->IndexOf("chip2");
    if (index >= 0) {
      try {
        a->Seek(index, 0);
        BarPic.LoadFromMrg(*a, index);
      } catch (const GameError&) {
      }
    }
  }
  BarPic.SetTransparent(1);
  BarPic.SetColorKey(0);
}

TDOV_EditLight::~TDOV_EditLight() {
  if (LightPreviewData == this) LightPreviewData = nullptr;
}

void TDOV_EditLight::Start(int32_t firstId, int32_t secondId, const std::array<int32_t, 4>& lights,
                           const std::string& soundKey, int32_t restart) {
  int32_t total = 0;
  // LightEnds holds running totals: lights 10, 81, 5 and 90 have 6, 12, 6 and 12 frames, so the
  // ends are 6, 18, 24 and 36.
  for (size_t i = 0; i < 4; ++i) {
    total += PreviewLightFrames(lights[i]);
    LightEnds[i] = total;
    if (restart == 1 || LightPics[i] == nullptr) LightPics[i] = std::make_unique<Tgk_Mem8bit>();
    LoadLight(*LightPics[i], PreviewLightEntryName(lights[i]));
  }
  SecondId = secondId;
  FirstId = firstId;
  SoundKey = soundKey;
  PlayEffectSound(SoundKey, true);
  if (restart == 1 || StepTimer == nullptr) StepTimer = std::make_unique<DOVTime>();
  // Rewinding Step also takes Tick out of its finished state. The first LightStep sets the layers.
  Step = 0;
  FrameA = 0;
  FrameB = 0;
}

void TDOV_EditLight::LightStep() {
  const int32_t t = Step;
  const int32_t e1 = LightEnds[0], e2 = LightEnds[1], e3 = LightEnds[2], e4 = LightEnds[3];
  const auto layers = [this](uint8_t a, uint8_t b) {
    LayerA = a;
    LayerB = b;
  };
  // With ends 6, 12, 18 and 24, light 0 is alone in steps 0 to 4, joined by 1 at step 5; 1 is
  // alone in 6 to 9, joined by 2 at 10, and so on. Each overlap saves a step, so the bounds slip
  // back by one more per light. Index 5 means an empty layer.
  if (t >= 0 && t <= e1 - 2) layers(0, 5);
  else if (t == e1 - 1) layers(0, 1);
  else if (t >= e1 && t <= e2 - 3) layers(5, 1);
  else if (t == e2 - 2) layers(2, 1);
  else if (t >= e2 - 1 && t <= e3 - 4) layers(2, 5);
  else if (t == e3 - 3) layers(2, 3);
  else if (t >= e3 - 2 && t <= e4 - 5) layers(5, 3);
  const auto advance = [](uint8_t& frame, int32_t count) {
    ++frame;
    if (frame >= count) frame = 0;
  };
  // Each window is as long as its light has frames, so the counter is back at 0 for the next light
  // on that layer. With the ends above, FrameA runs in steps 0 to 5 and 10 to 15, FrameB in 5 to
  // 10 and 15 to 20.
  if (t >= 0 && t <= e1 - 1) advance(FrameA, e1);
  if (t >= e1 - 1 && t <= e2 - 2) advance(FrameB, e2 - e1);
  if (t >= e2 - 2 && t <= e3 - 3) advance(FrameA, e3 - e2);
  if (t >= e3 - 3 && t <= e4 - 4) advance(FrameB, e4 - e3);
  Step = t + 1;
}

void TDOV_EditLight::Tick() {
  if (StepTimer == nullptr) return;
  StepTimer->Mark();
  RectA = Rect{0, kLightSize * FrameA, kLightSize, kLightSize * FrameA + kLightSize};
  RectB = Rect{0, kLightSize * FrameB, kLightSize, kLightSize * FrameB + kLightSize};
  if (++BarPhase >= 36) BarPhase = 0;
  const int32_t interval = StepInterval();
  Action = 5;
  Direction = 2;
  if (StepTimer->Passed(interval)) FigureFrame = (FigureFrame + 1) % 8;
  // Three overlaps shorten the run by three steps: a total of 24 ends at step 21. From then on
  // LightStep rests until Start or Replay sets Step back to 0.
  if (Step >= LightEnds[3] - 3) {
    Action = 7;
    LayerA = LayerB = 5;
    return;
  }
  if (StepTimer->Passed(interval)) LightStep();
}

int32_t TDOV_EditLight::OwnBarWidth(int32_t m, int32_t c) {
  // The bar is 30 pixels plus 36 over the ratio of maximum to current:
  // empty without a current value, full when the current value passes the
  // maximum (the ratio would be 0).
  if (c <= 0) return 0;
  if (m < c) return 66;
  // Integer division makes the bar jump: 100 and 40 give ratio 2 and width 48, while 100 and 60
  // give ratio 1 and the full 66.
  return 30 + 36 / (m / c);
}

void TDOV_EditLight::Draw(Tgk_PlainPic& frame) {
  if (frame.Pixels == nullptr) return;
  const bool bars = PreviewPicReady(BarPic);
  const Rect strip{768, 10, 798 + BarPhase, 14};
  const int32_t m = OwnRole != nullptr ? OwnRole->QiMax : 0;
  const int32_t c = OwnRole != nullptr ? OwnRole->Qi : 0;
  const int32_t ownWidth = OwnBarWidth(m, c);
  const Rect ownBar{768, 16, 768 + ownWidth, 20};
  const Rect fullBar{768, 16, 834, 20};
  const auto bar = [&](int32_t x, int32_t y, const Rect& r) {
    if (bars && r.right > r.left) frame.DrawRect(x, y, BarPic, r, 1);
  };
  CharacterBlitter& draw = CharacterDraw();
  // A participant as the battle screen shows it: its figure code and the
  // items it wears on the map.
  const auto figure = [&](int32_t x, int32_t y, uint8_t code, const Tgk_Man* man) {
    std::array<uint16_t, 3> worn{};
    int32_t tint = 0;
    if (man != nullptr) worn = man->WornList(tint);
    draw.Figure(false, x, y, code, Direction, FigureFrame, Action, 0, worn, nullptr);
  };
  const auto own = [&](int32_t x, int32_t y) {
    const Tgk_Man* man = MapCharacters != nullptr ? &MapCharacters->OwnCharacter() : nullptr;
    figure(x, y, OwnRole != nullptr ? OwnRole->Figure : 0, man);
  };
  const auto other = [&](int32_t x, int32_t y, int32_t id) {
    const Tgk_Man* man = MapCharacters->GetById(id);
    if (man != nullptr) figure(x, y, man->GetFigure(), man);
  };
  if (PreviewPicReady(ScenePic)) frame.DrawRect(SceneX, -100, ScenePic, ScenePic.Bounds(), 1);
  // The second participant has the upper place, so the own character stands below unless it is the
  // second one itself. The other's bar is drawn full, as just the own Qi values are read here.
  if (PreviewOwnId() != SecondId) {
    own(600, 400);
    bar(555, 283, strip);
    bar(555, 290, ownBar);
    if (OnMap(SecondId)) {
      other(570, 280, SecondId);
      bar(525, 163, strip);
      bar(525, 170, fullBar);
    }
  } else {
    own(600, 280);
    bar(525, 163, strip);
    bar(525, 170, ownBar);
    if (OnMap(FirstId)) {
      other(600, 400, FirstId);
      bar(555, 283, strip);
      bar(555, 290, fullBar);
    }
  }
  for (const auto& [x, y] : kTargetSpots) draw.Sprite(false, x, y, kTargetSprite, 5, FigureFrame, 1, 0, nullptr);
  // Indices above 3 mean no light and would run past LightPics. The layers come last so that they
  // shine over figures and creatures.
  if (LayerA <= 3 && LightPics[LayerA] != nullptr && PreviewPicReady(*LightPics[LayerA]))
    frame.DrawAddRect(LightX, LightY, *LightPics[LayerA], RectA, 1);
  if (LayerB <= 3 && LightPics[LayerB] != nullptr && PreviewPicReady(*LightPics[LayerB]))
    frame.DrawAddRect(LightX, LightY, *LightPics[LayerB], RectB, 1);
}

void StartLightPreview(int32_t firstId, int32_t secondId, const std::array<int32_t, 4>& lights,
                       const std::string& soundKey) {
  const int32_t restart = LightPreviewData == nullptr ? 1 : 2;
  if (LightPreviewData == nullptr) LightPreviewData = new TDOV_EditLight();
  LightPreviewData->Start(firstId, secondId, lights, soundKey, restart);
}
