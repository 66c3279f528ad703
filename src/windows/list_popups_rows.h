// What the table of list pop-ups shares between its files: the
// bounded payload cursor, the small helpers of list_popups.cpp, and the
// fillers and row handlers of the lists built in list_popups_more.cpp.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

class TMir_Form;

namespace listpopups {

// A bounded cursor over a payload: a read past the end marks the cursor
// spent and gives zeros, so a cut record is never used.
class Cursor {
 public:
  explicit Cursor(const std::string& s, size_t at = 0) : s_(s), at_(at) {}
  bool Has(size_t n) const { return at_ <= s_.size() && s_.size() - at_ >= n; }
  uint8_t U8() { return Has(1) ? static_cast<uint8_t>(s_[at_++]) : Spend<uint8_t>(); }
  uint16_t U16() {
    if (!Has(2)) return Spend<uint16_t>();
    const auto v = static_cast<uint16_t>(static_cast<uint8_t>(s_[at_]) | static_cast<uint8_t>(s_[at_ + 1]) << 8);
    at_ += 2;
    return v;
  }
  uint32_t U32() {
    if (!Has(4)) return Spend<uint32_t>();
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(s_[at_ + i])) << (8 * i);
    at_ += 4;
    return v;
  }
  std::string Bytes(size_t n) {
    if (!Has(n)) return Spend<std::string>();
    std::string v = s_.substr(at_, n);
    at_ += n;
    return v;
  }
  // A length byte and that many bytes.
  std::string Text() {
    if (!Has(1)) return Spend<std::string>();
    const size_t n = static_cast<uint8_t>(s_[at_]);
    if (!Has(1 + n)) return Spend<std::string>();
    ++at_;
    return Bytes(n);
  }
  // A length byte and its text within a field of `width` bytes.
  std::string ShortString(size_t width) {
    if (!Has(width) || width == 0) return Spend<std::string>();
    const size_t n = std::min<size_t>(static_cast<uint8_t>(s_[at_]), width - 1);
    std::string v = s_.substr(at_ + 1, n);
    at_ += width;
    return v;
  }
  void Skip(size_t n) {
    if (!Has(n)) {
      Spend<int>();
      return;
    }
    at_ += n;
  }
  bool Spent() const { return spent_; }

 private:
  template <typename T>
  T Spend() {
    spent_ = true;
    at_ = s_.size();
    return T{};
  }
  const std::string& s_;
  size_t at_;
  bool spent_ = false;
};

std::string Pad(const std::string& s, size_t width);
std::string RightAlign(const std::string& s, size_t width);
std::string Word(int32_t v);
std::string Long(int32_t v);
std::string StrippedName(const std::string& row, size_t bytes);
void Ask(const std::string& question, std::function<void()> onOk);
TMir_Form* ListOf(void* context);
bool HasRow(const TMir_Form* list, int32_t row);
void DropRow(TMir_Form& list, size_t i);
void OnWarehouseRowHover(void* context, int32_t index);
void ModalAgain(TMir_Form* list);

// 185/46 and 185/47: the faction's members and apprentices.
bool FillFactionMembers(TMir_Form& list, const std::string& data);
bool FillApprentices(TMir_Form& list, const std::string& data);
void OnTraineeExpelChosen(void* context, int32_t row);
void OnTraineeExpelConfirmed(void* context, bool ok, int32_t tag);
// 191/8: "上线中" beside a hovered member the roster knows.
void OnStaffRowHover(void* context, int32_t index);
// 191/63: the pregnancy's start and due date.
bool FillPregnancyDates(TMir_Form& list, const std::string& data);
void AfterPregnancyDates(TMir_Form& list);
// 255/100: the death notice menu, and the notices of a row.
bool FillDeathNoticeMenu(TMir_Form& list, const std::string& data);
void AfterDeathNoticeMenu(TMir_Form& list);
void OnDeathNoticeChosen(void* context, int32_t row);
// 255/110, 113, 116, 117, 120: the midwife and the child's menus.
bool FillMidwife(TMir_Form& list, const std::string& data);
void OnMidwifeChosen(void* context, int32_t row);
bool FillChildSettings(TMir_Form& list, const std::string& data);
void OnChildSettingChosen(void* context, int32_t row);
// The refill threshold: 0 or a cancel nothing, above attribute 28 "数量过多".
void OnInnerForceThresholdSet(void* context, bool ok, int32_t n);
// 255/111: the child's shopping plan; OK sends it with the trip's route.
bool FillChildShop(TMir_Form& list, const std::string& data);
void AfterChildShop(TMir_Form& list);
void OnChildBuyChosen(void* context, int32_t row);
void OnChildBuyAmount(void* context, bool ok, int32_t n);
void OnChildBuyCleared(void* context);
void OnChildBuyConfirmed(void* context);
// 255/112: a work skill arms the work cursor; row 5 stops the work.
bool FillChildSkills(TMir_Form& list, const std::string& data);
void OnChildSkillChosen(void* context, int32_t row);
bool FillNursery(TMir_Form& list, const std::string& data);
void OnNurseryChosen(void* context, int32_t row);
bool FillChildrenToFetch(TMir_Form& list, const std::string& data);
void OnChildTakeBackChosen(void* context, int32_t row);
bool FillResourceTargets(TMir_Form& list, const std::string& data);
void OnResourcePlaceChosen(void* context, int32_t row);

// A date-time (days since 1899-12-30, the fraction the time of day) as
// "yyyy/m/d , hh:mm:ss"; empty outside the years 1..9999.
std::string PopupDateText(double value);

}  // namespace listpopups
