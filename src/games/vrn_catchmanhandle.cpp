/*
 * Runs a catching game from Draw, which spawns objects at two-second intervals, takes them from
 * falling to caught or landed and then gone, walks the catcher and closes the round. The input
 * handlers only set TargetX, and the catcher walks towards it while drawing. Too many misses, the
 * end of the last object or, in variant 1, a full load sets EndFlag, and the closing text then
 * stands for 3 seconds from EndMoment. Without a surface the painting of the field, catcher,
 * objects and texts is skipped, but the play goes on.
 */
#include "games/vrn_catchmanhandle.h"

#include <algorithm>
#include <exception>
#include <string>

#include "chars/gk_role.h"
#include "platform/random.h"
#include "requests/gk_msgsender.h"
#include "res/filelog.h"
#include "res/frame_now.h"
#include "res/gk_file.h"
#include "world/overlays/b_weathermanager.h"

namespace {

// Archive and entries of the falling object's six frames, by variant.
struct CatchObjectArt {
  const char* archive;
  // StepObject relies on this order: 0 to 3 loop during the fall, 4 shows a caught object and 5 a
  // landed one.
  const char* frames[6];
};
constexpr CatchObjectArt kCatchObjectArt[5] = {
    {"pic\\CatchMp.mrg", {"00", "01", "02", "03", "Safe", "Dead"}},
    {"pic\\ItemNpc1.mrg", {"sdown", "sdown", "sdown", "sdown", "sbubble", "sbroken1"}},
    {"pic\\ItemNpc1.mrg", {"sdown", "sdown", "sdown", "sdown", "sbubble", "sbroken1"}},
    {"pic\\KongFu9.mrg", {"951", "951", "951", "951", "952", "953"}},
    {"pic\\ItemNpc2.mrg", {"sdown2", "sdown2", "sdown2", "sdown2", "sbubble", "kbroken1"}},
};

// The first catcher picture of each state: walking left, standing,
// walking right, catching.
constexpr int32_t kCatcherFirstPicture[4] = {6, 0, 2, 10};

void CatchText(Tgk_PlainPic& frame, int32_t x, int32_t y, const std::string& text) {
  DrawGameText(frame, x, y, 0xFFE0, text, true, 200, 30);
}

}  // namespace

VRN_CatchManHandle::VRN_CatchManHandle(uint8_t variant) : TMiniGame("VRN_CatchManHandle", variant) {
  // Larger values play as variant 4, which keeps the index into kCatchObjectArt in range.
  GameVariant = std::min<uint8_t>(variant, 4);
  AllowedMisses = GameVariant == 1 ? 1 : 3;
  const auto field = OpenGameArchive("pic\\CatchMan.mrg");
  LoadGameBackground(field.get(), "CatchMan", 640, 480, Background);
  const auto sprites = OpenGameArchive("pic\\CatchMp.mrg");
  for (size_t i = 0; i < CatcherPictures.size(); ++i) {
    // Pads the number to three digits: 9 gives 009 and 10 gives 010.
    const std::string entry = (i + 1 < 10 ? "00" : "0") + std::to_string(i + 1);
    LoadGameSheet(sprites.get(), entry.c_str(), CatcherPictures[i]);
  }
  const CatchObjectArt& art = kCatchObjectArt[GameVariant];
  // Variant 0 takes its objects from the archive already open for the catcher. The others open one
  // of their own, which must stay open until the loop below has loaded the pictures.
  const auto objectArchive = GameVariant == 0 ? nullptr : OpenGameArchive(art.archive);
  Tgk_MrgFile* objects = GameVariant == 0 ? sprites.get() : objectArchive.get();
  for (FallingObject& o : Objects)
    for (size_t f = 0; f < o.Pictures.size(); ++f) LoadGameSheet(objects, art.frames[f], o.Pictures[f]);
  if (GameVariant == 1) {
    if (SeasonWeather == nullptr) SeasonWeather = new TB_WeatherManager();
    SeasonWeather->SetWeather(1, 2);
  }
  CatcherWidth = CatcherPictures[0].Width;
  CatcherHeight = CatcherPictures[0].Height;
  ObjectWidth = Objects[0].Pictures[0].Width;
  ObjectHeight = Objects[0].Pictures[0].Height;
  TargetX = 300 + CatcherWidth;
}

std::string VRN_CatchManHandle::CounterText() const {
  return std::string(GameVariant == 0 ? "已死 " : "漏接 ") + std::to_string(Misses) + " " + "个";
}

