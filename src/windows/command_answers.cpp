// The command bar as the context of questions and target modes that other
// parts of the game start: divorce, love trial, paired practice, the blast
// ship and the doll cart, the disciples' wait, the end after a deleted
// role; the marriage, partner, love and gift pickers; the firework launch.
#include <cstdlib>
#include <string>
#include <vector>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_npc.h"
#include "chars/gk_npcmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "features/fireworks/mir_letcharfire.h"
#include "features/fireworks/particlesystem.h"
#include "net/gk_commute.h"
#include "requests/gk_msgsender.h"
#include "stage/gk_stagectrl.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "windows/gk_commandform.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"
#include "world/map/gk_mapctrl.h"
#include "world/map/tev_eventpack.h"

namespace {

// Handles the answers to questions and the target picks that other parts of the game open on the
// command bar, mostly by turning an answer or a clicked figure into one request through
// GameSender. The Confirm handlers do nothing on a refusal; the pickers test the object that was
// hit before they send. Global pointers are tested for null first, so work whose object is missing
// is skipped. The firework launch also draws locally and sends the ids of the nearby characters
// along.
void AnswerNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// Without a roster nobody counts as known, so the marriage and partner pickers send nothing then.
bool RosterKnows(int32_t id) { return PlayerRoster != nullptr && PlayerRoster->GetById(id) != nullptr; }

// The clicked character other than the own one, or null.
const Tgk_Man* OtherCharacter(HoverObject* hit) {
  // The cast gives null both for a click on nothing and for an object that is no Tgk_Man, so
  // callers need a single null test.
  const auto* man = dynamic_cast<const Tgk_Man*>(hit);
  if (man == nullptr || MapCharacters == nullptr || man->Id == MapCharacters->OwnId()) return nullptr;
  return man;
}

// A draw 1..n from the scene's generator (plain rand without a scene).
int32_t AnswerRoll(int32_t n) {
  if (GameScene != nullptr) return static_cast<int32_t>(GameScene->RollBelow(static_cast<uint32_t>(n))) + 1;
  // The remainder is 0..n-1 and the added 1 shifts it: n = 5 gives 1..5. n must be above zero, as
  // a remainder by zero is undefined.
  return std::rand() % n + 1;
}

std::vector<int64_t> NearbyIds() {
  std::vector<int32_t> ids;
  if (MapCharacters != nullptr) MapCharacters->CollectNearbyIds(ids);
  // Beyond 255 the later ids are dropped. LaunchFirework takes its count from the returned list,
  // so count and ids agree.
  if (ids.size() > 255) ids.resize(255);
  return std::vector<int64_t>(ids.begin(), ids.end());
}

}  // namespace

void Tgk_CommandForm::ConfirmDivorce(bool ok) {
  if (!ok || OwnRole == nullptr || GameSender == nullptr) return;
  const Tgk_Player* spouse =
      PlayerRoster != nullptr ? PlayerRoster->GetByIndex(PlayerRoster->IndexOfName(OwnRole->SpouseName)) : nullptr;
  // An empty name and a spouse absent from the roster end in the same notice; the request needs
  // the id of a roster entry.
  if (OwnRole->SpouseName.empty() || spouse == nullptr) return AnswerNotice("此人目前不在线上");
  GameSender->SendMarriageRequest11(spouse->Id);
}

void Tgk_CommandForm::ConfirmSoleDivorce(bool ok) {
  // No spouse is looked up, so unlike ConfirmDivorce this goes out whether or not the spouse is in
  // the roster.
  if (ok && GameSender != nullptr) GameSender->SendMarriageSub(18, std::string());
}

void Tgk_CommandForm::ConfirmLoveTrial(bool ok) {
  // The map is read when the answer comes, so a player who left map 4345 while the question was
  // open starts nothing.
  if (!ok || MapCharacters == nullptr || MapCharacters->OwnCharacter().MapNumber != 4345) return;
  if (MapEvents == nullptr) return;
  TTev_Context context;
  // With no NPC at index 0 the context keeps its default and the event is still raised.
  if (NpcList != nullptr)
    if (const Tgk_NPC* npc = NpcList->At(0)) context.Npc = npc->NpcId;
  MapEvents->Happen2(17, context);
}

void Tgk_CommandForm::AnswerPairedPractice(bool ok, int32_t inviter) {
  // A refusal is sent too: 1 accepts and 2 declines, both addressed to the inviter.
  if (GameSender != nullptr) GameSender->SendNpcCommand(2, inviter, std::string(), ok ? 1 : 2);
}

