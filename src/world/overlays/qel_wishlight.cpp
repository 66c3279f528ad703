/*
 * Puts a fixed set of lanterns on one map and lets players read the wishes on them or write one.
 * Server messages enter through HandleWishLightMessage, which creates the handler, fills in wishes
 * and opens the writing window. For drawing, AddToDrawList lists the lights in view, DrawOnMap
 * animates a light and claims the mouse hover, and Hovered reads that claim back. Click opens the
 * reader or asks the server for a free light; the grant stores ChosenLight, which Send later puts
 * in front of the text. The handler and both windows sit in globals that may be null.
 */
#include "world/overlays/qel_wishlight.h"

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/map_follower.h"
#include "features/events/mir_guesslighthandler.h"
#include "requests/gk_msgsender.h"
#include "res/frame_now.h"
#include "res/gk_cachepicdb.h"
#include "res/gk_memsur.h"
#include "ui/color_markup.h"
#include "stage/message_reader.h"
#include "text/character_form.h"
#include "text/gk_tpu_chin.h"
#include "ui/gk_button.h"
#include "ui/gk_menuhandler.h"
#include "ui/mir_memo.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"
#include "world/map/gk_mapctrl.h"

// The two windows are made on demand, and their Close sets the pointer back to null, so a null
// pointer tells the next user to create a new window.
Tqel_WhishLightHandler* WishLights = nullptr;
Tqel_EditWishMsg* WishEditor = nullptr;
Tqel_ReadWishMsg* WishReader = nullptr;

namespace {

bool OnWishLightMap() { return GameScene != nullptr && GameScene->MapNumber == kWishLightMap; }

// -1 stands for no picture. Lights and windows get their pictures here once, while being
// constructed, and keep the index.
int32_t WishPic(const char* name) { return MenuPicCache != nullptr ? MenuPicCache->IndexOfPic(name) : -1; }

void WishNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

int32_t OwnCharacterId() { return MapCharacters != nullptr ? MapCharacters->OwnCharacter().Id : -1; }

}  // namespace

// ---- one light ------------------------------------------------------------

Tqel_WishLight::Tqel_WishLight(int32_t number, int32_t x, int32_t y, int32_t picture)
    : X(x), Y(y), Number(number), Picture(picture), LastStep(FrameNow) {}

void Tqel_WishLight::DrawOnMap(int32_t viewLeft, int32_t viewTop) {
  if (!OnWishLightMap()) return;
  // LastStep takes the current time, so a long pause moves the animation by one frame instead of
  // catching up. Frame runs 0 to 4 and Toggle 0 to 1, so the pair repeats after ten steps.
  if (FrameNow - LastStep > kStepMs) {
    LastStep = FrameNow;
    Frame = (Frame + 1) % kFrames;
    Toggle = (Toggle + 1) % 2;
  }
  // Screen position is map position less view origin: a light at 447,593 seen from 300,200 is
  // drawn at 147,393. The frames lie below one another in one picture, so frame 2 is cut from rows
  // 408 to 612.
  const int32_t sx = X - viewLeft, sy = Y - viewTop;
  if (MenuPicCache != nullptr && FramePic != nullptr && FramePic->Pixels != nullptr)
    MenuPicCache->DrawPicRectToPic(Picture, *FramePic, sx, sy,
                                   Rect{0, kFrameHeight * Frame, kFrameWidth, kFrameHeight * Frame + kFrameHeight}, true);
  // The glow of a wish, on the own character's map only.
  if (HasWish != 0 && GameScene != nullptr && MapCharacters != nullptr &&
      MapCharacters->OwnCharacter().MapNumber == GameScene->MapNumber)
    MapFollower::StampLightSpot(1, Toggle, sx + 45, sy + 90, true);
  if (GameMenuHandler == nullptr) return;
  // The mouse is taken relative to the picture, and the rectangle test keeps the pixel lookup
  // inside one frame. The lookup gets no frame offset, so the outline tested does not change with
  // the animation.
  const int32_t mx = GameMenuHandler->MouseX - sx, my = GameMenuHandler->MouseY - sy;
  if (mx < 0 || my < 0 || mx >= kFrameWidth || my >= kFrameHeight) return;
  if (MenuPicCache != nullptr && MenuPicCache->IsOpaqueAt(Picture, mx, my)) GameMenuHandler->SetHover(this);
}

void Tqel_WishLight::DrawWisherHint(Surface& target, int32_t viewLeft, int32_t viewTop) const {
  if (HasWish == 0 || GameFont == nullptr) return;
  GameFont->DrawText(X - viewLeft, Y - viewTop + 60, 0, 0xFFFF, 0x001F, 240, 18, "许愿者：" + Wisher, target, true);
}

