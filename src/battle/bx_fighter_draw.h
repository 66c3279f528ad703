// The fighters on the battle screen: how each fighter of the draw list is
// drawn (figure, sprite or giant monster, with its tint, action, marks,
// mount, aura and jump), the guardian NPCs, the giant monster's effects, the
// special cases of the hero war, the labels, bars and numbers over the
// fighters, and the attack animations with the display counters that run
// once per frame.
//
// Every drawing call goes through one sink (BattleDraw()), so that a test can
// install a recording sink and read what was drawn where; the game uses the
// default, which draws into FramePic through the sprite engine, the battle
// pictures and the battle text writer.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "chars/gk_manmanager.h"

class TBX;
class TBX_Fight;
struct Human;
class TMyImage;
class Tgk_Man;

class BattleDrawSink {
 public:
  virtual ~BattleDrawSink() = default;
  // Shadow: 0 the figure with its ground shadow, 1 only the shadow, 2 the
  // figure without shadow.
  virtual void Figure(int32_t x, int32_t y, int32_t shadow, int32_t tint, std::array<uint16_t, 3> worn,
                      int32_t frame, int32_t direction, int32_t action, int32_t figure);
  virtual void Sprite(bool small, int32_t x, int32_t y, int32_t shadow, int32_t tint, int32_t frame,
                      int32_t direction, int32_t action, int32_t id);
  // Cell (row, column) of w x h of a battle picture (or a roster picture),
  // its grid starting at (ox, oy), at (x, y). Mode 0 keyed, 11 additive,
  // 20 alpha with `level`, 1..9 tinted.
  virtual void Picture(TMyImage* picture, std::string_view name, int32_t row, int32_t column, int32_t ox,
                       int32_t oy, int32_t w, int32_t h, int32_t x, int32_t y, int32_t mode, int32_t level);
  // Frame row `row` (w x h frames stacked downwards) of one of the character
  // roster's shared pictures at (x, y), added (its black stays out).
  virtual void RosterPicture(Tgk_ManManager::SharedPic picture, int32_t row, int32_t w, int32_t h, int32_t x,
                             int32_t y);
  // The battle text writer (kinds 1..5); kind 0 writes plain 16-pixel text
  // through the text renderer with the background colour, kind 6 outlined,
  // kind 7 outlined in the 24-pixel glyphs.
  virtual void Text(int32_t kind, int32_t x, int32_t y, std::string_view text, int32_t colour,
                    int32_t background = 0);
  virtual void Gauge(int32_t maximum, int32_t kind, int32_t x, int32_t y, int32_t value);
  // Field objects of the draw list: a layer-3 element of the battle's scene
  // map (view origin, element index, frame and tint) and a placed object of
  // the headquarters engine (its entry at a screen point with frame and
  // tint).
  virtual void SceneElement(int32_t viewLeft, int32_t viewTop, int32_t index, int32_t frame, int32_t tint);
  virtual void PlacedObject(int32_t x, int32_t y, int32_t entry, int32_t frame, int32_t tint);
  // A cell of a headquarters building at the view origin.
  virtual void ObjectCell(int32_t viewX, int32_t viewY, int32_t row, int32_t column);
  // The named map icon of an item at (x, y), keyed, without a mouse test; the
  // value is the cell's item value the icon stands for.
  virtual void ItemIcon(int32_t x, int32_t y, uint16_t itemId, int32_t value);
  // The status icon of a map character over its fighter standing at (x, y).
  virtual void StatusIcon(Tgk_Man& man, int32_t x, int32_t y);
};
BattleDrawSink& BattleDraw();
void SetBattleDrawSink(BattleDrawSink* sink);

// ---- tints, actions, guardians, giants, colours ----
int32_t FighterTint(const TBX_Fight& fight, int32_t variant, int32_t entry);
int32_t FighterAction(const TBX_Fight& fight, int32_t action, int32_t entry);
void DrawGuardian(TBX& screen, TBX_Fight& fight, int32_t ownerIndex, int32_t entry, int32_t frame,
                  int32_t counter, int32_t y, int32_t x);
// One frame of each giant effect at (x, y); kind 3 starts an effect.
void DrawGiantFire(TBX& screen, int32_t kind, int32_t x, int32_t y);
void DrawGiantSmoke(TBX& screen, TBX_Fight& fight, int32_t kind, int32_t x, int32_t y, bool alpha);
void DrawGiantWood(TBX& screen, TBX_Fight& fight, int32_t kind, int32_t x, int32_t y);
const char* BoolText(bool flag);
uint16_t BlinkColour(const TBX_Fight& fight);
uint16_t CampColour(const TBX_Fight& fight, int32_t camp);

// ---- special cases ----
bool HasListedItem(int32_t item1, int32_t item2, int32_t item3);
void DrawHeroFighter(TBX& screen, TBX_Fight& fight, int32_t x, int32_t y, int32_t frame, int32_t direction,
                     int32_t state, int32_t entry);
