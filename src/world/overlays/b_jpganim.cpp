/*
 * Plays one of two fixed JPEG sequences in a single modal window that CutScene points to. Play
 * creates the window and hands it to the menu handler; each Render leads to Paint, which calls
 * Advance before drawing. Advance decodes the next frame once FrameDelay has run out, and after
 * the last one closes the window and calls OnFinish.
 */
#include "world/overlays/b_jpganim.h"

#include <cstdio>

#include "platform/errors.h"
#include "res/filelog.h"
#include "res/frame_now.h"
#include "res/gk_file.h"
#include "text/character_form.h"
#include "ui/gk_menuhandler.h"

TB_JPGAnim* CutScene = nullptr;

namespace {

constexpr const char* kFrameArchive = "pic\\smlanti.mrg";
constexpr const char* kBackgroundArchive = "pic\\MirGame4.mrg";

std::string AnimFrameName(const char* prefix, int32_t n, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%s%0*d", prefix, digits, n);
  return text;
}

}  // namespace

// Simplified names replace others in place ("T10040" becomes "G10040"), so both modes give lists
// of equal length and the indices of DelayChanges fit either.
std::vector<std::string> TB_JPGAnim::FrameNames(uint8_t sequence, bool simplified) {
  std::vector<std::string> names;
  if (sequence == 0) {
    for (int32_t n = 1; n <= 157; ++n)
      names.push_back(simplified && n >= 40 && n <= 48 ? AnimFrameName("G100", n, 2) : AnimFrameName("T10", n, 3));
  } else {
    for (int32_t n = 1; n <= 239; ++n)
      names.push_back(simplified && n == 235 ? std::string("G20235") : AnimFrameName("T20", n, 3));
  }
  return names;
}

int32_t TB_JPGAnim::FirstDelay(uint8_t sequence) { return sequence == 0 ? 130 : 115; }

// Index is the zero-based place in FrameList, and a delay holds until the next change: sequence 0
// shows frames 0..127 for 130 ms, 128..132 for 60, 133..155 for 130 and the last, 156, for 1000.
const std::vector<TB_JPGAnim::DelayChange>& TB_JPGAnim::DelayChanges(uint8_t sequence) {
  static const std::vector<DelayChange> first = {{128, 60}, {133, 130}, {156, 1000}};
  static const std::vector<DelayChange> second = {{171, 60}, {203, 115}, {234, 1500}, {235, 115}, {238, 1000}};
  return sequence == 0 ? first : second;
}

TB_JPGAnim::TB_JPGAnim(uint8_t sequence) : Sequence(sequence > 1 ? 1 : sequence) {
  // The 240 x 180 frame plus a 7-pixel border on each side, the offset Paint uses.
  SetBounds(273, 130, 254, 194);
  DecodeBuffer.assign(kBufferBytes, 0);
  FramePicture.SetSize(kFrameWidth, kFrameHeight);
  // A missing background or frame archive leaves the window without it: the
  // frames (or a black frame) still run their time and the owner is called.
  try {
    Tgk_MrgFile archive(kBackgroundArchive);
    const int32_t entry = archive.IndexOf("antibg");
    if (entry >= 0) {
      archive.Seek(entry, 0);
      Background.LoadFromMrg(archive, entry);
      Background.SetTransparent(1);
      Background.SetColorKey(0);
      BackgroundLoaded = true;
    }
  } catch (const GameError& e) {
    WriteErrorLog(std::string("cut-scene background: ") + e.what());
  }
  try {
    Frames = std::make_unique<Tgk_MrgFile>(kFrameArchive);
  } catch (const GameError& e) {
    WriteErrorLog(std::string("cut-scene frames: ") + e.what());
  }
  LoadSequence();
}

TB_JPGAnim::~TB_JPGAnim() {
  // A closed window is freed later, when a new cut-scene may already stand in CutScene; that
  // pointer must survive.
  if (CutScene == this) CutScene = nullptr;
}

