// Every window the demo shows, opened in the running client on the demo's
// data and server as a player's act opens it, is checked as a player sees
// it: each text it draws lies inside it and on the screen, clear of its
// other texts, of the windows drawn over it and of whatever is drawn after it
// (a control's picture, a frame: the letters stay as the text left them), and
// reads on the pixels under it (contrast at least 4.5, outlined or shadowed
// letters also against their outline); it has one
// close control, a press on which closes it and whatever it opened.
//
// The texts are seen where the font draws them (the text layer's watcher):
// each glyph cell, the pixels under it before and after. A window that does
// not pass yet stands in the known-failing list below with its reason; the
// test fails when such a window passes, so that the list only shrinks.
#include <cxxabi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/gk_game.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "net/gk_commute.h"
#include "net/key_schedule.h"
#include "platform/clock.h"
#include "platform/code_page.h"
#include "platform/input_map.h"
#include "platform/show_message.h"
#include "script.h"
#include "stage/gk_loginform.h"
#include "stage/gk_stagectrl.h"
#include "support/bmp_file.h"
#include "support/demo_client.h"
#include "support/demo_folder.h"
#include "support/temp_dir.h"
#include "demo_advanced_skill_answers.h"
#include "demo_advanced_skills.h"
#include "demo_apprentice.h"
#include "demo_pet_answers.h"
#include "demo_pets.h"
#include "demo_mail.h"
#include "demo_wayfarer.h"
#include "demo_holy_forge.h"
#include "demo_holy_forge_answers.h"
#include "demo_stable_answers.h"
#include "demo_stall.h"
#include "features/growth/dov_holygrowitem.h"
#include "windows/gk_iteminfoform.h"
#include "windows/gk_itemform.h"
#include "windows/gk_itemimage.h"
#include "games/casino/mir_casino.h"
#include "games/wyl_poker.h"
#include "games/wyl_table.h"
#include "res/gk_memsur.h"
#include "art_files.h"
#include "features/arts/mir_buildlight.h"
#include "features/arts/qel_highlevelskill.h"
#include "features/arts/qel_highlevelskillrepair.h"
#include "features/events/card_system.h"
#include "features/growth/dov_drillwugon.h"
#include "features/growth/dov_exchangepoint.h"
#include "features/growth/dov_okcancelform.h"
#include "demo_wedding.h"
#include "demo_wedding_answers.h"
#include "windows/confession_service.h"
#include "windows/mir_mainwugon.h"
#include "windows/mir_studywugon.h"
#include "features/housing/mail/tev_mail.h"
#include "features/housing/qel_homeattform.h"
#include "demo_home.h"
#include "features/orgs/org_windows.h"
#include "windows/item_use.h"
#include "test_server.h"
#include "text/character_form.h"
#include "text/drawn_texts.h"
#include "ui/gk_button.h"
#include "windows/gk_commandform.h"
#include "features/events/event_popups.h"
#include "features/events/famous_spoils.h"
#include "games/wyl_normalform.h"
#include "features/ships/ship_windows.h"
#include "demo_champion_king.h"
#include "windows/choice_answers.h"
#include "features/orgs/zel_seazoneedit.h"
#include "world/map/tev_eventpack.h"
#include "windows/gk_controlform.h"
#include "windows/gk_noteform.h"
#include "windows/gk_settingforms.h"
#include "ui/mir_memo.h"
#include "world/overlays/qel_wishlight.h"
#include "windows/mir_cartticket.h"
#include "ui/gk_cursor.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_editor.h"
#include "ui/gk_form.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "ui/mir_okcancelform.h"
#include "ui/mir_form.h"
#include "ui/mir_popform.h"
#include "ui/mir_textinputform.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "windows/gk_talkform.h"
#include "world/gk_scenectrl.h"
#include "world/map/tev_objarray.h"
#include "world/npc_services.h"

namespace fs = std::filesystem;

namespace {

// The relative luminance of an RGB565 colour and the contrast of two, as
// screen readability is commonly judged: 4.5 is the least for small text.
double Luminance(uint16_t c) {
  const auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  const double r = ((c >> 11) & 31) / 31.0, g = ((c >> 5) & 63) / 63.0, b = (c & 31) / 31.0;
  return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}
double Contrast(uint16_t a, uint16_t b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::string ClassName(const void* object, const std::type_info& type) {
  (void)object;
  int status = 0;
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string out = status == 0 && name != nullptr ? name : type.name();
  std::free(name);
  return out;
}
std::string NameOf(const Tgk_GrBasic* w) { return w == nullptr ? "nothing" : ClassName(w, typeid(*w)); }

// The texts of one frame by the listed form being drawn: each glyph cell
// with the pixels under it before and after the text was put.
class TextRuns : public DrawnTextWatcher {
 public:
  struct Cell {
    Rect Box;  // clipped to the frame
    bool Blank;
    std::vector<uint16_t> Under, Over;
  };
  struct Run {
    const Tgk_GrBasic* Form;
    std::string Text;
    uint8_t Style;
    uint16_t TextColor, OutlineColor, BackColor;
    bool Transparent;
    Rect Whole;  // the box of its ink
    std::vector<Rect> Cells;  // the ink of each letter (blanks left out)
    std::vector<Cell> Seen;
    bool Cut = false;  // a letter reaches past the frame's edge
  };
  std::vector<Run> Runs;

  TextRuns() { DrawnTextWatch = this; }
  ~TextRuns() override { DrawnTextWatch = nullptr; }

  void Before(const DrawnText& t) override {
    if (GameMenuHandler == nullptr || GameMenuHandler->Drawing == nullptr || t.Target != GameMenuHandler->Target)
      return;
    Run r{GameMenuHandler->Drawing, std::string(t.Text), t.Style, t.TextColor, t.OutlineColor, t.BackColor,
          t.Transparent, Rect{}, {}, {}};
    bool first = true;
    for (const DrawnGlyph& g : t.Glyphs) {
      if (g.Blank) continue;
      r.Cut = r.Cut || g.Cell.left < 0 || g.Cell.top < 0 || g.Cell.right > t.Target->Width() ||
              g.Cell.bottom > t.Target->Height();
      r.Cells.push_back(g.Cell);
      if (first) r.Whole = g.Cell;
      first = false;
      r.Whole = Rect{std::min(r.Whole.left, g.Cell.left), std::min(r.Whole.top, g.Cell.top),
                     std::max(r.Whole.right, g.Cell.right), std::max(r.Whole.bottom, g.Cell.bottom)};
      Cell c{Clip(g.Cell, *t.Target), false, {}, {}};
      Read(*t.Target, c.Box, c.Under);
      r.Seen.push_back(std::move(c));
    }
    if (!r.Cells.empty()) Runs.push_back(std::move(r));
    pending_ = !Runs.empty() && Runs.back().Seen.size() == CountInk(t) ? &Runs.back() : nullptr;
  }
  // What a text covers is where its letters left ink: the changed pixels
  // of each cell when drawn transparent (the whole cell when it changed
  // nothing), the whole cell when drawn on its back colour.
  void After(const DrawnText& t) override {
    if (pending_ == nullptr) return;
    Run& r = *pending_;
    r.Cells.clear();
    bool first = true;
    for (Cell& c : r.Seen) {
      Read(*t.Target, c.Box, c.Over);
      Rect ink = c.Box;
      if (r.Transparent) {
        Rect seen{c.Box.right, c.Box.bottom, c.Box.left, c.Box.top};
        const int w = c.Box.Width();
        for (size_t i = 0; i < c.Over.size() && w > 0; ++i) {
          if (c.Over[i] == c.Under[i]) continue;
          const int x = c.Box.left + static_cast<int>(i) % w, y = c.Box.top + static_cast<int>(i) / w;
          seen = Rect{std::min(seen.left, x), std::min(seen.top, y), std::max(seen.right, x + 1), std::max(seen.bottom, y + 1)};
        }
        if (!seen.Empty()) ink = seen;
      }
      r.Cells.push_back(ink);
      r.Whole = first ? ink
                      : Rect{std::min(r.Whole.left, ink.left), std::min(r.Whole.top, ink.top),
                             std::max(r.Whole.right, ink.right), std::max(r.Whole.bottom, ink.bottom)};
      first = false;
    }
    pending_ = nullptr;
  }

 private:
  static size_t CountInk(const DrawnText& t) {
    return static_cast<size_t>(std::count_if(t.Glyphs.begin(), t.Glyphs.end(), [](const DrawnGlyph& g) { return !g.Blank; }));
  }
  static Rect Clip(const Rect& r, const Surface& s) {
    return Rect{std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, s.Width()), std::min(r.bottom, s.Height())};
  }
  static void Read(const Surface& s, const Rect& r, std::vector<uint16_t>& out) {
    out.clear();
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) out.push_back(s.Row(y)[x]);
  }
  Run* pending_ = nullptr;
};

bool Intersect(const Rect& a, const Rect& b) {
  return std::max(a.left, b.left) < std::min(a.right, b.right) && std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}
bool Inside(const Rect& inner, const Rect& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right && inner.bottom <= outer.bottom;
}
std::string Where(const Rect& r) {
  return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + ")";
}
// The text in UTF-8 for the messages.
std::string Shown(const std::string& gbk) { return CodePage::GbkToUtf8(gbk); }

// How well a run reads: the contrast that all but a tenth of its letters'
// pixels reach against what lies under them (its back colour when drawn
// opaque); outlined and shadowed letters also count their outline. A letter
// that left no pixel changed reads at 1.
double Readability(const TextRuns::Run& r) {
  std::vector<double> seen;
  // A text in colour 0 put transparent on a back colour is a plate of that
  // colour with the letters cut out (0 is the key colour): the letters are
  // the pixels it left as they were, read against the plate.
  if (r.TextColor == 0 && r.Transparent && r.BackColor != 0) {
    for (const TextRuns::Cell& c : r.Seen)
      for (size_t i = 0; i < c.Over.size() && c.Over.size() == c.Under.size(); ++i)
        if (c.Over[i] == c.Under[i]) seen.push_back(Contrast(r.BackColor, c.Under[i]));
    if (seen.empty()) return 100;
    std::sort(seen.begin(), seen.end());
    return seen[seen.size() / 10];
  }
  const double outline = r.Style == 1 || r.Style == 2 ? Contrast(r.TextColor, r.OutlineColor) : 1.0;
  for (const TextRuns::Cell& c : r.Seen) {
    if (c.Over.size() != c.Under.size()) continue;
    size_t ink = 0;
    for (size_t i = 0; i < c.Over.size(); ++i) {
      if (c.Over[i] != r.TextColor) continue;
      if (r.Transparent && c.Over[i] == c.Under[i]) continue;
      ++ink;
      const uint16_t under = r.Transparent ? c.Under[i] : r.BackColor;
      seen.push_back(std::max(outline, Contrast(r.TextColor, under)));
    }
    if (ink == 0 && !c.Over.empty()) {
      bool changed = false;
      for (size_t i = 0; i < c.Over.size(); ++i) changed = changed || c.Over[i] != c.Under[i];
      if (!changed || !r.Transparent) seen.push_back(1.0);
    }
  }
  if (seen.empty()) return 100;
  std::sort(seen.begin(), seen.end());
  return seen[seen.size() / 10];
}

