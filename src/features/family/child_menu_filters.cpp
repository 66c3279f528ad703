// The child menu's filter pages: ticked lists of item names. Mode 7 picks
// the resources the own child keeps when it gathers, mode 8 the battle drops
// it picks up (both at most ten, sent to the server), mode 9 the resources
// the player's own gathering keeps (written to the settings, never sent).
#include <algorithm>
#include <cstdio>

#include "features/family/child_item_lists.h"
#include "features/family/child_menu_parts.h"
#include "features/family/family_windows.h"
#include "features/family/mir_childmanager.h"
#include "requests/gk_msgsender.h"
#include "res/item_table.h"
#include "stage/gk_gameset.h"
#include "ui/gk_button.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "ui/mir_scrollbar.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/list_popups.h"
#include "windows/world_click_callbacks.h"

namespace {

// The settings byte of a tab's (1..4) row i or extra j: the rows of tab t
// from (t - 1) x 50, the extras from (t + 1) x 100.
size_t KeepFlagIndex(int32_t tab, size_t i, size_t rows) {
  // Index i runs on through the rows into the extras, so the caller must pass the same row count
  // when it reads and when it writes. With 10 rows in tab 2, i = 3 gives byte 53 and i = 12, the
  // third extra, gives 302. The rows of tab 4 start at 150 and the extras of tab 1 at 200, so the
  // ranges stay apart as long as a tab has at most 50 rows.
  return i < rows ? static_cast<size_t>((tab - 1) * 50) + i : static_cast<size_t>((tab + 1) * 100) + (i - rows);
}

// The tab is not checked and must be 1..4. The result refers into the shared lists, so a page that
// wants to alter its rows has to copy them first.
const std::vector<uint16_t>& FilterRows(uint8_t mode, int32_t tab) {
  const ChildItemLists& lists = ChildItemLists::Get();
  const auto t = static_cast<size_t>(tab - 1);
  return mode == 9 ? lists.OwnRows[t] : lists.ChildRows[t];
}

constexpr const char* kFilterTabNames[4] = {"伐木", "采矿", "农夫", "捕鱼"};

}  // namespace

