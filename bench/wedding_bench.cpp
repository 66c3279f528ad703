// The wedding booking table as it costs a frame: all 32 slots taken with
// two-line names and three prizes each, the mouse on a cell (its whole name
// and the prize tooltip drawn). The child menu's equipment page with full
// bags and worn cells, its pick-up list with the mouse on a row, and the
// child view with a child playing and talking. Pictures and glyphs are the
// demo's; "of_20ms_budget" is the frame's drawing as a share of the 20 ms
// frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench_font.h"
#include "demo_wedding.h"
#include "features/family/child_item_lists.h"
#include "features/family/family_windows.h"
#include "features/family/mir_childmanager.h"
#include "res/frame_now.h"
#include "glyph_writer.h"
#include "platform/surface.h"
#include "res/gk_file.h"
#include "res/item_table.h"
#include "text/gk_tpu_chin.h"
#include "text/glyph_files.h"
#include "ui/gk_menuhandler.h"
#include "ui/mir_grid.h"
#include "ui/widget_pics.h"

namespace {

// Builds the pictures on the first call and keeps them until the process ends, so the benches here
// share one set and WidgetPics can point at it without owning it.
MemoryPicSource& WeddingPictures() {
  static MemoryPicSource* pics = [] {
    std::vector<databuilder::NamedPicture> list;
    databuilder::AddWeddingWindowPictures(list, "");
    return bench::BenchPictures(list);
  }();
  return *pics;
}

// The four bytes of v, lowest first: 2880 (0x0B40) becomes 40 0B 00 00. The cast to unsigned keeps
// the shifts free of sign bits.
std::string BenchLe32(int32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
  return s;
}

void BM_WeddingTableFullFrame(benchmark::State& state) {
  WidgetPics = &WeddingPictures();
  // Remembers whether the font was made here: one that was already there is used as it is and must
  // outlive this bench.
  const bool ownFont = GameFont == nullptr;
  if (ownFont) CreateGameFont(2);
  Tgk_MenuHandler handler;
  GameMenuHandler = &handler;
  const uint16_t prizes[3] = {61001, 61002, 61003};
  const char* const prizeNames[3] = {"玉佩", "金钗", "银镯"};
  // A prize is found by its id through ItemIdIndex, so each needs both a named row and an index
  // entry: 61001 leads to row 29990, 61002 to 29991.
  for (int i = 0; i < 3; ++i) {
    ItemTable[29990 + i].SetName(prizeNames[i]);
    ItemIdIndex[prizes[i]] = static_cast<uint16_t>(29990 + i);
  }
  {
    // The table is one 4-byte number, then for each slot its number as a byte (1 to 32, not from
    // 0) and its record.
    std::string table = BenchLe32(2880);
    for (int s = 1; s <= 32; ++s) {
      const std::string name = "新郎官第" + std::to_string(s) + "号";
      std::string rec = BenchLe32(0) + std::string(1, static_cast<char>(name.size())) + name +
                        std::string(16 - name.size(), '\0');
      // Five bytes a prize, the id's low byte first: 61001 (0xEE49) gives 49 EE 00 00 00. The
      // braced list keeps the zero bytes, which a C string would end at.
      for (uint16_t p : prizes)
        rec += std::string{static_cast<char>(p & 0xFF), static_cast<char>(p >> 8), 0, 0, 0};
      table += std::string(1, static_cast<char>(s)) + rec;
    }
    TMir_BookWedding book;
    book.LoadTable(1, table);
    Surface back(800, 600);
    handler.Target = &back;
    // Comes to Left + 330, and Top + 176 below: three steps of 72 across and one of 42 down, then
    // 10 pixels further in to stay off the cell's edge.
    handler.MouseX = book.Left + 104 + 72 * 3 + 10;
    handler.MouseY = book.Top + 124 + 42 + 10;
    for (auto _ : state) {
      book.Render(handler);
      benchmark::DoNotOptimize(back.Row(200));
    }
    // The surface dies at the end of this block while the handler lives on, so the handler must
    // not keep its address.
    handler.Target = nullptr;
  }
  // Blanks the rows and index entries instead of restoring them, so the ids used here must be ones
  // that nothing else in the process relies on.
  for (int i = 0; i < 3; ++i) {
    ItemTable[29990 + i] = ItemRecord{};
    ItemIdIndex[prizes[i]] = 0;
  }
  state.counters["of_20ms_budget"] =
      benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  GameMenuHandler = nullptr;
  if (ownFont) FreeGameFont();
  WidgetPics = nullptr;
}
BENCHMARK(BM_WeddingTableFullFrame)->Unit(benchmark::kMicrosecond);

// The child menu in a mode, with bags of 310 items each, ten worn pieces
// and the 90 pick-up rows, rendered with the mouse over its list.
void ChildMenuFrame(benchmark::State& state, uint8_t mode) {
  WidgetPics = &WeddingPictures();
  const bool ownFont = GameFont == nullptr;
  if (ownFont) CreateGameFont(2);
  Tgk_MenuHandler handler;
  GameMenuHandler = &handler;
  TMir_ChildManager children;
  // The window finds the children, their bags and the pick-up lists through globals that point at
  // locals of this function; they are set before the menu is built and cleared after it is gone.
  ChildTable = &children;
  std::string rec(TMir_ChildManager::OwnChildRecordSize, '\0');
  rec[11] = 1;
  children.LoadOwnChild(rec);
  // Twenty ids repeat through each bag while the second key stays unique in it: entry 25 gets id
  // 11006 and key 25.
  for (auto& bag : children.Bags)
    for (size_t i = 0; i < bag.size(); ++i) bag[i] = {static_cast<uint16_t>(11001 + i % 20), static_cast<uint16_t>(i), 0, 0};
  for (auto& worn : children.WornSlots) worn = {11001, 1, 0};
  // Copies the whole bag on every call. It holds children by reference and does not check b, so b
  // must be an index into Bags, and the function must be dropped before children goes.
  GridChildBag = [&children](int32_t b) {
    std::vector<GridEntry> out;
    for (const auto& e : children.Bags[static_cast<size_t>(b)]) out.push_back({e.ItemId, e.SecondKey, e.Extra, e.State});
    return out;
  };
  ChildItemLists lists;
  for (uint16_t i = 0; i < 90; ++i) lists.Pickups.push_back(static_cast<uint16_t>(11001 + i % 20));
  ChildItemLists::Set(&lists);
  {
    TMir_ChildMenu menu(mode);
    menu.ShowPage();
    Surface back(800, 600);
    handler.Target = &back;
    handler.MouseX = menu.Left + 100;
    handler.MouseY = menu.Top + 185;
    uint32_t now = 1000000;
    for (auto _ : state) {
      // The clock restarts at 1000000 on each run of the bench, so every run animates through the
      // same times, beginning with 1000020.
      FrameNow = now += 20;
      menu.Render(handler);
      benchmark::DoNotOptimize(back.Row(200));
    }
    // Done while the surface and the menu still exist, so the handler is left with neither as
    // target or modal window when the block ends.
    handler.Target = nullptr;
    handler.SetModal(false, nullptr);
  }
  // The handler, the children and the lists are locals, so each global that leads to them is
  // emptied before the function returns.
  ChildItemLists::Set(nullptr);
  GridChildBag = nullptr;
  ChildTable = nullptr;
  state.counters["of_20ms_budget"] =
      benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  GameMenuHandler = nullptr;
  if (ownFont) FreeGameFont();
  WidgetPics = nullptr;
}

// A registered bench takes only the state, so the mode is fixed in a wrapper: 3 is the equipment
// page, 8 the pick-up list.
void BM_ChildMenuEquipmentFrame(benchmark::State& state) { ChildMenuFrame(state, 3); }
BENCHMARK(BM_ChildMenuEquipmentFrame)->Unit(benchmark::kMicrosecond);
void BM_ChildMenuPickupListFrame(benchmark::State& state) { ChildMenuFrame(state, 8); }
BENCHMARK(BM_ChildMenuPickupListFrame)->Unit(benchmark::kMicrosecond);

void BM_ChildViewFrame(benchmark::State& state) {
  WidgetPics = &WeddingPictures();
  const bool ownFont = GameFont == nullptr;
  if (ownFont) CreateGameFont(2);
  Tgk_MenuHandler handler;
  GameMenuHandler = &handler;
  {
    // A count byte, then that many records of 63 bytes: 1 + 2 * 63 = 127 bytes in all. The count
    // must match the keys in the loop.
    std::string list(1, '\x02');
    for (uint16_t key : {7, 8}) {
      std::string r(63, '\0');
      r[0] = static_cast<char>(key);
      r[2] = 1;
      r[3] = static_cast<char>(key == 7 ? 1 : 2);
      r[4] = 1;
      const std::string name = "小宝";
      r[10] = static_cast<char>(name.size());
      // Overwrites as many bytes as the name has, so the record keeps its 63 bytes; an insert
      // would shift the next child's record.
      r.replace(11, name.size(), name);
      list += r;
    }
    TMir_ViewChild view;
    view.ShowChildren(1, list);
    Surface back(800, 600);
    handler.Target = &back;
    uint32_t now = 1000000;
    for (auto _ : state) {
      FrameNow = now += 20;
      view.Render(handler);
      benchmark::DoNotOptimize(back.Row(200));
    }
    handler.Target = nullptr;
    handler.SetModal(false, nullptr);
  }
  state.counters["of_20ms_budget"] =
      benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  GameMenuHandler = nullptr;
  if (ownFont) FreeGameFont();
  WidgetPics = nullptr;
}
BENCHMARK(BM_ChildViewFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
