// Characters on the current map and their roster. Entry 0 of the roster is
// the own character. Grown as the map and character features are built.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

class Tgk_Man {
 public:
  int32_t Id = 0;
  // Non-zero while the character is aboard a ship (set by the ship messages).
  uint8_t AboardShip = 0;
  // The map the character is on.
  uint16_t MapNumber = 0;
  // Current position in map pixels.
  int32_t X = 0;
  int32_t Y = 0;

  // Direction 0..7 the character faces.
  uint8_t Direction = 4;
  std::string Name;

  // Fills the character from its 50-byte record: id (32-bit) at 1, name with
  // its length byte at 5, map (16-bit) at 39, x at 43, y at 47. RangeError
  // for a shorter record or a name longer than its field.
  static constexpr size_t RecordSize = 50;
  void LoadFromRecord(const std::string& record);

  // The position on the sea while aboard a ship.
  int32_t SeaX = 0;
  int32_t SeaY = 0;

  int32_t GetX() const { return X; }
  int32_t GetY() const { return Y; }
  void SetPosition(int32_t x, int32_t y) {
    X = x;
    Y = y;
  }
  // The id of the companion that follows the character (0 none), and on a
  // companion the order it carries (flag 1 and the order's value).
  int32_t CompanionId = 0;
  uint8_t CarriesOrder = 0;
  uint16_t OrderValue = 0;
  // The action the character shows: kind, sub-kind, frame delay and frame
  // count.
  int32_t Action[4] = {0, 0, 0, 0};
  void SetAction(int32_t kind, int32_t sub, int32_t delay, int32_t frames) {
    Action[0] = kind;
    Action[1] = sub;
    Action[2] = delay;
    Action[3] = frames;
  }
};

class Tgk_ManManager {
 public:
  Tgk_ManManager() : men_(1) {}
  // The own character (entry 0); always present.
  Tgk_Man& OwnCharacter() { return men_[0]; }
  const Tgk_Man& OwnCharacter() const { return men_[0]; }
  // Adds a character with that id unless it is listed; the first character
  // added fills the blank own entry.
  Tgk_Man& AddMan(int32_t id);
  // Null outside 0..count-1.
  Tgk_Man* GetByIndex(int index);
  int Count() const { return static_cast<int>(men_.size()); }
  // The index of a character id, -1 when absent.
  int IndexOf(int32_t id) const;
  // The roster's walk target (-1 none).
  int32_t WalkTarget = -1;

 private:
  // A deque: adding characters keeps references to the others (the roster
  // holds one to the own character) valid.
  std::deque<Tgk_Man> men_;
};

// The roster of the current map; null outside the game.
extern Tgk_ManManager* MapCharacters;