// A wish can be read at any time, so that case comes before the daily limit. For a free light the
// click only sends the number; the writing window opens when the server answers with message 76.
void Tqel_WishLight::Click() {
  if (HasWish != 0) {
    if (WishReader == nullptr) {
      WishReader = new Tqel_ReadWishMsg();
      if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(WishReader);
    }
    WishReader->ShowWish(Number);
    return;
  }
  if (WishLights != nullptr && WishLights->WishedToday != 0) {
    WishNotice("你今天许过愿了");
    return;
  }
  if (GameSender != nullptr) GameSender->SendWishLightChoice(static_cast<uint8_t>(Number));
}

// ---- the handler ----------------------------------------------------------

const std::array<Tqel_WhishLightHandler::Place, kWishLightCount> Tqel_WhishLightHandler::Places = {{
    {103, 720},  {213, 683},  {323, 637},  {447, 593},  {551, 557},  {655, 522},  {751, 488},  {843, 457},
    {928, 429},  {1022, 401}, {1114, 378}, {1256, 365}, {1326, 395}, {1405, 417}, {1487, 445}, {1582, 476},
    {1902, 636}, {2326, 785}, {2701, 913}, {2799, 945}, {103, 900},  {213, 863},  {323, 817},  {447, 773},
    {551, 737},  {655, 702},  {751, 668},  {843, 637},  {928, 609},  {1022, 581}, {1114, 558}, {1256, 545},
    {1326, 575}, {1405, 597}, {1487, 625}, {1582, 656},
}};

// Lights 21 to 36 repeat the x of lights 1 to 16 with y larger by 180, and the ranges here follow
// that: 12 and 32, the topmost of their rows, are the first to use glt001. Reordering Places means
// changing these ranges too.
const char* Tqel_WhishLightHandler::PictureName(int32_t number) {
  const bool second = (number >= 1 && number <= 11) || (number >= 21 && number <= 31);
  return second ? "glt002" : "glt001";
}

Tqel_WhishLightHandler::Tqel_WhishLightHandler() {
  for (int32_t n = 1; n <= kWishLightCount; ++n) {
    const Place& p = Places[static_cast<size_t>(n - 1)];
    Lights[static_cast<size_t>(n - 1)] = std::make_unique<Tqel_WishLight>(n, p.X, p.Y, WishPic(PictureName(n)));
  }
}

// Null has two causes: a number outside the range, or a light already freed by ClearLights.
// Numbers start at 1 and the array at 0, so light 36 is Lights[35].
Tqel_WishLight* Tqel_WhishLightHandler::Light(int32_t number) const {
  if (number < 1 || number > kWishLightCount) return nullptr;
  return Lights[static_cast<size_t>(number - 1)].get();
}

// Replaces whatever the light carried. The name is looked up now and stored, so a wisher missing
// from the roster keeps the placeholder text, even after coming online, until another message sets
// this light.
bool Tqel_WhishLightHandler::SetWish(int32_t ownerId, int32_t number, std::string_view text) {
  Tqel_WishLight* light = Light(number);
  if (light == nullptr) return false;
  const Tgk_Player* player = PlayerRoster != nullptr ? PlayerRoster->GetById(ownerId) : nullptr;
  light->Wisher = player != nullptr ? player->GetName() : std::string("不在线上");
  // Another player's text: drawn without markup runs or broken characters.
  light->Wish = PlainPlayerText(text);
  light->HasWish = 1;
  // The own wish coming back from the server, alone or in a list, is what blocks Click on free
  // lights. A new handler starts with the mark at 0.
  if (ownerId == OwnCharacterId()) WishedToday = 1;
  return true;
}

// The slots become null while the handler stays, so loops over Lights must skip null entries, and
// SetWish returns false from then on.
void Tqel_WhishLightHandler::ClearLights() {
  for (auto& light : Lights) light.reset();
  if (WishReader != nullptr) WishReader->Close();
  if (WishEditor != nullptr) WishEditor->Close();
}

void Tqel_WhishLightHandler::AddToDrawList(int32_t viewLeft, int32_t viewTop) {
  if (!OnWishLightMap() || MapView == nullptr) return;
  // X and Y are the picture's top left corner, so a light stays listed until its whole width has
  // left the view: one at x 103 passes at viewLeft 198, since 198 - 95 = 103, and drops out at
  // 199.
  const int32_t left = viewLeft - Tqel_WishLight::kFrameWidth, top = viewTop - Tqel_WishLight::kFrameHeight;
  const int32_t right = viewLeft + 895, bottom = viewTop + 744;
  for (const auto& light : Lights) {
    if (!light) continue;
    if (light->X < left || light->X > right || light->Y < top || light->Y > bottom) continue;
    // The list gets a plain pointer; Lights keeps the ownership.
    MapView->AddToDrawList(light.get(), Tgk_MapCtrl::DrawWishLight, 0, light->X, light->Y);
  }
}

