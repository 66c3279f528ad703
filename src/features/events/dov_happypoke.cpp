#include "features/events/dov_happypoke.h"

#include "features/events/laba_common.h"
#include "text/character_form.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_okcancelform.h"
#include "ui/widget_pics.h"

std::unique_ptr<TDov_HappyPoke> PokeGrid;

TDov_HappyPoke::TDov_HappyPoke() {
  SetBounds(120, 10, 680, 520);
  SetBorderWidth(8);
  PicId = WidgetPicIndex("HaPoke1");
  laba::CloseButton(this, 640, 12, [this] { Leave(); });
}

bool TDov_HappyPoke::CellAt(int32_t x, int32_t y, uint8_t& column, uint8_t& row) {
  for (int32_t i = 1; i <= Side; ++i)
    for (int32_t j = 1; j <= Side; ++j)
      if (x >= 75 + 65 * i && x <= 129 + 65 * i && y >= 56 + 40 * j && y <= 94 + 40 * j) {
        column = static_cast<uint8_t>(i);
        row = static_cast<uint8_t>(j);
        return true;
      }
  return false;
}

void TDov_HappyPoke::Popup() { laba::FocusModal(this); }

void TDov_HappyPoke::Leave() {
  if (PokeGrid.get() != this) return;
  laba::QueueEvent("\x47");
  laba::CloseForm(PokeGrid);
}

void TDov_HappyPoke::OpenCell(uint8_t column, uint8_t row) {
  if (column < 1 || column > Side || row < 1 || row > Side) return;
  Cells[column - 1][row - 1] = 1;
}

void TDov_HappyPoke::Pick(uint8_t column, uint8_t row) {
  if (Enabled == 0 || column < 1 || column > Side || row < 1 || row > Side || Cells[column - 1][row - 1] != 0) return;
  PickedColumn = column;
  PickedRow = row;
  if (SharedConfirmBox == nullptr) return;
  Visible = 0;
  if (GameMenuHandler != nullptr) {
    if (GameMenuHandler->ModalForm == this) GameMenuHandler->SetModal(false, nullptr);
    GameMenuHandler->ShowForm(this, false);
  }
  SharedConfirmBox->AskWithData(
      "", "「戳戳乐」确定使用,游戏点数消费这一格？",
      [](DialogContext c, bool ok, const std::string&) {
        if (PokeGrid && PokeGrid.get() == c) PokeGrid->PickAnswered(ok);
      },
      this);
}

void TDov_HappyPoke::PickAnswered(bool ok) {
  Popup();
  if (GameMenuHandler != nullptr) GameMenuHandler->ShowForm(this, true);
  if (!ok) return;
  std::string request("\x46");
  request += laba::Word(GameKey);
  for (int i = 0; i < 4; ++i) request.push_back(static_cast<char>((GameId >> (8 * i)) & 0xFF));
  request.push_back(static_cast<char>(PickedColumn));
  request.push_back(static_cast<char>(PickedRow));
  laba::QueueEvent(request);
  Enabled = 0;
}

void TDov_HappyPoke::MouseDown(uint8_t, int32_t x, int32_t y) {
  uint8_t column = 0, row = 0;
  if (CellAt(x, y, column, row)) Pick(column, row);
}

void TDov_HappyPoke::Paint(Surface& target) {
  if (PicId >= 0) WidgetPics->DrawPic(PicId, target, Left, Top, false);
  const bool simplified = IsSimplifiedChinese(0);
  const char* banner = simplified ? "HaPoke2s" : "HaPoke2";
  laba::DrawPicPart(target, banner, Left + 14, Top + 24, Rect{200, 0, 400, 50});
  laba::DrawPicPart(target, banner, Left + 344, Top + 24, Rect{400, 0, 560, 50});
  laba::Text(target, 2, Left + 200, Top + 39, 0xFFFF, 100, 24, std::to_string(CounterB));
  laba::Text(target, 2, Left + 510, Top + 39, 0xF800, 100, 24, std::to_string(CounterA));
  for (int32_t i = 1; i <= Side; ++i)
    for (int32_t j = 1; j <= Side; ++j)
      if (Cells[static_cast<size_t>(i - 1)][static_cast<size_t>(j - 1)] != 0)
        laba::DrawPic(target, simplified ? "HaPoke6s" : "HaPoke6", 75 + 65 * i, 56 + 40 * j);
}

void TDov_HappyPoke::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  laba::FocusModal(this);
  RenderSelfAndChildren(h);
}
