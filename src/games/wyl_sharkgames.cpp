/*
 * Runs two timed shark games on the client, one about dodging bombs and one about catching falling
 * items. Update moves the pieces and watches Countdown; at 0 it halts them, sends the total once
 * and sets Finished, which holds the closing view until End. Units sit in arrays filled by the
 * constructors, and a hidden unit is a free slot to be launched again. TWyl_TrainShark tests its
 * hits in Update, TWyl_SharkGame its catches in Draw, so there the score moves with drawing.
 */
#include "games/wyl_sharkgames.h"

#include <algorithm>

#include "platform/random.h"
#include "requests/gk_msgsender.h"
#include "res/frame_now.h"
#include "res/gk_memsur.h"
#include "games/shark_record.h"
#include "ui/wyl_ani.h"
#include "windows/gk_noteform.h"

namespace {

bool SharkAreaHolds(const Rect& a, int32_t x, int32_t y) {
  return x >= a.left && x < a.right && y >= a.top && y < a.bottom;
}

// One of the rectangle's four corners lies in the box.
bool CornerIn(const Rect& r, const Rect& box) {
  // Only r's corners are tried, so the order of the arguments matters: a box wholly between r's
  // corners gives false, while the same pair swapped gives true.
  return SharkAreaHolds(box, r.left, r.top) || SharkAreaHolds(box, r.right, r.top) ||
         SharkAreaHolds(box, r.left, r.bottom) || SharkAreaHolds(box, r.right, r.bottom);
}

Rect UnitRect(const TWyl_GameUnit& u) { return Rect{u.X, u.Y, u.X + u.Width, u.Y + u.Height}; }

void SendShark(uint8_t code) {
  if (GameSender != nullptr) GameSender->SendArcadeCommand(std::string(1, static_cast<char>(code)));
}

void SendSharkCount(uint8_t code, int32_t count) {
  std::string m(1, static_cast<char>(code));
  m.push_back(static_cast<char>(std::clamp(count, 0, 255)));
  if (GameSender != nullptr) GameSender->SendArcadeCommand(m);
}

uint8_t OwnSharkColour() { return OwnShark.Colour(); }

void DrawSharkFrame(Tgk_PlainPic& frame, const Tgk_Mem8bit* picture) {
  if (picture != nullptr && frame.Pixels != nullptr) frame.Draw(kSharkOriginX, kSharkOriginY, *picture, 1);
}

}  // namespace

const char* SharkPictureName(uint8_t colour) {
  switch (colour) {
    case 2: return "A_S_Blue";
    case 3: return "A_S_Green";
    case 4: return "A_S_Red";
    default: return "A_S_Black";
  }
}

// ---- the training game ----

TWyl_TrainShark::TWyl_TrainShark() : TMiniGame("TWyl_TrainShark") {
  FramePicture.reset(LoadGamePicture(kSharkGameArchive, "F_S_BF"));
  Water = std::make_unique<TWyl_GameUnit>("F_S_Shoal", &Owner, 3);
  Water->Place(kSharkOriginX, kSharkOriginY, kSharkBoxWidth, kSharkBoxHeight, 1, UnitStill);
  const std::string shark = SharkPictureName(OwnSharkColour());
  Shark = std::make_unique<TWyl_GameUnit>(shark, &Owner, 8);
  Shark->Place(268, 243, 123, 50, 600, UnitSteer);
  BiteAnim = TWyl_Ani::Create(kSharkGameArchive, 1, 16, shark + "J");
  BiteAnim->EndMode = 2;
  // While Biting is 1 the shark neither steers nor takes hits, and this callback is what sets it
  // back to 0. It may capture this because the game owns BiteAnim.
  BiteAnim->OnDone = [this] { Biting = 0; };
  for (auto& b : Bombs) {
    b = std::make_unique<TWyl_GameUnit>("f_S_Bomb", &Owner, 1);
    b->Place(0, 0, 28, 25, 1, UnitDriftRight);
    b->Visible = 0;
  }
  Countdown.SetBounds(kSharkOriginX + 315, kSharkOriginY + 235, 55, 55);
  Countdown.Start(30);
}