// Compares addresses with the hover claimed in DrawOnMap, so the answer depends on the lights
// having been drawn.
Tqel_WishLight* Tqel_WhishLightHandler::Hovered() const {
  if (GameMenuHandler == nullptr) return nullptr;
  for (const auto& light : Lights)
    if (light && GameMenuHandler->Hover() == light.get()) return light.get();
  return nullptr;
}

// ---- the writing window ---------------------------------------------------

Tqel_EditWishMsg::Tqel_EditWishMsg() {
  SetBounds(214, 209, 353, 217);
  const bool simplified = IsSimplifiedChinese(0);
  Background = WishPic(simplified ? "org016s" : "org016");
  // The simplified layout has no first decoration; -1 makes Paint skip it.
  Decoration1 = simplified ? -1 : WishPic("wish1");
  Decoration2 = WishPic(simplified ? "wish3" : "wish2");
  OkButton = new Tgk_Button(this);
  OkButton->SetBounds(154, 169, 48, 20);
  OkButton->SetPicture(simplified ? "org007s" : "org007");
  OkButton->OnClick = [this] { Send(); };
  Memo = new TMir_Memo(this);
  Memo->SetBounds(49, 57, 252, 100);
  Memo->MaxLineBytes = 30;
}

// Also runs for a window that is already open when another grant arrives; the text typed so far is
// not touched here.
void Tqel_EditWishMsg::Open() {
  SetVisible(true);
  if (GameMenuHandler == nullptr) return;
  GameMenuHandler->ShowForm(this, true);
  GameMenuHandler->SetFocus(Memo);
  GameMenuHandler->SetModal(true, this);
}

void Tqel_EditWishMsg::Send() {
  std::string text;
  // The line being edited is read from CurrentText, the others from Lines. With Lines "ab" and
  // "c", LineIndex 1 and CurrentText "cd", the result is "abcd".
  for (size_t i = 0; i < Memo->Lines.size(); ++i)
    text += static_cast<int32_t>(i) == Memo->LineIndex ? Memo->CurrentText : Memo->Lines[i];
  if (text.empty()) {
    WishNotice("你还没许愿啊");
    return;
  }
  // The light number travels as one raw byte before the text: light 12 with "hi" makes three
  // bytes, the first of value 12. Without a handler the byte is 0.
  const uint8_t light = WishLights != nullptr ? WishLights->ChosenLight : 0;
  if (GameSender != nullptr) GameSender->SendWishText(std::string(1, static_cast<char>(light)) + text);
  // Has to stay the last statement, because Close may delete this object.
  Close();
}

void Tqel_EditWishMsg::Close() {
  // The window goes at the window manager's next deferred step, never
  // inside its own button's handler.
  if (GameMenuHandler != nullptr) {
    // Modal state is given up only when this window holds it, so another modal window is not
    // disturbed.
    if (GameMenuHandler->ModalForm == this) GameMenuHandler->SetModal(false, this);
    GameMenuHandler->QueueFree(this);
  }
  SetVisible(false);
  // Cleared at once, although the object may live until the queue runs: a grant arriving in
  // between then creates a new window instead of reusing one about to be freed.
  if (WishEditor == this) WishEditor = nullptr;
  // With no window manager nothing holds the window any more.
  if (GameMenuHandler == nullptr) delete this;
}

void Tqel_EditWishMsg::Paint(Surface& target) {
  if (MenuPicCache == nullptr) return;
  MenuPicCache->DrawPic(Background, target, Left, Top, true);
  if (Decoration1 >= 0) MenuPicCache->DrawPic(Decoration1, target, Left + 18, Top + 18, true);
  MenuPicCache->DrawPic(Decoration2, target, Left + 98, Top + 17, true);
}

void Tqel_EditWishMsg::Render(Tgk_MenuHandler& h) { RenderSelfAndChildren(h); }

// ---- the reading window ---------------------------------------------------

Tqel_ReadWishMsg::Tqel_ReadWishMsg() {
  SetBounds(250, 140, 376, 251);
  Background = WishPic("Beatify");
}

