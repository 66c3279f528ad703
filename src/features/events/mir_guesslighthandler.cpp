/*
 * Runs the lantern riddles on the map, from the lanterns' animation to the label with the winner.
 * AddLanternsToDrawList queues the lanterns near the view, and DrawAndHitTest animates each one
 * and claims the mouse hover. Click only asks the server; Available, the riddle and the winner
 * then change through the message methods, from SetLanterns to LanternSolved. The lights live
 * inside the handler's own array, so ClearLights has to drop outside pointers to them before it
 * deletes the handler.
 */
#include "features/events/mir_guesslighthandler.h"

#include <algorithm>

#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "chars/map_follower.h"
#include "features/events/mir_stitchqa.h"
#include "platform/errors.h"
#include "requests/gk_msgsender.h"
#include "res/frame_now.h"
#include "res/gk_cachepicdb.h"
#include "res/gk_memsur.h"
#include "res/item_table.h"
#include "stage/message_reader.h"
#include "text/gk_tpu_chin.h"
#include "ui/gk_menuhandler.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"
#include "world/map/gk_mapctrl.h"

TMir_GuessLightHandler* LanternRiddles = nullptr;

namespace {

struct LanternPlace {
  int16_t X, Y;
};
constexpr LanternPlace kLanternPlaces[TMir_GuessLightHandler::LanternCount] = {
    {103, 760},  {213, 723},  {323, 677},  {447, 633},  {551, 597},  {655, 562},  {751, 528},
    {843, 497},  {928, 469},  {1022, 441}, {1114, 418}, {1256, 405}, {1326, 435}, {1405, 457},
    {1487, 485}, {1582, 516}, {1902, 636}, {2326, 785}, {2701, 913}, {2799, 945}};

int32_t LanternPic(const char* name) { return MenuPicCache != nullptr ? MenuPicCache->IndexOfPic(name) : -1; }

// All three objects are checked because lanterns may be drawn while the scene or the own character
// is not there.
bool OwnOnSceneMap() {
  return GameScene != nullptr && MapCharacters != nullptr &&
         MapCharacters->OwnCharacter().MapNumber == GameScene->MapNumber;
}

}  // namespace

// ---- one lantern ----------------------------------------------------------

void TMir_GuessLight::DrawAndHitTest(int32_t originX, int32_t originY) {
  if (FrameNow - StepMark > StepMs) {
    StepMark = FrameNow;
    // Five frames, 0 to 4, then back to 0; Blink flips between 0 and 1 on the same beat.
    Frame = Frame >= 4 ? 0 : Frame + 1;
    Blink = 1 - Blink;
  }
  // X and Y are map positions; taking off the view's origin gives screen positions.
  const int32_t sx = X - originX, sy = Y - originY;
  if (MenuPicCache != nullptr && FramePic != nullptr && FramePic->Pixels != nullptr)
    MenuPicCache->DrawPicRectToPic(Picture, *FramePic, sx, sy,
                                   Rect{0, Frame * BoxHeight, BoxWidth, Frame * BoxHeight + BoxHeight}, true);
  if (Available != 0 && OwnOnSceneMap()) MapFollower::StampLightSpot(1, Blink, sx + 45, sy + 90, true);
  if (GameMenuHandler == nullptr) return;
  const int32_t mx = GameMenuHandler->MouseX - sx, my = GameMenuHandler->MouseY - sy;
  // The box test comes first, so the pixel test gets only coordinates within the first frame's
  // rows. The hit shape therefore stays the same whichever frame is showing.
  if (mx < 0 || my < 0 || mx >= BoxWidth || my >= BoxHeight) return;
  if (MenuPicCache != nullptr && MenuPicCache->IsOpaqueAt(Picture, mx, my)) GameMenuHandler->SetHover(this);
}

void TMir_GuessLight::Click() {
  ++Clicks;
  // A click is ignored while a riddle is open or when the lantern is taken, so CurrentLantern
  // keeps naming the lantern that was last asked for.
  if (LanternRiddles == nullptr || LanternRiddles->RiddleOpen != 0 || Available == 0) return;
  if (Index < 1 || Index > TMir_GuessLightHandler::LanternCount) return;
  LanternRiddles->CurrentLantern = static_cast<uint8_t>(Index);
  if (GameSender != nullptr) GameSender->SendNpcCommand(15, 0, std::string(), static_cast<uint8_t>(Index));
}

void TMir_GuessLight::DrawLabel(Surface& target, int32_t originX, int32_t originY) const {
  if (GameFont == nullptr) return;
  const int32_t sx = X - originX, sy = Y - originY;
  // Lines of 16 bytes, rounded up: 33 bytes make 3 lines, which puts the answer at sy + 100, below
  // the riddle.
  const auto lines = static_cast<int32_t>(RiddleText.size() / 16 + (RiddleText.size() % 16 != 0 ? 1 : 0));
  GameFont->DrawText(sx, sy + 40, 0, 0xFFFF, 0x001F, 128, 18, RiddleText, target, false);
  GameFont->DrawText(sx, sy + 40 + 20 * lines, 0, 0xFFFF, 0xF800, 128, 18, AnswerText, target, false);
  // An empty answer means the riddle is not solved yet, so there is no winner or prize to show.
  if (AnswerText.empty()) return;
  GameFont->DrawText(sx, sy + 60 + 20 * lines, 0, 0xFFFF, 0x001F, 240, 18, "答对者：" + WinnerName, target, false);
  GameFont->DrawText(sx, sy + 80 + 20 * lines, 0, 0xFFFF, 0x0540, 240, 18, "奖品：" + PrizeName, target, false);
}

// ---- the handler ----------------------------------------------------------

