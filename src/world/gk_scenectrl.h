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
};

// The scene controller; null outside the game stage.
extern Tgk_SceneCtrl* GameScene;
