// Falling weather particles over the map, and the map tables that decide
// where weather shows. The particle engine is grown in place; what the scene
// change relies on is here.
#pragma once

#include <cstdint>

class TB_WeatherManager {
 public:
  // 0 no weather, 1..10 the particle kinds; the amount of the last build.
  uint8_t Kind = 0;
  uint8_t Amount = 0;
  // Set by the callers to MapHasWeather of the current map after each scene
  // change; timed weather shows only while it is 1.
  uint8_t MapMark = 0;
  // Records the kind first; kind 0 ends the weather, kinds 1..10 with an
  // amount 1..3 (kind 10: any amount) rebuild it, anything else keeps the
  // previous build.
  void SetWeather(uint8_t kind, uint8_t amount);
};

// The weather shown over the map (made on demand, freed when timed weather
// ends), and the last weather the server announced (kind 0 none).
extern TB_WeatherManager* SeasonWeather;
struct ServerWeatherState {
  uint8_t Kind = 0;
  uint8_t Amount = 0;
};
extern ServerWeatherState ServerWeather;

// The timed-snow amount 1..3 of a map, 0 for a map without timed weather.
int32_t MapWeatherAmount(int32_t map);
bool MapHasWeather(int32_t map);
// Whether the current map shows weather of a kind.
bool MapShowsWeather(int32_t kind);
// The weather hours 0, 1, 5, 6, 7 and 11 of the world clock.
bool IsWeatherHour();
// Starts timed snow on a map in a weather hour while the switch is on;
// otherwise ends the season weather (freed with the switch on).
void UpdateSeasonWeather(int32_t map);
