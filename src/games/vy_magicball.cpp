/*
 * Runs a two-board falling-ball match in which keys steer one board and ComputerMove the other.
 * Update drives it: it places the falling balls, lets the computer act, raises the speed with time
 * and takes each board one step through landing, burst wait and dealing. Landing puts a ball into
 * the grid, and Resolve finds its group, bursts it, collapses the columns and may push stones into
 * the other board. Reset has to run before CellPositions because it sets the board offsets.
 */
#include "games/vy_magicball.h"

#include <algorithm>

#include "platform/random.h"
#include "res/frame_now.h"
#include "res/gk_file.h"
#include "res/soundform.h"
#include "world/gk_scenectrl.h"

namespace {

constexpr int32_t kBallOriginX = 75;
constexpr int32_t kBallBoardTop = 38;
// MaxDrop in the header is 14 of these cells, 14 * 25 = 350, so the two must change together.
constexpr int32_t kBallCell = 25;

uint8_t BallRandomColour() { return static_cast<uint8_t>(1 + RandomBelow(7)); }

}  // namespace

Tvy_MagicBall::Tvy_MagicBall(int32_t side) : TMiniGame("Tvy_MagicBall", side), Side(side) {
  const auto backgrounds = OpenGameArchive("Pic\\MirGB3.mrg");
  LoadGameBackground(backgrounds.get(), "MB000", 640, 480, Background);
  const auto balls = OpenGameArchive("Pic\\MirGame3.mrg");
  const auto stones = OpenGameArchive("Pic\\MirGame4.mrg");
  for (int32_t c = 1; c <= 7; ++c) {
    // Entry numbers skip 3: colour 2 uses MB002, colour 3 uses MB004 and colour 7 uses MB008.
    const std::string entry = "MB00" + std::to_string(c <= 2 ? c : c + 1);
    LoadGameSheet(balls.get(), entry.c_str(), BallPictures[static_cast<size_t>(c)]);
  }
  LoadGameSheet(stones.get(), "MB010", BallPictures[StoneColour]);
  for (int32_t k = 1; k <= 4; ++k)
    LoadGameSheet(balls.get(), ("MB01" + std::to_string(k)).c_str(), BurstPictures[static_cast<size_t>(k)]);
  Reset();
  // Reset leaves the grids alone, so they are emptied here. This also zeroes the coordinates, so
  // CellPositions has to follow.
  for (Board& board : Boards) {
    for (auto& row : board.Cells)
      for (Tvy_Ball& cell : row) cell = Tvy_Ball{};
    for (Tvy_BallBoom& burst : board.Bursts) burst = Tvy_BallBoom{};
    for (Tvy_Ball* ball : {&board.Falling, &board.Next}) {
      *ball = Tvy_Ball{};
      ball->Colour = BallRandomColour();
      ball->Occupied = ball->Visible = true;
    }
  }
  CellPositions();
  Boards[0].Next.X = 87;
  Boards[0].Next.Y = 67;
  Boards[1].Next.X = 676;
  Boards[1].Next.Y = 67;
  PlayMusic(MusicName);
}

Tvy_MagicBall::~Tvy_MagicBall() {
  StopMusic();
  if (GameScene == nullptr) return;
  const int32_t set = GameScene->MusicKind() == 2 ? 2 : 1;
  PlayMusic(set == 2 ? "SCENE1" : "BAK001");
  GameScene->MusicKindNow = set;
}

// Restores counters, timers and tuning values but not the grids. Running goes false, so the
// computer stays idle until the flag is set from outside.
void Tvy_MagicBall::Reset() {
  const uint32_t now = FrameNow;
  Boards[0].Offset = 70;
  Boards[1].Offset = 367;
  for (Board& b : Boards) {
    b.Column = 3;
    b.DropOffset = 0;
    b.FallInterval = 150;
    b.FallStep = 1;
    b.Head = b.Tail = 0;
    b.Pending = 1;
    b.ColumnFlags.fill(0);
    b.Score = 0;
    b.BurstCount = 0;
    b.State = 1;
    b.LastFall = b.StateSince = now;
  }
  Phase = 4;
  Outcome = 255;
  BurstThreshold = 3;
  StoneThreshold = 5;
  Start = LastMove = LastDrop = LastRise = now;
  Running = false;
  MoveInterval = 500;
  DropInterval = 100;
  TargetColumn = 0;
  RiseInterval = 60000;
  RiseThreshold = 120;
  MusicName = "Fight";
  PendingSound.clear();
  RepeatCount = 0;
  EndSound = true;
  EndCounter = 0;
  BurstWait = 300;
}