void Tgk_CommandForm::ConfirmBuyBlastShip(bool ok) {
  if (ok && GameSender != nullptr) GameSender->SendServiceRequest72();
}

void Tgk_CommandForm::ConfirmDollCart(bool ok) {
  if (!ok || GameSender == nullptr) return;
  // The item fields are read at the answer, not when the question was asked, so they must still
  // describe the same item by then.
  GameSender->SendServiceRequest82(Tgk_MsgSender::WordToBytes(LastItemId) + Tgk_MsgSender::WordToBytes(LastItemKey) +
                                   std::string(1, static_cast<char>(LastItemExtra)));
}

void Tgk_CommandForm::EndDiscipleWait() {
  if (GameSender != nullptr) GameSender->SendFactionCommand(33, std::string());
}

void Tgk_CommandForm::CloseAfterDelete() {
  if (GameLink != nullptr) GameLink->Disconnect();
  if (GameStage != nullptr) GameStage->CloseClient();
}

void Tgk_CommandForm::PickMarriageTarget(HoverObject* hit) {
  const Tgk_Man* man = OtherCharacter(hit);
  if (man == nullptr) return;
  // This refusal is explained to the player; a target missing from the roster is dropped without a
  // notice.
  if (Tgk_SceneCtrl::IsMerchantFigure(man->GetFigure())) return AnswerNotice("选择的对象无法联姻");
  if (!RosterKnows(man->Id) || GameSender == nullptr) return;
  GameSender->SendProposeMarriage(man->Id);
  AnswerNotice("讯息已送出等待回应");
}

void Tgk_CommandForm::PickEventPartner(HoverObject* hit) {
  const Tgk_Man* man = OtherCharacter(hit);
  if (man == nullptr || !RosterKnows(man->Id) || GameSender == nullptr) return;
  GameSender->SendMarriageRequest14(man->Id);
}

void Tgk_CommandForm::PickLoveTarget(HoverObject* hit) {
  // Does not use OtherCharacter, since every refused click here must also cancel the targeting, a
  // click on the own figure included.
  const auto* man = dynamic_cast<const Tgk_Man*>(hit);
  if (man == nullptr || OwnRole == nullptr || MapCharacters == nullptr) return CancelTargeting();
  const Tgk_Man& own = MapCharacters->OwnCharacter();
  if (man->Id != OwnRole->SpouseId) {
    AnswerNotice("对方必须是自己的配偶");
    return CancelTargeting();
  }
  // Reached only when the clicked id equals SpouseId, so a match with the own id means the player
  // clicked himself.
  if (OwnRole->SpouseId == own.Id) return CancelTargeting();
  // At sea both figures are measured by their sea coordinates, on land by X and Y; the two systems
  // must not be mixed in one difference.
  const bool sailing = OwnRole->ShipNumber != 0;
  const int64_t dx = sailing ? own.SeaX - man->SeaX : own.X - man->X;
  const int64_t dy = sailing ? own.SeaY - man->SeaY : own.Y - man->Y;
  // Figures that agree in bit 0x80 are refused: 0x81 and 0x90 both have it set, while 0x81 and
  // 0x10 differ and go on.
  if ((own.GetFigure() & 0x80) == (man->GetFigure() & 0x80)) {
    AnswerNotice("请选择适当人选");
    return CancelTargeting();
  }
  // 12100 is 110 squared. The 85 by 40 box below lies wholly inside this circle (85² + 40² =
  // 8825), so this test only decides which notice a distant target gets. An offset of 80 and 50
  // gives 8900, passes here and fails the box.
  if (dx * dx + dy * dy > 12100) {
    AnswerNotice("距离太远");
    return CancelTargeting();
  }
  if (std::llabs(dx) > 85 || std::llabs(dy) > 40) {
    AnswerNotice("对方要站在圈圈内");
    return CancelTargeting();
  }
  if (GameSender != nullptr) GameSender->SendRoleCommand(9, Tgk_MsgSender::IntToBytes(man->Id));
  AnswerNotice("爱的讯息已送出，请耐心等候");
}

