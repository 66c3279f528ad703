// The scripted objects of the current map with their event pack.
// Grown in place by its subsystem; the scene controller only creates and
// frees it.
#pragma once

#include <cstdint>

#include "world/map/tev_eventpack.h"

class TTev_objArray {
 public:
  // The map whose objects were loaded last (0 none).
  int32_t LoadedMap = 0;
  // The event pack of the loaded objects; loading another map's objects
  // starts it anew.
  TTev_EventPack Events;
  void Load(int32_t map) {
    LoadedMap = map;
    Events = TTev_EventPack();
  }
};

// The map objects; created by the world set-up.
extern TTev_objArray* MapObjects;
