// The command bar's pickers that other subsystems arm through the cursor
// (the love message of mode 61, the summon question of mode 101), the
// firework cursor's launch, and the answers of two item-use questions.
#include <algorithm>
#include <string>
#include <vector>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "platform/random.h"
#include "requests/gk_msgsender.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "windows/gk_commandform.h"
#include "windows/gk_noteform.h"
#include "windows/item_use.h"
#include "world/map/gk_mapctrl.h"

namespace {

void PickerNotice(const char* text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

std::string PickerInt(int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  return {static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF), static_cast<char>((u >> 16) & 0xFF),
          static_cast<char>(u >> 24)};
}

std::string PickerWord(int32_t v) {
  const auto u = static_cast<uint16_t>(v);
  return {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
}

// The clicked map character other than the own one, or null.
Tgk_Man* OtherCharacter(HoverObject* hit) {
  auto* man = dynamic_cast<Tgk_Man*>(hit);
  if (man == nullptr || MapCharacters == nullptr || man == &MapCharacters->OwnCharacter()) return nullptr;
  return man;
}

int64_t SquaredDistance(const Tgk_Man& a, const Tgk_Man& b) {
  const int64_t dx = a.X - b.X, dy = a.Y - b.Y;
  return dx * dx + dy * dy;
}

}  // namespace

void Tgk_CommandForm::PickLoveTarget(HoverObject* hit) {
  Tgk_Man* spouse = OtherCharacter(hit);
  if (spouse == nullptr || OwnRole == nullptr) {
    CancelTargeting();
    return;
  }
  const Tgk_Man& own = MapCharacters->OwnCharacter();
  if (OwnRole->SpouseId == own.Id) {
    CancelTargeting();
    return;
  }
  if (spouse->Id != OwnRole->SpouseId) {
    PickerNotice("对方必须是自己的配偶");
    CancelTargeting();
    return;
  }
  if (((own.GetFigure() ^ spouse->GetFigure()) & 0x80) == 0) {
    PickerNotice("请选择适当人选");
    CancelTargeting();
    return;
  }
  const int32_t dx = own.X - spouse->X, dy = own.Y - spouse->Y;
  if (static_cast<int64_t>(dx) * dx + static_cast<int64_t>(dy) * dy > 12100) {
    PickerNotice("距离太远");
    CancelTargeting();
    return;
  }
  if (dx > 85 || dx < -85 || dy > 40 || dy < -40) {
    PickerNotice("对方要站在圈圈内");
    CancelTargeting();
    return;
  }
  if (GameSender != nullptr) GameSender->SendRoleCommand(9, PickerInt(spouse->Id));
  PickerNotice("爱的讯息已送出，请耐心等候");
}

void Tgk_CommandForm::PickGiftAskTarget(HoverObject* hit) {
  Tgk_Man* target = OtherCharacter(hit);
  const uint16_t item = GameCursor != nullptr ? GameCursor->TargetItemRef : 0;
  const auto done = [] {
    if (GameCursor != nullptr) GameCursor->CancelHeld();
  };
  if (target == nullptr || OwnRole == nullptr) return done();
  if (SquaredDistance(MapCharacters->OwnCharacter(), *target) > 12099) {
    PickerNotice("距离太远");
    return done();
  }
  if (OwnRole->GiftWaitItem == 23045 || OwnRole->GiftWaitItem == 23046) return done();
  if ((item == 23045 || item == 23046) && GameSender != nullptr) {
    GameSender->SendTypedMessage(155, std::string(1, '3') + PickerInt(target->Id) + PickerWord(item));
    PickerNotice("询问讯息已送出，请耐心等候");
  }
  done();
}

void Tgk_CommandForm::LaunchFirework(int32_t itemId, int32_t value, uint8_t byte) {
  if (MapCharacters == nullptr || MapView == nullptr) return;
  const int32_t kind = itemId - 37006;
  if (kind < 0 || kind > 9) return;
  const uint8_t colour = static_cast<uint8_t>(1 + RandomBelow(5));
  std::vector<int32_t> near;
  MapCharacters->CollectNearbyIds(near);
  const std::vector<int64_t> ids(near.begin(), near.end());
  const int n = static_cast<int>(std::min<size_t>(ids.size(), 255));
  const Tgk_Man& own = MapCharacters->OwnCharacter();
  if (itemId >= 37013) {
    // A firework over the whole map.
    MapView->ShowOn = 1;
    if (GameSender != nullptr)
      GameSender->SendFirework(5, itemId, value, byte, own.X, own.Y, colour, ids, n, std::string());
    return;
  }
  if (itemId == 37012) {
    // The text firework: later wave (subsystem 20, the text-firework table).
    return;
  }
  // At the mouse: drawn at once, sent only inside the map.
  MapView->ShowOn = 1;
  MapView->ShowCounter = Tgk_MapCtrl::SingleFirework;
  const int32_t mx = GameMenuHandler != nullptr ? GameMenuHandler->MouseX : 0;
  const int32_t my = GameMenuHandler != nullptr ? GameMenuHandler->MouseY : 0;
  MapView->StartFirework(mx, my, kind, colour);
  const int32_t x = mx + MapView->OriginX, y = my + MapView->OriginY;
  if (x <= 0 || y <= 0 || GameSender == nullptr) return;
  GameSender->SendFirework(1, itemId, value, byte, x, y, colour, ids, n, std::string());
}

void Tgk_CommandForm::SacrificeAnswer(void*, bool ok, int32_t) {
  // Yes uses the book the question kept, as the use without a question does.
  if (!ok || OwnRole == nullptr) return;
  const PendingItemRecord& p = ItemUseState.PendingItem;
  if (p.ItemId != 58005) return;
  OwnRole->UseItem(3, p.EntryIndex, 0);
}

void Tgk_CommandForm::DollCartAnswer(void*, bool ok, int32_t) {
  if (!ok || GameSender == nullptr) return;
  const PendingItemRecord& p = ItemUseState.PendingItem;
  GameSender->SendServiceRequest82(PickerWord(p.ItemId) + PickerWord(p.SecondKey) +
                                   std::string(1, static_cast<char>(p.Extra)));
}