// Fills TabIds and TabFlags, two vectors per tab that run in parallel: a flag belongs to the id at
// the same index, so both must grow together. The scroll bar is created before FillNames because
// FillNames sets its item count.
void TMir_ChildMenu::BuildFilters() {
  ConfirmButton = new Tgk_Button(this);
  ConfirmButton->SetBounds(70, 390, 56, 30);
  ConfirmButton->SetPicture("Buy002");
  ConfirmButton->OnClick = [this] { Confirm(); };
  ReturnAllButton = new Tgk_Button(this);
  ReturnAllButton->SetBounds(190, 390, 56, 30);
  ReturnAllButton->SetPicture("Buy003");
  ReturnAllButton->OnClick = [this] { ClearTicks(); };
  ListBar = TMir_ScrollBar::Create(this);
  ListBar->SetBounds(287, 120, 25, 265);
  ListBar->RowsShown = ListRows;
  const ChildItemLists& lists = ChildItemLists::Get();
  if (Mode == 8) {
    // Mode 8 has a single list and uses slot 0 alone. It is a copy, so ids added for this page
    // don't reach the shared list.
    TabIds[0] = lists.Pickups;
    TabFlags[0].assign(TabIds[0].size(), 0);
    // The slots hold ids as signed words, so an id above 32767 is stored negative (58413 as -7123)
    // and must be cast back before the search. A zero slot is empty.
    if (ChildTable != nullptr)
      for (int16_t raw : ChildTable->PickIds) {
        const auto id = static_cast<uint16_t>(raw);
        if (id == 0) continue;
        auto at = std::find(TabIds[0].begin(), TabIds[0].end(), id);
        if (at != TabIds[0].end()) {
          TabFlags[0][static_cast<size_t>(at - TabIds[0].begin())] = 1;
        } else {
          // A saved id that the standard list lacks gets its own ticked row at the front. Without
          // it, the next confirm would drop the id, since the slots are rebuilt from the rows.
          TabIds[0].insert(TabIds[0].begin(), id);
          TabFlags[0].insert(TabFlags[0].begin(), 1);
        }
      }
  } else {
    for (int32_t t = 1; t <= 4; ++t) {
      auto& ids = TabIds[static_cast<size_t>(t - 1)];
      ids = FilterRows(Mode, t);
      // Counted before the extras are appended, because KeepFlagIndex needs the border between the
      // two.
      const size_t rows = ids.size();
      // The extras take part in loading and saving the flags but get no visible row: FillNames
      // stops at the row count, and TickEntry accepts only entries that have a name.
      if (Mode == 9) {
        const auto& extras = lists.Extras[static_cast<size_t>(t - 1)];
        ids.insert(ids.end(), extras.begin(), extras.end());
      }
      auto& flags = TabFlags[static_cast<size_t>(t - 1)];
      flags.assign(ids.size(), 0);
      for (size_t i = 0; i < ids.size(); ++i) {
        if (Mode == 7 && ChildTable != nullptr)
          flags[i] = std::find(ChildTable->KeepIds.begin(), ChildTable->KeepIds.end(), static_cast<int16_t>(ids[i])) !=
                             ChildTable->KeepIds.end()
                         ? 1
                         : 0;
        if (Mode == 9 && GameSettings != nullptr) {
          const size_t at = KeepFlagIndex(t, i, rows);
          flags[i] = at < GameSettings->KeepFlags.size() && GameSettings->KeepFlags[at] == 1 ? 1 : 0;
        }
      }
    }
  }
  FillNames();
  RecountTicks();
  // The opening count comes from the saved slots instead of the flags, so a kept id that no tab
  // lists is counted too. The next tick or clear recounts from the flags.
  if (Mode == 7 && ChildTable != nullptr)
    SelectedCount = static_cast<uint8_t>(
        std::count_if(ChildTable->KeepIds.begin(), ChildTable->KeepIds.end(), [](int16_t id) { return id != 0; }));
}

// Names holds the visible rows of the current tab, index for index with TabIds, so an entry number
// fits both. The bar goes back to the top because the old position could lie beyond the end of a
// shorter list.
void TMir_ChildMenu::FillNames() {
  Names.clear();
  const size_t rows = Mode == 8 ? TabIds[0].size() : FilterRows(Mode, Tab).size();
  const auto& ids = TabIds[Mode == 8 ? 0 : static_cast<size_t>(Tab - 1)];
  for (size_t i = 0; i < rows && i < ids.size(); ++i) Names.push_back(FamilyItemName(ids[i]));
  if (ListBar != nullptr) {
    ListBar->ScrollToTop();
    ListBar->SetItemCount(static_cast<int32_t>(Names.size()));
  }
}

// Sums the ticks of all four tabs, so the limit of mode 7 holds across tabs and not per tab. Mode
// 9 has no limit and keeps no count.
void TMir_ChildMenu::RecountTicks() {
  if (Mode == 9) return;
  int32_t n = 0;
  for (const auto& flags : TabFlags) n += static_cast<int32_t>(std::count(flags.begin(), flags.end(), 1));
  SelectedCount = static_cast<uint8_t>(n);
}

// Turns a row on screen into an index of Names: with the bar at position 5, row 3 is entry 8.
int32_t TMir_ChildMenu::EntryOfRow(int32_t row) const { return row + (ListBar != nullptr ? ListBar->Position : 0); }

// Tab 5 of mode 7 is no page but a command that asks whether to keep everything. The answer
// reaches the menu through ChildMenuWindow, tested when it arrives, and not through a captured
// pointer, because the menu may be gone by then.
void TMir_ChildMenu::SelectTab(int32_t tab) {
  if (Mode == 7 && tab == 5) {
    if (SharedConfirmBox == nullptr) return;
    SharedConfirmBox->AskWithTag(
        0, "确定小孩做技能时，开采系所获得的资源全部保留",
        [](DialogContext, bool ok, int32_t) {
          if (ChildMenuWindow) ChildMenuWindow->KeepAllAnswered(ok);
        },
        this);
    return;
  }
  if (Mode == 8 || tab < 1 || tab > 4 || tab == Tab) return;
  // Only the names are rebuilt. The ticks of the tab being left stay in TabFlags and still count
  // at confirm.
  Tab = static_cast<uint16_t>(tab);
  FillNames();
}