void Tvy_MagicBall::CellPositions() {
  for (Board& b : Boards)
    for (int32_t r = 0; r < Rows; ++r)
      for (int32_t c = 0; c < Columns; ++c) {
        Tvy_Ball& cell = b.Cells[static_cast<size_t>(r)][static_cast<size_t>(c)];
        cell.X = kBallOriginX + b.Offset + kBallCell * c;
        cell.Y = kBallBoardTop + kBallCell * r;
      }
}

int32_t Tvy_MagicBall::GetResult() const {
  if (Phase != 5) return -1;
  if (Outcome == 1 || (Outcome == 2 && Boards[0].Score >= Boards[1].Score)) return 0;
  return 1;
}

void Tvy_MagicBall::RiseColumn(Board& board, int32_t column) {
  const auto c = static_cast<size_t>(column);
  // Going from the top down, each row reads the one below before that one is overwritten.
  for (size_t r = 0; r + 1 < static_cast<size_t>(Rows); ++r) board.Cells[r][c].TakeFrom(board.Cells[r + 1][c]);
  Tvy_Ball& bottom = board.Cells[Rows - 1][c];
  bottom.Colour = StoneColour;
  bottom.Occupied = bottom.Visible = true;
  bottom.State = 1;
}

// A ball is one cell high, so it overlaps a ball in row r once DropOffset passes 25 * (r - 1).
// With the topmost ball in row 10 the column is open up to 225 and closed from 226.
bool Tvy_MagicBall::Blocked(const Board& board, int32_t column) {
  const auto c = static_cast<size_t>(column);
  for (size_t r = 1; r < static_cast<size_t>(Rows); ++r)
    if (board.Cells[r][c].Shown() && board.Cells[r - 1][c].Y - kBallBoardTop < board.DropOffset) return true;
  return false;
}

void Tvy_MagicBall::KeyDown(uint16_t key, uint8_t) {
  Board& b = Boards[static_cast<size_t>(Side)];
  switch (key) {
    case 37:
      if (b.Column > 0 && !Blocked(b, b.Column - 1)) --b.Column;
      break;
    case 39:
      if (b.Column < Columns - 1 && !Blocked(b, b.Column + 1)) ++b.Column;
      break;
    case 40:
      if (b.DropOffset < MaxDrop) {
        b.DropOffset = std::min(b.DropOffset + 10, MaxDrop);
        ++b.Score;
      }
      break;
    default:
      break;
  }
}

