// Fireworks over the map (177) and the answer to an invitation to create a
// combined martial art.
#include <memory>
#include <string>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "features/fireworks/mir_letcharfire.h"
#include "features/fireworks/particlesystem.h"
#include "platform/random.h"
#include "requests/gk_msgsender.h"
#include "res/byte_helpers.h"
#include "res/filelog.h"
#include "stage/gk_stagectrl.h"
#include "stage/message_reader.h"
#include "windows/gk_commandform.h"
#include "world/gk_scenectrl.h"
#include "world/map/gk_mapctrl.h"

namespace {

// A text firework in the first free slot of the table; nothing when all
// ten are taken.
void StartTextFirework(int32_t x, int32_t y, int32_t mode, int32_t colour, int32_t style, int32_t bursts,
                       const std::string& text) {
  // FirstFree returns 0 for a full table, so slot 0 never holds a firework here.
  TextFireworkSlots& t = TextFireworkTable;
  const int32_t i = t.FirstFree();
  if (i == 0) return;
  // The bursts start only once a slot is found, so a full table drops the bursts along with the
  // text.
  if (Fireworks != nullptr) Fireworks->LaunchBursts(x, y, 0, bursts);
  // The length is counted in bytes, not characters.
  t.TextLength[static_cast<size_t>(i)] = static_cast<int32_t>(text.size());
  auto f = std::make_unique<TMir_LetCharFire>();
  f->Slot = static_cast<uint8_t>(i);
  f->Prepare(mode, x, y);
  f->SetText(colour, style, text);
  // The table takes ownership of the firework, and Active is raised only after the slot is filled.
  t.Firework[static_cast<size_t>(i)] = std::move(f);
  t.Active = 1;
}

int32_t BurstsForText(size_t bytes) {
  // Thresholds are in bytes and exclusive: 31 bytes give 8 bursts, 32 give 16, and 96 or more give
  // 32.
  if (bytes < 32) return 8;
  if (bytes < 64) return 16;
  if (bytes < 96) return 24;
  return 32;
}

}  // namespace

void Tgk_StageCtrl::HandleFireworks(const std::string& payload) {
  MessageReader r(payload);
  const uint8_t kind = r.U8();
  int32_t x = 0, y = 0;
  uint8_t a = 0, b = 0;
  std::string text;
  // These kinds carry a ten-byte head before the text: two 32-bit coordinates and two single
  // bytes. Kind 5 uses nothing of it but b.
  if (kind == 1 || kind == 2 || kind == 5) {
    x = r.I32();
    y = r.I32();
    a = r.U8();
    b = r.U8();
    text = r.Rest();
  } else {
    text = r.Rest();
  }
  // Kinds 1 and 2 draw at the point from the message, so it must lie on the map. Kind 5 ignores
  // its point, and kind 3 uses the player's own position.
  if ((kind == 1 || kind == 2) && !IsMapPoint(x, y)) {
    if (ErrorLog != nullptr)
      ErrorLog->WriteError("type 177/" + std::to_string(kind) + ": a firework off the map at (" +
                           std::to_string(x) + ", " + std::to_string(y) + ") skipped");
    return;
  }
  if (MapView == nullptr) return;
  // Cleared for each kind, so a pattern left by an earlier kind 5 or 6 does not carry over.
  MapView->ShowPattern = 0;
  switch (kind) {
    case 1:
      MapView->ShowCounter = Tgk_MapCtrl::SingleFirework;
      MapView->ShowOn = 1;
      // The point is a map point; the map view takes it from the camera.
      MapView->StartFirework(x - MapView->OriginX, y - MapView->OriginY, b, a);
      return;
    // The text colour comes from a; b is not used for this kind.
    case 2: StartTextFirework(x, y, 1, a, 1, 8, text); return;
    case 3: {
      if (MapCharacters == nullptr) return;
      const Tgk_Man& own = MapCharacters->OwnCharacter();
      StartTextFirework(own.X, own.Y, 2, 5, 2, BurstsForText(text.size()), text);
      return;
    }
    case 4:
      MapView->ShowCounter = 0;
      MapView->ShowOn = 1;
      return;
    case 5:
      MapView->ShowCounter = 0;
      MapView->ShowPattern = b;
      MapView->ShowOn = 1;
      return;
    case 6:
      MapView->ShowCounter = 0;
      // Adding 1 keeps the random pattern apart from 0, the value that stands for no pattern
      // above.
      MapView->ShowPattern = static_cast<uint8_t>(1 + RandomBelow(3));
      MapView->ShowOn = 1;
      return;
    default: return;
  }
}

void Tgk_StageCtrl::AnswerOwnArtInvite(void*, bool ok, int32_t inviter) {
  if (GameSender == nullptr) return;
  // Both answers send the inviter's id followed by one byte, 1 to accept and 2 to refuse.
  const std::string id = IntToBytes(static_cast<uint32_t>(inviter));
  if (ok) {
    GameSender->SendAttack(0, 1, 1, 0, 9, 1, 3, 11002, RandomBelow(99999), 0, 0);
    if (GameScene != nullptr) GameScene->FightPending = 1;
    GameSender->SendSkillCommand(6, id + '\x01');
    return;
  }
  // Refusing also sends command 10 with an empty body and resets the combined kind; accepting
  // leaves that kind as it is.
  GameSender->SendSkillCommand(6, id + '\x02');
  GameSender->SendSkillCommand(10, std::string());
  if (CommandBar != nullptr) CommandBar->OwnArtCombinedKind = 0;
}