TWyl_TrainShark::~TWyl_TrainShark() = default;

// Bombs grow in number and speed as the time runs out. With 30 left the allowance is (40 - 30) / 2
// + 1 = 6 and the speed 10 / 15 + 2 = 2; with 10 left they are 16 and 4. The cap at the array's
// size keeps the slot index in range.
void TWyl_TrainShark::LaunchBombs() {
  const int32_t t = Countdown.Value;
  const int32_t allowance = std::min<int32_t>((40 - t) / 2 + 1, static_cast<int32_t>(Bombs.size()));
  const int32_t speed = (40 - t) / 15 + 2;
  if (LaunchCount == allowance) return;
  for (int32_t i = 0; i < allowance; ++i) {
    TWyl_GameUnit& b = *Bombs[static_cast<size_t>(i)];
    if (b.Visible == 1) continue;
    if (RandomBelow(6) != 0) continue;
    const int32_t y = 45 + static_cast<int32_t>(RandomBelow(330));
    const int32_t x = kSharkOriginX;
    const Rect next{x, y, x + b.Width, y + b.Height};
    bool overlaps = false;
    for (int32_t j = 0; j < allowance && !overlaps; ++j)
      if (j != i && Bombs[static_cast<size_t>(j)]->Visible == 1)
        overlaps = CornerIn(next, UnitRect(*Bombs[static_cast<size_t>(j)]));
    if (overlaps) continue;
    b.Launch(x, y, speed);
    ++LaunchCount;
  }
}

void TWyl_TrainShark::CheckHits() {
  // The body is the shark's rectangle less 10 at top and bottom, 123 x 30 at its placed size. A 28
  // x 25 bomb is smaller both ways, so when the two overlap one of the bomb's corners lies in the
  // body and CornerIn is enough.
  const Rect body{Shark->X, Shark->Y + 10, Shark->X + Shark->Width, Shark->Y + Shark->Height - 10};
  for (auto& b : Bombs) {
    if (b->Visible != 1 || !CornerIn(UnitRect(*b), body)) continue;
    b->Visible = 0;
    if (MessageLog != nullptr) MessageLog->ShowNotice("误触炸弹", 0);
    SendShark(0x0A);
    ++Hits;
    --LaunchCount;
  }
}

void TWyl_TrainShark::Update(int32_t x, int32_t y) {
  TMiniGame::Update(x, y);
  Water->Step(x, y);
  if (Finished == 0) {
    LaunchBombs();
    for (auto& b : Bombs) b->Step(x, y);
  }
  Countdown.Tick();
  if (Biting != 0)
    BiteAnim->Advance();
  else
    Shark->Step(x, y);
  if (Countdown.Value == 0) {
    if (Finished != 0) {
      if (FrameNow - FinishTick > 3000) return End();
    } else {
      for (auto& b : Bombs) b->Halted = 1;
      Shark->Halted = 1;
      Finished = 1;
      FinishTick = FrameNow;
      SendSharkCount(0x0B, Hits);
    }
  }
  // Bombs pass a biting shark without a hit. The test also stops at the finish, so Hits stays the
  // count that was handed to SendSharkCount.
  if (Biting != 0 || Finished != 0) return;
  CheckHits();
}

void TWyl_TrainShark::Draw(Tgk_PlainPic& frame) {
  Water->Render(frame);
  for (auto& b : Bombs) b->Render(frame);
  if (Biting != 0)
    BiteAnim->Step();
  else
    Shark->Render(frame);
  Countdown.Render();
  if (Finished != 0)
    DrawGameText(frame, kSharkOriginX + 231, kSharkOriginY + 235, 0x07FF, "误触炸弹数:" + std::to_string(Hits), true,
                 240, 24, 0);
  DrawSharkFrame(frame, FramePicture.get());
}

