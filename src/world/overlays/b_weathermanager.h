// Falling weather particles over the map (snow, rain, leaves, flowers, maple
// leaves, ice, flames, zodiac pictures) and the zodiac pieces of the
// lucky-ball draw, with the map tables that decide where weather shows. Each
// particle sways while it falls and plays a short landing animation before it
// reappears at the top.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "chars/tsabmem8bit.h"

class Tgk_Mem8bit;
class Tgk_PlainPic;

class TB_WeatherElement {
 public:
  uint8_t Amount = 0;
  uint8_t Dissolving = 0;
  int32_t DissolveTime = 0;
  int32_t Index = 0;
  uint8_t Kind = 0;
  // Map pixels for kinds 1..9, screen pixels for kind 10.
  int32_t BaseX = 0, BaseY = 0, X = 0, Y = 0;
  int32_t PictureSet = 0;
  int32_t Amplitude = 0;
  int32_t FallPerPeriod = 0;
  uint8_t Frame = 0;
  uint32_t PhaseStart = 0;
  int32_t FallPeriod = 0;
  // Kind 10 only: 1 while the piece flies.
  uint8_t Active = 0;
};

class TB_WeatherManager {
 public:
  TB_WeatherManager() = default;
  ~TB_WeatherManager();
  TB_WeatherManager(const TB_WeatherManager&) = delete;
  TB_WeatherManager& operator=(const TB_WeatherManager&) = delete;

  std::string ArchiveName;
  std::vector<TB_WeatherElement> Elements;
  // [picture set][frame]; an entry missing from the archive stays null and
  // its particles are not drawn.
  std::vector<std::vector<std::unique_ptr<Tgk_Mem8bit>>> Pictures;
  std::array<double, 1001> Sway{};
  // 0 no weather, 1..10 the particle kinds; the amount of the last build.
  uint8_t Kind = 0;
  uint8_t Amount = 0;
  // Set by the callers to MapHasWeather of the current map after each scene
  // change; timed weather shows only while it is 1.
  uint8_t MapMark = 0;
  // The weather's own random numbers: a rebuild seeds them from the clock
  // without disturbing the program's shared sequence.
  uint32_t Seed = 0;

  // Records the kind first; kind 0 empties the particles (pictures stay),
  // kinds 1..10 with an amount 1..3 (kind 10: any amount) rebuild them,
  // anything else keeps the previous build.
  void SetWeather(uint8_t kind, uint8_t amount);
  void Build(uint8_t amount, uint8_t kind);
  // Once per frame: the timed-snow control, one step and the draw onto
  // FramePic.
  void TickAndDraw();
  void StepAll();
  void Step(TB_WeatherElement& e);
  void Animate(TB_WeatherElement& e);
  void Draw(Tgk_PlainPic& target);
  // Kind 10: group g (1, 2) starts its hundred pieces at screen point (x, y).
  void Burst(int32_t group, int32_t x, int32_t y);
  // 0..range-1 from the weather's own generator.
  uint32_t Random(uint32_t range);

  // The picture entry of a kind's set and frame ("snow1_1", "rain12", ...).
  static std::string EntryName(uint8_t kind, int32_t set, int32_t frame);
  // The particle count of a kind and amount 1..3 (0 outside).
  static int32_t ElementCount(uint8_t kind, uint8_t amount);

 private:
  // A picture's rows as spans of drawn pixels (Tsabmem8bit's kept form),
  // made when the pictures load: a flake's row is copied only where it is
  // drawn, not keyed over the picture's whole width. Serial is the picture's
  // buffer serial then; a picture whose buffer changed since is drawn keyed.
  struct KeptPicture {
    uint32_t Serial = 0;
    std::vector<PixelSpan> Rows;
  };
  // [picture set][frame], beside Pictures.
  std::vector<std::vector<KeptPicture>> Kept;

  void LoadPictures(int32_t sets, int32_t frames);
  void Respawn(TB_WeatherElement& e, int32_t viewLeft, int32_t viewTop);
};

// The weather shown over the map (made on demand, freed when timed weather
// ends), the lucky-ball draw's pieces (kind 10), and the last weather the
// server announced (kind 0 none).
extern TB_WeatherManager* SeasonWeather;
extern TB_WeatherManager* BallDrawWeather;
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
// The server's switch: timed weather may show from now on (made on demand,
// marked for the current map).
void SwitchOnSeasonWeather();
// The lucky-ball draw's pieces, for the draw window of the lottery games:
// made (kind 10, amount 2: two groups of a hundred resting pieces) when the
// draw starts, a burst of the first group at (325, 287) for each ball
// drawn, freed when the draw ends.
void StartBallDrawWeather();
void BallDrawn();
void EndBallDrawWeather();
