// The scene controller of the game stage: the current map's scene and its
// queue of scripted effects. Grown as the scene is built.
#pragma once

#include <cstdint>
#include <deque>

class Tgk_SceneCtrl {
 public:
  // The kind of scene shown (2: a scene in which activities do not end).
  int32_t SceneKind = 0;
  // Set to 1 once the game-master headquarters-scene request was queued.
  uint8_t HqSceneFlag = 0;

  // A scripted effect waiting to run, and the NPC it belongs to.
  struct QueuedEffect {
    int32_t Effect = 0;
    int32_t Npc = 0;
  };
  std::deque<QueuedEffect> EffectQueue;
  // Set while the effect at the head of the queue runs.
  bool EffectRunning = false;
  // Set while the event pack waits for the running effect.
  bool EventPackWaiting = false;

  // Ends the effect at the head of the queue: drops it, clears the running
  // flag and the event pack's waiting flag. Does nothing on an empty queue.
  void EffectDone();

  // On while a battle runs on this scene: the main loop then draws the
  // battle screen, or advances the battle when it cannot draw.
  bool BattleMode = false;
  // The world's light level for the light-map copy of the drawn frame.
  int32_t LightLevel = 0;

  // The game stage's hooks; they grow with the scene: the world set-up on
  // entering the game stage and its tear-down on leaving it, the per-frame
  // update, drawing the world into the frame picture, and the step after the
  // windows are drawn.
  // The game calendar (75-second steps) as the enter-game message sets it.
  uint32_t WorldClock = 0;
  void SetWorldClock(uint32_t value) { WorldClock = value; }
  // The map the last scene change went to (0 before any).
  int32_t CurrentMap = 0;
  // Moves the scene to a map. Grows with the map loading; for now it keeps
  // the map number.
  void ChangeScene(int32_t map) { CurrentMap = map; }
  void SetUpWorld() {}
  void TearDownWorld() {}
  void UpdateFrame() {}
  void DrawWorld() {}
  void AfterDraw() {}
};

// The scene controller; null outside the game stage.
extern Tgk_SceneCtrl* GameScene;