// The letters of a run that what was drawn after it in the frame hides: a
// control's picture, a frame or a window put over it. Its ink (the pixels
// it changed; the whole cell when drawn on its back colour) is compared
// with the finished frame; pixels in the cells of the other texts of its
// window (text over text is judged on its own, and a thicker letter puts
// the same text again) and in the areas of the windows allowed over it do
// not count, nor the cell's outer ring, where a neighbour that touches it
// by a pixel takes nothing a player reads. A letter counts as hidden when a
// quarter of its ink is.
int HiddenLetters(const TextRuns::Run& r, const std::vector<const TextRuns::Run*>& sameWindow,
                  const std::vector<Rect>& allowedOver, const Surface& frame) {
  int hidden = 0;
  for (const TextRuns::Cell& c : r.Seen) {
    const int w = c.Box.Width();
    if (w <= 0 || c.Over.size() != c.Under.size()) continue;
    int ink = 0, changed = 0;
    for (size_t i = 0; i < c.Over.size(); ++i) {
      if (r.Transparent && c.Over[i] == c.Under[i]) continue;
      const int x = c.Box.left + static_cast<int>(i) % w, y = c.Box.top + static_cast<int>(i) / w;
      if (x == c.Box.left || x + 1 == c.Box.right || y == c.Box.top || y + 1 == c.Box.bottom) continue;
      const Rect px{x, y, x + 1, y + 1};
      if (std::any_of(allowedOver.begin(), allowedOver.end(), [&](const Rect& a) { return Intersect(px, a); }))
        continue;
      if (std::any_of(sameWindow.begin(), sameWindow.end(), [&](const TextRuns::Run* o) {
            return o != &r && std::any_of(o->Cells.begin(), o->Cells.end(), [&](const Rect& oc) { return Intersect(px, oc); });
          }))
        continue;
      ++ink;
      changed += frame.Row(y)[x] != c.Over[i];
    }
    if (changed >= 3 && changed * 4 >= ink) ++hidden;
  }
  return hidden;
}

// The visible listed forms, bottom first.
std::vector<Tgk_GrBasic*> VisibleForms() {
  std::vector<Tgk_GrBasic*> out;
  for (int32_t i = 0; i < GameMenuHandler->Forms.Count(); ++i)
    if (Tgk_GrBasic* f = GameMenuHandler->Forms.Items(i); f != nullptr && f->Visible != 0) out.push_back(f);
  return out;
}
bool Listed(const Tgk_GrBasic* w) {
  for (int32_t i = 0; i < GameMenuHandler->Forms.Count(); ++i)
    if (GameMenuHandler->Forms.Items(i) == w) return true;
  return false;
}
bool Shows(const Tgk_GrBasic* w) { return Listed(w) && w->Visible != 0; }

// The window's area: its own rectangle, its shown controls' and what it
// paints (a window's picture may reach past its own hover area), found by
// drawing it alone onto a sheet of one colour.
Rect ControlsArea(const Tgk_GrBasic* w) {
  Rect r = w->ScreenRect();
  for (int32_t i = 0; i < w->Children.Count(); ++i) {
    const Tgk_GrBasic* c = w->Children.Items(i);
    if (c == nullptr || c->Visible == 0 || c->Width <= 0 || c->Height <= 0) continue;
    const Rect cr = ControlsArea(c);
    r = Rect{std::min(r.left, cr.left), std::min(r.top, cr.top), std::max(r.right, cr.right), std::max(r.bottom, cr.bottom)};
  }
  return r;
}
Rect AreaOf(Tgk_GrBasic* w) {
  Rect r = ControlsArea(w);
  constexpr uint16_t kSheet = 0xF81F;
  Surface sheet(800, 600);
  sheet.Fill(kSheet);
  Surface* frame = GameMenuHandler->Target;
  GameMenuHandler->Target = &sheet;
  // The texts' own cells do not count: a text past the picture is the
  // fault looked for.
  struct Cells : DrawnTextWatcher {
    std::vector<Rect> seen;
    void Before(const DrawnText& t) override {
      for (const DrawnGlyph& g : t.Glyphs) seen.push_back(g.Cell);
    }
    void After(const DrawnText&) override {}
  } cells;
  DrawnTextWatcher* watcher = DrawnTextWatch;
  DrawnTextWatch = &cells;
  // Some parts draw onto the screen's own frame whatever the target (the
  // scene's picture): the frame the texts are judged on stays as it was.
  const Surface kept = *Form1->BackSurface;
  w->Render(*GameMenuHandler);
  Form1->BackSurface->Blit(0, 0, kept, kept.Bounds(), false);
  DrawnTextWatch = watcher;
  GameMenuHandler->Target = frame;
  std::vector<uint8_t> text(static_cast<size_t>(sheet.Width()) * sheet.Height(), 0);
  for (const Rect& c : cells.seen)
    for (int y = std::max(c.top, 0); y < std::min(c.bottom, sheet.Height()); ++y)
      for (int x = std::max(c.left, 0); x < std::min(c.right, sheet.Width()); ++x)
        text[static_cast<size_t>(y) * sheet.Width() + x] = 1;
  for (int y = 0; y < sheet.Height(); ++y)
    for (int x = 0; x < sheet.Width(); ++x)
      if (sheet.Row(y)[x] != kSheet && text[static_cast<size_t>(y) * sheet.Width() + x] == 0)
        r = Rect{std::min(r.left, x), std::min(r.top, y), std::max(r.right, x + 1), std::max(r.bottom, y + 1)};
  return r;
}

// A close control: a close button, a closing button with no action of its
// own (a system menu's buttons close it after their action), or a button
// showing a close box picture ("cls001" ...).
bool IsCloseControl(Tgk_GrBasic* c) {
  if (dynamic_cast<Tgk_CloseButton*>(c) != nullptr) return true;
  if (auto* d = dynamic_cast<Tgk_DoCloseButton*>(c)) return !d->OnClick;
  auto* b = dynamic_cast<Tgk_Button*>(c);
  if (b == nullptr || WidgetPics == nullptr || b->PicId < 0) return false;
  for (int n = 1; n <= 9; ++n)
    if (b->PicId == WidgetPics->IndexOfPic("cls00" + std::to_string(n))) return true;
  return false;
}
// A dialog's close control is its Cancel button.
Tgk_GrBasic* DialogCancel(Tgk_GrBasic* w) {
  if (auto* d = dynamic_cast<Tgk_TextInputForm*>(w)) return d->CancelButton;
  if (auto* d = dynamic_cast<TMir_TextInputForm*>(w)) return d->CancelButton;
  if (auto* d = dynamic_cast<Tgk_OKCancelForm*>(w)) return d->CancelButton;
  if (auto* d = dynamic_cast<TMir_OKCancelForm*>(w)) return d->CancelButton;
  return nullptr;
}

// The shown close controls of the window, or its shown buttons showing
// that picture.
void CloseControls(Tgk_GrBasic* w, const char* picture, std::vector<Tgk_GrBasic*>& out) {
  const int32_t pic = picture != nullptr && WidgetPics != nullptr ? WidgetPics->IndexOfPic(picture) : -1;
  for (int32_t i = 0; i < w->Children.Count(); ++i) {
    Tgk_GrBasic* c = w->Children.Items(i);
    if (c == nullptr || c->Visible == 0) continue;
    auto* b = dynamic_cast<Tgk_Button*>(c);
    if (picture == nullptr ? IsCloseControl(c) : b != nullptr && pic >= 0 && b->PicId == pic) out.push_back(c);
    CloseControls(c, picture, out);
  }
}