// Searches breadth first through neighbours of the same colour, then acts on the group's size.
// After the search the queue, filled up to Tail, serves as the list of members for the steps
// below.
bool Tvy_MagicBall::Resolve(size_t bi, int32_t row, int32_t column) {
  Board& b = Boards[bi];
  auto cell = [&b](size_t r, size_t c) -> Tvy_Ball& { return b.Cells[r][c]; };
  // A cell counts once: it is marked visited as it joins the queue, which
  // therefore never holds more than the board's cells.
  b.Queue[0] = {static_cast<uint8_t>(row), static_cast<uint8_t>(column)};
  b.Head = b.Tail = 0;
  b.Pending = 1;
  b.GroupSize = 1;
  cell(static_cast<size_t>(row), static_cast<size_t>(column)).Unvisited = false;
  while (b.Pending > 0 && b.Head < QueueSize) {
    const size_t r = b.Queue[b.Head][0], c = b.Queue[b.Head][1];
    Tvy_Ball& here = cell(r, c);
    const uint8_t k = here.Colour;
    if (k != StoneColour) {
      auto join = [&](size_t nr, size_t nc) {
        Tvy_Ball& n = cell(nr, nc);
        if (!n.Shown() || !n.Unvisited || n.Colour != k || b.Tail + 1 >= QueueSize) return;
        // Both ends of a match get state 3, so groups of two or three blink without bursting and a
        // lone ball does not.
        here.State = 3;
        n.State = 3;
        n.Unvisited = false;
        ++b.Tail;
        b.Queue[b.Tail] = {static_cast<uint8_t>(nr), static_cast<uint8_t>(nc)};
        ++b.Pending;
        ++b.GroupSize;
      };
      if (c > 0) join(r, c - 1);
      if (c < Columns - 1) join(r, c + 1);
      if (r > 1) join(r - 1, c);
      if (r < Rows - 1) join(r + 1, c);
    }
    --b.Pending;
    ++b.Head;
  }
  // The marks live in the cells; one left behind would hide its cell from later searches.
  for (size_t i = 0; i <= b.Tail; ++i) cell(b.Queue[i][0], b.Queue[i][1]).Unvisited = true;
  const int32_t size = b.GroupSize;
  bool burst = false;
  if (size > BurstThreshold) {
    burst = true;
    PendingSound = "sg16";
    RepeatCount = 2;
    b.ColumnFlags.fill(0);
    b.BurstCount = 0;
    for (size_t i = 0; i <= b.Tail; ++i) {
      Tvy_Ball& ball = cell(b.Queue[i][0], b.Queue[i][1]);
      if (!ball.Shown() || ball.State != 3) continue;
      ball.Occupied = ball.Visible = false;
      // BurstCount stops at 19, the last of 20 slots, so from the twentieth ball on each burst
      // overwrites the one before it there.
      Tvy_BallBoom& boom = b.Bursts[static_cast<size_t>(b.BurstCount)];
      boom.X = ball.X - 58;
      boom.Y = ball.Y - 76;
      boom.Occupied = boom.Visible = true;
      // Folds seven colours onto pictures 1 to 4: 1 and 2 stay, 3 gives 4, 4 gives 1, 5 gives 2, 6
      // gives 3, 7 gives 4.
      boom.Kind = ball.Colour > 2 ? static_cast<uint8_t>((ball.Colour & 3) + 1) : ball.Colour;
      boom.Frame = 1;
      boom.Stamp = FrameNow;
      if (b.BurstCount < 19) ++b.BurstCount;
      b.ColumnFlags[b.Queue[i][1]] = 1;
    }
    for (size_t c = 0; c < static_cast<size_t>(Columns); ++c) {
      if (b.ColumnFlags[c] == 0) continue;
      // State 3 on an empty cell marks a ball that burst; an empty cell in the starting state 2 is
      // not closed up.
      auto emptied = [&](size_t r) { return !cell(r, c).Occupied && cell(r, c).State == 3; };
      // Works from the bottom up and repeats at one row while it is emptied. If rows 11 to 14
      // burst, four shifts bring the ball of row 10 down to row 14. The guard also ends the case
      // where row 0 itself burst, since its emptied cell would be copied down without end.
      for (size_t r = Rows - 1; r >= 1; --r) {
        // Each shift brings one cell down; the column holds at most 14 above.
        for (int32_t guard = 0; guard < Rows && emptied(r); ++guard)
          for (size_t s = r; s >= 1; --s) cell(s, c).TakeFrom(cell(s - 1, c));
      }
      Tvy_Ball& top = cell(0, c);
      top.Occupied = top.Visible = false;
      top.State = 2;
    }
  }
  if (size > StoneThreshold) {
    PendingSound = "390903b";
    RepeatCount = 2;
    Board& other = Boards[1 - bi];
    // One stone for each ball of the group: a group of 11 raises all eight columns once, then
    // columns 0 to 2 again.
    for (int32_t remaining = size; remaining > 0;) {
      const int32_t pass = std::min(remaining, static_cast<int32_t>(Columns));
      for (int32_t c = 0; c < pass; ++c) RiseColumn(other, c);
      remaining -= pass;
    }
  }
  if (size == 4)
    b.Score += 300;
  else if (size == 5)
    b.Score += 500;
  else if (size >= 6)
    b.Score += size * 3 / 2;
  return burst;
}