void TB_JPGAnim::LoadSequence() {
  const std::vector<std::string> names = FrameNames(Sequence, IsSimplifiedChinese(0));
  FrameList.clear();
  // A name not found stays in the list as -1, so later frames keep their index and their delay.
  for (const std::string& name : names) FrameList.push_back(Frames ? Frames->IndexOf(name) : -1);
  FrameIndex = 0;
  DecodeFrame();
  FrameDelay = FirstDelay(Sequence);
}

void TB_JPGAnim::DecodeFrame() {
  const int32_t entry = FrameIndex < FrameList.size() ? FrameList[FrameIndex] : -1;
  if (Frames && entry >= 0) {
    Frames->Seek(entry, 0);
    Decoder.OpenMrgEntry(entry, *Frames);
  } else {
    // A frame missing from the archive shows black for its time.
    Decoder.Opened = false;
  }
  Decoder.DecodeRect(DecodeBuffer.data(), DecodeBuffer.size(), 0, 0, kFrameWidth, kFrameHeight);
  FramePicture.LoadFromBGR24(DecodeBuffer.data(), DecodeBuffer.size());
  // Time counts from the frame now shown, not from when it was due, so slow drawing lengthens the
  // sequence instead of skipping pictures.
  FrameStart = FrameNow;
}

void TB_JPGAnim::Advance() {
  // The unsigned difference stays right when the frame clock wraps.
  if (FrameNow - FrameStart <= static_cast<uint32_t>(FrameDelay)) return;
  if (static_cast<size_t>(FrameIndex) + 1 >= FrameList.size()) {
    // Taken first: the owner may play a new cut-scene from the callback.
    const std::function<void()> finish = OnFinish;
    OnFinish = nullptr;
    // Closing before the callback leaves CutScene null, so a Play from inside it creates a new
    // window. No member is touched after the callback.
    if (CutScene == this) Close();
    if (finish) finish();
    return;
  }
  ++FrameIndex;
  for (const DelayChange& c : DelayChanges(Sequence))
    if (c.Index == FrameIndex) FrameDelay = c.DelayMs;
  DecodeFrame();
}

TB_JPGAnim* TB_JPGAnim::Play(uint8_t sequence) {
  if (CutScene == nullptr) {
    CutScene = new TB_JPGAnim(sequence);
    if (GameMenuHandler != nullptr) {
      GameMenuHandler->AddForm(CutScene);
      GameMenuHandler->ShowForm(CutScene, true);
    }
    CutScene->SetVisible(true);
  }
  // Also done for a cut-scene already running, whose sequence then stays as it was whatever number
  // is passed.
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->SetFocus(CutScene);
    GameMenuHandler->SetModal(true, CutScene);
  }
  return CutScene;
}

void TB_JPGAnim::Close() {
  if (CutScene == nullptr) return;
  TB_JPGAnim* scene = CutScene;
  CutScene = nullptr;
  if (GameMenuHandler != nullptr) {
    // Modality is released only while this window holds it, so another modal form keeps its own.
    if (GameMenuHandler->ModalForm == scene) GameMenuHandler->SetModal(false, scene);
    GameMenuHandler->QueueFree(scene);
  } else {
    scene->SetVisible(false);
  }
}

void TB_JPGAnim::Paint(Surface& target) {
  ++Paints;
  Advance();
  if (BackgroundLoaded) DrawToSurface(target, Left, Top, Background, Rect{0, 0, Width, Height}, true);
  DrawToSurface(target, Left + 7, Top + 7, FramePicture, Rect{0, 0, kFrameWidth, kFrameHeight}, false);
}

void TB_JPGAnim::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  if (HitTest(h.MouseX, h.MouseY)) h.SetHover(this);
  Tgk_Form::Render(h);
  if (h.Target != nullptr) Paint(*h.Target);
}
