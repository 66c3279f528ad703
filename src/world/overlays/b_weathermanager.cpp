#include "world/overlays/b_weathermanager.h"

#include <initializer_list>

#include "world/gk_scenectrl.h"

TB_WeatherManager* SeasonWeather = nullptr;
ServerWeatherState ServerWeather;

namespace {

struct Span {
  int32_t first, last;
};

bool InSpans(int32_t map, std::initializer_list<Span> spans) {
  for (const Span& s : spans)
    if (map >= s.first && map <= s.last) return true;
  return false;
}

}  // namespace

void TB_WeatherManager::SetWeather(uint8_t kind, uint8_t amount) {
  Kind = kind;
  if (kind == 0 || kind > 10) return;
  if (kind != 10 && (amount < 1 || amount > 3)) return;
  Amount = amount;
}

int32_t MapWeatherAmount(int32_t map) {
  if (InSpans(map, {{66, 66},       {1200, 1200},   {1306, 1308},   {1500, 1500},   {1602, 1603},
                    {1900, 1901},   {1907, 1907},   {2100, 2102},   {2107, 2108},   {2200, 2201},
                    {2203, 2203},   {2300, 2303},   {2400, 2402},   {2500, 2501},   {2806, 2810},
                    {3000, 3000},   {3100, 3100},   {3305, 3306},   {3501, 3501},   {3701, 3701},
                    {4000, 4000},   {4100, 4100},   {4200, 4200},   {4300, 4300},   {4400, 4400},
                    {4500, 4500},   {4600, 4600},   {5100, 5100},   {5200, 5200},   {8000, 8000},
                    {9501, 9522}}))
    return 1;
  if (InSpans(map, {{20, 24},
                    {1000, 1000},
                    {1300, 1305},
                    {2800, 2803},
                    {3300, 3304},
                    {5000, 5000},
                    {6000, 6000},
                    {8100, 8106},
                    {21000, 21007},
                    {22000, 22006}}))
    return 2;
  if (InSpans(map, {{1400, 1401}, {2000, 2000}, {3200, 3201}, {9122, 9122}, {10100, 10102}})) return 3;
  return 0;
}

bool MapHasWeather(int32_t map) { return MapWeatherAmount(map) != 0; }

bool MapShowsWeather(int32_t kind) {
  const int32_t map = GameScene ? GameScene->MapNumber : 0;
  if (InSpans(map, {{1400, 1401}, {3200, 3202}, {9122, 9122}, {10100, 10109}})) return true;
  const bool listA = InSpans(
      map, {{66, 66},       {1000, 1000},   {1100, 1100},   {1200, 1200},   {1300, 1305},   {1500, 1502},
            {1510, 1510},   {1600, 1602},   {1700, 1700},   {1900, 1901},   {2000, 2000},   {2100, 2102},
            {2108, 2108},   {2200, 2201},   {2203, 2203},   {2300, 2303},   {2400, 2402},   {2449, 2449},
            {2500, 2501},   {2800, 2803},   {2806, 2810},   {3000, 3000},   {3100, 3100},   {3300, 3304},
            {3400, 3400},   {3404, 3404},   {3500, 3502},   {3701, 3701},   {3706, 3706},   {3800, 3800},
            {3802, 3802},   {3809, 3809},   {4000, 4000},   {4100, 4100},   {4200, 4200},   {4300, 4302},
            {4500, 4501},   {4600, 4600},   {4802, 4802},   {4901, 4901},   {5000, 5000},   {5100, 5100},
            {5200, 5200},   {5301, 5302},   {6000, 6000},   {6100, 6100},   {6200, 6200},   {6301, 6301},
            {6400, 6400},   {6450, 6450},   {7000, 7000},   {7101, 7102},   {7201, 7202},   {7301, 7301},
            {7303, 7303},   {7305, 7305},   {8000, 8000},   {8100, 8106},   {9000, 9000},   {9121, 9121},
            {9123, 9124},   {9501, 9524},   {10200, 10201}, {10300, 10301}, {10307, 10307}, {10309, 10309},
            {10400, 10400}, {10701, 10706}, {21000, 21009}, {22000, 22007}});
  return listA && kind != 2;
}

bool IsWeatherHour() {
  const int32_t h = GameScene ? GameScene->ClockHour : -1;
  return h == 0 || h == 1 || h == 5 || h == 6 || h == 7 || h == 11;
}

void UpdateSeasonWeather(int32_t map) {
  const bool switchOn = GameScene && GameScene->WeatherSwitch != 0;
  if (IsWeatherHour() && switchOn && MapHasWeather(map)) {
    if (SeasonWeather == nullptr) SeasonWeather = new TB_WeatherManager();
    SeasonWeather->SetWeather(1, static_cast<uint8_t>(MapWeatherAmount(map)));
    return;
  }
  if (SeasonWeather == nullptr) return;
  if (switchOn) {
    delete SeasonWeather;
    SeasonWeather = nullptr;
  } else {
    SeasonWeather->SetWeather(0, 2);
  }
}