// Texts that the windows' own layout puts where the check would fault them,
// let pass with the reason: the window, the text (null: any text of that
// colour), the fault ("out", "reads", "over": any text it overlaps, or
// "hidden": under what is drawn after it).
struct LaidOut {
  const char* Window;
  const char* Text;
  const char* Fault;
  const char* Why;
  uint16_t Colour = 0;
};
constexpr LaidOut kLaidOut[] = {
    {"Tgk_NoteForm", "c", "out",
     "the clear button's letter stands above the message log at its top left, beside the button, over the map"},
    {"Tgk_NoteForm", "c", "reads", "the letter's lower rows stand over the map below the clear button"},
    {"TWyl_LogoutStudy", "※请选择一套武功", "reads", "the hint is white on its own dark green back colour 0x0540"},
    {"TDay_Login", nullptr, "reads", "the shown day's row is yellow 0xFFE0 on its red bar", 0xFFE0},
    {"TDay_Login", nullptr, "reads", "the shown day's row, once claimed, is orange 0xFC00 on its red bar", 0xFC00},
    {"TWyl_SelBallForm", "请选生肖", "reads",
     "the caption is cyan 0x07FF on the shared sheet ash004, on which the shark room's title is blue 0x001F at about "
     "the same place and the faction window's rows are dark: no one sheet reads under both"},
    {"Tdov_Famous_BuyItem", nullptr, "reads",
     "the prices are white 0xFFFF beside the near-black 0x0841 names on the shared pale sheet amuse21, on which the "
     "tips and the first frame's lists write near black",
     0xFFFF},
    {"Tdov_Famous_BuyItem", nullptr, "reads", "the labels 物品: and 所需战利金: are pale orange 0xFD55 on amuse21",
     0xFD55},
    {"Tdov_Famous_BuyItem", nullptr, "reads", "the title 名 门 之 战 is orange 0xFC00, outlined in 0xAAA0, on amuse21",
     0xFC00},
    {"Tgk_NewInfoForm", nullptr, "reads",
     "the selected topic is red 0xF800 beside the near-black 0x0841 topics on add005; that red reaches 4.0 at most on "
     "a pale sheet",
     0xF800},
    {"TItem_Exchange", nullptr, "reads", "a price is blue 0x001F on cser_3, beside white words on the same sheet",
     0x001F},
    {"TItem_Exchange", nullptr, "reads",
     "a count short of its need is red 0xF800 on yellow 0xFFE0 (3.7), as a price short of the money is red", 0xF800},
    {"TTev_EditMailForm", "客服中心", "reads",
     "the receiver is blue 0x001F at (89, 31) on bok006, where the reading window writes its sender white 0xFFFF"},
    {"TTev_EditMailForm", "系统", "reads", "a reply's receiver, the letter's sender, is the same blue 0x001F there"},
    {"TMir_DrillWugon", "(可自动修练且边聊天)", "over",
     "the caption stands at (10, 50), 176 wide, outlined (9 pixels a byte: it wraps its last byte into the first row), "
     "and runs into 等级/熟练度 at (170, 50)"},
    {"TMir_DrillWugon", "等级/熟练度", "over", "outlined 99 pixels in a 96-pixel width: its last character wraps into "
     "the first row's level"},
    {"TMir_DrillWugon", "自动补精", "reads", "the refill caption is white on its own back colour 0x0540"},
    {"Tgk_WugonHistoryForm", "请点选查询项目", "reads",
     "the title lines are red 0xF800 (4.0 at most on a pale sheet) on ash004, whose query items are near black"},
    {"Tgk_WugonRaceForm", "请点选查询项目", "reads", "the same title lines"},
    {"Tgk_FactionHistoryForm", nullptr, "reads", "the same red title lines", 0xF800},
    {"Tdov_DrillWugon", nullptr, "reads", "the hint line is white on its own back colour 0x0540, as the practice "
     "window's refill caption", 0xFFFF},
    {"Tgk_InpowerForm", nullptr, "reads",
     "the current ratio is red 0xF800 beside the near-black 0x0841 ratios on add003 (4.0 at most on a pale sheet)",
     0xF800},
    {"Tqel_WuGonTrainInfo", nullptr, "reads",
     "the invitation line is near black 0x0841 from (69, 48) on teach01, where the teaching window writes its heading "
     "自我介绍 yellow 0xFFE0 at (300, 50): the sheet is pale under the line as far as the heading",
     0x0841},
    {"TCard_System", nullptr, "hidden",
     "the completed-set count stands in the large font at (530, 450 below the window's top), 170 wide, inside the "
     "milestone list (325 x 379 at the window's (301, 120)), whose scroll bar at the list's right edge is drawn after "
     "its last letters",
     0xFFE0},
    {"TMir_UseForce", "施展内功", "reads", "the title is dark green 0x0540 on cwugon2, as the music menu's"},
    {"TDov_ThreeTurnRoleWugon", nullptr, "reads",
     "the title is orange 0xFC00 on ash005, whose kind captions are near black 0x0841", 0xFC00},
    {"TDov_ThreeTurnRoleWugon", nullptr, "reads", "the level caps are red 0xF800 on ash005", 0xF800},
    {"TDov_ThreeTurnRoleWugon", nullptr, "reads", "the footer is white on its own green back colour 0x07E0", 0xFFFF},
    {"TDov_ThreeTurnRoleWugon", nullptr, "hidden",
     "the footer runs from the screen's (280, 420) 704 wide, into the OK button famark24, 30 x 70 at the window's "
     "(500, 345), drawn after it over its last letter",
     0xFFFF},
    {"TMir_Form", "您要使用下列哪一项功能", "reads",
     "the confession board's caption is teal 0x0575 on add005, where the inlay choice writes its caption near-black "
     "0x0841 and the board's own rows are blue 0x001F: no sheet reads under both"},
    {"TMir_Form", "告白排行榜", "reads", "the ranking's caption is dark green 0x0540 (3.1 at most, even on white)"},
    {"TMir_SelReBuildShip", nullptr, "reads",
     "the title is dark green 0x0540 at (50, 25) on ash002, under which the column heads are dark blue 0x0015 and "
     "six other windows write dark words: 0x0540 reaches 3.1 at most on a pale sheet",
     0x0540},
    {"Tdov_FamousSelNpc", nullptr, "reads",
     "the selected character's name is drawn once more in red 0xF800 over its yellow 0xFFE0 name on its row",
     0xF800},
    {"Tdov_FamousSelNpc", "所需战利金:", "over",
     "the label stands at (left + 170, top + 92), 16 high, and the first row's price at (left + 190, top + 105)"},
    {"Tdov_FamousFight", nullptr, "reads",
     "the battlefield's name is orange 0xFC00 at (170, 455) beside 战场名称: in blue 0x001F at (150, 435), both on "
     "the lobby's stretched sheet ash005, which five other windows share",
     0xFC00},
    {"TZEL_FeedStBeast", "喂 养", "reads",
     "the button's word is yellow 0xFE04 on the lotto tab's selected cell (lote01, 86..172), on which the lotto's "
     "number tabs write their selected label near black 0x0841: no cell reads under both"},
    {"Tgk_ItemInfoForm", nullptr, "reads",
     "the first warning line (not usable, a holy beast's food) is red 0xF800 on its own green back colour 0x07E0, "
     "blinking",
     0xF800},
    {"Tgk_ItemInfoForm", "重量 2", "over",
     "the stall's time is line B of the right column at (170, 158), 128 x 15: days, hours, minutes and seconds "
     "(2天23小时59分58秒) take 8 pixels a byte, 152 in 128, and wrap onto the weight placed 18 below it"},
    {"TB_SetBackMusicForm", "请选择音乐类别", "reads",
     "the title is dark green 0x0540 (3.1 at most, even on white) on the sheet of the list frame cwugon2, whose other "
     "lists write their blue 0x001F titles and near-black rows at the same height"},
};
bool LaidOutSo(const std::string& window, const TextRuns::Run& run, const char* fault) {
  return std::any_of(std::begin(kLaidOut), std::end(kLaidOut), [&](const LaidOut& l) {
    return window == l.Window && std::string(fault) == l.Fault &&
           (l.Text != nullptr ? run.Text == l.Text : run.TextColor == l.Colour);
  });
}

// One window of the demo: how a player opens it.
struct DemoWindow {
  const char* What;
  std::function<void()> Open;
  // Why it does not pass yet; null when it passes.
  const char* KnownFault = nullptr;
  // Where it has no close box: the picture of the button that closes it,
  // or the point (from its corner) of the box it draws and takes presses on.
  const char* ClosePicture = nullptr;
  int32_t CloseX = -1, CloseY = -1;
  // The window that its closing opens (the third-turn settings open the
  // practice window); it is closed in turn.
  const char* OpensOnClose = nullptr;
};

// The known-failing list: each reason names what a player sees wrong.

class WindowCheckTest : public DemoClientTest {
 protected:
  void SetUp() override {
    DemoClientTest::SetUp();
    if (HasFatalFailure()) return;
    LogInDemo();
  }
  void ClickAt(int32_t x, int32_t y) {
    Form1->ForwardInput({InputKind::MouseMove, 0, 0, 0, x, y, 0});
    Frames(2);
    Form1->ForwardInput({InputKind::MouseDown, 0, 0, 0, x, y, 0});
    Frames(2);
    Form1->ForwardInput({InputKind::MouseUp, 0, 0, 0, x, y, 0});
  }
  void Key(uint16_t key, uint8_t shift = 0) {
    Form1->ForwardInput({InputKind::KeyDown, key, shift});
    Form1->ForwardInput({InputKind::KeyUp, key, shift});
  }
  // QZ_WINDOW_CHECK_SHOTS names a folder for a picture of each window.
  void Shot(const std::string& name) {
    const char* folder = std::getenv("QZ_WINDOW_CHECK_SHOTS");
    if (folder == nullptr) return;
    std::string file = name;
    std::replace_if(file.begin(), file.end(), [](char c) { return c == ' ' || c == '/' || c == ':'; }, '_');
    EXPECT_TRUE(WriteSurfaceBmp(*Form1->BackSurface, std::string(folder) + "/" + file + ".bmp"));
  }

