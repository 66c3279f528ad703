#include "windows/wyl_inlay.h"

TWyl_Inlay* InlayWindow = nullptr;

TWyl_Inlay::~TWyl_Inlay() {
  if (InlayWindow == this) InlayWindow = nullptr;
}