// A refusal makes the menu modal again and leaves the ticks as they were. A yes sends the byte 1
// under the same number that FilterConfirm uses with byte 2, then closes without sending the
// ticked list.
void TMir_ChildMenu::KeepAllAnswered(bool ok) {
  if (!ok) {
    if (GameMenuHandler != nullptr) GameMenuHandler->SetModal(true, this);
    return;
  }
  ChildMenuSend(Mode == 7 ? 25 : 26, std::string(1, '\x01'));
  Close();
}

// Takes an index of the whole list, not a row on screen. The limit is tested only when a tick is
// being set, so a full list can still be unticked.
void TMir_ChildMenu::TickEntry(int32_t entry) {
  if (Mode < 7 || entry < 0 || entry >= static_cast<int32_t>(Names.size())) return;
  auto& flags = TabFlags[Mode == 8 ? 0 : static_cast<size_t>(Tab - 1)];
  if (static_cast<size_t>(entry) >= flags.size()) return;
  uint8_t& f = flags[static_cast<size_t>(entry)];
  if (Mode != 9 && f == 0 && SelectedCount > MaxTicks - 1) return ChildMenuNotice("最多只能设定10项");
  f = f != 0 ? 0 : 1;
  RecountTicks();
}

// Clears the current tab alone; ticks on the other tabs remain. In mode 9 this includes the
// extras, which have no row of their own.
void TMir_ChildMenu::ClearTicks() {
  if (Mode < 7) return;
  auto& flags = TabFlags[Mode == 8 ? 0 : static_cast<size_t>(Tab - 1)];
  std::fill(flags.begin(), flags.end(), 0);
  RecountTicks();
}

void TMir_ChildMenu::NameTyped(bool ok, const std::string& text) {
  if (ok && Mode == 8) {
    // The first record of that name in table order gives the item id; the
    // empty record 0 is no item.
    const int32_t index = IndexOfItemName(text);
    const uint16_t id = index > 0 ? ItemTable[static_cast<size_t>(index)].Id() : 0;
    if (id != 0) {
      // The new row goes to the front, where FillNames scrolls to, and starts unticked, so the
      // limit is tested when the player ticks it.
      TabIds[0].insert(TabIds[0].begin(), id);
      TabFlags[0].insert(TabFlags[0].begin(), 0);
      FillNames();
    }
  }
  // Runs after a cancel or an unknown name as well, so the menu gets its modal state back from the
  // prompt either way.
  if (GameMenuHandler != nullptr) GameMenuHandler->SetModal(true, this);
}

void TMir_ChildMenu::FilterConfirm() {
  if (Mode == 9) {
    if (GameSettings != nullptr) {
      for (int32_t t = 1; t <= 4; ++t) {
        // Must be the same row count that BuildFilters used, or the extras would be written to
        // other bytes than they were read from.
        const size_t rows = FilterRows(9, t).size();
        const auto& flags = TabFlags[static_cast<size_t>(t - 1)];
        for (size_t i = 0; i < flags.size(); ++i) {
          const size_t at = KeepFlagIndex(t, i, rows);
          if (at < GameSettings->KeepFlags.size()) GameSettings->KeepFlags[at] = flags[i];
        }
      }
      // Called after the flags of all four tabs are written, so the rebuild works from the
      // complete set.
      GameSettings->RebuildDiscardList();
    }
    ChildMenuNotice("设定技能要保留的资源 完成");
    return Close();
  }
  // The request has a fixed length of ten words with unused slots left zero. Two ticks give two
  // ids and eight zeros, and an empty list still sends ten zeros.
  std::array<int16_t, 10> slots{};
  size_t n = 0;
  for (size_t t = 0; t < (Mode == 8 ? 1u : 4u); ++t)
    for (size_t i = 0; i < TabFlags[t].size() && i < TabIds[t].size() && n < slots.size(); ++i)
      if (TabFlags[t][i] != 0) slots[n++] = static_cast<int16_t>(TabIds[t][i]);
  std::string data;
  for (int16_t id : slots) data += Tgk_MsgSender::WordToBytes(static_cast<uint16_t>(id));
  // Byte 2 goes out ahead of the list itself, in contrast to the byte 1 of the keep-all answer.
  ChildMenuSend(Mode == 7 ? 25 : 26, std::string(1, '\x02'));
  ChildMenuSend(Mode == 7 ? 18 : 19, data);
  // The local table takes the new slots at once, without waiting for an answer, so reopening the
  // page shows the ticks just confirmed.
  if (ChildTable != nullptr) (Mode == 7 ? ChildTable->KeepIds : ChildTable->PickIds) = slots;
  Close();
}