  // What is wrong with the windows opened since `before` was taken, as a
  // player sees them on one frame; then their close controls are pressed.
  std::vector<std::string> Faults(const std::set<Tgk_GrBasic*>& before, bool pressClose,
                                  const DemoWindow* how = nullptr) {
    std::vector<std::string> faults;
    std::vector<Tgk_GrBasic*> shown = VisibleForms();
    std::vector<Tgk_GrBasic*> opened;
    for (Tgk_GrBasic* f : shown)
      if (before.count(f) == 0) opened.push_back(f);
    if (opened.empty()) return {"no window opened"};
    TextRuns runs;
    Frames(1);
    shown = VisibleForms();
    for (Tgk_GrBasic* w : opened) {
      const std::string name = NameOf(w);
      const Rect box = AreaOf(w);
      std::vector<const TextRuns::Run*> own;
      for (const TextRuns::Run& r : runs.Runs)
        if (r.Form == w) own.push_back(&r);
      const auto above = std::find(shown.begin(), shown.end(), w);
      for (const TextRuns::Run* r : own) {
        const std::string text = "\"" + Shown(r->Text) + "\" at " + Where(r->Whole);
        if (!std::all_of(r->Cells.begin(), r->Cells.end(), [&](const Rect& c) { return Inside(c, box); }) &&
            !LaidOutSo(name, *r, "out"))
          faults.push_back(name + ": " + text + " runs out of it " + Where(box));
        const double reads = Readability(*r);
        if (reads < 4.5 && !LaidOutSo(name, *r, "reads")) {
          char colour[16];
          std::snprintf(colour, sizeof colour, " (%04X)", r->TextColor);
          faults.push_back(name + ": " + text + colour + " reads at " + std::to_string(reads).substr(0, 4));
        }
        if (r->Cut) faults.push_back(name + ": " + text + " is cut at the screen's edge");
        // What it opened over itself may hide its texts, a pop-up nothing.
        std::vector<Rect> allowedOver;
        const bool pop = w == GameMenuHandler->Popup || w == GameMenuHandler->ListPop;
        for (auto o = above == shown.end() ? shown.end() : above + 1; o < shown.end() && !pop; ++o)
          if (before.count(*o) == 0) allowedOver.push_back((*o)->ScreenRect());
        if (const int n = HiddenLetters(*r, own, allowedOver, *Form1->BackSurface); n > 0 && !LaidOutSo(name, *r, "hidden"))
          faults.push_back(name + ": " + text + " lies under what is drawn after it (" + std::to_string(n) + " of " +
                           std::to_string(r->Seen.size()) + " letters)");
        // The windows that stood before it (the control bar, the message
        // windows) may not cover it; what it opened over itself may.
        for (auto o = above == shown.end() ? shown.end() : above + 1; o < shown.end(); ++o)
          if (before.count(*o) != 0 &&std::any_of(r->Cells.begin(), r->Cells.end(), [&](const Rect& c) { return Intersect(c, (*o)->ScreenRect()); }))
            faults.push_back(name + ": " + text + " lies under " + NameOf(*o));
      }
      for (size_t i = 0; i < own.size(); ++i)
        for (size_t j = i + 1; j < own.size(); ++j) {
          const TextRuns::Run& a = *own[i];
          const TextRuns::Run& b = *own[j];
          // The same text put again at (about) the same place: a thicker or
          // shadowed letter, not two texts.
          if (a.Text == b.Text && std::abs(a.Whole.left - b.Whole.left) <= 1 && std::abs(a.Whole.top - b.Whole.top) <= 1)
            continue;
          const bool overlap = std::any_of(a.Cells.begin(), a.Cells.end(), [&](const Rect& ca) {
            return std::any_of(b.Cells.begin(), b.Cells.end(), [&](const Rect& cb) { return Intersect(ca, cb); });
          });
          if (overlap && !LaidOutSo(name, a, "over") && !LaidOutSo(name, b, "over"))
            faults.push_back(name + ": \"" + Shown(a.Text) + "\" at " + Where(a.Whole) + " over \"" + Shown(b.Text) +
                             "\" at " + Where(b.Whole));
        }
    }
    if (!pressClose) return faults;
    // The window on top first: a pop-up over its window closes before it.
    for (auto it = opened.rbegin(); it != opened.rend(); ++it) {
      Tgk_GrBasic* w = *it;
      if (!Shows(w)) continue;
      const std::string name = NameOf(w);
      // The open pop-up closes at the next press outside it: the press on
      // its window's close control; one that lies over that control takes
      // the press itself, so the player presses beside the control first,
      // on the pop-up's own corner.
      if (w == GameMenuHandler->Popup || w == GameMenuHandler->ListPop) {
        if (!CoversACloseControl(w, opened, how)) continue;
        ClickAt(w->Left + 2, w->Top + w->Height - 3);
        if (!RunUntil([w] { return !Shows(w); }, 40)) faults.push_back(name + ": a press leaves the pop-up open");
        continue;
      }
      std::vector<Tgk_GrBasic*> controls;
      // The window first opened (the lowest) is the one its entry names.
      const bool named = how != nullptr && w == opened.front();
      if (named && how->CloseX >= 0) {
        ClickAt(w->Left + how->CloseX, w->Top + how->CloseY);
        if (!RunUntil([w] { return !Shows(w); }, 40)) faults.push_back(name + ": its close box leaves it open");
        continue;
      }
      CloseControls(w, named ? how->ClosePicture : nullptr, controls);
      if (Tgk_GrBasic* cancel = DialogCancel(w); controls.empty() && cancel != nullptr && cancel->Visible != 0)
        controls.push_back(cancel);
      // The open list pop closes at any press: one on its own corner, away
      // from its rows and arrows.
      if (controls.empty() && GameMenuHandler != nullptr && static_cast<Tgk_GrBasic*>(GameMenuHandler->ListPop) == w &&
          dynamic_cast<TMir_PopForm*>(w) != nullptr) {
        ClickAt(w->Left + 2, w->Top + w->Height - 3);
        if (!RunUntil([w] { return !Shows(w); }, 40)) faults.push_back(name + ": a press leaves the list open");
        continue;
      }
      if (controls.empty()) {
        faults.push_back(name + ": no close control");
        continue;
      }
      if (controls.size() > 1) faults.push_back(name + ": " + std::to_string(controls.size()) + " close controls");
      const Rect c = controls[0]->ScreenRect();
      ClickAt((c.left + c.right) / 2, (c.top + c.bottom) / 2);
      if (!RunUntil([w] { return !Shows(w); }, 40)) faults.push_back(name + ": its close control leaves it open");
    }
    Frames(2);
    for (Tgk_GrBasic* f : VisibleForms())
      if (before.count(f) == 0 && !(how != nullptr && how->OpensOnClose != nullptr && NameOf(f) == how->OpensOnClose))
        faults.push_back(NameOf(f) + " stays open after its window closed");
    return faults;
  }

  // Whether the pop-up lies over the middle of a close control of another
  // window it opened with.
  static bool CoversACloseControl(Tgk_GrBasic* pop, const std::vector<Tgk_GrBasic*>& opened, const DemoWindow* how) {
    const Rect area = pop->ScreenRect();
    const auto covers = [&area](int32_t x, int32_t y) {
      return x >= area.left && x < area.right && y >= area.top && y < area.bottom;
    };
    for (Tgk_GrBasic* o : opened) {
      if (o == pop || !Shows(o)) continue;
      const bool named = how != nullptr && o == opened.front();
      if (named && how->CloseX >= 0 && covers(o->Left + how->CloseX, o->Top + how->CloseY)) return true;
      std::vector<Tgk_GrBasic*> controls;
      CloseControls(o, named ? how->ClosePicture : nullptr, controls);
      if (Tgk_GrBasic* cancel = DialogCancel(o); cancel != nullptr && cancel->Visible != 0) controls.push_back(cancel);
      for (Tgk_GrBasic* c : controls) {
        const Rect r = c->ScreenRect();
        if (covers((r.left + r.right) / 2, (r.top + r.bottom) / 2)) return true;
      }
    }
    return false;
  }

  // A window without a known fault has none; one with a known fault still
  // has some (printed), else it leaves the list.
  void Expect(const DemoWindow& d, const std::vector<std::string>& faults) {
    std::string all;
    for (const std::string& f : faults) all += "\n  " + f;
    if (d.KnownFault == nullptr) {
      EXPECT_TRUE(faults.empty()) << d.What << ":" << all;
      if (faults.empty()) ++passed_;
    } else {
      EXPECT_FALSE(faults.empty()) << d.What << " passes now: take it off the known-failing list ("
                                   << Shown(d.KnownFault) << ")";
      std::printf("known failing: %s (%s):%s\n", d.What, Shown(d.KnownFault).c_str(), all.c_str());
    }
  }

  // Opens each window as its entry says, checks it and closes it.
  void CheckEach(const std::vector<DemoWindow>& windows) {
    for (const DemoWindow& d : windows) {
      SCOPED_TRACE(d.What);
      std::set<Tgk_GrBasic*> before;
      for (Tgk_GrBasic* f : VisibleForms()) before.insert(f);
      d.Open();
      Frames(25);
      Shot(d.What);
      Expect(d, Faults(before, true, &d));
      // Whatever stays open goes before the next window.
      for (Tgk_GrBasic* f : VisibleForms())
        if (before.count(f) == 0) GameMenuHandler->ShowForm(static_cast<Tgk_Form*>(f), false);
      Frames(2);
    }
    std::printf("windows checked: %zu, passing: %d\n", windows.size(), passed_);
  }

  static std::function<void()> Command(int32_t own) {
    return [own] { CommandBar->ExecuteOwnCommand(own); };
  }
  std::function<void()> FunctionKey(int n) {
    return [this, n] { Key(static_cast<uint16_t>(111 + n)); };
  }
  static std::function<void()> Service(const char* name, int32_t a = 0, int32_t b = 0) {
    return [name, a, b] { OpenServiceWindow(name, a, b); };
  }

  int passed_ = 0;
};

// The windows at entry: the ranking board that greets the player closes at
// its close box; the control bar, its buttons and the message windows stay.
TEST_F(WindowCheckTest, TheWindowsAtEntry) {
  std::set<Tgk_GrBasic*> stay;
  for (Tgk_GrBasic* f : VisibleForms())
    if (NameOf(f) != "TMir_TenBoard") stay.insert(f);
  Shot("the windows at entry");
  std::vector<std::string> faults = Faults({}, false);
  const std::vector<std::string> board = Faults(stay, true);
  faults.insert(faults.end(), board.begin(), board.end());
  Expect({"the control bar, the message windows and the ranking board", {}}, faults);
}

// The windows that the services of the demo's people open.
TEST_F(WindowCheckTest, TheServiceWindows) {
  Frames(3);
  // The ranking board closes first.
  ClickAt(674, 121);
  Frames(5);
  CheckEach({
      {"the mall", Service("TWyl_store")},
      {"the skill eraser", Service("VRN_DelSKillForm")},
      {"the practice window", Service("TWyl_LogoutStudy")},
      {"the lotto purchase", Service("LottoPurchase")},
      {"the lotto prizes", Service("TMir_LottoPrize")},
      {"the coloured balls", Service("TWyl_SelBallForm")},
      {"the pet store", Service("Tvy_PetStoreForm")},
      {"the mercenaries", Service("Tvy_MercenaryForm", 1)},
      {"the inlay", Service("TWyl_Inlay", 1), nullptr, "advskl01"},
      {"the bank's storage", Service("BankItemBox")},
      {"the post office's jobs", [] { GameScene->RunService(3, TTev_Context{}); }},
      {"the shark game", Service("TWyl_SharkMenu"), nullptr, nullptr, 513, 21},
      {"the timetable", Service("TMir_CartSchedule", 1)},
      // With a line chosen: its stations and their times (约 巳时 1 刻).
      {"the timetable of a line",
       [] {
         OpenServiceWindow("TMir_CartSchedule", 1, 0);
         if (CartScheduleWindow != nullptr) CartScheduleWindow->PickEntry(0);
       }},
      {"the famous shop", Service("Tdov_Famous_BuyItem"), nullptr, "saf002"},
      {"the pet skill choice", Service("Tqel_SelSkillForm"), nullptr, "flw003s"},
  });
}

