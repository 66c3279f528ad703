// The teleport effect every client plays on a teleporting character, and
// for the own character the client's half of the teleport: the final
// request once the burst has played, and the end 10 s after the start.
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <numbers>

#include "battle/bx_fight.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "chars/man_effect_draw.h"
#include "requests/gk_msgsender.h"
#include "res/const_texts.h"
#include "platform/show_message.h"
#include "res/frame_now.h"
#include "res/gk_file.h"
#include "res/soundform.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"

namespace {

constexpr const char* kRingArchive = "pic\\KongFu3.mrg";
constexpr const char* kRingEntry = "179";
constexpr int32_t kRingSize = 150;
constexpr uint32_t kRingFrameMs = 65;
constexpr uint32_t kRiseFrom = 1001, kRiseTo = 2000;
constexpr uint32_t kBurstFrameMs = 100;
constexpr uint32_t kOwnEndMs = 10000;
constexpr int64_t kHearingLimit = 800000;

struct BurstKind {
  const char* Archive;
  const char* Entry;
  int32_t Size;
  uint8_t Frames;
  uint8_t LastFigureFrame;
  const char* Sound;
};
// Kinds 0 and 2 (destinations), 1 and 3 (the remembered place).
constexpr BurstKind kDestinationBurst{"pic\\KongFu4.mrg", "242", 180, 16, 8, "391308b"};
constexpr BurstKind kMemoryBurst{"pic\\KongFu.mrg", "002", 150, 12, 7, "391801a"};

const BurstKind& BurstOf(uint8_t kind) { return (kind == 1 || kind == 3) ? kMemoryBurst : kDestinationBurst; }

// The walkers of a village teleport every few seconds: each start read and
// unpacked the two pictures from their archives again. They are kept once
// read, for each data folder; a picture that failed to load is tried again
// at the next start.
std::shared_ptr<const Tgk_Mem8bit> LoadTeleportPicture(const char* archive, const char* entry) {
  if (!EffectArchiveExists(archive)) return nullptr;
  static std::map<std::string, std::shared_ptr<const Tgk_Mem8bit>> kept;
  std::shared_ptr<const Tgk_Mem8bit>& pic = kept[DataDir + '|' + archive + '|' + entry];
  if (pic == nullptr) pic = LoadEffectPicture(archive, entry);
  return pic;
}

bool WithinHearing(const Tgk_Man& man) {
  if (MapCharacters == nullptr) return false;
  const Tgk_Man& own = MapCharacters->OwnCharacter();
  const int64_t dx = static_cast<int64_t>(man.X) - own.X, dy = static_cast<int64_t>(man.Y) - own.Y;
  return dx * dx + dy * dy < kHearingLimit;
}

void ReleaseModal() {
  if (GameMenuHandler != nullptr) GameMenuHandler->SetModal(false, nullptr);
}

uint8_t FrameOrZero(uint32_t n) { return n > 255 ? 0 : static_cast<uint8_t>(n); }

}  // namespace

void Tgk_Man::StartTeleportEffect(uint8_t active, uint8_t kind) {
  TeleportEffectState& t = Teleport;
  t.Active = active;
  t.SoundPlayed = 0;
  if (active == 0) {
    if (IsOwn()) ReleaseModal();
    ActionState = 0;
    return;
  }
  t.Kind = static_cast<uint8_t>(kind & 3);
  t.DrawnY = Y;
  if (IsOwn() && OwnRole != nullptr) OwnRole->TeleportRequestSent = 0;
  t.Ring.reset();
  t.Burst.reset();
  t.StartTick = FrameNow;
  t.BaseY = Y;
  t.RingFrame = t.BurstFrame = 0;
  const BurstKind& burst = BurstOf(t.Kind);
  // A missing archive is told; the effect still runs without its picture,
  // so that the own character's final request and its end still come.
  if (!EffectArchiveExists(kRingArchive)) {
    ShowMessage("No Kongfu3.mrg");
  } else {
    t.Ring = LoadTeleportPicture(kRingArchive, kRingEntry);
    if (!EffectArchiveExists(burst.Archive)) ShowMessage("No Kongfu4.mrg");
  }
  t.Burst = LoadTeleportPicture(burst.Archive, burst.Entry);
  ActionState = 5;
  // The character leaves its walk for the special move; the saved place
  // brings it back when the move is over.
  SavedX = X;
  SavedY = Y;
  TargetX = MoveStartX = X;
  TargetY = MoveStartY = Y;
  Action = 5;
  t.Elapsed = 0;
  if (WithinHearing(*this)) PlayEffectSound("120402b", true);
}

void Tgk_Man::EndOwnTeleport() {
  if (OwnRole != nullptr) OwnRole->TeleportRequestSent = 0;
  Teleport.Active = 0;
  ActionState = 0;
  Y = Teleport.BaseY;
  ShownOnMap = 1;
}

