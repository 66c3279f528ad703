/*
 * Runs two separate player actions: exchanging a voucher for a group of tools, and the penalty
 * when a figure guess runs out of time. For the exchange, hooks on a shared list draw the hovered
 * group's tools, a chosen row opens a confirmation, and only a yes sends the command. For the
 * guess, the figure is kept on the stage while the cursor counts down, and the time-out reads it
 * from there.
 */
#include "windows/tool_group_exchange.h"

#include <string>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "requests/gk_msgsender.h"
#include "res/item_table.h"
#include "stage/gk_stagectrl.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_okcancelform.h"
#include "ui/mir_form.h"
#include "ui/widget_text.h"
#include "windows/gk_controlform.h"
#include "windows/gk_noteform.h"

const std::array<const char*, kToolGroups> ToolGroupNames = {
    "进阶渔夫工具组",     "进阶猎人工具组",     "进阶厨师工具组",     "进阶日系农夫工具组", "进阶月系农夫工具组",
    "进阶星系农夫工具组", "进阶日系工匠工具组", "进阶月系工匠工具组", "进阶星系工匠工具组", "进阶日系裁缝工具组",
    "进阶月系裁缝工具组", "进阶星系裁缝工具组", "进阶日系铸剑工具组", "进阶月系铸剑工具组", "进阶星系铸剑工具组",
    "进阶日系打铁工具组", "进阶月系打铁工具组", "进阶星系打铁工具组", "进阶日系织布工具组", "进阶月系织布工具组",
    "进阶星系织布工具组", "进阶日系采矿工具组", "进阶月系采矿工具组", "进阶星系采矿工具组", "进阶日系伐木工具组",
    "进阶月系伐木工具组", "进阶星系伐木工具组"};

// Ids fill a row from the left, because both loops over a group stop at its first 0.
const std::array<std::array<uint16_t, 4>, kToolGroups> ToolGroupTable = {{
    {45317, 45318, 45319, 45320}, {45322, 45323, 45324, 0}, {45349, 45350, 0, 0}, {45321, 45328, 0, 0},
    {45321, 45329, 0, 0},         {45321, 45330, 0, 0},     {45351, 45340, 0, 0}, {45352, 45341, 0, 0},
    {45353, 45342, 0, 0},         {45337, 45340, 0, 0},     {45338, 45341, 0, 0}, {45339, 45342, 0, 0},
    {45343, 45340, 0, 0},         {45344, 45341, 0, 0},     {45345, 45342, 0, 0}, {45331, 45334, 0, 0},
    {45332, 45335, 0, 0},         {45333, 45336, 0, 0},     {45325, 45334, 45346, 0}, {45326, 45335, 45347, 0},
    {45327, 45336, 45348, 0},     {45308, 45311, 45312, 0}, {45309, 45311, 45355, 0}, {45310, 45311, 45356, 0},
    {45313, 45316, 45354, 0},     {45314, 45357, 45354, 0}, {45315, 45358, 45354, 0},
}};

namespace {

std::string ToolName(uint16_t id) {
  // Index 0 stands for an id without an item record and gives an empty name.
  const uint16_t index = ItemIdIndex[id];
  return index != 0 ? ItemTable[index].Name() : std::string();
}

}  // namespace

void DrawToolGroupItems(TMir_Form& list, int32_t index) {
  if (index < 0 || index >= kToolGroups) return;
  Surface* target = GameMenuHandler != nullptr ? GameMenuHandler->Target : nullptr;
  if (target == nullptr) return;
  const auto& group = ToolGroupTable[static_cast<size_t>(index)];
  // Tools are stacked 20 pixels apart, so the third one is drawn at list.Top + 160.
  for (size_t i = 0; i < group.size() && group[i] != 0; ++i)
    DrawWidgetText(*target, {0, list.Left + 220, list.Top + 120 + 20 * static_cast<int32_t>(i), 0, 0x07FF, 0, 150, 20,
                             ToolName(group[i]), true});
}

void ConfirmToolGroupExchange(TMir_Form&, int32_t row) {
  // Rows count from 1 here while the hover index counts from 0, hence the row - 1 in the table
  // lookup.
  if (row < 1 || row > kToolGroups || SharedConfirmBox == nullptr) return;
  std::string names;
  for (const uint16_t id : ToolGroupTable[static_cast<size_t>(row - 1)]) {
    if (id == 0) break;
    if (!names.empty()) names += ",";
    names += ToolName(id);
  }
  // The row travels as the dialog's tag, shifted by 2: row 1 becomes tag 3 and row 27 becomes tag
  // 29. The confirmation sends the tag on unchanged, so the shift happens only here.
  SharedConfirmBox->AskWithTag(row + 2, "确定要兑换" + names + "?", ToolGroupExchangeConfirmed, nullptr);
}

void ToolGroupExchangeConfirmed(void*, bool ok, int32_t tag) {
  if (!ok || GameSender == nullptr) return;
  GameSender->SendRoleCommand(18, Tgk_MsgSender::WordToBytes(kToolVoucher) + Tgk_MsgSender::WordToBytes(0) +
                                      std::string(1, static_cast<char>(200)) +
                                      std::string(1, static_cast<char>(static_cast<uint8_t>(tag))));
}

void InstallToolGroupCallbacks(TMir_Form& list) {
  list.OnHover = [](void* context, int32_t row) { DrawToolGroupItems(*static_cast<TMir_Form*>(context), row); };
  // The list is its own context, since the hooks capture nothing and get the list back through
  // this pointer.
  list.HoverContext = &list;
  list.OnChoose = [](void* context, int32_t row) { ConfirmToolGroupExchange(*static_cast<TMir_Form*>(context), row); };
  list.ChooseContext = &list;
}

void FigureGuessTimedOut(void*, uint32_t) {
  if (MapCharacters != nullptr && GameStage != nullptr) {
    Tgk_Man& own = MapCharacters->OwnCharacter();
    own.Disguised = 1;
    // Read from the stage at time-out, so a figure stored during the countdown replaces the
    // earlier one.
    own.DisguiseCode = GameStage->PendingFigure;
  }
  if (MessageLog != nullptr) MessageLog->ShowNotice("猜错了", 0);
}

void StartFigureGuess(uint16_t figure) {
  // Stored before the cursor check, because the time-out takes no figure of its own.
  if (GameStage != nullptr) GameStage->PendingFigure = figure;
  if (GameCursor == nullptr) return;
  GameCursor->LoadShapeFromFile(0, 103, "cursor\\cur40_02.ani");
  GameCursor->StartCountdown(5000, [](uint32_t elapsed) { FigureGuessTimedOut(nullptr, elapsed); });
  if (ControlBar != nullptr && ControlBar->Visible && GameMenuHandler != nullptr)
    GameMenuHandler->SetFocus(ControlBar->ChatEditor);
}