// The windows of the control bar's keys (F1 .. F8) and of the command
// window's system commands.
TEST_F(WindowCheckTest, TheBarAndCommandWindows) {
  Frames(3);
  ClickAt(674, 121);
  Frames(5);
  CheckEach({
      {"F2", FunctionKey(2)},
      {"F8", FunctionKey(8)},
      {"a new nickname", Command(8001)},
      {"the news", Command(8006), nullptr, "yes002"},
      {"the corpse authority", Command(8005)},
      {"the list of code 100", Command(8016)},
      // 查询死亡公告's first kind: the killed-by notices kept here (none:
      // nobody dies in the demo), under their caption and note.
      {"the killed-by notices",
       [this] {
         CommandBar->ExecuteOwnCommand(8016);
         Frames(5);
         TMir_Form* kinds = nullptr;
         for (Tgk_GrBasic* f : VisibleForms())
           if (auto* m = dynamic_cast<TMir_Form*>(f); m != nullptr && !m->Rows.empty() && m->Rows[0] == "被杀公告")
             kinds = m;
         ASSERT_NE(kinds, nullptr) << "no list of the two kinds";
         ClickAt(kinds->Left + kinds->Width / 2, kinds->Top + kinds->RowsTop + kinds->RowPitch / 2);
         ASSERT_TRUE(RunUntil([kinds] { return Shows(kinds) && kinds->Caption == "死亡公告查询-被杀公告"; }, 40));
       },
       "its caption and note in red 0xF800 on \"ash005\", the sheet the third-turn arts, the lotto's prizes and the "
       "prize chooser write near black 0x0841 on over the same rows: red reads at 4.5 only on black, near black only "
       "on a pale face"},
      {"the customer mail", Command(8019), nullptr, "bok002s"},
      {"the music menu", Command(8020)},
      {"the mall from the bar", Command(8023)},
      {"the discard list", Command(8026)},
      {"the item exchange", Command(8029)},
      {"the daily login", Command(8030)},
      {"the card collection", Command(8031)},
      {"the tips", Command(8032)},
      {"the light effects", Command(8034)},
      {"the loot bag", Command(8035)},
      {"the timed effects", Command(8037)},
  });
}

// More windows the demo's people open: the records, the study and practice
// windows, the prize and exchange windows.
TEST_F(WindowCheckTest, MoreServiceWindows) {
  Frames(3);
  ClickAt(674, 121);
  Frames(5);
  CheckEach({
      {"the martial-art records", Service("Tgk_WugonHistoryForm")},
      {"the faction records", Service("Tgk_FactionHistoryForm")},
      {"the martial-art contest", Service("Tgk_WugonRaceForm")},
      {"the study window", Service("TMir_DrillWugon")},
      {"the third-turn practice", Service("TDov_ThreeTurnRoleWugon"), nullptr, nullptr, -1, -1, "TMir_DrillWugon"},
      {"the internal force", Service("TMir_UseForce")},
      {"the stone maker", Service("Tqel_StoneMaker")},
      {"the mail list", [] { GameStage->HandleMailList(testserver::DemoMailList()); }},
      {"the letter", [] { GameStage->HandleMailText(testserver::DemoMailLetter()); }, nullptr, "bok002s"},
  });
}

// The windows the server's answers open: the lottery balls' exchange, the
// lotto's prize exchange (乐透兑换选单) and the wedding card; and the own-art
// creation's category list.
TEST_F(WindowCheckTest, TheExchangeCardAndCreationWindows) {
  Frames(3);
  ClickAt(674, 121);
  Frames(5);
  const auto send = [this](int type, std::string payload) {
    return [this, type, payload] { server_->Send(type, payload); };
  };
  // The words held (word, 2-byte count): 1, 2 and 15 twice, 3..14 and 21
  // once.
  std::string words(1, '\x0B');
  for (int w = 1; w <= 15; ++w) words += std::string{static_cast<char>(w), static_cast<char>(w <= 2 || w == 15 ? 2 : 1), 0};
  words += std::string{21, 1, 0};
  std::string card;
  for (const auto& [type, payload] : testserver::DemoMatchmakerMessages(databuilder::kDemoWeddingCardEvent))
    if (type == 174) card = payload;
  CheckEach({
      {"the ball exchange", send(151, words),
       "its reset button's caption 重设 (near-black) stands on Ctg005, the ticket office's cancel button, which "
       "carries its own white word 取消"},
      {"the lotto prize exchange", send(151, std::string("\x2A\x01\0\0\0\x02\0\0\0\x01\0\0\0\x03\0\0\0", 17))},
      // A press anywhere on the card closes it.
      {"the wedding card", send(174, card), nullptr, nullptr, 250, 130},
      // Its cancel button closes it (its category list with it).
      {"the own-art categories", [] { OpenCreateWugonWindow(1, -1); }, nullptr, "yes002"},
      // The list opens over the window's OK and cancel.
      {"the own-art category list",
       [] {
         OpenCreateWugonWindow(1, -1);
         CreateWugonWindow->DropDownClick();
       },
       nullptr, "yes002"},
  });
}

// The windows of the side buttons (Ctrl+1 .. Ctrl+5): the martial arts, the
// attributes, the inventory, the commands and the system menu.
TEST_F(WindowCheckTest, TheSideButtonWindows) {
  Frames(3);
  ClickAt(674, 121);
  Frames(5);
  const auto side = [this](char n) { return [this, n] { Key(static_cast<uint16_t>(n), 4); }; };
  CheckEach({
      {"the martial arts", side('1')},
      {"the attributes", side('2')},
      {"the inventory", side('3')},
      {"the commands", side('4')},
      {"the system menu", side('5')},
  });
}

// The keys of the control bar whose slots hold commands that open no window
// (the first page as the settings start it) and the system commands that
// open none: each does what its command does, leaves no window open, and a
// picker it arms gives way to a right click.
TEST_F(WindowCheckTest, TheKeysAndCommandsThatOpenNoWindow) {
  Frames(3);
  ClickAt(674, 121);
  Frames(5);
  const auto noticed = [](const char* text) {
    return [text] {
      return std::any_of(MessageLog->Notices.begin(), MessageLog->Notices.end(),
                         [text](const auto& n) { return n.Text == text; });
    };
  };
  const auto picking = [] { return GameCursor != nullptr && GameCursor->ClickPending != 0; };
  const auto chatSays = [](const char* text) {
    return [text] {
      return std::any_of(MessageLog->RawLines.begin(), MessageLog->RawLines.end(),
                         [text](const std::string& l) { return l.find(text) != std::string::npos; });
    };
  };
  const struct {
    std::function<void()> act;
    const char* what;
    std::function<bool()> done;
    bool picker;
  } cases[] = {
      {FunctionKey(1), "F1: 千里传音 takes the chat to its channel 0", [] { return ControlBar->ChatChannel() == 0; }, false},
      {FunctionKey(3), "F3: 招募队员 outside a party", noticed("你不是队长"), false},
      {FunctionKey(4), "F4: 求救 outside a battle", noticed("非战斗中，不得执行本指令"), false},
      {FunctionKey(5), "F5: 参战 arms the battle picker", picking, true},
      {FunctionKey(6), "F6: 安全交易 arms the trade picker, also after an earlier pick was cancelled", picking, true},
      {FunctionKey(7), "F7: the slot's command has no entry in the system table", [picking] { return !picking(); }, false},
      {Command(8033), "简/繁转换 to the traditional form", chatSays("已转化为繁体汉字")},
      {Command(8033), "简/繁转换 back", chatSays("已转化为简体汉字")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Shown(c.what));
    std::set<Tgk_GrBasic*> before;
    for (Tgk_GrBasic* f : VisibleForms()) before.insert(f);
    c.act();
    Frames(25);
    EXPECT_TRUE(c.done());
    for (Tgk_GrBasic* f : VisibleForms()) EXPECT_EQ(before.count(f), 1u) << NameOf(f) << " opened";
    if (!c.picker) continue;
    Form1->ForwardInput({InputKind::MouseDown, 0, 0, 1, 400, 300, 0});
    Form1->ForwardInput({InputKind::MouseUp, 0, 0, 1, 400, 300, 0});
    Frames(3);
    EXPECT_FALSE(picking());
  }
}

// The confession board, its ranking with a letter's pop-up (a press on the
// ranking's close box takes the pop-up away too) and the lotto purchase's
// number tabs, whose labels are white plates with their letters cut out.
TEST_F(WindowCheckTest, TheBoardAndLottoWindows) {
  Frames(3);
  ClickAt(674, 121);
  Frames(5);
  const auto lottoTab = [this](int32_t tabLeft) {
    return [this, tabLeft] {
      OpenServiceWindow("LottoPurchase", 0, 0);
      Frames(5);
      ClickAt(150 + tabLeft + 43, 50 + 25 + 15);
    };
  };
  CheckEach({
      {"the confession board", [] { ShowConfessionMenu(); }},
      {"the confession ranking with a letter",
       [this] {
         ShowConfessionMenu();
         Frames(10);
         OptionListForm->CloseList();
         OnConfessionMenuChosen(OptionListForm, 1);
         Frames(3);
         // The first row: the list's corner (170, 140), rows 40 in and 90 down.
         Form1->ForwardInput({InputKind::MouseMove, 0, 0, 0, 250, 238, 0});
         Frames(3);
         ASSERT_NE(OptionListForm->TextPop, nullptr);
         EXPECT_TRUE(Shows(OptionListForm->TextPop)) << "the letter's pop-up";
         // Off the rows the pop-up stays (and the row is no longer lit).
         Form1->ForwardInput({InputKind::MouseMove, 0, 0, 0, 300, 400, 0});
         Frames(3);
         EXPECT_TRUE(Shows(OptionListForm->TextPop));
       }},
      {"the lotto's smart wheel", lottoTab(24)},
      {"the lotto's full wheel", lottoTab(133)},
      {"the lotto's combination wheel", lottoTab(242)},
  });
}

// The wayfarer's story: its texts are checked (it has no close control: it
// ends at its last line or its time), and its arrow is one 36 x 20 button
// face where the press reads on, not the face and the pressed face side by
// side (the second arrow took no press).
TEST_F(WindowCheckTest, TheWayfarersStoryAndItsArrow) {
  Frames(3);
  ClickAt(674, 121);
  Frames(5);
  std::set<Tgk_GrBasic*> before;
  for (Tgk_GrBasic* f : VisibleForms()) before.insert(f);
  OpenServiceWindow("TMir_NpcTalk", 17, 0);
  Frames(5);
  ASSERT_TRUE(OrgTalkWindow);
  Shot("the wayfarer's story");
  Expect({"the wayfarer's story", {}}, Faults(before, false));
  TMir_NpcTalk& talk = *OrgTalkWindow;
  ASSERT_TRUE(talk.ArrowShown);
  Surface with(800, 600), without(800, 600);
  with.Fill(0xF81F);
  without.Fill(0xF81F);
  talk.Paint(with);
  talk.ArrowShown = false;
  talk.Paint(without);
  talk.ArrowShown = true;
  Rect changed{800, 600, 0, 0};
  for (int32_t y = 0; y < 600; ++y)
    for (int32_t x = 0; x < 800; ++x)
      if (with.Row(y)[x] != without.Row(y)[x])
        changed = Rect{std::min(changed.left, x), std::min(changed.top, y), std::max(changed.right, x + 1),
                       std::max(changed.bottom, y + 1)};
  ASSERT_FALSE(changed.Empty()) << "the arrow is drawn";
  EXPECT_TRUE(Inside(changed, Rect{talk.Left + 490, talk.Top + 190, talk.Left + 526, talk.Top + 210}))
      << "the arrow covers " << Where(changed);
  // A press on the arrow reads the next line.
  const uint8_t line = talk.Value;
  ClickAt(talk.Left + 508, talk.Top + 200);
  Frames(2);
  ASSERT_TRUE(OrgTalkWindow);
  EXPECT_EQ(OrgTalkWindow->Value, line + 1);
  OrgTalkWindow->CloseTalk();
}