// Keeps the light's number and not its address. Paint looks the light up each time, so a replaced
// wish shows at once and a freed light simply draws no text.
void Tqel_ReadWishMsg::ShowWish(int32_t number) {
  LightNumber = number;
  SetVisible(true);
  if (GameMenuHandler == nullptr) return;
  GameMenuHandler->ShowForm(this, true);
  GameMenuHandler->SetFocus(this);
  GameMenuHandler->SetModal(true, this);
}

void Tqel_ReadWishMsg::Close() {
  if (GameMenuHandler != nullptr) {
    if (GameMenuHandler->ModalForm == this) GameMenuHandler->SetModal(false, this);
    GameMenuHandler->QueueFree(this);
  }
  SetVisible(false);
  if (WishReader == this) WishReader = nullptr;
  if (GameMenuHandler == nullptr) delete this;
}

void Tqel_ReadWishMsg::Paint(Surface& target) {
  if (MenuPicCache != nullptr) MenuPicCache->DrawPic(Background, target, Left, Top, true);
  const Tqel_WishLight* light = WishLights != nullptr ? WishLights->Light(LightNumber) : nullptr;
  if (light != nullptr && GameFont != nullptr)
    GameFont->DrawText(Left + 55, Top + 40, 0, 0xFFF2, 0, 270, 20, light->Wish, target, true);
}

void Tqel_ReadWishMsg::Render(Tgk_MenuHandler& h) { RenderSelfAndChildren(h); }

void Tqel_ReadWishMsg::MouseDown(uint8_t, int32_t, int32_t) { Close(); }

// ---- the server's messages --------------------------------------------------

void HandleWishLightMessage(uint8_t sub, const std::string& body) {
  MessageReader r(body);
  switch (sub) {
    case 74: {
      if (WishLights == nullptr) return;
      const int32_t owner = r.Id();
      // No length byte follows: the rest of the body is the text, so this message carries one
      // wish.
      const int32_t number = r.U8();
      // A light number outside 1..36 names no light: the message is dropped.
      WishLights->SetWish(owner, number, r.Rest());
      return;
    }
    case 75:
      if (WishLights == nullptr) return;
      // Each record is owner, light number, length byte and text. The length is cut to what is
      // left, so a length of 20 with 8 bytes remaining stores those 8. A refused light number ends
      // the list, and the records behind it are not read.
      while (!r.AtEnd()) {
        const int32_t owner = r.Id();
        const int32_t number = r.U8();
        const size_t length = r.U8();
        const std::string text = r.Bytes(std::min(length, r.Left()));
        if (!WishLights->SetWish(owner, number, text)) return;
      }
      return;
    case 76: {
      const uint8_t number = r.U8();
      if (WishLights == nullptr) return;
      // Stored before the window opens, as Send reads it only when the text goes out. A second
      // grant while the window is open redirects the text to the newer light.
      WishLights->ChosenLight = number;
      if (WishEditor == nullptr) {
        WishEditor = new Tqel_EditWishMsg();
        if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(WishEditor);
      }
      WishEditor->Open();
      return;
    }
    case 77: {
      const uint8_t code = r.U8();
      // An existing handler is kept, with its wishes and its daily mark.
      if (code == 1) {
        if (WishLights == nullptr) WishLights = new Tqel_WhishLightHandler();
        return;
      }
      // This code empties the riddle lanterns and leaves the wishing lights alone.
      if (code == 2) {
        if (LanternRiddles != nullptr) {
          LanternRiddles->ClearLights();
        }
        return;
      }
      // Any other code starts over, which also resets WishedToday. ClearLights runs before the
      // delete because it closes the windows as well.
      if (WishLights != nullptr) {
        WishLights->ClearLights();
        delete WishLights;
      }
      WishLights = new Tqel_WhishLightHandler();
      return;
    }
    default:
      return;
  }
}

void FreeWishLights() {
  if (WishLights != nullptr) {
    for (auto& light : WishLights->Lights) light.reset();
    delete WishLights;
    WishLights = nullptr;
  }
  // Taking the pointer by reference lets one helper serve both window types and null the global
  // itself. The window is deleted at once, not queued, so it must first leave the modal state and
  // the form list, or the manager would keep a pointer to freed memory.
  auto drop = [](auto*& window) {
    if (window == nullptr) return;
    if (GameMenuHandler != nullptr) {
      if (GameMenuHandler->ModalForm == window) GameMenuHandler->SetModal(false, window);
      GameMenuHandler->RemoveForm(window);
    }
    delete window;
    window = nullptr;
  };
  // A window closed earlier already has a null pointer here and is left to the manager's queue.
  drop(WishEditor);
  drop(WishReader);
}
