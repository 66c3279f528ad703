// The demo's world map: the answer to the map query (type 122) is a marker
// list (type 149) with two marked places, and shortly after entering the
// server sends an event line (type 20, sub-code 5) for the second message
// window.
#pragma once

#include <string>
#include <vector>

#include "demo_life.h"

namespace testserver {

// The payload of 149: map, x, y (16-bit each) per marker.
std::string DemoMapMarkers();
// The event line after entering.
std::vector<DemoBeat> DemoWorldMapBeats();

}  // namespace testserver