// Tests for a finished game first, then for a ball in the top row, and only then whether this ball
// has come to rest. A ball stacked into row 0 therefore ends the match at a later call.
void Tvy_MagicBall::Landing(size_t bi) {
  Board& b = Boards[bi];
  if (Phase == 5) {
    b.Falling.Visible = b.Falling.Occupied = false;
    if (EndSound) {
      PendingSound = Outcome == 1 ? "sg17" : "800901";
      RepeatCount = 1;
    }
    return;
  }
  for (size_t c = 0; c < static_cast<size_t>(Columns); ++c) {
    const bool top0 = Boards[0].Cells[0][c].Shown(), top1 = Boards[1].Cells[0][c].Shown();
    if (!top0 && !top1) continue;
    Outcome = top0 && top1 ? 2 : top0 ? 0 : 1;
    Phase = 5;
    return;
  }
  // If the highest ball below row 0 lies in row 10, the limit is 25 * 9 = 225 and this ball
  // settles in row 9. An offset past the limit lands too, since steps of several pixels need not
  // hit it exactly.
  int32_t limit = MaxDrop, landingRow = Rows - 1;
  for (int32_t r = 1; r < Rows; ++r)
    if (b.Cells[static_cast<size_t>(r)][b.Column].Shown()) {
      limit = kBallCell * (r - 1);
      landingRow = r - 1;
      break;
    }
  if (b.DropOffset < limit) return;
  b.Falling.Occupied = false;
  Tvy_Ball& cell = b.Cells[static_cast<size_t>(landingRow)][b.Column];
  cell.Colour = b.Falling.Colour;
  cell.Occupied = cell.Visible = true;
  cell.State = 1;
  // Set before Resolve, which replaces the sound when the group bursts.
  PendingSound = "sg19";
  RepeatCount = 1;
  if (Resolve(bi, landingRow, b.Column)) {
    b.State = 2;
    b.StateSince = FrameNow;
  } else {
    b.State = 3;
  }
}

// Looks for groups that formed while the board waited or collapsed. The first burst moves cells,
// so the scan ends and the board waits again; chains thus run one burst at a time.
void Tvy_MagicBall::Recheck(size_t bi) {
  Board& b = Boards[bi];
  for (int32_t c = 0; c < Columns; ++c)
    for (int32_t r = 0; r < Rows; ++r) {
      const Tvy_Ball& cell = b.Cells[static_cast<size_t>(r)][static_cast<size_t>(c)];
      if (!cell.Shown() || cell.Colour == StoneColour) continue;
      if (Resolve(bi, r, c)) {
        b.State = 2;
        b.StateSince = FrameNow;
        return;
      }
    }
  b.State = 3;
}

// The falling ball takes the preview's colour before a new preview is chosen. DropOffset needs the
// reset because Update keeps raising it during the burst wait.
void Tvy_MagicBall::Deal(size_t bi) {
  Board& b = Boards[bi];
  b.Column = static_cast<uint8_t>(RandomBelow(8));
  b.DropOffset = 0;
  b.Falling.Colour = b.Next.Colour;
  b.Falling.Occupied = b.Falling.Visible = true;
  b.Next.Colour = BallRandomColour();
  b.State = 1;
}

