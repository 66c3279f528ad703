// The wishing lights of map 2808: 36 lanterns the server puts up, drawn in
// depth order with the characters. A light that carries a wish glows into
// the light map and names its wisher under the mouse; a press opens the wish
// or asks the server for the right to wish on a free light, and the server's
// grant opens the wish-writing window. One wish a day per character.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "res/hover_slot.h"
#include "ui/gk_form.h"

class Tgk_Button;
class TMir_Memo;

inline constexpr int32_t kWishLightMap = 2808;
inline constexpr int32_t kWishLightCount = 36;

class Tqel_WishLight : public HoverObject {
 public:
  static constexpr int32_t kFrameWidth = 95;
  static constexpr int32_t kFrameHeight = 204;
  static constexpr int32_t kFrames = 5;
  static constexpr uint32_t kStepMs = 250;

  Tqel_WishLight(int32_t number, int32_t x, int32_t y, int32_t picture);

  int32_t Toggle = 0;
  int32_t Frame = 0;
  int32_t X = 0;
  int32_t Y = 0;
  int32_t Number = 0;
  int32_t Picture = -1;
  uint32_t LastStep = 0;
  uint8_t HasWish = 0;
  std::string Wisher;
  std::string Wish;

  // The light's frame, glow and hover test at the view origin (map 2808 only).
  void DrawOnMap(int32_t viewLeft, int32_t viewTop);
  // "许愿者：" and the wisher's name under the light, for the hovered light.
  void DrawWisherHint(Surface& target, int32_t viewLeft, int32_t viewTop) const;
  // A press: read the wish, refuse a second wish of the day, or ask for the light.
  void Click();
};

class Tqel_WhishLightHandler {
 public:
  // Lights 1..36 at their places, none with a wish.
  Tqel_WhishLightHandler();

  std::array<std::unique_ptr<Tqel_WishLight>, kWishLightCount> Lights;
  uint8_t ChosenLight = 0;
  uint8_t WishedToday = 0;

  struct Place {
    int32_t X, Y;
  };
  static const std::array<Place, kWishLightCount> Places;
  // "glt002" for lights 1..11 and 21..31, "glt001" for the others.
  static const char* PictureName(int32_t number);

  Tqel_WishLight* Light(int32_t number) const;
  // Sets one light's wish; false (nothing set) for a number outside 1..36.
  bool SetWish(int32_t ownerId, int32_t number, std::string_view text);
  // Frees the lights and closes a wish window that is open.
  void ClearLights();
  // The lights inside the view (with a margin of one picture) go into the
  // map view's draw list by their depth; map 2808 only.
  void AddToDrawList(int32_t viewLeft, int32_t viewTop);
  // The light under the mouse in this frame, or null.
  Tqel_WishLight* Hovered() const;
};

// The wish-writing window: a memo of at most 100 characters and an OK button.
class Tqel_EditWishMsg : public Tgk_Form {
 public:
  Tqel_EditWishMsg();
  int32_t Background = -1;
  int32_t Decoration1 = -1;  // "wish1" (traditional mode only)
  int32_t Decoration2 = -1;  // "wish3" or "wish2"
  Tgk_Button* OkButton = nullptr;
  TMir_Memo* Memo = nullptr;

  void Open();
  // The memo's lines joined; empty: "你还没许愿啊" and the window stays.
  void Send();
  void Close();
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& h) override;
};

// The wish-reading window: the wish of one light; any press closes it.
class Tqel_ReadWishMsg : public Tgk_Form {
 public:
  Tqel_ReadWishMsg();
  int32_t Background = -1;
  int32_t LightNumber = 0;

  void ShowWish(int32_t number);
  void Close();
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& h) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
};

extern Tqel_WhishLightHandler* WishLights;
extern Tqel_EditWishMsg* WishEditor;
extern Tqel_ReadWishMsg* WishReader;

// The server's wishing-light messages (type 188): 74 one wish, 75 several,
// 76 the grant to wish on a light, 77 the lights made or reset (code 2
// concerns the riddle lanterns and is not handled here). The body is the
// payload after the sub-code. Throws RangeError on a record cut short;
// records before it stay applied.
void HandleWishLightMessage(uint8_t sub, const std::string& body);
// Frees the lights and the two windows (the game stage ends).
void FreeWishLights();