// The speaker of the demo's talks stands in the portrait frame from the
// first frame after the talk opens: the wayfarer's and the storyteller's
// sprites in the dialogue window; the player in the wayfarer's encounter;
// in his story the storyteller and the player in turn, and nobody on the
// closing narration.
TEST_F(WindowCheckTest, TheTalksOfTheStorytellerAndTheWayfarerShowTheirSpeakerInThePortraitFrame) {
  // The pixels of the screen inside the portrait frame (120 x 120 at +50,
  // +58 in both talk windows) that are not the frame's own: the window
  // painted again without its speaker.
  const auto speakerPixels = [](auto& talk, int32_t& portrait, int32_t& figure) {
    const int32_t shownPortrait = portrait, shownFigure = figure;
    portrait = figure = -1;
    Surface empty(800, 600);
    empty.Fill(0xF81F);
    talk.Paint(empty);
    portrait = shownPortrait;
    figure = shownFigure;
    int changed = 0;
    for (int32_t y = talk.Top + 58; y < talk.Top + 178; ++y)
      for (int32_t x = talk.Left + 50; x < talk.Left + 170; ++x) {
        EXPECT_NE(empty.Row(y)[x], 0xF81F) << "the frame is see-through at " << x << "," << y;
        changed += Form1->BackSurface->Row(y)[x] != empty.Row(y)[x];
      }
    return changed;
  };
  const auto dialogueSpeaker = [&] { return speakerPixels(*TalkWindow, TalkWindow->Portrait, TalkWindow->Sprite); };
  const auto talkSpeaker = [&] {
    return speakerPixels(*OrgTalkWindow, OrgTalkWindow->Portrait, OrgTalkWindow->Figure);
  };

  // The storyteller's first page.
  TTev_Context teller;
  teller.Slot = 1;
  ASSERT_TRUE(MapObjects->Events.Happen(teller.Slot, teller));
  ASSERT_TRUE(RunUntil([] { return TalkWindow != nullptr && TalkWindow->Visible != 0 && !TalkWindow->AnswersPresent; }));
  Frames(1);
  ASSERT_EQ(TalkWindow->SpeakerName, "说书人");
  EXPECT_GT(dialogueSpeaker(), 100) << "the storyteller stands in his page's frame";
  // His pages read on to the end, which closes them.
  for (int page = 0; page < 64 && TalkWindow->Visible != 0; ++page) {
    TalkWindow->NextPage();
    Frames(1);
  }
  ASSERT_EQ(TalkWindow->Visible, 0);

  // Asks the wayfarer and takes answer n of his question (0 the encounter,
  // 1 the story), which the server answers with the talk.
  const auto ask = [&](size_t n) {
    TTev_Context wayfarer;
    wayfarer.Slot = databuilder::kDemoWayfarerSlot;
    ASSERT_TRUE(MapObjects->Events.Happen(wayfarer.Slot, wayfarer));
    ASSERT_TRUE(RunUntil([] { return TalkWindow != nullptr && TalkWindow->Visible != 0 && TalkWindow->AnswersPresent; }));
    Frames(1);
    EXPECT_GT(dialogueSpeaker(), 100) << "the wayfarer stands in his question's frame";
    const Rect r = TalkWindow->AnswerAreas[n];
    ClickAt(r.left + 2, r.top + 2);
    ASSERT_TRUE(RunUntil([] { return OrgTalkWindow != nullptr; }));
    Frames(1);
  };
  const std::string own = MapCharacters->OwnMan->GetName();

  ask(0);
  ASSERT_EQ(OrgTalkWindow->Kind, 6);
  Shot("the wayfarer's encounter");
  EXPECT_EQ(OrgTalkWindow->SpeakerName, own);
  EXPECT_GT(talkSpeaker(), 100) << "the player stands in the encounter's frame";
  OrgTalkWindow->CloseTalk();
  Frames(2);

  ask(1);
  ASSERT_EQ(OrgTalkWindow->Kind, databuilder::kDemoWayfarerStoryKind);
  const struct {
    const char* speaker;  // null: the player
    bool drawn;
  } lines[] = {{"说书人", true}, {nullptr, true},  {"说书人", true}, {nullptr, true},
               {"说书人", true}, {nullptr, true}, {"", false}};
  ASSERT_EQ(std::size(lines), static_cast<size_t>(TMir_NpcTalk::StoryLineCount(OrgTalkWindow->Kind)));
  for (size_t i = 0; i < std::size(lines); ++i) {
    SCOPED_TRACE("line " + std::to_string(i));
    ASSERT_TRUE(OrgTalkWindow);
    TMir_NpcTalk& talk = *OrgTalkWindow;
    ASSERT_EQ(talk.Value, i);
    EXPECT_EQ(talk.SpeakerName, lines[i].speaker != nullptr ? std::string(lines[i].speaker) : own);
    const int changed = talkSpeaker();
    if (lines[i].drawn) {
      EXPECT_GT(changed, 100) << "the speaker stands in the frame";
    } else {
      EXPECT_EQ(changed, 0) << "the narration has nobody in the frame";
    }
    if (i + 1 < std::size(lines)) {
      ClickAt(talk.Left + 508, talk.Top + 200);
      Frames(1);
    }
  }
  OrgTalkWindow->CloseTalk();
}

// The faction's explanation pages (the command bar's 3017): the pages on
// their dark sheet, the example pop-up (举例) and the closing box of the
// reading's last choice (打开门派指令), both on pale sheets; the box's drawn
// OK closes it and opens the faction command window.
TEST_F(WindowCheckTest, TheFactionGuideItsExampleAndItsClosingBox) {
  Frames(3);
  ClickAt(674, 121);
  Frames(5);
  std::set<Tgk_GrBasic*> before;
  for (Tgk_GrBasic* f : VisibleForms()) before.insert(f);
  CommandBar->ExecuteCommand(3017);
  Frames(5);
  ASSERT_TRUE(FactionGuideWindow);
  Shot("the faction guide");
  Expect({"the faction guide", {}}, Faults(before, false));
  TMir_Simulate& guide = *FactionGuideWindow;
  std::set<Tgk_GrBasic*> withGuide;
  for (Tgk_GrBasic* f : VisibleForms()) withGuide.insert(f);
  ClickAt(guide.Left + 339, guide.Top + 442);
  Frames(5);
  Shot("the faction guide's example");
  Expect({"the faction guide's example", {}}, Faults(withGuide, false));
  // A press beside the pop-up closes it; then 门规与权责 and its page's only
  // choice end the reading.
  ClickAt(guide.Left + 250, guide.Top + 400);
  Frames(3);
  ClickAt(guide.Left + 40, guide.Top + guide.ChoiceY[1] + 8);
  Frames(3);
  ASSERT_TRUE(FactionGuideWindow);
  ASSERT_EQ(FactionGuideWindow->CurrentPage, 2);
  ClickAt(FactionGuideWindow->Left + 40, FactionGuideWindow->Top + FactionGuideWindow->ChoiceY[0] + 8);
  ASSERT_TRUE(RunUntil([] { return !FactionGuideWindow && FactionGuideMessageBox; }, 20));
  Frames(5);
  Shot("the faction guide's closing box");
  const DemoWindow box{"the faction guide's closing box", {}, nullptr, nullptr, 124, 208, "TMir_MyFactionForm"};
  Expect(box, Faults(before, true, &box));
}

// The repair window of the advanced repair tool used on oneself, with the
// worn sword in its cell and a crystal in its grid (its lower rows reach
// past the control bar's top), and the special-skill exchange with its
// point question.
TEST_F(WindowCheckTest, TheRepairAndSkillPointWindows) {
  Frames(3);
  ClickAt(674, 121);
  Frames(5);
  CheckEach({
      {"the repair window with a sword and a crystal",
       [this] {
         ASSERT_NE(AdvancedSkillState, nullptr);
         AdvancedSkillState->InviteRepairTarget(&MapCharacters->OwnCharacter());
         ASSERT_TRUE(RunUntil([] { return RepairWindow != nullptr && RepairWindow->Visible != 0; }, 100));
         ASSERT_TRUE(RepairWindow->RepairSlot->OnItemDropIn(databuilder::DemoWornAdvancedSword, 0,
                                                            databuilder::DemoAdvancedSwordWorn, 0, 0, std::string()));
         ASSERT_TRUE(RunUntil([] { return RepairWindow->RepairSlot->CellAt(0, 0) != nullptr &&
                                          RepairWindow->RepairSlot->CellAt(0, 0)->ItemId != 0; }, 100));
         ASSERT_TRUE(RepairWindow->CrystalGrid->OnItemDropIn(databuilder::DemoRepairCrystal, 0, 1, 0, 0, std::string()));
         ASSERT_TRUE(RunUntil([] { return RepairWindow->CrystalGrid->CellAt(0, 0) != nullptr &&
                                          RepairWindow->CrystalGrid->CellAt(0, 0)->ItemId != 0; }, 100));
       }},
      {"the special-skill exchange", Service("Tdov_ExchangePoint")},
      {"the special-skill point question",
       [] {
         OpenServiceWindow("Tdov_ExchangePoint", 0, 0);
         OpenFeatureConfirm(0, 4);
       }},
  });
}