void Tgk_CommandForm::PickGiftAskTarget(HoverObject* hit) {
  const Tgk_Man* man = OtherCharacter(hit);
  // Each way out of this picker runs through this, so the held cursor is dropped after a success
  // as well as after a refusal.
  auto end = [] {
    if (GameCursor != nullptr) GameCursor->CancelHeld();
  };
  if (man == nullptr || MapCharacters == nullptr) return end();
  const Tgk_Man& own = MapCharacters->OwnCharacter();
  const int64_t dx = own.X - man->X, dy = own.Y - man->Y;
  // A squared distance of 12099 passes and 12100, exactly 110 away, does not.
  if (dx * dx + dy * dy > 12099) {
    AnswerNotice("距离太远");
    return end();
  }
  // While a question about either item is still waiting, another one is not sent.
  if (OwnRole != nullptr && (OwnRole->GiftWaitItem == 23045 || OwnRole->GiftWaitItem == 23046)) return end();
  const uint16_t item = GameCursor != nullptr ? GameCursor->TargetItemRef : 0;
  if ((item == 23045 || item == 23046) && GameSender != nullptr) {
    GameSender->SendTypedMessage(155, std::string(1, '\x33') + Tgk_MsgSender::IntToBytes(man->Id) +
                                          Tgk_MsgSender::WordToBytes(item));
    AnswerNotice("询问讯息已送出，请耐心等候");
  }
  end();
}

void Tgk_CommandForm::LaunchFirework(uint16_t item, uint16_t value, uint8_t byte) {
  const int32_t colour = AnswerRoll(5);
  // Used only by the firework at the mouse: item 37007 gives kind 1.
  const int32_t kind = item - 37006;
  const std::vector<int64_t> ids = NearbyIds();
  const int n = static_cast<int>(ids.size());
  const Tgk_Man* own = MapCharacters != nullptr ? &MapCharacters->OwnCharacter() : nullptr;
  const int32_t ownX = own != nullptr ? own->X : 0, ownY = own != nullptr ? own->Y : 0;
  if (item >= 37013 && item <= 37015) {
    // A firework over the whole map.
    if (MapView != nullptr) {
      MapView->ShowCounter = 0;
      // Items 37013, 37014 and 37015 give patterns 1, 2 and 3.
      MapView->ShowPattern = static_cast<uint8_t>(item - 37012);
      MapView->ShowOn = 1;
    }
    if (GameSender != nullptr)
      GameSender->SendFirework(5, item, value, byte, ownX, ownY, static_cast<uint8_t>(colour), ids, n, std::string());
    return;
  }
  if (item == 37012) {
    TextFireworkSlots& t = TextFireworkTable;
    const int32_t slot = t.FirstFree();
    if (slot == 0) return;  // ten text fireworks already burn
    if (Fireworks != nullptr) Fireworks->LaunchBursts(ownX, ownY, 0, 7);
    // This draw takes the place of colour for text fireworks: the same value goes to SetText and
    // into the message, so what is sent matches what is drawn.
    const int32_t u = AnswerRoll(6);
    // The length counts bytes, not characters; a Chinese character takes several.
    t.TextLength[static_cast<size_t>(slot)] = static_cast<int32_t>(FireworkText.size());
    auto f = std::make_unique<TMir_LetCharFire>();
    f->Slot = static_cast<uint8_t>(slot);
    f->Prepare(1, ownX, ownY);
    f->SetText(u, 1, FireworkText);
    // The slot takes ownership here and f is empty afterwards, so all preparation has to come
    // before this line.
    t.Firework[static_cast<size_t>(slot)] = std::move(f);
    t.Active = 1;
    if (GameSender != nullptr)
      GameSender->SendFirework(2, item, value, byte, ownX, ownY, static_cast<uint8_t>(u), ids, n, FireworkText);
    return;
  }
  // A firework at the mouse: drawn at once, sent only inside the map.
  const int32_t mx = GameMenuHandler != nullptr ? GameMenuHandler->MouseX : 0;
  const int32_t my = GameMenuHandler != nullptr ? GameMenuHandler->MouseY : 0;
  int32_t x = mx, y = my;
  if (MapView != nullptr) {
    MapView->ShowCounter = Tgk_MapCtrl::SingleFirework;
    MapView->ShowOn = 1;
    MapView->StartFirework(mx, my, kind, colour);
    // StartFirework took the bare mouse position, whereas the message carries it shifted by the
    // view's origin: mouse 300 with origin 1200 is sent as 1500.
    x += MapView->OriginX;
    y += MapView->OriginY;
  }
  if (x <= 0 || y <= 0) return;
  if (GameSender != nullptr)
    GameSender->SendFirework(1, item, value, byte, x, y, static_cast<uint8_t>(colour), ids, n, std::string());
}
