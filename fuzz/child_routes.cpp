// Arbitrary bytes as the children's route files: the first byte splits the
// input into a route-line file and a city-walk file; loading, the city lists
// and every look-up by code and seconds never read past what was loaded.
#include <cstddef>
#include <cstdint>
#include <string>

#include "features/family/child_route.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const size_t cut = bytes.empty() ? 0 : (static_cast<size_t>(data[0]) * bytes.size()) / 255;
  TChild_Route routes;
  routes.LoadRoutes(bytes.substr(0, cut));
  routes.LoadCities(bytes.substr(cut));
  routes.BuildCityLists();
  RouteLineRecord line;
  uint8_t point = 0;
  for (uint16_t code : {121, 122, 9811, 9852, 642, 0, 65535}) {
    routes.GetLine(code, line);
    for (uint8_t s : {0, 1, 7, 255}) routes.LinePosition(code, s, point);
  }
  for (uint8_t row = 0; row < 7; ++row)
    for (uint8_t s : {0, 1, 7, 255}) routes.CityListPosition(row, s, point);
  return 0;
}
