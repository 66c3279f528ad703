// The choices of masters and apprentices: the master's menu "为人师表" and
// its lists, the look-up of a master by click or by name, the request to
// become someone's apprentice or master, learning points with the own
// master, and the greeting when the own master comes near.
//
// What callers rely on:
// - Every refusal is a notice (kind 0) and sends nothing; a cancelled name
//   prompt does nothing.
// - The click routines read the clicked character through PressedObject()
//   and act only on another player's character.
// - The pending apprentice action, the queried master and the learning
//   target live on the command bar until the next command.
#pragma once

#include <cstdint>
#include <string>

// The command bar's master's menu: 153/15, then the seven rows.
void ShowMasterMenu();
void OnMasterMenuChosen(void* context, int32_t row);
void OnTeachConditionChosen(void* context, int32_t row);
void OnApprenticeChosen(void* context, int32_t row);
// "请选择": find a master by a click or by name.
void ShowFindMasterList();
void OnFindMasterChosen(void* context, int32_t row);
void OnMasterNameEntered(bool ok, const std::string& text);
void OnMasterClicked();
void OnAskMasterStart();
void OnAskMasterClicked();
void OnApprenticeClicked();
void OnLearnFromMasterClicked();
// Learning points with the master: only in a home or a town interior.
bool IsMasterLearningMap(int32_t map);
// The roster's per-frame update: the own master near the own character is
// greeted once (face 27 and the action to the viewers).
void GreetMaster();