void TWyl_TrainShark::MouseMove(int32_t x, int32_t y) {
  TMiniGame::MouseMove(x, y);
  if (SharkAreaHolds(Owner.PlayArea, x, y) && Shark->Halted == 0) {
    Shark->TargetX = x;
    Shark->TargetY = y;
  }
}

void TWyl_TrainShark::MouseDown(uint8_t button, int32_t x, int32_t y) {
  TMiniGame::MouseDown(button, x, y);
  if (Biting != 0) return;
  Biting = 1;
  BiteAnim->Start(Shark->X - BiteAnim->FrameW / 2, Shark->Y - BiteAnim->FrameH / 2, 0, 100);
}

// ---- the catching game ----

const TWyl_SharkGame::FallingKind TWyl_SharkGame::kKinds[5] = {
    {"", 0, 0}, {"F_S_Leg", 43, 95}, {"F_S_Fish", 26, 73}, {"F_S_Meet", 40, 40}, {"F_S_BombB", 42, 37}};

TWyl_SharkGame::TWyl_SharkGame() : TMiniGame("TWyl_SharkGame") {
  FramePicture.reset(LoadGamePicture(kSharkGameArchive, "F_S_BF"));
  Background.reset(LoadGamePicture(kSharkGameArchive, "F_S_GetBack"));
  Catcher = std::make_unique<TWyl_GameUnit>("A_S_Get", &Owner, 8);
  Catcher->Place(315, 322, 116, 136, 400, UnitSteerX);
  for (auto& item : Items) {
    item = std::make_unique<TWyl_GameUnit>("", &Owner, 1);
    item->Mode = UnitFall;
  }
  Countdown.SetBounds(kSharkOriginX + 315, kSharkOriginY + 235, 55, 55);
  Countdown.Start(60);
}

TWyl_SharkGame::~TWyl_SharkGame() = default;

int32_t TWyl_SharkGame::ScoreAfter(int32_t score, uint8_t kind) {
  switch (kind) {
    case 1: return score + 1;
    case 2: return score + 3;
    case 3: return score + 5;
    // A bomb takes 10 but stops at 0: scores of 9 and 10 both leave 0, 12 leaves 2.
    case 4: return score <= 9 ? 0 : score - 10;
    default: return score;
  }
}

void TWyl_SharkGame::Spawn() {
  if (FrameNow - LastSpawnTick < 100) return;
  const int32_t t = Countdown.Value;
  // Slots and speed rise in steps: above 40 left there are 3 slots at speed 2 to 4, from 40 down
  // to 21 there are 4 at 3 to 5, and from 20 on 5 at 4 to 6.
  const int32_t slots = t > 40 ? 3 : t > 20 ? 4 : 5;
  int32_t speed = (t > 40 ? 2 : t > 20 ? 3 : 4) + static_cast<int32_t>(RandomBelow(3));
  for (int32_t i = 0; i < slots; ++i) {
    TWyl_GameUnit& item = *Items[static_cast<size_t>(i)];
    if (item.Visible == 1) continue;
    if (RandomBelow(6) == 0) speed += static_cast<int32_t>(RandomBelow(3));
    const uint32_t roll = 1 + RandomBelow(9);
    // Of the nine rolls 1 to 3 give kind 1, 4 and 5 kind 2, 6 kind 3 and 7 to 9 kind 4, so about
    // one item in three is a bomb.
    const uint8_t kind = roll <= 3 ? 1 : roll <= 5 ? 2 : roll == 6 ? 3 : 4;
    const FallingKind& k = kKinds[kind];
    // Taking the width off the range keeps the right edge at 696 or less, inside the play area's
    // 703: an item 43 wide starts between 97 and 653.
    const int32_t x = kSharkOriginX + 12 + static_cast<int32_t>(RandomBelow(static_cast<uint32_t>(600 - k.Width)));
    const Rect next{x, 12, x + k.Width, 12 + k.Height};
    bool overlaps = false;
    for (int32_t j = 0; j < slots && !overlaps; ++j)
      if (Items[static_cast<size_t>(j)]->Visible == 1) overlaps = CornerIn(next, UnitRect(*Items[static_cast<size_t>(j)]));
    if (overlaps) continue;
    item.Setup(x, 12, k.Width, k.Height, speed, k.Picture);
    item.Kind = kind;
    // Set on a launch alone, so a call whose places all overlapped lets the next one try again
    // without the 100 ms wait.
    LastSpawnTick = FrameNow;
    return;
  }
}

