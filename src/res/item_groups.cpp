/*
 * Answers questions about item ids, faction codes and server numbers from fixed tables and ranges.
 * The lookups scan short tables in order and give 0, false or an empty string when nothing
 * matches. Two tables can change at run time: the faction names and the barred item rows, which
 * InitConventionBarredItems has to fill before they are of use.
 */
#include "res/item_groups.h"

#include <initializer_list>

#include "platform/errors.h"
#include "res/item_rules.h"

// The index is the slot, so FactionNames must keep the same order. Being const, the array is
// visible to other sources only through the extern declaration in the header.
const std::array<uint8_t, 18> FactionCodes = {0,  25, 36, 32, 26, 33, 21, 22, 10,
                                              11, 12, 15, 19, 23, 27, 14, 13, 101};

std::array<std::string, 18> FactionNames = {"", "", "", "", "", "", "", "", "",
                                            "", "", "", "", "", "", "", "", "江湖武学"};

std::array<std::vector<uint16_t>, 20> ConventionBarredItems;

namespace {

// Both ends of a range belong to it; a single id is written as a range with equal ends.
constexpr IdRange kExchangeRefusedBooks[] = {
    {57003, 57003}, {57027, 57027}, {57031, 57032}, {57034, 57035}, {57037, 57039},
    {57055, 57060}, {57087, 57089}, {57092, 57093}, {57113, 57113}, {57122, 57122},
    {57130, 57130}, {57137, 57137}, {57159, 57160}, {57163, 57163},
};

// first..last map to book .. book + (last - first).
struct BookRange {
  uint16_t first;
  uint16_t last;
  uint16_t book;
};

// The ranges do not overlap, so their order does not affect the result. Ids in a gap, such as
// 57857, have no book.
constexpr BookRange kSecretBooks[] = {
    {33553, 33557, 57237}, {33624, 33635, 57242}, {33742, 33742, 57254},
    {33788, 33813, 57255}, {57701, 57701, 57001}, {57702, 57702, 57004},
    {57703, 57714, 57007}, {57715, 57720, 57021}, {57721, 57721, 57040},
    {57722, 57722, 57043}, {57723, 57724, 57045}, {57725, 57726, 57048},
    {57727, 57729, 57051}, {57730, 57730, 57062}, {57731, 57732, 57065},
    {57733, 57734, 57068}, {57735, 57735, 57071}, {57736, 57736, 57074},
    {57737, 57737, 57169}, {57738, 57745, 57075}, {57746, 57748, 57084},
    {57749, 57750, 57094}, {57751, 57752, 57097}, {57753, 57754, 57101},
    {57755, 57759, 57104}, {57760, 57761, 57111}, {57762, 57765, 57114},
    {57766, 57768, 57119}, {57769, 57769, 57123}, {57770, 57772, 57170},
    {57773, 57777, 57124}, {57778, 57781, 57131}, {57782, 57782, 57136},
    {57783, 57783, 57138}, {57784, 57785, 57140}, {57786, 57791, 57143},
    {57792, 57792, 57150}, {57793, 57797, 57152}, {57798, 57798, 57158},
    {57799, 57800, 57161}, {57801, 57802, 57164}, {57803, 57803, 57168},
    {57804, 57804, 57002}, {57805, 57806, 57005}, {57807, 57808, 57019},
    {57809, 57811, 57028}, {57812, 57812, 57033}, {57813, 57813, 57036},
    {57814, 57815, 57041}, {57816, 57816, 57044}, {57817, 57817, 57047},
    {57818, 57818, 57050}, {57819, 57819, 57064}, {57820, 57820, 57067},
    {57821, 57821, 57070}, {57822, 57823, 57072}, {57824, 57825, 57090},
    {57826, 57826, 57173}, {57827, 57827, 57096}, {57828, 57828, 57103},
    {57829, 57830, 57109}, {57831, 57835, 57174}, {57836, 57836, 57129},
    {57837, 57837, 57139}, {57838, 57838, 57142}, {57839, 57839, 57149},
    {57840, 57854, 57179}, {57855, 57855, 57151}, {57856, 57856, 57157},
    {57858, 57860, 57194}, {57862, 57900, 57198},
};

}  // namespace

void InitConventionBarredItems() {
  // Rows are filled by appending, so without this a second call would double every id. It empties
  // rows 17 to 19 too, so ids for those must be added after this call.
  for (auto& row : ConventionBarredItems) row.clear();
  static const std::initializer_list<uint16_t> kRows[16] = {
      {24064, 24116}, {24067, 24119}, {24069, 24121}, {24070, 24122, 24127},
      {24068, 24120}, {24108, 24123}, {24109, 24124}, {24060, 24112},
      {24061, 24113}, {24062, 24114}, {24065, 24117}, {24066, 24118},
      {24063, 24115}, {24110, 24125}, {24111, 24126}, {24128, 24129},
  };
  // Row numbers start at 1 and kRows at 0: row 1 receives 24064 and 24116 from kRows[0].
  for (int row = 1; row <= 16; ++row)
    for (uint16_t id : kRows[row - 1]) AddConventionBarredItem(row, id);
}

void AddConventionBarredItem(int row, uint16_t itemId) {
  // Checked here because the array's subscript does no check of its own; row 0 is refused and so
  // stays empty.
  if (row < 1 || row > 19) throw RangeError();
  ConventionBarredItems[row].push_back(itemId);
}

// Higher bits are dropped, so 65537 gives 1 and -1 gives 65535.
uint16_t ItemIdOfValue(int64_t value) { return static_cast<uint16_t>(value & 0xFFFF); }

bool IsFragmentExchangeRefused(uint16_t id) {
  for (const auto& r : kExchangeRefusedBooks)
    if (id >= r.first && id <= r.last) return true;
  return false;
}

uint16_t RequiredSecretBook(uint16_t id) {
  for (const auto& r : kSecretBooks)
    if (id >= r.first && id <= r.last) return static_cast<uint16_t>(r.book + (id - r.first));
  return 0;
}

bool IsEquipSlotNumber(int32_t n) { return n >= 1 && n <= 9; }

int FactionSlotOfCode(int32_t code) {
  // Slot 0 also holds code 0, but 0 doubles as the answer for no match, so the search starts at
  // slot 1. Code 36 gives 2 and code 101 gives 17.
  if (code == 0) return 0;
  for (int slot = 1; slot <= 17; ++slot)
    if (FactionCodes[slot] == code) return slot;
  return 0;
}

std::string FactionNameOfCode(int32_t code) {
  // Slot 0 stands for code 0 and for unknown codes, so both give an empty name.
  int slot = FactionSlotOfCode(code);
  return slot == 0 ? std::string() : FactionNames[slot];
}

int ServerBand(int32_t n) {
  // Both ends count: 100 is in band 1, 101 in band 2, and 0 or 401 in none.
  if (n >= 1 && n <= 100) return 1;
  if (n >= 101 && n <= 200) return 2;
  if (n >= 201 && n <= 300) return 3;
  if (n >= 301 && n <= 400) return 4;
  return 0;
}
