/*
 * Plays a looping deck fire and a looping rain picture on the frame clock. Draw calls Step first,
 * which advances at most one frame per call once its interval has passed, and then blends the
 * current picture into FramePic. The pictures are fetched through SeaShips in the constructors, so
 * an object made before the manager is set stays without one. A missing picture leaves the
 * animation running but draws nothing; the glow comes from the manager's own light pictures and
 * does not depend on it.
 */
#include "features/ships/mir_boatfire.h"

#include <algorithm>
#include <string>

#include "features/ships/mir_boatmanager.h"
#include "platform/errors.h"
#include "res/frame_now.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"
#include "res/light_mask.h"

namespace {

// An entry of the first ship archive as a keyed picture; null without one.
std::unique_ptr<Tgk_Mem8bit> ShipArchivePicture(const char* name) {
  if (SeaShips == nullptr || !SeaShips->ShipArchives[0]) return nullptr;
  Tgk_MrgFile& archive = *SeaShips->ShipArchives[0];
  const int32_t index = archive.IndexOf(name);
  if (index < 0) return nullptr;
  try {
    archive.Seek(index, 0);
    auto pic = std::make_unique<Tgk_Mem8bit>();
    pic->LoadFromMrg(archive, index);
    pic->SetTransparent(1);
    pic->SetColorKey(0);
    return pic;
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace

TMir_BoatFire::TMir_BoatFire(uint8_t kind) {
  if (kind != 1 && kind != 2) throw RangeError("deck fire kind " + std::to_string(kind));
  Kind = kind;
  FrameWidth = kind == 1 ? 230 : 250;
  FrameHeight = 210;
  LastFrame = kind == 1 ? 12 : 16;
  FrameTick = GlowTick = FrameNow;
  Picture = ShipArchivePicture(kind == 1 ? "Ammu02" : "Ammu03");
}

TMir_BoatFire::~TMir_BoatFire() = default;

void TMir_BoatFire::Step() {
  if (Stopped != 0) return;
  if (FrameNow - FrameTick > 100) {
    ++Frame;
    FrameTick = FrameNow;
    // Kind 1 shows frames 0..12 and then repeats 4..12; kind 2 shows 0..16 and then repeats 8..16.
    if (Frame > LastFrame) Frame = Kind == 1 ? 4 : 8;
  }
  if (FrameNow - GlowTick > 250) {
    Glow = Glow == 0 ? 1 : 0;
    GlowTick = FrameNow;
  }
}

bool TMir_BoatFire::MergeGlow(int32_t mapX, int32_t mapY) {
  if (SeaShips == nullptr || FramePic2 == nullptr || FramePic2->Pixels == nullptr) return false;
  // Entries 0 and 1 of the manager's light pictures alternate, which makes the flicker.
  const Tgk_PlainPic* glow = SeaShips->LightPictures[Glow == 0 ? 0 : 1].get();
  if (glow == nullptr || glow->Pixels == nullptr) return false;
  int32_t x = X - mapX, y = Y - mapY + 50;
  const int32_t width = std::min(FramePic2->Width, 800), height = std::min(FramePic2->Height, 600);
  Rect r{0, 0, std::min(glow->Width, 270), std::min(glow->Height, 224)};
  // A glow starting left of the screen loses that part of its source: x -30 gives left 30 and x 0.
  // The right edge is cut afterwards, because its limit depends on the corrected left and x.
  if (x < 0) r.left -= x, x = 0;
  if (y < 0) r.top -= y, y = 0;
  r.right = std::min(r.right, r.left + (width - x));
  r.bottom = std::min(r.bottom, r.top + (height - y));
  if (r.Empty() || x >= width || y >= height) return false;
  MergeIntoLightMask(*glow, r, x, y, LightMerge::Max);
  return true;
}

void TMir_BoatFire::Draw(int32_t mapX, int32_t mapY) {
  if (Stopped != 0) return;
  Step();
  // The frames lie below one another in one picture, so frame 2 covers rows 420 to 630.
  if (Picture && FramePic != nullptr && FramePic->Pixels != nullptr)
    FramePic->DrawAddRect(X - mapX, Y - mapY, *Picture,
                          Rect{0, Frame * FrameHeight, FrameWidth, (Frame + 1) * FrameHeight}, 1);
  MergeGlow(mapX, mapY);
}

TMir_SeaRain::TMir_SeaRain() {
  for (size_t i = 0; i < Pictures.size(); ++i)
    Pictures[i] = ShipArchivePicture(("rain0" + std::to_string(i + 1)).c_str());
  FrameTick = FrameNow;
}

TMir_SeaRain::~TMir_SeaRain() = default;

void TMir_SeaRain::Step() {
  if (FrameNow - FrameTick > 60) {
    Frame = Frame >= LastFrame ? 0 : static_cast<uint8_t>(Frame + 1);
    FrameTick = FrameNow;
  }
}

void TMir_SeaRain::Draw() {
  Step();
  const auto& pic = Pictures[Frame];
  if (pic && FramePic != nullptr && FramePic->Pixels != nullptr) FramePic->DrawAdd(X, Y, *pic, 1);
}