// Expects coordinates relative to the window. Rows are 20 apart but react on 17 pixels: y = 165 is
// row 1 (160..176), while y = 158 falls in the gap and gives -1. The names left below the scroll
// position limit the rows that react.
int32_t TMir_ChildMenu::RowAt(int32_t x, int32_t y) const {
  if (x < 30 || x > 222) return -1;
  const int32_t shown =
      std::min<int32_t>(ListRows, static_cast<int32_t>(Names.size()) - (ListBar != nullptr ? ListBar->Position : 0));
  for (int32_t r = 0; r < shown; ++r)
    if (y >= 140 + 20 * r && y <= 156 + 20 * r) return r;
  return -1;
}

// Returns 0 for no tab. The pitch must match the one in DrawFilters: tab 3 covers x 140..172 in
// mode 7 but 160..192 in mode 9.
int32_t TMir_ChildMenu::TabAt(int32_t x, int32_t y) const {
  if (Mode == 8 || y < 44 || y > 60) return 0;
  const int32_t pitch = Mode == 7 ? 45 : 55, tabs = Mode == 7 ? 5 : 4;
  for (int32_t i = 1; i <= tabs; ++i)
    if (x >= 50 + pitch * (i - 1) && x <= 82 + pitch * (i - 1)) return i;
  return 0;
}

void TMir_ChildMenu::MouseDown(uint8_t shift, int32_t x, int32_t y) {
  Tgk_Form::MouseDown(shift, x, y);
  if (Mode < 7) return;
  // The hit tests work relative to the window. The areas below repeat the positions at which
  // DrawFilters draws the texts, so moving a text means changing both places.
  const int32_t wx = x - Left, wy = y - Top;
  if (const int32_t tab = TabAt(wx, wy); tab != 0) return SelectTab(tab);
  if (Mode == 7 && wx >= 46 && wx <= 174 && wy >= 75 && wy <= 91) {
    ShowListPopupByCode(255, 120, std::string());
    return;
  }
  if (Mode == 8 && wx >= 180 && wx <= 244 && wy >= 44 && wy <= 64) {
    if (SharedConfirmBox == nullptr) return;
    SharedConfirmBox->AskWithTag(
        0, "是否设定小孩在战斗中，捡取所有掉落的物品",
        [](DialogContext, bool ok, int32_t) {
          if (ChildMenuWindow) ChildMenuWindow->KeepAllAnswered(ok);
        },
        this);
    return;
  }
  if (Mode == 8 && wx >= 180 && wx <= 276 && wy >= 100 && wy <= 116) {
    if (SharedTextPrompt == nullptr) return;
    SharedTextPrompt->AskText(
        "请输入物品名称",
        [](DialogContext, bool ok, const std::string& text) {
          if (ChildMenuWindow) ChildMenuWindow->NameTyped(ok, text);
        },
        this);
    return;
  }
  if (const int32_t row = RowAt(wx, wy); row >= 0) TickEntry(EntryOfRow(row));
}