void Tvy_MagicBall::ComputerMove() {
  const uint32_t now = FrameNow;
  Board& b = Boards[1];
  if (now - LastMove > MoveInterval) {
    const uint8_t k = b.Falling.Colour;
    auto at = [&b](int32_t r, int32_t c) -> const Tvy_Ball& {
      return b.Cells[static_cast<size_t>(r)][static_cast<size_t>(c)];
    };
    int32_t target = b.Column;
    bool found = false;
    // Scans columns from the left, each from the bottom up, and the first matching ball that
    // offers a place decides. A gap between two of the colour is preferred, then a free cell to
    // the left or right, then the ball's own column if nothing lies above it.
    for (int32_t c = 0; c < Columns && !found; ++c)
      for (int32_t r = Rows - 1; r >= 0 && !found; --r) {
        if (!at(r, c).Shown() || at(r, c).Colour != k) continue;
        found = true;
        if (c >= 2 && at(r, c - 2).Shown() && at(r, c - 2).Colour == k && !at(r, c - 1).Occupied)
          target = c - 1;
        else if (c <= 5 && at(r, c + 2).Occupied && at(r, c + 2).Colour == k && !at(r, c + 1).Occupied)
          target = c + 1;
        else if (c > 0 && !at(r, c - 1).Occupied)
          target = c - 1;
        else if (c < Columns - 1 && !at(r, c + 1).Occupied)
          target = c + 1;
        else {
          bool above = false;
          for (int32_t u = 0; u < r; ++u) above = above || at(u, c).Occupied;
          if (!above)
            target = c;
          else
            found = false;
        }
      }
    for (int32_t r = Rows - 1; r >= 0 && !found; --r)
      for (int32_t c = 0; c < Columns && !found; ++c)
        if (!at(r, c).Occupied && !at(r, c).Visible) {
          target = c;
          found = true;
        }
    if (target < b.Column && !Blocked(b, b.Column - 1)) --b.Column;
    if (target > b.Column && !Blocked(b, b.Column + 1)) ++b.Column;
    LastMove = now;
    TargetColumn = target;
  }
  if (now - LastDrop > DropInterval && b.Column == TargetColumn) {
    b.DropOffset = std::min(b.DropOffset + 9, MaxDrop);
    ++b.Score;
    LastDrop = now;
  }
}

void Tvy_MagicBall::Update(int32_t, int32_t) {
  const uint32_t now = FrameNow;
  for (Board& b : Boards) {
    b.Falling.X = kBallOriginX + b.Offset + kBallCell * b.Column;
    b.Falling.Y = kBallBoardTop + b.DropOffset;
  }
  if (Running && Phase == 4) ComputerMove();
  const uint32_t elapsed = now - Start;
  uint8_t step = 0;
  uint16_t interval = 0;
  // The longest time is tested first, as it would pass the other tests too. During the first
  // minute step stays 0 and the values from Reset hold.
  if (elapsed > 180000) {
    step = 12, interval = 50, MoveInterval = 190;
  } else if (elapsed > 120000) {
    step = 10, interval = 70, MoveInterval = 200;
  } else if (elapsed > 60000) {
    step = 5, interval = 100, MoveInterval = 300;
  }
  if (step != 0)
    for (Board& b : Boards) {
      b.FallStep = step;
      b.FallInterval = interval;
    }
  // The division drops the fraction, so the first rise comes at 121 s; LastRise then spaces out
  // the later ones.
  if (Phase == 4 && elapsed / 1000 > RiseThreshold && now - LastRise > RiseInterval) {
    for (Board& b : Boards)
      for (int32_t c = 0; c < Columns; ++c) RiseColumn(b, c);
    LastRise = now;
  }
  for (Board& b : Boards)
    if (now - b.LastFall > b.FallInterval) {
      if (b.DropOffset < MaxDrop) b.DropOffset = std::min(b.DropOffset + b.FallStep, MaxDrop);
      b.LastFall = now;
    }
  for (size_t bi = 0; bi < Boards.size(); ++bi) {
    Board& b = Boards[bi];
    if (b.State == 1)
      Landing(bi);
    else if (b.State == 2) {
      if (now - b.StateSince > BurstWait) Recheck(bi);
    } else if (b.State == 3) {
      Deal(bi);
    }
  }
  if (RepeatCount > 0) {
    if (!PendingSound.empty()) PlayEffectSound(PendingSound, true);
    --RepeatCount;
    if (Phase == 5) EndSound = false;
  }
  if (Phase == 5) {
    // The result stays up for 31 updates, and the next one ends the game.
    if (EndCounter > 30) {
      End();
      return;
    }
    ++EndCounter;
  }
}

