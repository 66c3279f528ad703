// The point-distribution window of the martial-art books and pills: the
// player spreads the book's points (proficiency, or martial-technique value
// for the first book) over his own arts, each up to the cap the server gives
// for it, and sends the whole distribution in one request; the server uses
// up the item. A singleton held in DrillPointsForm, modal while shown.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/gk_form.h"

class Tgk_Button;
class Tgk_CloseButton;
class Tgk_ScrollButton;

// One art's caps as the server lists them.
struct ArtCapEntry {
  uint16_t LevelCap = 0;
  int32_t ProficiencyCap = 0;
  uint16_t ArtId = 0;
};
using ArtCapTable = std::array<ArtCapEntry, 50>;

// The points given to the art of one list row.
struct PointAllocation {
  uint16_t ArtId = 0;
  int32_t Points = 0;
};

// A book or pill that distributes points.
struct BookType {
  uint16_t ItemId;
  int32_t Points;
  const char* Title;
  // The distribution request's sub-code after 0x31.
  uint8_t RequestCode;
  // The notice shown when the distribution goes out.
  const char* UsedNotice;
  // The longest amount the prompt's editor takes, in digits.
  int32_t PromptDigits;
};
// Indexed by the book type 0..10; type 0 distributes martial-technique
// value (amounts in 2 bytes), the others proficiency (4 bytes).
extern const std::array<BookType, 11> BookTypes;

class Tdov_DrillWugon : public Tgk_Form {
 public:
  static constexpr int32_t kRows = 9;
  static constexpr int32_t kThumbTop = 78;
  Tdov_DrillWugon();
  ~Tdov_DrillWugon() override;

  int32_t ArtCount = 0;
  // The list index of the pressed art, -1 for none.
  int32_t Selected = -1;
  // The largest amount the prompt accepts for the pressed art.
  int32_t InputMaximum = 0;
  int32_t FirstRow = 0;
  int32_t VisibleRows = 0;
  int32_t ScrollOffset = 0;
  std::vector<std::string> Names;
  // Points left to distribute.
  int32_t Points = 0;
  uint8_t Book = 0;
  std::vector<uint16_t> ArtIds;
  std::vector<uint16_t> Levels;
  std::vector<int32_t> Proficiencies;
  Tgk_ScrollButton* Thumb = nullptr;
  Tgk_CloseButton* CloseButton = nullptr;
  Tgk_Button* UpButton = nullptr;
  Tgk_Button* OkButton = nullptr;
  Tgk_Button* DownButton = nullptr;
  ArtCapTable ArtCaps{};
  std::array<PointAllocation, 50> Allocations{};

  // Whether the book type accepts the art (types 9 and 10 take only the
  // arts of their lists).
  static bool BookAcceptsArt(uint8_t book, uint16_t artId);
  // Takes the book's points and asks the server for the caps (0x31 0x10);
  // a type above 10 changes nothing.
  void SetBookType(uint8_t type);
  // Lists the own role's arts the book accepts; focuses the window, modal.
  void FillList();
  // The first cap entry of the art, nullptr when the table has none.
  const ArtCapEntry* FindArtCap(uint16_t artId) const;
  // A press on an art: its allocation goes back to the pool, then the
  // amount is asked for, up to what its cap leaves.
  void MouseDown(uint8_t button, int32_t x, int32_t y) override;
  // The prompt's answer (n is -1 after cancel).
  void PointsEntered(bool ok, int32_t n);
  // The distribution request: 0x31, the book's code, then art id and
  // amount of each row holding points; empty when no row holds any.
  std::string DistributionRequest() const;
  // OK: the request at once, or after asking whether to give up the points
  // left.
  void OkClick();
  void Confirmed(bool ok, const std::string& request);
  void Close();
  void ScrollUp();
  void ScrollDown();
  void ThumbMoved();
  void PlaceThumb();
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& h) override;

 private:
  int32_t background_ = -1;
  int32_t track_ = -1;
};

// The window; null while it is not open.
extern Tdov_DrillWugon* DrillPointsForm;
// The item use of a book or pill: the window (created when missing) takes
// the book type and lists the arts.
void OpenDrillPoints(uint8_t bookType);