void TMir_ChildMenu::DrawFilters(Surface& target) {
  const int32_t hx = mouseX_ - Left, hy = mouseY_ - Top;
  auto text = [&](int32_t x, int32_t y, int32_t colour, const std::string& s, int32_t back = 0) {
    DrawWidgetText(target, {0, Left + x, Top + y, 0, colour, back, 300, 20, s, back == 0});
  };
  auto pic = [&](const char* name, int32_t x, int32_t y, const Rect* part = nullptr) {
    // A missing picture set or an unknown name only leaves the picture out; the rest of the page
    // is still drawn.
    if (WidgetPics == nullptr) return;
    const int32_t id = WidgetPicIndex(name);
    if (id < 0) return;
    if (part != nullptr)
      WidgetPics->DrawPicRect(id, target, Left + x, Top + y, *part, true);
    else
      WidgetPics->DrawPic(id, target, Left + x, Top + y, true);
  };
  pic("bullet01", 11, 11);
  pic("bullet02", 274, 11);
  pic("bullet03", 11, 405);
  pic("bullet04", 274, 405);
  // The frame is put together from two cuts of one picture: the left 233 pixels at x 30 and the
  // end piece at 263, exactly where the first cut stops.
  const Rect lifeLeft{0, 0, 233, 34}, lifeRight{300, 0, 323, 34};
  pic("Life01", 30, 35, &lifeLeft);
  pic("Life01", 263, 35, &lifeRight);
  const int32_t hotTab = TabAt(hx, hy);
  if (Mode == 7 || Mode == 9) {
    const int32_t pitch = Mode == 7 ? 45 : 55;
    for (int32_t i = 1; i <= (Mode == 7 ? 5 : 4); ++i) {
      const bool lit = i == Tab || i == hotTab;
      text(50 + pitch * (i - 1), 44, 0xFFFF, i <= 4 ? kFilterTabNames[i - 1] : "全留", lit ? 0x001F : 0);
    }
    text(46, 75, Mode == 7 ? 0xFFFF : 0x0841, Mode == 7 ? "[设定资源归放处]" : "(设定做技能时获得资源的筛选)",
         Mode == 7 && hx >= 46 && hx <= 174 && hy >= 75 && hy <= 91 ? 0x001F : 0);
    if (Mode == 7) {
      text(46, 95, 0x0841, "(设定做技能时获得资源的筛选)");
      text(46, 115, 0x0841, "共已设定   项(最多10项)");
      // The count is a byte, so at most three digits and the closing zero go into the buffer. It
      // is drawn into the gap left in the text above.
      char count[8];
      std::snprintf(count, sizeof count, "%2d", SelectedCount);
      text(110, 115, 0xFFFF, count);
    } else {
      text(46, 95, 0xFFFF, "(黑方块->保留,白方块->舍弃)");
    }
  } else {
    text(70, 44, 0xFFFF, "设定捡取物品", 0x001F);
    text(180, 44, 0xFFFF, "全部保留", hx >= 180 && hx <= 244 && hy >= 44 && hy <= 64 ? 0x001F : 0);
    text(180, 100, 0xFFFF, "输入物品名称", hx >= 180 && hx <= 276 && hy >= 100 && hy <= 116 ? 0x001F : 0);
  }
  const int32_t hotRow = RowAt(hx, hy);
  const auto& flags = TabFlags[Mode == 8 ? 0 : static_cast<size_t>(Tab - 1)];
  // Both boxes are cut from one picture. The white one is drawn for each listed row and the black
  // one over it when the row is ticked.
  const Rect white{11, 0, 23, 12}, black{0, 0, 11, 12};
  for (int32_t r = 0; r < ListRows; ++r) {
    const int32_t entry = EntryOfRow(r);
    if (entry < 0 || entry >= static_cast<int32_t>(Names.size())) break;
    text(70, 140 + 20 * r, r == hotRow ? 0xF800 : 0xFFE0, Names[static_cast<size_t>(entry)], r == hotRow ? 0x07E0 : 0);
    pic("Skl007", 40, 142 + 20 * r, &white);
    if (static_cast<size_t>(entry) < flags.size() && flags[static_cast<size_t>(entry)] != 0) pic("Skl007", 40, 142 + 20 * r, &black);
  }
}