void TWyl_SharkGame::Finish() {
  Won = Score >= 30 ? 1 : 0;
  ResultAnim = TWyl_Ani::Create(kSharkGameArchive, 1, Won != 0 ? 8 : 1, Won != 0 ? "A_S_Win" : "A_S_Lost");
  if (Won != 0) {
    ResultAnim->EndMode = 1;
    ResultAnim->Start(283, 191, 0, 300);
  } else {
    ResultAnim->EndMode = 3;
    ResultAnim->Start(283, 191, 2400, 2400);
  }
  SendSharkCount(0x0F, Score);
  for (auto& item : Items) item->Halted = 1;
  Catcher->Halted = 1;
  Finished = 1;
  FinishTick = FrameNow;
}

void TWyl_SharkGame::Update(int32_t x, int32_t y) {
  TMiniGame::Update(x, y);
  if (Finished == 0) {
    Catcher->Step(x, y);
    Countdown.Tick();
    Spawn();
    for (auto& item : Items) item->Step(x, y);
  }
  if (Countdown.Value != 0) return;
  if (Finished == 0) return Finish();
  if (FrameNow - FinishTick > 3000) End();
}

void TWyl_SharkGame::CheckCatches() {
  // The mouth is a strip 50 wide and 20 high near the top of the catcher. The widest kind is 43,
  // so an item that overlaps it sideways has a left or right edge inside; the catch then comes
  // when its bottom or top edge crosses the strip.
  const Rect mouth{Catcher->X + 25, Catcher->Y + 20, Catcher->X + 75, Catcher->Y + 40};
  for (auto& item : Items) {
    if (item->Visible != 1 || !CornerIn(UnitRect(*item), mouth)) continue;
    item->Visible = 0;
    Score = ScoreAfter(Score, item->Kind);
    std::string m(1, '\x0E');
    m.push_back(static_cast<char>(item->Kind));
    if (GameSender != nullptr) GameSender->SendArcadeCommand(m);
    Catcher->Frame = 2;
  }
}

void TWyl_SharkGame::Draw(Tgk_PlainPic& frame) {
  if (Background != nullptr && frame.Pixels != nullptr) frame.Draw(kSharkOriginX, kSharkOriginY, *Background, 1);
  if (Finished == 0) {
    Catcher->Render(frame);
    for (auto& item : Items) item->Render(frame);
    Countdown.Render();
    // Tests the places the last Update left. It no longer runs once Finished is set, so Score
    // stays what Finish sent.
    CheckCatches();
  }
  DrawSharkFrame(frame, FramePicture.get());
  if (Finished != 0) {
    DrawGameText(frame, 352, 150, 0xFE04, Won != 0 ? "游戏胜利" : "游戏失败", true, 200, 60);
    DrawGameText(frame, 352, 350, 0xFE04, "得到" + std::to_string(Score) + "分", true, 200, 60);
    if (ResultAnim != nullptr) ResultAnim->Step();
  } else {
    DrawGameText(frame, kSharkOriginX + 20, kSharkOriginY + 20, 0xF800, std::to_string(Score), true, 200, 60);
  }
}

void TWyl_SharkGame::MouseMove(int32_t x, int32_t y) {
  TMiniGame::MouseMove(x, y);
  if (SharkAreaHolds(Owner.PlayArea, x, y) && Catcher->Halted == 0) Catcher->TargetX = x;
}
