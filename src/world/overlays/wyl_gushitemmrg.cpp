#include "world/overlays/wyl_gushitemmrg.h"

TWyl_GushItemMrg* GushItems = nullptr;

void TWyl_GushItemMrg::FreeCurrent() {
  delete GushItems;
  GushItems = nullptr;
}
