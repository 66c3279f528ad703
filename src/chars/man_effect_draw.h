// The drawing calls of the map characters' teleport effect, figure variants,
// overlays and race markers. They go through one blitter so that a test can
// install a recording one and read what was drawn where; the game uses the
// default, which draws into the frame picture through the sprite engine.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/surface.h"
#include "res/hover_slot.h"

class Tgk_MemSur;
class Tgk_Mem8bit;

class CharacterBlitter {
 public:
  virtual ~CharacterBlitter() = default;
  // Part of a picture onto the frame picture: added (no colour key) or
  // copied with the picture's colour key.
  virtual void AddRect(const Tgk_MemSur& pic, int32_t x, int32_t y, const Rect& source, bool keyed);
  virtual void KeyRect(const Tgk_MemSur& pic, int32_t x, int32_t y, const Rect& source);
  // A figure (full size, or small: 3/4) and a numbered sprite.
  virtual void Figure(bool small, int32_t x, int32_t y, uint8_t figure, int32_t direction, int32_t frame,
                      int32_t action, int32_t tint, std::array<uint16_t, 3>& worn, HoverObject* owner);
  virtual void Sprite(bool small, int32_t x, int32_t y, int32_t id, int32_t direction, int32_t frame,
                      int32_t action, int32_t tint, HoverObject* owner);
  // Outlined 16-pixel text into the frame picture.
  virtual void Text(int32_t x, int32_t y, uint16_t colour, int32_t width, std::string_view text);
  // An interface picture and outlined text (line height 25) on the surface
  // of the map view's sign pass.
  virtual void SignPicture(std::string_view name, int32_t x, int32_t y);
  virtual void SignText(int32_t x, int32_t y, uint16_t colour, int32_t width, std::string_view text);
  // An interface picture's source part scaled into the destination on the
  // overlay surface, keyed (a negative id draws nothing); and text on the
  // overlay surface with its line height (the children's work icon and
  // name).
  virtual void StretchIcon(int32_t picId, const Rect& dest, const Rect& source);
  virtual void Label(int32_t x, int32_t y, uint16_t colour, int32_t width, int32_t lineHeight, std::string_view text);
  // An extra effect of a character at its screen point: routine 0 is the
  // flag's, 1..3 those of the kind bytes. No kind has pictures of its own
  // yet, so the default draws nothing.
  virtual void ExtraEffect(int32_t routine, int32_t kind, int32_t x, int32_t y, int32_t tint, int32_t action,
                           HoverObject* owner);
};

// The blitter in use: the installed one, else the default.
CharacterBlitter& CharacterDraw();
// Installs a blitter (null: the default again).
void SetCharacterBlitter(CharacterBlitter* blitter);

// A palette picture of an archive under the data folder; null when the entry
// is missing or broken. The archive's absence is answered apart, so that the
// caller can say which archive is missing.
bool EffectArchiveExists(std::string_view archive);
std::unique_ptr<Tgk_Mem8bit> LoadEffectPicture(std::string_view archive, std::string_view entry);