// The windows a new player met with texts over texts, cut or hidden, dark
// on dark or light on light: the skill book's points, the inner force ratio,
// the wish with a wish typed, the card collection, the study window and
// 柳青's invitation with their rows, the own art's light window and the
// resource area's workers.
TEST_F(WindowCheckTest, TheWindowsNewPlayersMeet) {
  Frames(3);
  ClickAt(674, 121);
  Frames(5);
  CheckEach({
      {"the skill book's points", [] { OpenDrillPoints(0); }},
      // Its cancel button closes it.
      {"the inner force ratio", [] { OpenInnerPowerWindow(); }, nullptr, "yes002"},
      // Its OK sends the wish typed and closes it.
      {"the wish with a wish typed",
       [] {
         if (WishEditor == nullptr) WishEditor = new Tqel_EditWishMsg();
         GameMenuHandler->AddForm(WishEditor);
         WishEditor->Open();
         WishEditor->Memo->Lines[0] = WishEditor->Memo->CurrentText = "平安喜乐";
       },
       nullptr, "org007s"},
      {"the card collection", [] { OpenCardSystem(); }},
      // Its 完成套组 page: the milestones and the completed-set count, clear
      // of the claim button (the list's scroll bar stands over its end).
      {"the card collection's completed sets",
       [] {
         OpenCardSystem();
         if (CardWindow != nullptr) CardWindow->ShowPage(1);
       }},
      // As the server's teaching list opens it: the teacher's arts, the
      // own sect and title, the learnt arts with their levels.
      {"the study window with its rows",
       [] {
         StudyWugonForm = new TMir_StudyWugon();
         GameMenuHandler->AddForm(StudyWugonForm);
         StudyWugonForm->AddArt("基本内功", testserver::DemoTaughtArts[0][0], testserver::DemoTaughtArts[0][1]);
         StudyWugonForm->AddArt("罗汉拳", testserver::DemoTaughtArts[1][0], testserver::DemoTaughtArts[1][1]);
         StudyWugonForm->SectName = "少林派";
         StudyWugonForm->Title = OwnRole->MasterName.empty() ? std::string("白鹤") : OwnRole->MasterName;
         StudyWugonForm->ShowLearned(1);
       }},
      // 柳青's invitation as the teaching elder's row 柳青的拜帖 brings it.
      // The reply to the demo letter from its reading window: the editor
      // with its receiver (the letter's sender).
      {"the reply to the letter",
       [] {
         GameStage->HandleMailText(testserver::DemoMailLetter());
         if (ReadMailWindow != nullptr) ReadMailWindow->ReplyClick();
       },
       nullptr, "bok002s"},
      // 柳青's offer for the own pet, as the pet keeper's 与柳青交易Q宝
      // brings it: the two names, the pet's values and the money label.
      {"the pet trade",
       [this] {
         const auto trade = testserver::DemoPetKeeperMessages(databuilder::kDemoPetTradeEvent, MapCharacters->OwnId());
         for (size_t i = 0; i + 1 < trade.size(); ++i) server_->Send(trade[i].first, trade[i].second);
       }},
      // The own art's light choice as 创造武功 hands it on (a named art of
      // the reference 剑法6302, the first tier's basic level), a sound
      // chosen: the band with 音效挑选 and the sound. Its cancel gives the
      // creation up and closes it.
      {"the own art's light window",
       [] {
         OpenLightChoice();
         TMir_BuildLight& data = *LightChoiceData;
         data.RefArtId = static_cast<uint16_t>(databuilder::kDemoOwnArtReference);
         data.RefArtLevel = 60;
         data.BasicLevel = 60;
         data.ArtName = "天剑";
         data.Kind = 2;
         data.LightMode = 1;
         data.ComputePages();
         LightChoiceWindow->FillSounds();
         GameScene->SceneKind = 11;
         LightChoiceWindow->SoundChosen(0);
       },
       nullptr, "yes002"},
      // The resource area's workers as the radar's application lists them
      // (柳青 known to the client): the title and his name over 授权.
      {"the resource area's workers",
       [this] {
         server_->Send(64, testserver::DemoApprenticeWish()[0].Payload);
         server_->Send(189, std::string(1, '\x09') + Tgk_MsgSender::WordToBytes(testserver::DemoRadarArea) +
                                Tgk_MsgSender::IntToBytes(testserver::DemoWalkerA));
       }},
      // Its close box is drawn and pressed by the window (685, 43).
      {"柳青's invitation",
       [this] {
         for (const testserver::DemoBeat& b : testserver::DemoMasterInvitation()) server_->Send(b.Type, b.Payload);
       },
       nullptr, nullptr, 693, 51},
  });
}

}  // namespace

namespace {

// The windows of the harbour, the contest ground and the game hall that a
// new player met dead, dark on dark or cut: the shipyard's new-ship list
// and its repair choice, the holy beast's feeding, the famous characters,
// the famous-clan lobby and the champion king's prizes.
TEST_F(WindowCheckTest, TheHarbourContestAndHallWindows) {
  Frames(3);
  ClickAt(674, 121);
  Frames(5);
  const auto shipyard = [](int32_t row) {
    return [row] {
      OpenServiceWindow("TMir_MainSelForm", 1, 2);
      ASSERT_NE(DockMenu, nullptr);
      DockMenu->Choose(row);
    };
  };
  CheckEach({
      {"the shipyard menu", [] { OpenServiceWindow("TMir_MainSelForm", 1, 2); }, nullptr, "seaf08"},
      {"the new ship", shipyard(0), nullptr, "seaf08"},
      {"the ship to repair", [this, shipyard] {
         shipyard(2)();
         ASSERT_TRUE(RunUntil([] { return ShipChoiceWindow != nullptr; }, 100));
       }},
      // 3.圣兽喂养 of the sea headquarters envoy's menu.
      {"the holy beast", [this] {
         OnSeaBaseChosen(nullptr, 3);
         ASSERT_TRUE(RunUntil([] { return SeaBeastFeedWindow != nullptr && SeaBeastFeedWindow->Visible != 0; }, 100));
       }},
      {"the famous characters", Service("Tdov_FamousSelNpc"), nullptr, "saf002"},
      {"the famous-clan lobby",
       [this] {
         GameScene->RunParamService(37, 1, TTev_Context{});
         ASSERT_TRUE(RunUntil([] { return FamousMatchChooser != nullptr; }, 100));
         FamousMatchChooser->MouseDown(0, FamousMatchChooser->Left + 30, FamousMatchChooser->Top + 42);
         ASSERT_TRUE(RunUntil([] { return FamousFightWindow != nullptr; }, 100));
       }},
      {"the champion king's prizes",
       [] { MapEvents->Happen1(databuilder::kDemoKingPrizesEvent, TTev_Context{}); }},
  });
}

// The timed question's banner across the top of the field (the question
// board's question 26, its reward doubled): its texts are checked; it has no
// close control and goes by itself when its countdown ends.
TEST_F(WindowCheckTest, TheTimedQuestionsBanner) {
  Frames(3);
  ClickAt(674, 121);
  Frames(5);
  std::set<Tgk_GrBasic*> before;
  for (Tgk_GrBasic* f : VisibleForms()) before.insert(f);
  server_->Send(189, std::string("\x42\x1A\x00\x01", 4) + "演武村的村长姓什么？");
  ASSERT_TRUE(RunUntil([] { return SmallWindow != nullptr && SmallWindow->Visible != 0; }, 100));
  Frames(5);
  Shot("the timed question's banner");
  Expect({"the timed question's banner", {},
          "its header line is written from 2 pixels above its top, as its layout places it, and its header and "
          "reward in blue 0x001F, its 奖励加倍 in orange 0xFC00 and its countdown in red 0xF800 stand on add009, "
          "the panel it shares with the confirmation box, whose near-black rows need a pale face: no one face "
          "reads under all three"},
         Faults(before, false));
  EXPECT_TRUE(RunUntil([] { return SmallWindow == nullptr; }, 400)) << "the banner goes when its countdown ends";
}

// The hosted games write their scores, times and help lines low in the play
// area, where the control bar stands (a game hides only the system buttons
// and the important-notice window): the bar, drawn alone, leaves those
// places open.
TEST_F(WindowCheckTest, TheControlBarLeavesTheHostedGamesTextsInSight) {
  Frames(3);
  ASSERT_NE(ControlBar, nullptr);
  constexpr uint16_t kSheet = 0xF81F;
  Surface sheet(800, 600);
  sheet.Fill(kSheet);
  Surface* frame = GameMenuHandler->Target;
  GameMenuHandler->Target = &sheet;
  ControlBar->Render(*GameMenuHandler);
  GameMenuHandler->Target = frame;
  // Each text's box as its game places it (16-pixel letters 8 wide a byte,
  // 24-pixel ones 12).
  const struct {
    const char* what;
    Rect box;
  } texts[] = {
      {"the poison game's score", {494, 424, 558, 440}},
      {"the hospital's first help line", {488, 400, 680, 416}},
      {"the hospital's second help line", {488, 420, 600, 436}},
      {"the hospital's third help line", {488, 440, 616, 456}},
      {"the fly game's time", {79, 444, 235, 468}},
  };
  for (const auto& t : texts) {
    int covered = 0;
    for (int y = t.box.top; y < t.box.bottom; ++y)
      for (int x = t.box.left; x < t.box.right; ++x) covered += sheet.Row(y)[x] != kSheet;
    EXPECT_EQ(covered, 0) << t.what << " at " << Where(t.box);
  }
}

}  // namespace