std::string VRN_CatchManHandle::ClosingText() const {
  if (GameVariant == 1 || GameVariant == 4) return "共接到" + std::to_string(CaughtCount) + "个";
  // Up to two objects may be lost for the success text. The score does not come from here: Draw
  // sets it by its own test for 28 catches.
  return ObjectCount - CaughtCount > 2 ? "闯关失败" : "闯关成功";
}

void VRN_CatchManHandle::Spawn() {
  if (Spawned >= ObjectCount) {
    // Moves on with each call until the last object has landed or gone, so the closing time is
    // counted from the call that ends the wait.
    if (!EndFlag) EndMoment = FrameNow;
    const uint8_t last = Objects[ObjectCount - 1].State;
    if (last == Landed || last == Gone) EndFlag = true;
    return;
  }
  FallingObject& o = Objects[static_cast<size_t>(Spawned++)];
  o.State = Falling;
  // Columns 1 to 5 stand at X 100 to 500. Speeds 1 to 3 make the object fall 2, 4 or 6 pixels per
  // Draw.
  o.Column = static_cast<uint8_t>(RandomBelow(5) + 1);
  o.Speed = static_cast<uint8_t>(RandomBelow(3) + 1);
  o.X = GameMasterMode != 0 ? 500 : o.Column * 100;
  o.Y = 30;
  o.Frame = 0;
  o.AnimationTimer = VrnTime();
  o.LandedTimer = VrnTime();
}

void VRN_CatchManHandle::CheckLoad() {
  if (GameVariant != 1 || OwnRole == nullptr) return;
  int32_t capacity = 0;
  try {
    capacity = OwnRole->GetMaxLoad();
  } catch (const std::exception&) {
    // A capacity past 16 bits cannot fill up.
    return;
  }
  // Each catch counts as one unit on top of the weight carried: with a capacity of 100 and 97
  // carried, the third catch ends the round.
  if (capacity <= OwnRole->CarriedWeightShown + CaughtCount) {
    EndMoment = FrameNow;
    EndFlag = true;
  }
}

void VRN_CatchManHandle::StepObject(FallingObject& o, Tgk_PlainPic* frame) {
  // Painted before moving, so the screen shows what the previous step left. The clamp keeps the
  // index within the six pictures.
  if (frame != nullptr) frame->Draw(o.X, o.Y, o.Pictures[static_cast<size_t>(std::clamp(o.Frame, 0, 5))], 1);
  if (o.State == Falling) o.Y += 2 * o.Speed;
  o.AnimationTimer.Start();
  if (o.AnimationTimer.Passed(100)) ++o.Frame;
  if (o.State == Falling && o.Frame >= 4) o.Frame = 0;
  // Overrides the timer's increment, so caught and landed objects hold a single picture.
  if (o.State == Caught) o.Frame = 4;
  if (o.State == Landed) o.Frame = 5;
  // Setting Y to 451 makes later steps enter this branch again, which lets the landed timer reach
  // 2 seconds. A miss is counted only on the change from Falling; a caught object that sinks this
  // far lands without one.
  if (o.Y > 450) {
    if (o.State == Falling && Misses <= 3) ++Misses;
    o.Y = 451;
    o.State = Landed;
    o.Frame = 5;
    o.LandedTimer.Start();
    if (o.LandedTimer.Passed(2000)) {
      o.State = Gone;
      return;
    }
  }
  if (o.State == Falling) {
    // Shifting both limits by half the object's width tests its centre against the catcher. With a
    // catcher 80 wide at X 200 and an object 40 wide, X may be 180 to 259. The object's lower edge
    // must be in the upper two thirds of the catcher.
    const int32_t px = o.X, py = o.Y + ObjectHeight;
    const int32_t left = CatcherX - ObjectWidth / 2;
    const int32_t right = CatcherX + CatcherWidth - ObjectWidth / 2;
    const int32_t bottom = CatcherY + CatcherHeight * 2 / 3;
    if (px >= left && px < right && py >= CatcherY && py < bottom) {
      o.State = Caught;
      o.Frame = 4;
      CatcherState = Catching;
      CatcherFrame = 0;
      ++CaughtCount;
      CheckLoad();
    }
  }
  if (o.State == Caught) {
    // The side follows from X and does not change on the way: 300 goes left to 297, 400 goes right
    // to 403.
    o.X += o.X > 300 ? 3 : -3;
    o.Y += 1;
    if (o.X > 800 || o.X < 0) o.State = Gone;
  }
}

