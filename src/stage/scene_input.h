// The game's side of the window manager's input routing (SceneInput): the
// scene modes that take input themselves (the battle screen, the mini-games
// and editors as they are built), the world objects under the mouse (ground
// items and corpses, NPCs, followers, characters, world objects) and a press on the ground,
// which walks the own character by the scene's kind.
#pragma once

#include "ui/game_hooks.h"

class GameSceneInput final : public Tgk_SceneInput {
 public:
  bool PanelKey(uint16_t& key, uint8_t shift) override;
  void PreviewKey(uint16_t& key, uint8_t shift) override;
  bool SceneKey(uint16_t& key, uint8_t shift) override;
  bool ArrowKey(uint16_t key, uint8_t shift) override;
  void KeyReleased(uint16_t key, uint8_t shift) override;
  bool SceneKeyUp(uint16_t& key, uint8_t shift) override;
  bool SceneFirstPress(uint8_t button, uint8_t shift, int32_t x, int32_t y) override;
  bool BusyPress(uint8_t button, uint8_t shift, int32_t x, int32_t y) override;
  int BusyCancelPress(uint8_t button, uint8_t shift, int32_t x, int32_t y) override;
  void PressSeen() override;
  bool WorkPress(uint8_t button, uint8_t shift, int32_t x, int32_t y) override;
  bool ObjectPress(HoverObject* object, uint8_t shift, int32_t x, int32_t y) override;
  void WorldPress(uint8_t shift, int32_t x, int32_t y) override;
  void EditorRightPress(uint8_t shift, int32_t x, int32_t y) override;
  bool ObjectRightPress(HoverObject* object, uint8_t shift, int32_t x, int32_t y) override;
  void LastPress(uint8_t button, uint8_t shift, int32_t x, int32_t y, bool hovered, bool modal) override;
  bool SceneRelease(uint8_t button, uint8_t shift, int32_t x, int32_t y) override;
  bool SceneMove(uint8_t shift, int32_t x, int32_t y) override;
  void LastRelease(uint8_t button, uint8_t shift, int32_t x, int32_t y) override;
  void LastMove(uint8_t shift, int32_t x, int32_t y) override;
  void LastDblClick(HoverObject* object) override;
  bool IsWorkObject(const HoverObject* object) const override;
  bool IsRankPopup(const Tgk_GrBasic* popup) const override;
};

// The one instance the game installs.
extern GameSceneInput SceneInputOfGame;

// The map point a ground press aims at: the screen point plus the view's
// origin, one pixel to the right when the coordinates sum to an odd number
// (the walk grid takes even sums only).
void GroundPressTarget(int32_t screenX, int32_t screenY, int32_t originX, int32_t originY, int32_t& mapX,
                       int32_t& mapY);