void SiegeSpriteOffset(int32_t number, int32_t& x, int32_t& y);
bool IsMarkedCell(const TBX_Fight& fight, int32_t row, int32_t column);
// Battle kind 19: the skill is on in the skill and buff list of the
// fighter's participant slot (1..14).
bool WearsHeroItem(const TBX_Fight& fight, int32_t entry, int32_t item);

// The headquarters' beasts of the stage machine stand behind the guard NPCs:
// slot 1..8 (own map mod 9600, less 5 above 5) gives the sprite that
// replaces a guard's own (0 while the slot's beast is not upgraded), and the
// eight numbers 44003, 44004, 44005, 44007, 44006, 41391, 41392, 41393 take
// the level of slots 1..8 for their sprite offsets (0 without the stage).
int32_t HeadquartersDecorationSprite(int32_t slot);
int32_t SiegeEngineLevel(int32_t index);
// The battle-map marks of the control bar: four lists of 15 cells, the mode,
// the timer-off flag and the start tick (monotonic ms).
struct BattleMapMark {
  uint8_t Column = 0, Row = 0, On = 0;
};
struct BattleMapMarks {
  std::array<std::array<BattleMapMark, 15>, 4> Lists{};
  uint8_t Mode = 0;
  uint8_t TimerOff = 0;
  uint64_t StartTick = 0;
};
extern BattleMapMarks ControlBarMarks;
// The highlight mode byte of the control bar over NPCs 60718/60719 and the
// monotonic ms it was set.
extern uint8_t ControlBarHighlight;
extern uint64_t ControlBarHighlightTick;

// The player roster's selection: the selected and the confirmed player id
// and the figure flag byte that pick a display figure (the roster fills it).
struct RosterSelection {
  int32_t SelectedId = 0;
  int32_t ConfirmedId = 0;
  uint8_t FigureFlag = 0;
};
extern RosterSelection RosterPick;

// ---- fighter drawing ----
void DrawFighter(TBX& screen, TBX_Fight& fight, int32_t mode, int32_t k, int32_t direction, int32_t frame,
                 int32_t y, int32_t x);
// Seam of the side sprite table of battle kinds 11 and 13 by role index (0
// none), empty until its owner fills it.
extern std::function<int32_t(int32_t kind, int32_t roleIndex)> SideSpriteOf;
// The drawn figure of a person: the display figure rule of the roster's
// selection, else the fighter's own.
int32_t DisplayFigure(const TBX_Fight& fight, const Human& h);
// The three worn part codes of a character (own or roster), -2 rules
// applied as 0; all 0 when the character is unknown.
std::array<uint16_t, 3> FighterParts(const Human& h, bool& known);


// ---- labels, status, numbers ----
std::string SectName(int32_t sect);
std::string FighterSectName(int32_t charId, int32_t npcIndex);
void DrawSectLabel(TBX& screen, TBX_Fight& fight, int32_t k, int32_t x, int32_t y);
void DrawOrganisationLabel(TBX& screen, TBX_Fight& fight, int32_t k, int32_t x, int32_t y);
void DrawStatusLabels(TBX& screen, TBX_Fight& fight, int32_t k, int32_t x, int32_t y);
void DrawFlagLabels(TBX& screen, TBX_Fight& fight, int32_t k, int32_t x, int32_t y);
void DrawLifeLabel(TBX& screen, TBX_Fight& fight, int32_t k, int32_t x, int32_t y);
void DrawLinkedLifeLabel(TBX& screen, TBX_Fight& fight, int32_t lifeIndex, int32_t maxIndex, int32_t y, int32_t x);
int32_t ReloadBarWidth(int32_t seconds);
// Damage, healing and "Miss" (kinds 0 digits, 100 text, 1 sign, 2 Miss).
void DrawNumber(int32_t x, int32_t y, int32_t kind, std::string_view text, int32_t colourSet);
uint16_t NumberColour(int32_t colourSet);
// The settings of the number drawer (a character's game settings) and the
// roster's digit pictures by colour set 1..14 (null: not loaded).
bool ShowBattleNumbers();
bool PictureDigits();
extern std::array<TMyImage*, 15> DigitPictures;

// The art name of a master-table code on maps 1750/1751 (the contest data
// fills it; "" none).
extern std::function<std::string(int32_t code)> MasterArtNameOf;

// ---- attack animations ----
void PlayAttackAnimation(TBX& screen, TBX_Fight& fight, int32_t kind, int32_t slot, int32_t targetY,
                         int32_t targetX, int32_t fromY, int32_t fromX);
// One step of an attack flight: the move animation of the martial-arts data
// (true when it ended). Replaceable for tests; the default plays the slot of
// the move loaded for the caller key and ends at once without the data.
struct AttackFlight {
  std::function<bool(int32_t moveId, int32_t key, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY)> Play;
};
extern AttackFlight AttackFlights;
// The own attack's flight ended and its hit report waits for the attack's
// time (cleared when the report leaves; a new battle clears it).
extern uint8_t OwnLandedWaiting;