void Tvy_MagicBall::DrawBall(Tgk_PlainPic& frame, Tvy_Ball& ball) {
  if (!ball.Shown()) return;
  const Tgk_Mem8bit& pic = BallPictures[ball.Colour < BallPictures.size() ? ball.Colour : 0];
  // A ball sheet holds two pictures, the upper for a settled ball and the lower for a loose one; a
  // grouped ball alternates between them.
  uint8_t half = ball.State == 1 ? 0 : 1;
  if (ball.State == 3) {
    if (FrameNow - ball.AnimStamp > 300) {
      ball.AnimStamp = FrameNow;
      ball.Frame = ball.Frame == 1 ? 2 : 1;
    }
    half = ball.Frame == 1 ? 0 : 1;
  }
  const int32_t h = pic.Height / 2;
  frame.DrawRect(ball.X, ball.Y, pic, Rect{0, h * half, pic.Width, h * (half + 1)}, 1);
}

void Tvy_MagicBall::Draw(Tgk_PlainPic& frame) {
  const uint32_t now = FrameNow;
  if (Phase == 4) Elapsed = static_cast<int32_t>((now - Start) / 1000);
  // Runs ahead of the Pixels test, so bursts advance and end even without a surface to draw on.
  for (Board& b : Boards)
    for (Tvy_BallBoom& boom : b.Bursts) {
      if (!boom.Occupied || !boom.Visible || now - boom.Stamp <= 150) continue;
      boom.Stamp = now;
      if (++boom.Frame > 6) boom.Visible = boom.Occupied = false;
    }
  if (frame.Pixels == nullptr) return;
  frame.DrawRect(kBallOriginX, 0, Background, Rect{0, 0, 640, 480}, 0);
  for (Board& b : Boards)
    for (auto& row : b.Cells)
      for (Tvy_Ball& cell : row) DrawBall(frame, cell);
  for (Board& b : Boards) {
    DrawBall(frame, b.Falling);
    DrawBall(frame, b.Next);
  }
  // The range includes BurstCount itself, because the count stops at 19 while slot 19 can hold a
  // burst.
  for (Board& b : Boards)
    for (int32_t i = 0; i <= b.BurstCount && i < 20; ++i) {
      const Tvy_BallBoom& boom = b.Bursts[static_cast<size_t>(i)];
      if (!boom.Occupied || !boom.Visible) continue;
      const Tgk_Mem8bit& pic = BurstPictures[std::min<size_t>(boom.Kind, 4)];
      const int32_t h = pic.Height / 6;
      frame.DrawAddRect(boom.X, boom.Y, pic, Rect{0, h * (boom.Frame - 1), pic.Width, h * boom.Frame}, 1);
    }
  auto number = [&frame](int32_t x, int32_t y, int32_t colour, const std::string& text) {
    DrawGameText(frame, x, y, colour, text, true, 14 * static_cast<int32_t>(text.size()), 14, 0, 0);
  };
  const std::string seconds = std::to_string(Elapsed);
  const auto digits = static_cast<int32_t>(seconds.size());
  // Centres the seconds in a field 101 wide: three digits start at 350 + (101 - 42) / 2 = 379.
  number(75 + 275 + (101 - 14 * digits) / 2, 443, 0xFFE0, seconds);
  for (size_t bi = 0; bi < 2; ++bi) {
    const std::string score = std::to_string(Boards[bi].Score);
    number(75 + (bi == 0 ? 115 : 416) + 12 * (10 - static_cast<int32_t>(score.size())), 450, 0x07FF, score);
  }
  DrawGameText(frame, 175, 0, 0xFFE0, "请使用键盘的左右键控制球的方向，向下键加速球的落下速度", false, 648, 12, 0, 0);
  if (Phase != 5) return;
  const int32_t result = GetResult();
  // Tested ahead of the result, because GetResult answers 0 for equal scores and would show a win.
  if (Outcome == 2 && Boards[0].Score == Boards[1].Score)
    DrawGameText(frame, 345, 113, 0xFFE0, "不分胜负", true, 112, 14, 0, 0);
  else if (result == 0)
    DrawGameText(frame, 345, 113, 0xFFE0, "You Win!", true, 112, 14, 0, 0);
  else
    DrawGameText(frame, 338, 120, 0xF800, "You Lose!", true, 126, 14, 0, 0);
}
