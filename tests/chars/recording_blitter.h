// A character blitter that records every drawing call instead of drawing,
// installed for the life of the object.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "chars/man_effect_draw.h"
#include "res/gk_memsur.h"

class RecordingBlitter : public CharacterBlitter {
 public:
  struct Call {
    std::string What;  // "add", "addkey", "key", "figure", "sprite", "text", "signpic", "signtext", "extra"
    const Tgk_MemSur* Pic = nullptr;
    int32_t X = 0, Y = 0;
    Rect Source{};
    bool Small = false;
    int32_t Id = 0;  // figure code or sprite id
    int32_t Direction = 0, Frame = 0, Action = 0;
    std::string Text;
    int32_t Width = 0;
    uint16_t Colour = 0;
    HoverObject* Owner = nullptr;  // the object a hit makes hovered
    std::array<uint16_t, 3> Worn{};  // a figure's worn items
  };
  std::vector<Call> Calls;
  // When set, a sprite drawn with an owner it accepts makes that owner
  // hovered, as the mouse over the sprite's pixels would.
  std::function<bool(const Call&)> SpriteHit;

  RecordingBlitter() { SetCharacterBlitter(this); }
  ~RecordingBlitter() override { SetCharacterBlitter(nullptr); }

  void AddRect(const Tgk_MemSur& pic, int32_t x, int32_t y, const Rect& source, bool keyed) override {
    Call c{keyed ? "addkey" : "add", &pic, x, y, source};
    Calls.push_back(c);
  }
  void KeyRect(const Tgk_MemSur& pic, int32_t x, int32_t y, const Rect& source) override {
    Call c{"key", &pic, x, y, source};
    Calls.push_back(c);
  }
  void Figure(bool small, int32_t x, int32_t y, uint8_t figure, int32_t direction, int32_t frame, int32_t action,
              int32_t, std::array<uint16_t, 3>& worn, HoverObject* owner) override {
    Call c{"figure", nullptr, x, y, {}, small, figure, direction, frame, action};
    c.Owner = owner;
    c.Worn = worn;
    Calls.push_back(c);
  }
  void Sprite(bool small, int32_t x, int32_t y, int32_t id, int32_t direction, int32_t frame, int32_t action, int32_t,
              HoverObject* owner) override {
    Call c{"sprite", nullptr, x, y, {}, small, id, direction, frame, action};
    c.Owner = owner;
    Calls.push_back(c);
    if (owner != nullptr && SpriteHit && SpriteHit(c)) GameHover.hovered = owner;
  }
  void Text(int32_t x, int32_t y, uint16_t colour, int32_t width, std::string_view text) override {
    Call c{"text", nullptr, x, y};
    c.Text = std::string(text);
    c.Width = width;
    c.Colour = colour;
    Calls.push_back(c);
  }
  void SignPicture(std::string_view name, int32_t x, int32_t y) override {
    Call c{"signpic", nullptr, x, y};
    c.Text = std::string(name);
    Calls.push_back(c);
  }
  void SignText(int32_t x, int32_t y, uint16_t colour, int32_t width, std::string_view text) override {
    Call c{"signtext", nullptr, x, y};
    c.Text = std::string(text);
    c.Width = width;
    c.Colour = colour;
    Calls.push_back(c);
  }

  // Id is the picture; the destination in Source, the source's left in X.
  void StretchIcon(int32_t picId, const Rect& dest, const Rect& source) override {
    Call c{"stretch", nullptr, source.left, source.top, dest};
    c.Id = picId;
    Calls.push_back(c);
  }
  void Label(int32_t x, int32_t y, uint16_t colour, int32_t width, int32_t, std::string_view text) override {
    Call c{"label", nullptr, x, y};
    c.Text = std::string(text);
    c.Width = width;
    c.Colour = colour;
    Calls.push_back(c);
  }

  // Id is the kind, Frame the routine (0 the flag's, 1..3 the kind bytes').
  void ExtraEffect(int32_t routine, int32_t kind, int32_t x, int32_t y, int32_t tint, int32_t action,
                   HoverObject*) override {
    Call c{"extra", nullptr, x, y, {}, false, kind, tint, routine, action};
    Calls.push_back(c);
  }

  std::vector<Call> Of(const std::string& what) const {
    std::vector<Call> out;
    for (const Call& c : Calls)
      if (c.What == what) out.push_back(c);
    return out;
  }
};