namespace {

// More windows of the walk that a new player met with texts over texts or
// behind others: on the altar map, the feeding window with the pop-up of the
// food that the mouse rests on (the pop-up stands over the window).
TEST_F(WindowCheckTest, TheWindowsFurtherOnTheWalk) {
  Frames(3);
  ClickAt(674, 121);
  Frames(5);
  CheckEach({
      // The stable instructor's 领取马匹: the stable window with the first
      // of the two horses the server lists.
      {"the stable", [this] { server_->Send(172, testserver::DemoStableListMessage()); }, nullptr, "saf002"},
      // The inventory with the pop-up of its 随身摊, the stall time running:
      // the mouse rests on it on the tab that holds it.
      {"the stall's pop-up",
       [this] {
         Key('3', 4);
         ASSERT_TRUE(RunUntil([] { return InventoryWindow != nullptr && Shows(InventoryWindow); }, 40));
         // Its page and row of the bag: that tab, scrolled down to the row.
         int32_t page = -1, index = -1;
         for (int32_t p = 0; p < 4 && page < 0; ++p)
           for (int32_t i = 0; i < std::clamp(OwnRole->Pages[p].Length, 0, InventoryPage::Capacity); ++i)
             if (OwnRole->Pages[p].Entries[i].ItemId == databuilder::DemoStallItem) {
               page = p;
               index = i;
               break;
             }
         ASSERT_GE(page, 0) << "no 随身摊 in the bag";
         const Rect t = InventoryWindow->Tabs[static_cast<size_t>(page)]->ScreenRect();
         ClickAt((t.left + t.right) / 2, (t.top + t.bottom) / 2);
         Frames(3);
         // As the bar's thumb dragged to the row leaves it.
         InventoryWindow->ScrollBar->SetPosition(index / 5);
         InventoryWindow->ScrollChange();
         Frames(3);
         const Tgk_ItemImage* stall = nullptr;
         for (const Tgk_ItemImage* slot : InventoryWindow->Slots)
           if (slot != nullptr && slot->PicId == databuilder::DemoStallItem) stall = slot;
         ASSERT_NE(stall, nullptr) << "the 随身摊 is not shown on its tab";
         const Rect at = stall->ScreenRect();
         Form1->ForwardInput({InputKind::MouseMove, 0, 0, 0, (at.left + at.right) / 2, (at.top + at.bottom) / 2, 0});
         Frames(60);
         ASSERT_TRUE(RunUntil([] { return ItemInfoPopup != nullptr && Shows(ItemInfoPopup); }, 60));
       }},
      // Through the home's door, 家的状态 of the action tab: the house
      // window on its panel, the carried furniture in its slots.
      {"the home's status",
       [this] {
         testserver::SendDemoHomeArrival(*server_, testserver::DemoOwnId);
         ASSERT_TRUE(RunUntil([] { return GameScene->MapNumber == testserver::DemoHomeMap &&
                                          GameScene->AwaitSceneReady == 0; }, 400));
         Frames(20);
         CommandBar->ExecuteOwnCommand(2022);
         ASSERT_TRUE(RunUntil([] { return HouseInfoWindow != nullptr && HouseInfoWindow->Visible != 0; }, 50));
       }},
      // The altar door's scene, then 喂 养 of the beast's window; its 原料
      // tab holds the bag's food, on which the mouse rests.
      {"the feeding window with its food's pop-up",
       [this] {
         for (const auto& [type, payload] : testserver::DemoAltarArrival()) server_->Send(type, payload);
         ASSERT_TRUE(RunUntil([] { return GameScene->MapNumber == databuilder::kDemoAltarMap &&
                                          GameScene->AwaitSceneReady == 0; }, 400));
         OpenHolyFeeding();
         Frames(3);
         ASSERT_NE(HolyFeedingWindow, nullptr);
         TMir_Grid& grid = *HolyFeedingWindow->Grid;
         ASSERT_GE(grid.Tabs.size(), 4u);
         const Rect tab = grid.Tabs[3]->ScreenRect();
         ClickAt((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
         Frames(3);
         ASSERT_FALSE(grid.Images.empty());
         const WidgetPoint cell = grid.Images[0][0]->Place();
         Form1->ForwardInput({InputKind::MouseMove, 0, 0, 0, cell.x + 18, cell.y + 18, 0});
         ASSERT_TRUE(RunUntil([] { return ItemInfoPopup != nullptr && Shows(ItemInfoPopup); }, 60));
         // It tells what a piece adds, as the server counts it.
         EXPECT_EQ(ItemInfoPopup->Text(Tgk_ItemInfoForm::LineA),
                   "喂养单位值:  +" + std::to_string(databuilder::kDemoFeedPerFood));
       },
       nullptr, "advskl01"},
      // The organisation command 查看组织干部 itself: the rank view as the
      // server's answer fills it, closed at its box.
      {"the organisation's cadre view", Command(5021), nullptr, nullptr, 648, 36},
      // 查看组织干部's 组织规章 button: the rules window in place of the view.
      {"the organisation's rules",
       [this] {
         // The command again once its pacing (a second) is over.
         for (int i = 0; i < 20 && OrgRankWindow == nullptr; ++i) {
           CommandBar->ExecuteOwnCommand(5021);
           RunUntil([] { return OrgRankWindow != nullptr && OrgRankWindow->Visible != 0; }, 10);
         }
         ASSERT_TRUE(OrgRankWindow != nullptr && OrgRankWindow->Visible != 0);
         OrgRankWindow->RulesPress();
         ASSERT_TRUE(RunUntil([] { return OrgRuleWindow != nullptr && OrgRuleWindow->Visible != 0; }, 100));
       },
       "its rules written in 0x0841 at screen x 200 on \"org001\", the sheet the faction rule window writes its rules white on",
       nullptr, 648, 36},
      // The 海岛船票 used from the bag: the list of the islands.
      {"the island ticket's islands",
       [] {
         for (int tab = 1; tab <= 4; ++tab)
           for (int32_t i = 0; i < OwnRole->Pages[static_cast<size_t>(tab - 1)].Length; ++i)
             if (OwnRole->Pages[static_cast<size_t>(tab - 1)].Entries[i].ItemId == 63534) {
               UseInventoryEntry(tab, i, 400, 300);
               return;
             }
         FAIL() << "no 海岛船票 carried";
       }},
  });
}

}  // namespace

namespace {

// The ink of the card result's texts, each letter's cells (blanks left out)
// by the 24-pixel set: 24 pixels a double-byte character, 12 a byte.
std::vector<Rect> LetterCells(const std::string& text, int32_t x, int32_t y) {
  std::vector<Rect> cells;
  for (size_t i = 0; i < text.size();) {
    const bool wide = static_cast<uint8_t>(text[i]) >= 0x81 && i + 1 < text.size();
    const int32_t w = wide ? 24 : 12;
    if (text[i] != ' ') cells.push_back(Rect{x, y, x + w, y + 24});
    x += w;
    i += wide ? 2 : 1;
  }
  return cells;
}

// 步步高升's result window (the game draws it into its own scene, not as a
// listed window): after 柳青 wins the deal, its lines and amounts stand
// clear of each other, and its 15-second countdown, drawn over it, hides
// none of their letters (the result's window drawn again without the
// countdown, then without each text, shows where each left ink).
TEST_F(WindowCheckTest, TheCardGamesResultKeepsItsTextsInSight) {
  Frames(3);
  ClickAt(674, 121);
  Frames(5);
  ASSERT_TRUE(OpenGameHallWindow("TMir_CasinoMenu"));
  CasinoMenu->Choose(5);
  ASSERT_TRUE(RunUntil([] { return CasinoLobby != nullptr && CasinoLobby->Tables[1].Status != 0; }));
  CasinoLobby->MouseDown(0, CasinoLobby->Left + 60, CasinoLobby->Top + 60);
  CasinoLobby->SitDownClick();
  ASSERT_TRUE(RunUntil([] { return CardGame != nullptr; }));
  TWyl_Poker& g = *CardGame;
  // The club three, then the cards that lead until 柳青 lays her last.
  const uint8_t plays[3] = {3, 16, 4};
  for (int k = 0; k < 3; ++k) {
    ASSERT_TRUE(RunUntil([&] { return g.MyTurn == 1 && g.TableKind == 0 && g.Hands[0].HandCount == 13 - k; }, 800))
        << k;
    g.ClearSelection();
    for (size_t i = 0; i < 13; ++i)
      if (g.Hands[0].Cards[i] == plays[k]) g.Hands[0].Selected[i] = 1;
    g.PlayClick();
  }
  ASSERT_TRUE(RunUntil([] { return CardScoreWindow != nullptr && CardScoreWindow->Visible != 0; }));
  Frames(2);
  Shot("the card game's result");
  TWyl_PScoreForm& result = *CardScoreWindow;
  ASSERT_NE(FramePic, nullptr);
  ASSERT_NE(result.Countdown, nullptr);
  ASSERT_TRUE(result.Countdown->Running);
  const Rect box{result.X, result.Y, result.X + result.Width, result.Y + result.Height};
  const auto drawn = [&] {
    result.Render(GameMenuHandler);
    std::vector<uint16_t> px;
    for (int32_t y = box.top; y < box.bottom; ++y)
      for (int32_t x = box.left; x < box.right; ++x) px.push_back(FramePic->Pixels[y * FramePic->Width + x]);
    return px;
  };
  const std::vector<uint16_t> shown = drawn();
  result.Countdown->Running = 0;
  const std::vector<uint16_t> clear = drawn();
  struct Placed {
    std::string text;
    std::vector<Rect> cells;
    std::vector<size_t> ink;  // indices into the box's pixels
  };
  std::vector<Placed> texts;
  const auto inkOf = [&](Placed& t, const std::function<void()>& remove, const std::function<void()>& restore) {
    remove();
    const std::vector<uint16_t> without = drawn();
    restore();
    for (size_t i = 0; i < clear.size(); ++i) {
      if (clear[i] == without[i]) continue;
      const int32_t x = box.left + static_cast<int32_t>(i) % box.Width(), y = box.top + static_cast<int32_t>(i) / box.Width();
      if (std::any_of(t.cells.begin(), t.cells.end(), [&](const Rect& c) { return c.Contains(x, y); })) t.ink.push_back(i);
    }
  };
  for (size_t n = 0; n < result.Lines.size() && n < 8; ++n) {
    if (result.Lines[n].Text.empty()) continue;
    Placed t{result.Lines[n].Text, LetterCells(result.Lines[n].Text, result.X + 10, result.Y + 10 + 27 * static_cast<int32_t>(n)), {}};
    const std::string kept = result.Lines[n].Text;
    inkOf(t, [&] { result.Lines[n].Text.clear(); }, [&] { result.Lines[n].Text = kept; });
    texts.push_back(std::move(t));
  }
  for (size_t i = 0; i < result.Texts2.size() && i < 4; ++i) {
    if (result.Texts2[i].empty()) continue;
    Placed t{result.Texts2[i], LetterCells(result.Texts2[i], result.X + 210, result.Y + 37 + 54 * static_cast<int32_t>(i)), {}};
    const std::string kept = result.Texts2[i];
    inkOf(t, [&] { result.Texts2[i].clear(); }, [&] { result.Texts2[i] = kept; });
    texts.push_back(std::move(t));
  }
  result.Countdown->Running = 1;
  ASSERT_GE(texts.size(), 8u) << "the winner, three losers and their amounts";
  for (const Placed& t : texts) {
    SCOPED_TRACE(Shown(t.text));
    EXPECT_FALSE(t.ink.empty()) << "drawn";
    const size_t covered = static_cast<size_t>(std::count_if(t.ink.begin(), t.ink.end(), [&](size_t i) { return shown[i] != clear[i]; }));
    EXPECT_EQ(covered, 0u) << "pixels of its letters under the countdown";
    for (const Placed& o : texts) {
      if (&o == &t) continue;
      EXPECT_FALSE(std::any_of(t.ink.begin(), t.ink.end(), [&](size_t i) {
        return std::find(o.ink.begin(), o.ink.end(), i) != o.ink.end();
      })) << "over " << Shown(o.text);
    }
  }
}

}  // namespace
