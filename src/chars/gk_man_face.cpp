// The face picture of an emote over the character.
#include "chars/gk_man.h"

#include "res/frame_now.h"

void Tgk_Man::ShowFaceMessage(int32_t kind, int32_t) {
  if (kind < 0 || kind >= FaceKinds) return;
  FacePicture = kind + 1;
  FaceShown = 1;
  FaceStartTick = FrameNow;
  FaceFrameCount = 0;
}