void VRN_CatchManHandle::Draw(Tgk_PlainPic& frame) {
  Tgk_PlainPic* target = frame.Pixels != nullptr ? &frame : nullptr;
  SpawnTimer.Start();
  if (Misses < AllowedMisses && SpawnTimer.Passed(2000)) Spawn();
  // The test of EndFlag keeps EndMoment from being renewed on each frame, which would hold the
  // closing text forever.
  if (Misses >= AllowedMisses && !EndFlag) {
    EndMoment = FrameNow;
    EndFlag = true;
  }
  if (target != nullptr) target->Draw(FieldX, FieldY, Background, 0);
  if (CatcherState == Catching) {
    PoseTimer.Start();
    if (PoseTimer.Passed(100)) CatcherState = Standing;
    CatcherFrame = 0;
  }
  // The state gives the first picture and CatcherFrame the offset: walking right starts at 2, so
  // frame 3 shows picture 5.
  const int32_t picture = std::clamp(kCatcherFirstPicture[std::min<uint8_t>(CatcherState, 3)] + CatcherFrame, 0, 10);
  if (target != nullptr) target->Draw(CatcherX, CatcherY, CatcherPictures[static_cast<size_t>(picture)], 1);
  for (int32_t i = 0; i < Spawned; ++i) {
    FallingObject& o = Objects[static_cast<size_t>(i)];
    if (o.State != Gone) StepObject(o, target);
  }
  // The walking step is paced at 10 ms, shorter than a frame: the catcher
  // steps every frame.
  if (CatcherState != Catching) {
    const int32_t centre = CatcherX + CatcherWidth / 2;
    // The stop zone of 9 pixels to each side is wide enough for steps of 16. From 10 pixels away
    // the catcher ends 6 past the target and stops there, instead of swinging back and forth.
    if (std::abs(TargetX - centre) < 10) {
      CatcherState = Standing;
      CatcherY = 320;
    } else if (centre < TargetX) {
      CatcherState = WalkingRight;
      CatcherX += 16;
      CatcherY = 330;
    } else {
      CatcherState = WalkingLeft;
      CatcherX -= 16;
      CatcherY = 330;
    }
  }
  // std::clamp needs an upper limit no lower than the lower one; max ensures that even for a
  // catcher wider than 640.
  CatcherX = std::clamp(CatcherX, 80, std::max(80, 720 - CatcherWidth));
  AnimationTimer.Start();
  if (AnimationTimer.Passed(100)) {
    ++CatcherFrame;
    if (CatcherFrame >= (CatcherState == Standing ? 2 : 4)) CatcherFrame = 0;
  }
  if (target != nullptr) CatchText(*target, 644, 130, CounterText());
  if (EndFlag) {
    if (target != nullptr) CatchText(*target, 300, 200, ClosingText());
    if (FrameNow - EndMoment > 3000) {
      ActivityScore = CaughtCount >= 28 ? 1 : 0;
      if ((GameVariant == 1 || GameVariant == 4) && GameSender != nullptr) {
        try {
          // The count is capped at 65535. A failure to send is caught and logged at most, so that
          // End is still reached.
          GameSender->SendCatchingGameResult(std::min(CaughtCount, 65535));
        } catch (const std::exception& e) {
          if (ErrorLog != nullptr) ErrorLog->WriteError(std::string("catch count not sent: ") + e.what());
        }
      }
      End();
      return;
    }
  }
  if (SeasonWeather != nullptr) SeasonWeather->TickAndDraw();
}

void VRN_CatchManHandle::ClampTarget() {
  // These are the limits of CatcherX moved by half a width, so the catcher's centre can reach any
  // allowed target and the walk can end.
  TargetX = std::clamp(TargetX, 80 + CatcherWidth / 2, std::max(80 + CatcherWidth / 2, 720 - CatcherWidth / 2));
}

void VRN_CatchManHandle::MouseDown(uint8_t, int32_t x, int32_t y) {
  if (x < 80 || x >= 720 || y < 350 || y >= 480) return;
  TargetX = x;
  ClampTarget();
}

void VRN_CatchManHandle::KeyDown(uint16_t key, uint8_t) {
  // The keys move the target and not the catcher, so quick presses add up: three to the right ask
  // for 150 pixels, as far as the limit allows.
  if (key == 39)
    TargetX += 50;
  else if (key == 37)
    TargetX -= 50;
  else
    return;
  ClampTarget();
}
