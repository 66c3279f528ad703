// Characters on the current map and their roster. Entry 0 of the roster is
// the own character. Grown as the map and character features are built.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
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

  // Where the character walks to, its action (0 standing) and the tick its
  // current walk started.
  int32_t TargetX = 0;
  int32_t TargetY = 0;
  uint8_t Action = 0;
  uint32_t MoveStart = 0;
  // The mount: present flag, kind, name, its two values, and whether the
  // character rides it.
  bool HasHorse = false;
  uint8_t HorseKind = 0;
  std::string HorseName;
  uint16_t HorseValue16 = 0;
  int32_t HorseValue32 = 0;
  uint8_t Riding = 0;
  // Where the mount stands, and places it beside the character again.
  int32_t HorseX = 0;
  int32_t HorseY = 0;
  void PlaceHorse() {
    HorseX = X;
    HorseY = Y;
  }
  // The speed value the server gives (see the walk rules).
  int32_t SpeedValue = 0;
  // The special walk state of some maps (flag and value).
  uint8_t SpecialWalk = 0;
  int32_t SpecialWalkValue = 0;
  // Set while the character escorts a cart.
  uint8_t EscortsCart = 0;
  // The speech bubble over the character: its text and whether item links
  // in it are checked.
  std::string SpeechText;
  uint8_t SpeechChecksLinks = 0;
  void Say(const std::string& text, bool checkLinks) {
    SpeechText = text;
    SpeechChecksLinks = checkLinks ? 1 : 0;
  }
  // The base profession (merchants are 11..18 and 138..145).
  int32_t Profession = 0;
  // The party: id (0 none), the leader's id and whether this is the leader.
  int32_t PartyId = 0;
  int32_t LeaderId = 0;
  uint8_t PartyLeader = 0;
  // A timed effect picture over the character (its entry name; empty none)
  // and the tick it ends.
  std::string TimedEffectPic;
  uint32_t TimedEffectUntil = 0;

  // Puts the character at (x, y) facing the direction, standing, with its
  // target at its position and its walk clock reset to now.
  void PlaceAt(int32_t x, int32_t y, uint8_t direction);

  // Stops where the character stands: its walk target becomes its position
  // and it stands (action 0).
  void StopHere() {
    TargetX = X;
    TargetY = Y;
    Action = 0;
  }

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
  // The shown action's sub-kind, frame delay and frame count (the kind is
  // Action).
  int32_t ActionSub = 0;
  int32_t ActionDelay = 0;
  int32_t ActionFrames = 0;
  void SetAction(uint8_t kind, int32_t sub, int32_t delay, int32_t frames) {
    Action = kind;
    ActionSub = sub;
    ActionDelay = delay;
    ActionFrames = frames;
  }
};

// The offset of one step in a facing direction 0..7 (0 south, then
// clockwise: south-west, west, north-west, north, north-east, east,
// south-east).
void DirectionStep(uint8_t direction, int32_t& dx, int32_t& dy);

class Tgk_ManManager {
 public:
  // The mount copy kept across a scene change (8119 and back).
  struct HorseRecord {
    bool Kept = false;
    uint8_t Kind = 0;
    std::string Name;  // at most 10 characters (bytes of GBK text)
    uint16_t Value16 = 0;
    int32_t Value32 = 0;
    uint8_t MountByte = 0;  // the own role's riding byte
    uint8_t Riding = 0;     // the own character's riding byte
  };
  HorseRecord HorseKept;
  // Set while the own character follows a planned path.
  bool PathActive = false;
  // The own character as it was before the last scene change.
  Tgk_Man SavedOwn;
  // How long the shared timed effect shows.
  static constexpr uint32_t TimedEffectMs = 15000;

  // Copies the own character's mount into HorseKept (name cut to 10 bytes,
  // never inside a double-byte character); roleRiding is the own role's byte.
  void KeepHorse(uint8_t roleRiding);
  // Copies the own character's state before a scene change.
  void SaveOwnState() { SavedOwn = men_[0]; }
  // Makes the own entry anew for (x, y): its walk, target and timed effect
  // end; the id comes from the own role when there is one; the name, party
  // and mount stay.
  void ResetOwnCharacter(int32_t x, int32_t y);
  void ClearPath() { PathActive = false; }
  // Index of the character with the id, -1 when it is not on the map.
  int IndexOfId(int32_t id) const;
  // The ids of up to 250 other characters near the own character: in scene
  // kinds 2, 3 and 5 those inside the 800x600 view around it, otherwise
  // every other character of the roster.
  std::vector<int32_t> CollectNearbyIds(int32_t sceneKind) const;
  // The effect picture "199" over the character with the id for
  // TimedEffectMs from now; nothing when the character is not on the map.
  void StartTimedEffect(int32_t id, uint32_t now);
  // Tries the 8 points at the distance around (x, y), the facing direction
  // first, then its neighbours alternately right and left; the first point
  // for which isFree answers true is the result.
  static bool FindFreeSpotAround(int32_t x, int32_t y, int32_t distance, uint8_t direction,
                                 const std::function<bool(int32_t, int32_t)>& isFree, int32_t& outX,
                                 int32_t& outY);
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
  // The ids of the other characters inside the rectangle (map pixels,
  // left/top inclusive), at most max of them, in roster order.
  std::vector<int32_t> CollectNearbyIds(int32_t left, int32_t top, int32_t width, int32_t height,
                                        size_t max) const;
  // The roster's walk target (-1 none).
  int32_t WalkTarget = -1;

 private:
  // A deque: adding characters keeps references to the others (the roster
  // holds one to the own character) valid.
  std::deque<Tgk_Man> men_;
};

// The roster of the current map; null outside the game.
extern Tgk_ManManager* MapCharacters;
