/*
 * Shows 30 action games in a scrolling list and turns a press on a row into a start call on the
 * scene controller. Open brings up the held board and ShowGameList fills it. Painting and
 * hit-testing both count rows from TopRow with the same 20-pixel step, so the row drawn is the row
 * pressed. A pressed row becomes a list position and then a game number, because the numbers have
 * gaps.
 */
#include "features/housing/houses/qel_game_boardform.h"

#include "features/housing/houses/house_form_look.h"
#include "ui/modal_close.h"
#include "features/housing/qel_homehandle.h"
#include "world/gk_scenectrl.h"

Tqel_Game_BoardForm* HouseGameBoard = nullptr;

// Rows 8, 9, 19 and 20 carry short names of our own.
const std::array<const char*, 30> HouseGameList = {
    " 1. 喝酒",   " 2. 点穴",     " 3. 闪身",     " 4. 下楼梯",   " 5. 抓麻雀", " 6. 切纸",   " 7. 抓毒物", " 8. 飞鹰",
    " 9. 刻字",   "11. 气功打鱼", "12. 采水果",   "13. 捉蜜蜂",   "14. 接人",   "15. 游标逃跑", "16. 医病人", "18. 打穴",
    "19. 电流急急棒", "20. 对战方块", "21. 猜单双", "22. 寻令牌", "23. 找小泥偶", "24. 拼图", "25. 抓麻雀2代", "26. 切纸2代",
    "27. 刺苍蝇", "28. 比快刀",   "29. 比内力",   "30. 杀刺客",   "31. 过河",   "32. 找错误",
};

Tqel_Game_BoardForm::Tqel_Game_BoardForm() {
  SetBounds(100, 50, 300, 400);
  SetBorderWidth(8);
  UseBorderSet2();
  CloseButton = AddHouseButton(this, 220, 350, 48, 20, HouseButtonPicture("flw003"), [] { CloseForm(); });
  MakeScrollControls(318, 300);
}

void Tqel_Game_BoardForm::Open() {
  EnsureHeldForm(HouseGameBoard)->ShowGameList();
  if (HouseState != nullptr) HouseState->GameBoardOpen = 1;
}

// Assigning replaces the rows already held, so opening a board that is still up does not double
// the list.
void Tqel_Game_BoardForm::ShowGameList() {
  Rows.assign(HouseGameList.begin(), HouseGameList.end());
  CountRows();
  SyncThumb();
  ShowModalForm(this);
}

void Tqel_Game_BoardForm::CloseForm() { CloseModalHeldForm(HouseGameBoard); }

// The list leaves out numbers 10 and 17, so the offset grows at each gap: position 9 is game 9, 10
// is 11, 15 is 16, 16 is 18 and 30 is 32. A position outside 1..30 gives 0.
int32_t Tqel_Game_BoardForm::GameOfPosition(int32_t p) {
  if (p >= 1 && p <= 9) return p;
  if (p >= 10 && p <= 15) return p + 1;
  if (p >= 16 && p <= 30) return p + 2;
  return 0;
}

// The right edge is 12 pixels per label byte counted from Left, while the text starts at Left +
// 30, so an 8-byte label is hit from Left + 30 to Left + 96. Each row answers over 17 pixels,
// which leaves 3 dead pixels before the next one.
int32_t Tqel_Game_BoardForm::RowAt(int32_t x, int32_t y) const {
  for (int32_t i = 0; i < VisibleRows; ++i) {
    const size_t at = static_cast<size_t>(TopRow + i);
    if (at >= Rows.size()) break;
    const int32_t top = Top + 88 + 20 * i;
    const int32_t right = Left + 12 * static_cast<int32_t>(Rows[at].size());
    if (x >= Left + 30 && x <= right && y >= top && y <= Top + 104 + 20 * i) return i;
  }
  return -1;
}

void Tqel_Game_BoardForm::Paint(Surface& target) {
  PaintHouseBackground(target, *this, "ash004");
  PaintTrack(target);
  DrawHouseText(target, Left + 50, Top + 30, 0x001F, "请 点 选 想 要 玩 的 游 戏");
  for (int32_t i = 0; i < VisibleRows; ++i) {
    const size_t at = static_cast<size_t>(TopRow + i);
    if (at >= Rows.size()) break;
    DrawHouseText(target, Left + 30, Top + 88 + 20 * i, i == HotRow ? 0xF800 : 0x001F, Rows[at]);
  }
}

void Tqel_Game_BoardForm::Render(Tgk_MenuHandler& handler) {
  // Must come before the drawing, since Paint picks the red row from HotRow.
  HotRow = RowAt(handler.MouseX, handler.MouseY);
  RenderSelfAndChildren(handler);
}

void Tqel_Game_BoardForm::MouseDown(uint8_t, int32_t x, int32_t y) {
  const int32_t row = RowAt(x, y);
  if (row < 0) return;
  // RowAt counts from the top of the view and positions count from 1: with TopRow 9, a press on
  // row 0 is position 10, game 11.
  const int32_t game = GameOfPosition(TopRow + row + 1);
  if (GameScene != nullptr) GameScene->StartActivity(game);
  CloseForm();
}
