/*
 * Defines the game's hooks, each empty until registered; a caller must test one before using it.
 */
#include "ui/game_hooks.h"

Tgk_StageGate* StageGate = nullptr;
std::function<void(int32_t)> TournamentNpcPressed;
std::function<bool()> ConfirmRefused;
std::function<void(uint8_t)> ListChoiceChosen;
std::function<bool(const Tgk_Form&)> FormClosesItself;
Tgk_GameKeys* GameKeys = nullptr;
Tgk_SceneInput* SceneInput = nullptr;
std::function<Tgk_GrBasic*()> BarChatEditor;