TMir_GuessLightHandler::TMir_GuessLightHandler() {
  const int32_t near = LanternPic("glt002"), far = LanternPic("glt001");
  for (int32_t i = 1; i <= LanternCount; ++i) {
    TMir_GuessLight& l = Lanterns[static_cast<size_t>(i - 1)];
    l.X = kLanternPlaces[i - 1].X;
    l.Y = kLanternPlaces[i - 1].Y;
    l.Index = i;
    // Lanterns 1 to 11 use the first picture, 12 to 20 the second. Either index is -1 when there
    // is no picture cache.
    l.Picture = i <= 11 ? near : far;
    l.Available = 1;
    l.StepMark = FrameNow;
  }
  Riddles = LoadQuizFile(QuizFileOf(2), QuizKeyOf(2));
}

// The message methods come through here with an index from the server, so 0 or 21 throws before a
// lantern is touched.
TMir_GuessLight& TMir_GuessLightHandler::Lantern(int32_t index) {
  if (index < 1 || index > LanternCount) throw RangeError("lantern index " + std::to_string(index) + " outside 1..20");
  return Lanterns[static_cast<size_t>(index - 1)];
}

std::string TMir_GuessLightHandler::RiddleQuestion(int32_t n) const {
  if (n < 1 || static_cast<size_t>(n) > Riddles.size()) return std::string();
  return QuizText(Riddles[static_cast<size_t>(n - 1)], 0);
}

void TMir_GuessLightHandler::SetLanterns(const std::string& payload) {
  MessageReader r(payload);
  // A short payload changes only the lanterns it covers: 5 bytes set lanterns 1 and 2, and the
  // others keep their state.
  for (int32_t i = 1; i <= LanternCount && r.Has(2); ++i) {
    TMir_GuessLight& l = Lantern(i);
    l.Available = 1;
    l.QuestionNumber = r.U16();
    if (l.QuestionNumber != 0) {
      l.RiddleText = RiddleQuestion(l.QuestionNumber);
    } else {
      l.Available = 0;
      l.RiddleText = "已被答过！";
    }
  }
}

void TMir_GuessLightHandler::TakeLantern(uint8_t index) { Lantern(index).Available = 0; }

void TMir_GuessLightHandler::RearmLantern(uint8_t index, uint16_t number) {
  TMir_GuessLight& l = Lantern(index);
  l.QuestionNumber = number;
  l.RiddleText = RiddleQuestion(number);
  // The old answer, winner and prize must go, because DrawLabel takes a filled answer as the sign
  // of a solved riddle.
  l.AnswerText.clear();
  l.WinnerName.clear();
  l.PrizeName.clear();
  l.Available = 1;
}

void TMir_GuessLightHandler::LanternSolved(const std::string& payload) {
  MessageReader r(payload);
  const uint8_t index = r.U8();
  const int32_t winner = r.I32();
  const uint16_t prize = r.U16();
  TMir_GuessLight& l = Lantern(index);
  l.Available = 0;
  // Question numbers count from 1, and 0 stands for no riddle. A number outside the file leaves
  // the riddle and answer texts as they were.
  if (l.QuestionNumber >= 1 && static_cast<size_t>(l.QuestionNumber) <= Riddles.size()) {
    const QuizRecord& riddle = Riddles[static_cast<size_t>(l.QuestionNumber - 1)];
    l.RiddleText = QuizText(riddle, 0);
    l.AnswerText = QuizText(riddle, 1);
  }
  // The name comes from the roster of known players; for a winner who is not in it, WinnerName is
  // left as it was.
  if (const Tgk_Player* p = PlayerRoster != nullptr ? PlayerRoster->GetById(winner) : nullptr)
    l.WinnerName = p->GetName();
  const ItemRecord* item = RoleItemRecord(prize);
  l.PrizeName = item != nullptr ? item->Name() : std::string();
  if (MapCharacters != nullptr && MapCharacters->OwnMan != nullptr && MapCharacters->OwnCharacter().Id == winner &&
      MessageLog != nullptr)
    MessageLog->ShowNotice("获得奖品：" + l.PrizeName, 0);
}

void TMir_GuessLightHandler::AddLanternsToDrawList(int32_t originX, int32_t originY) {
  if (GameScene == nullptr || GameScene->MapNumber != LanternMap || MapView == nullptr) return;
  for (TMir_GuessLight& l : Lanterns) {
    // X and Y are the top left corner, so the box size is allowed on the left and top only. With
    // originX 1000, a lantern at X 1895 is drawn and one at 1896 is not.
    if (l.X < originX - TMir_GuessLight::BoxWidth || l.X > originX + 895 || l.Y < originY - TMir_GuessLight::BoxHeight ||
        l.Y > originY + 744)
      continue;
    MapView->AddToDrawList(&l, Tgk_MapCtrl::DrawGuessLight, 0, l.X, l.Y);
  }
}

TMir_GuessLight* TMir_GuessLightHandler::Hovered() {
  // The cast goes through HoverObject first because a base part may have another address than the
  // whole object, and void pointers compare by address alone.
  for (TMir_GuessLight& l : Lanterns)
    if (GameHover.hovered == static_cast<void*>(static_cast<HoverObject*>(&l))) return &l;
  return nullptr;
}

// The object is gone when this returns, so a caller must not touch the handler or a lantern
// afterwards.
void TMir_GuessLightHandler::ClearLights() {
  if (LanternRiddles == this) LanternRiddles = nullptr;
  if (GameMenuHandler != nullptr)
    for (TMir_GuessLight& l : Lanterns)
      if (GameMenuHandler->ClickTarget == &l) GameMenuHandler->ClickTarget = nullptr;
  delete this;
}