void Tgk_Man::UpdateTeleportEffect() {
  TeleportEffectState& t = Teleport;
  const uint32_t now = FrameNow;
  if (t.Active == 0 || now < t.StartTick) return;
  const bool own = IsOwn();
  if (CurrentFight != nullptr) {
    t.Active = 0;
    if (own) ReleaseModal();
    ActionState = 0;
    return;
  }
  t.Elapsed = now - t.StartTick;
  uint32_t ring = t.Elapsed / kRingFrameMs;
  if (ring > 255) ring = 0;
  while (ring >= 15) ring -= 12;
  t.RingFrame = static_cast<uint8_t>(ring);
  if (t.Elapsed >= kRiseFrom && t.Elapsed <= kRiseTo) {
    const double lift = 100.0 * std::sin(t.Elapsed / 3000.0 * std::numbers::pi / 2.0);
    t.DrawnY = t.BaseY - static_cast<int32_t>(std::nearbyint(lift));
    return;
  }
  if (t.Elapsed <= kRiseTo) return;
  const BurstKind& burst = BurstOf(t.Kind);
  // Without its picture the burst still runs on time, so that the own
  // character's final request and its end come all the same.
  if (t.Burst != nullptr || t.BurstFrame < burst.Frames) {
    if (t.SoundPlayed == 0) {
      t.SoundPlayed = 1;
      if (WithinHearing(*this)) PlayEffectSound(burst.Sound, true);
    }
    t.BurstFrame = FrameOrZero((t.Elapsed - kRiseTo) / kBurstFrameMs);
    if (t.BurstFrame >= burst.Frames) {
      if (own && OwnRole != nullptr && OwnRole->TeleportRequestSent == 0) {
        if (GameSender != nullptr) {
          if (t.Kind == 0 || t.Kind == 2)
            GameSender->SendTeleportCommand(30, OwnRole->TravelDestination);
          else
            GameSender->SendTeleportCommand(33, 0);
        }
        OwnRole->TeleportRequestSent = 1;
        if (GameCursor != nullptr && GameCursor->QuickSlot != 255) OwnRole->ClearQuickSlot(GameCursor->QuickSlot);
      }
      t.Burst.reset();
    }
  }
  if (own && OwnRole != nullptr && OwnRole->TeleportRequestSent != 0 && t.Elapsed >= kOwnEndMs) {
    OwnRole->TeleportRequestSent = 0;
    t.Active = 0;
    ReleaseModal();
    ActionState = 0;
    Y = t.BaseY;
    ShownOnMap = 1;
  }
}

namespace {

void DrawTeleport(Tgk_Man& man, bool small, int32_t vx, int32_t vy, int32_t action, std::array<uint16_t, 3>& worn,
                  int32_t tint) {
  if (man.ActionState != 5) return;
  const Tgk_Man::TeleportEffectState& t = man.Teleport;
  CharacterBlitter& draw = CharacterDraw();
  const int32_t x = man.X - vx;
  const int32_t baseY = t.BaseY - vy, drawnY = t.DrawnY - vy;
  if (t.Ring != nullptr)
    draw.AddRect(*t.Ring, x - kRingSize / 2, baseY - kRingSize / 2,
                 Rect{0, t.RingFrame * kRingSize, kRingSize, (t.RingFrame + 1) * kRingSize}, false);
  const BurstKind& burst = BurstOf(t.Kind);
  if (t.BurstFrame <= burst.LastFigureFrame) {
    HoverObject* owner = static_cast<HoverObject*>(&man);
    if (man.Disguised != 0 && man.DisguiseCode >= 10000)
      draw.Sprite(small, x, drawnY, man.DisguiseCode, man.Direction, man.AnimFrame, action == 7 ? 2 : action, tint,
                  owner);
    else
      draw.Figure(small, x, drawnY,
                  man.Disguised != 0 ? static_cast<uint8_t>(man.DisguiseCode) : man.GetFigure(), man.Direction,
                  man.AnimFrame, action, tint, worn, owner);
    const std::string& caption = TeleportCaptions[t.Kind];
    if (!caption.empty()) {
      if (t.Kind == 2)
        draw.Text(x - 35, drawnY - 50, 0xFFE0, 100, caption);
      else
        draw.Text(x - 20, drawnY - 50, 0xFFE0, t.Kind == 3 ? 80 : 50, caption);
    }
  }
  if (t.Burst != nullptr && t.Elapsed > kRiseTo && t.BurstFrame < burst.Frames) {
    const int32_t s = burst.Size;
    draw.AddRect(*t.Burst, x - s / 2, drawnY - s + 20, Rect{0, t.BurstFrame * s, s, (t.BurstFrame + 1) * s}, false);
  }
}

}  // namespace

void Tgk_Man::DrawTeleportEffect(int32_t vx, int32_t vy, int32_t action, std::array<uint16_t, 3>& worn,
                                 int32_t tint) {
  DrawTeleport(*this, false, vx, vy, action, worn, tint);
}

void Tgk_Man::DrawTeleportEffectSmall(int32_t vx, int32_t vy, int32_t action, std::array<uint16_t, 3>& worn,
                                      int32_t tint) {
  DrawTeleport(*this, true, vx, vy, action, worn, tint);
}
