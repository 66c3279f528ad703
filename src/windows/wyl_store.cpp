/*
 * Runs the mall window: it indexes the catalogue into pages, shows goods or bulletins by tab,
 * gathers a cart and sends the purchase. BuildPages turns MallCatalogue and the bulletin file into
 * PageRecords, where record 0 is the bulletin tab and record b + 1 is catalogue bracket b; the
 * page limits are read from there. A tab, series or arrow press changes Bracket, Series,
 * SeriesPage or ItemPage and ends in ShowPage, which refills the pictures and prices. Goods go
 * from AskQuantity through a prompt to AddToCart, and from Checkout, with a coupon question when
 * the player holds one, to SendPurchase. The pages must be built before the window is shown, which
 * OpenStore and CatalogueArrived see to.
 */
#include "windows/wyl_store.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "platform/data_path.h"
#include "requests/gk_msgsender.h"
#include "res/gk_cachepicdb.h"
#include "res/gk_file.h"
#include "res/item_table.h"
#include "ui/gk_button.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "ui/wyl_addbutton.h"
#include "ui/wyl_scroll.h"
#include "ui/wyl_showbar.h"
#include "ui/wyl_showhint.h"
#include "ui/wyl_strbtn.h"
#include "ui/wyl_tabbutton.h"
#include "windows/gk_noteform.h"
#include "windows/wyl_itemimage.h"

// Null until GetMallStore creates the window and again after FreeMallStore. The prompt callbacks
// test it instead of holding their own pointer to the window.
TWyl_store* MallStore = nullptr;
// Item ids for the three featured pictures; ShowStore treats 0 as an empty place.
std::array<uint16_t, 3> FeaturedMallItems{};

namespace {

// The two text limits count bytes, not characters, so a two-byte character uses up two of them.
constexpr size_t kBulletinTitleBytes = 60;
constexpr size_t kBulletinLineBytes = 38;
constexpr size_t kMaxBulletins = 1000;
constexpr size_t kMaxBulletinFileBytes = 1 << 20;

void MallNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

std::string MallItemName(uint16_t itemId) {
  const ItemRecord* r = RoleItemRecord(itemId);
  return r != nullptr ? r->Name() : std::string();
}

int32_t MallItemWeight(uint16_t itemId) {
  const ItemRecord* r = RoleItemRecord(itemId);
  return r != nullptr ? r->Weight() : 0;
}

// Without a role the limit is 0, so AddToCart refuses goods that weigh anything. If the role's own
// calculation throws, 65535 stands in, so the weight check still has a number to compare with.
int32_t MallMaxLoad() {
  if (OwnRole == nullptr) return 0;
  try {
    return OwnRole->GetMaxLoad();
  } catch (...) {
    return 65535;
  }
}

// The tab-separated field n (1-based) of a line; empty when missing.
std::string_view MallField(std::string_view line, int n) {
  // Each round drops one leading field together with its tab. For "a\tb" and n = 3, the second
  // round finds no tab and the result is empty. The returned view points into the caller's text
  // and copies nothing.
  for (int i = 1; i < n; ++i) {
    const size_t tab = line.find('\t');
    if (tab == std::string_view::npos) return {};
    line.remove_prefix(tab + 1);
  }
  const size_t tab = line.find('\t');
  return tab == std::string_view::npos ? line : line.substr(0, tab);
}

void MallText(Surface& target, int32_t x, int32_t y, uint16_t colour, const std::string& s, int32_t width) {
  DrawWidgetText(target, {0, x, y, 0, colour, 0, width, 20, s, true});
}

}  // namespace

// Cuts text to at most n bytes without splitting a two-byte character. With n = 38, a two-byte
// character that starts at byte 37 would end at 39, so the cut falls at 37 and the result is one
// byte short of the limit.
std::string CutMallText(std::string_view text, size_t n) {
  if (text.size() <= n) return std::string(text);
  size_t i = 0;
  while (i < n) {
    const auto c = static_cast<unsigned char>(text[i]);
    // Bytes 0x81 to 0xFE lead a two-byte GBK character. A lead byte at the very end of the text
    // has no partner and counts as a single byte.
    const size_t step = c >= 0x81 && c <= 0xFE && i + 1 < text.size() ? 2 : 1;
    if (i + step > n) break;
    i += step;
  }
  return std::string(text.substr(0, i));
}

// Reads one tab-separated record per line. A line whose first field is filled starts a new
// bulletin titled by field 2; a line whose first field is empty adds its field 3 to the bulletin
// before it. Blank lines are skipped, and both LF and CRLF line ends are accepted.
std::vector<TWyl_Bulletin> ParseMallBulletins(std::string_view text) {
  std::vector<TWyl_Bulletin> out;
  bool started = false;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    // The heading line starts the list. Everything before it is ignored, and a second heading
    // throws away what was gathered so far, so the last list in the file wins.
    if (line.find("公告项目") != std::string_view::npos) {
      out.clear();
      started = true;
      continue;
    }
    if (!started) continue;
    if (!MallField(line, 1).empty() && out.size() < kMaxBulletins) {
      TWyl_Bulletin b;
      b.Title = CutMallText(MallField(line, 2), kBulletinTitleBytes);
      out.push_back(std::move(b));
    }
    // Text before any bulletin of the list has nothing to join.
    if (out.empty()) continue;
    std::string_view body = MallField(line, 3);
    while (!body.empty()) {
      std::string piece = CutMallText(body, kBulletinLineBytes);
      // The loop ends only when body shrinks on each round, so an empty cut must still take one
      // byte.
      if (piece.empty()) piece = std::string(body.substr(0, 1));
      body.remove_prefix(piece.size());
      out.back().Lines.push_back(std::move(piece));
    }
  }
  return out;
}

// Finds the first place where an item is sold. The three results are zero-based catalogue indices,
// so bracket here is one less than the window's Bracket for the same goods. They are left
// untouched when the item is not found.
bool FindMallItem(uint16_t itemId, int32_t& bracket, int32_t& series, int32_t& entry) {
  for (size_t b = 0; b < MallCatalogue.size(); ++b)
    for (size_t s = 0; s < MallCatalogue[b].Series.size(); ++s)
      for (size_t e = 0; e < MallCatalogue[b].Series[s].Entries.size(); ++e)
        if (MallCatalogue[b].Series[s].Entries[e].ItemId == itemId) {
          bracket = static_cast<int32_t>(b);
          series = static_cast<int32_t>(s);
          entry = static_cast<int32_t>(e);
          return true;
        }
  return false;
}

TWyl_store::TWyl_store() {
  SetBounds(0, 0, 800, 600);
  Backgrounds = {WidgetPicIndex("WylF001"), WidgetPicIndex("WylF002"), WidgetPicIndex("WylF003"),
                 WidgetPicIndex("WylSman")};
  // The handlers below count differently: add buttons, tabs and bulletin bars pass zero-based
  // numbers, while series buttons and cart pictures pass numbers from 1. SelectSeries and
  // RemoveFromCart rely on that.
  CloseButton = new Tgk_Button(this);
  CloseButton->SetBounds(771, 12, 16, 16);
  CloseButton->SetPicture("cls002");
  CloseButton->SetCursorMode(9);
  CloseButton->OnClick = [this] { CloseStore(); };
  BuyButton = new Tgk_Button(this);
  BuyButton->SetBounds(22, 377, 102, 28);
  BuyButton->SetPicture("WylB001");
  BuyButton->OnClick = [this] { Checkout(); };
  ClearButton = new Tgk_Button(this);
  ClearButton->SetBounds(155, 377, 102, 28);
  ClearButton->SetPicture("WylB002");
  ClearButton->OnClick = [this] { ClearCart(); };
  // Builds one page arrow. Its tag is the direction that ChangeSeriesPage and ChangeItemPage
  // expect: 1 goes back, 2 goes forward.
  const auto arrow = [this](int32_t x, int32_t y, const char* pic, int32_t tag, bool series) {
    auto* b = new TWyl_AddButton(this);
    b->SetBounds(x, y, 20, 18);
    b->SetPicture(pic);
    b->Tag = tag;
    if (series)
      b->OnPressTag = [this](int32_t t) { ChangeSeriesPage(t); };
    else
      b->OnPressTag = [this](int32_t t) { ChangeItemPage(t); };
    return b;
  };
  ItemPageBack = arrow(444, 539, "WylB010L", 1, false);
  ItemPageForward = arrow(494, 539, "WylB010R", 2, false);
  SeriesPageBack = arrow(313, 118, "WylB010L", 1, true);
  SeriesPageForward = arrow(733, 118, "WylB010R", 2, true);
  for (int32_t t = 0; t < 5; ++t) {
    auto* tab = new TWyl_TabButton(this);
    tab->SetBounds(309 + 93 * t, 78, 74, 23);
    tab->SetPicture("WylB00" + std::to_string(t + 3));
    tab->Tag = t;
    tab->OnPressTag = [this](int32_t v) { SelectBracket(v); };
    Tabs[static_cast<size_t>(t)] = tab;
  }
  // Ten goods stand in two columns of five, filled downwards. For j = 7, j / 5 is 1 and j % 5 is
  // 2, so the button lies at x 549, y 348. The price labels and pictures use the same split, so
  // index j means the same goods in all three arrays.
  for (int32_t j = 0; j < 10; ++j) {
    auto* add = new TWyl_AddButton(this);
    add->SetBounds(379 + 170 * (j / 5), 200 + 74 * (j % 5), 86, 18);
    add->SetPicture("WylB008");
    add->Tag = j;
    add->OnPressTag = [this](int32_t v) { AskQuantity(v); };
    AddButtons[static_cast<size_t>(j)] = add;
    PriceLabels[static_cast<size_t>(j)].X = 382 + 170 * (j / 5);
    PriceLabels[static_cast<size_t>(j)].Y = 176 + 74 * (j % 5);
    auto* pic = new TWyl_ItemImage(this);
    pic->SetBounds(329 + 170 * (j / 5), 180 + 74 * (j % 5), 40, 40);
    pic->SetItem(0, 0, 0, 0, 0);
    PagePictures[static_cast<size_t>(j)] = pic;
  }
  CartScroller = new TWyl_Scroll(this, 1);
  CartScroller->SetLayout(232, 417, 20, 157);
  // The mall's own scroller pictures: its buttons and thumb, the thumb
  // moving from 440 to 532; it has no track picture.
  CartScroller->UpButton->SetBounds(232, 417, 20, 18);
  CartScroller->UpButton->SetPicture("WylB009U");
  CartScroller->DownButton->SetBounds(232, 556, 20, 18);
  CartScroller->DownButton->SetPicture("WylB009D");
  CartScroller->Thumb->SetBounds(228, 437, 24, 119);
  CartScroller->Thumb->PicId = WidgetPicIndex("Scr003");
  CartScroller->Thumb->SetTrackStart(440);
  CartScroller->Thumb->SetTrackEnd(532);
  CartScroller->TrackPicture = -1;
  CartScroller->UpdateThumb();
  // Position counts cart rows of five items, not single items; DrawCart multiplies it by 5.
  CartScroller->OnChange = [this] {
    CartRow = CartScroller->Position;
    DrawCart();
  };
  for (int32_t r = 0; r < 4; ++r)
    for (int32_t k = 0; k < 5; ++k) {
      auto* pic = new TWyl_ItemImage(this);
      pic->SetBounds(28 + 40 * k, 417 + 40 * r, 42, 42);
      pic->SetItem(0, 0, 0, 0, 0);
      // The number from 1 to 20 belongs to the picture, not to a cart slot. RemoveFromCart adds
      // the scrolled rows to find the slot. It is captured by value because r and k change on the
      // next round.
      const int32_t n = 5 * r + k + 1;
      pic->OnPress = [this, n](int32_t) { RemoveFromCart(n); };
      CartPictures[static_cast<size_t>(5 * r + k)] = pic;
    }
  for (int32_t k = 0; k < 4; ++k) {
    auto* b = new TWyl_StrBtn(this);
    b->SetBounds(332 + 100 * k, 118, 100, 20);
    b->Index = static_cast<uint8_t>(k + 1);
    b->OnClick = [this](uint8_t i) { SelectSeries(i); };
    SeriesButtons[static_cast<size_t>(k)] = b;
  }
  for (int32_t m = 0; m < 3; ++m) {
    auto* pic = new TWyl_ItemImage(this);
    pic->SetBounds(712, 215 + 50 * m, 40, 40);
    pic->SetItem(0, 0, 0, 0, 0);
    FeaturedPictures[static_cast<size_t>(m)] = pic;
  }
  const int32_t bar = WidgetPicIndex("WylF004");
  for (int32_t m = 0; m < 7; ++m) {
    auto* b = new TWyl_ShowBar(this, bar);
    b->SetBounds(314, 159 + 48 * m, 331, 43);
    b->Index = static_cast<uint8_t>(m);
    b->OnClick = [this](uint8_t i) { ShowBulletin(i); };
    BulletinBars[static_cast<size_t>(m)] = b;
  }
  // The window stays hidden until OpenStore has made sure that page records exist.
  SetVisible(false);
}

TWyl_store::~TWyl_store() { delete CartScroller; }

// Loads the bulletins from the data folder, or from the current folder when none is set. If the
// file is absent or can't be opened, MallBulletins keeps what it held.
void TWyl_store::ReadBulletinFile() {
  const std::filesystem::path root = DataDir.empty() ? std::filesystem::path(".") : std::filesystem::path(DataDir);
  const auto path = DataPath::Find(root, "dat\\WylBulletin.dat");
  if (!path) return;
  std::ifstream in(*path, std::ios::binary);
  if (!in) return;
  std::string text;
  text.resize(kMaxBulletinFileBytes);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // At most 1 MiB is read. The buffer is then cut to the bytes that arrived, so the parser doesn't
  // see the zero filling behind a shorter file.
  text.resize(static_cast<size_t>(in.gcount()));
  MallBulletins = ParseMallBulletins(text);
}

// Rebuilds the page index from the catalogue. In Bytes, entry 2 * s holds the last item page of
// series s, counted from 0, and entry 2 * s + 1 its item count; s starts at 1. Record 0 uses entry
// 2 for the last bulletin page.
void TWyl_store::BuildPages() {
  // Stays 0 on the placeholder path, so OpenStore builds again once the catalogue has content, and
  // SelectBracket keeps to the bulletin tab until then.
  PagesBuilt = 0;
  PageRecords.clear();
  if (MallCatalogue.empty()) {
    // A placeholder: one bracket of one empty series, one empty bulletin.
    PageRecords.resize(2);
    PageRecords[0].Bytes.assign(4, 0);
    PageRecords[1].SeriesCount = 1;
    PageRecords[1].Bytes.assign(4, 0);
    PageRecords[1].Bytes[3] = 1;
    MallBulletins.assign(1, TWyl_Bulletin{std::string(), {std::string()}});
    return;
  }
  PageRecords.resize(MallCatalogue.size() + 1);
  for (size_t b = 0; b < MallCatalogue.size(); ++b) {
    FWyl_Page& p = PageRecords[b + 1];
    // Counts are held to 255 because they are stored in single bytes; a larger number would wrap
    // round.
    const size_t series = std::min<size_t>(MallCatalogue[b].Series.size(), 255);
    p.SeriesCount = static_cast<uint8_t>(series);
    // Four series fit on a page, and the result counts from 0: five series give (5 - 1) / 4 = 1,
    // so pages 0 and 1. Zero is handled apart because the unsigned subtraction would wrap.
    p.LastSeriesPage = series == 0 ? 0 : static_cast<int32_t>((series - 1) / 4);
    p.Bytes.assign(2 * series + 2, 0);
    for (size_t s = 1; s <= series; ++s) {
      const size_t items = std::min<size_t>(MallCatalogue[b].Series[s - 1].Entries.size(), 255);
      // Ten items fit on a page: 23 items give 22 / 10 = 2, so pages 0 to 2.
      p.Bytes[2 * s] = static_cast<uint8_t>(items == 0 ? 0 : (items - 1) / 10);
      p.Bytes[2 * s + 1] = static_cast<uint8_t>(items);
    }
  }
  TabPage = 0;
  // Must come before the bulletin page count below, which is taken from the list just read.
  ReadBulletinFile();
  PageRecords[0].Bytes.assign(4, 0);
  PageRecords[0].Bytes[2] =
      static_cast<uint8_t>(MallBulletins.empty() ? 0 : std::min<size_t>((MallBulletins.size() - 1) / 7, 255));
  PagesBuilt = 1;
}

void TWyl_store::OpenStore() {
  // Pages already built from a catalogue are reused. They are built here only when there are none,
  // or when just the placeholder exists and goods have since arrived.
  if (PageRecords.empty() || (PagesBuilt == 0 && !MallCatalogue.empty())) BuildPages();
  if (GameSender != nullptr) GameSender->SendRawMessage(std::string("1w"));
  SetVisible(true);
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->SetModal(true, this);
    GameMenuHandler->SetFocus(this);
  }
  // Opening resets the view and empties the cart, so nothing chosen earlier survives closing and
  // reopening the window.
  ShowStore();
}

void TWyl_store::CloseStore() {
  SetVisible(false);
  if (GameMenuHandler != nullptr) GameMenuHandler->SetModal(false, this);
}

void TWyl_store::CatalogueArrived() {
  // Page records hold counts taken from the old catalogue, so they are rebuilt each time, before
  // OpenStore selects a tab from them.
  BuildPages();
  OpenStore();
}

void TWyl_store::ShowStore() {
  // SelectBracket does nothing when the tab equals Bracket. Setting 1 first makes the switch to
  // tab 0 run in full even if the bulletin tab was the last one shown.
  Bracket = 1;
  SelectBracket(0);
  CartRow = 0;
  CartScroller->SetPosition(0);
  InfoLines.fill(std::string());
  if (OwnRole != nullptr) {
    const std::string name =
        MapCharacters != nullptr && MapCharacters->OwnMan != nullptr ? MapCharacters->OwnMan->GetName() : "";
    InfoLines[0] = "姓名:" + name;
    InfoLines[1] = "游戏点数:";
    static const char* const kLabels[7] = {"臂力", "胆识", "悟性", "福缘", "定力", "机敏", "根骨"};
    const int32_t values[7] = {OwnRole->Strength, OwnRole->Courage,   OwnRole->Insight,     OwnRole->Fortune,
                               OwnRole->Composure, OwnRole->Agility, OwnRole->Constitution};
    for (int32_t i = 0; i < 7; ++i)
      InfoLines[static_cast<size_t>(2 + i)] = std::string(kLabels[i]) + ":" + std::to_string(values[i]);
    InfoLines[9] = "(负重+购物重量)/负重Max:";
    InfoLines[10] = "/";
  }
  Portrait = MallPortraitPicture();
  CartTotal = 0;
  CartWeight = 0;
  for (size_t m = 0; m < FeaturedMallItems.size(); ++m) {
    int32_t b = 0, s = 0, e = 0;
    const uint16_t id = FeaturedMallItems[m];
    // A featured item is shown only if the catalogue sells it, since its price is taken from the
    // catalogue entry.
    if (id == 0 || !FindMallItem(id, b, s, e)) {
      FeaturedPictures[m]->SetItem(0, 0, 0, 0, 0);
      continue;
    }
    FeaturedPictures[m]->SetItem(id, 0, 0, 2, MallCatalogue[static_cast<size_t>(b)].Series[static_cast<size_t>(s)]
                                                   .Entries[static_cast<size_t>(e)]
                                                   .Number);
  }
  ClearCart();
}

// Switches between the bulletin tab (0) and the goods brackets. The order matters: Bracket is set
// first, then the series page, since UpdateSeriesButtons and SelectSeries read both.
void TWyl_store::SelectBracket(int32_t tab) {
  if (tab == Bracket) return;
  if (PagesBuilt == 0) tab = 0;
  Series = 1;
  ItemPage = 0;
  int32_t previous = Bracket - 5 * TabPage;
  for (int32_t t = 0; t < 5; ++t) Tabs[static_cast<size_t>(t)]->SetSelected(t == tab);
  const int32_t bracket = tab + 5 * TabPage;
  // A tab without a record is refused and the former tab is lit again. With three brackets there
  // are four records, so tabs 0 to 3 open and tab 4 does not.
  if (bracket < 0 || bracket >= static_cast<int32_t>(PageRecords.size())) {
    for (int32_t t = 0; t < 5; ++t) Tabs[static_cast<size_t>(t)]->SetSelected(t == previous);
    return;
  }
  Bracket = static_cast<int16_t>(bracket);
  const bool catalogue = Bracket != 0;
  for (int32_t j = 0; j < 10; ++j) {
    PagePictures[static_cast<size_t>(j)]->SetVisible(catalogue);
    AddButtons[static_cast<size_t>(j)]->SetVisible(catalogue);
  }
  for (TWyl_ShowBar* bar : BulletinBars) bar->SetVisible(!catalogue);
  SeriesPage = static_cast<int16_t>((Series - 1) / 4);
  UpdateSeriesButtons();
  // Series is 1 at this point, so this presses the first series button and fills the page.
  SelectSeries(Series % 4);
}

// Shows the arrows only where there is a page to go to, and a button only for a series that
// exists. For the bulletin tab no series exists, so all four buttons are hidden.
void TWyl_store::UpdateSeriesButtons() {
  const FWyl_Page& p = PageRecords[static_cast<size_t>(Bracket)];
  SeriesPageBack->SetVisible(SeriesPage != 0);
  SeriesPageForward->SetVisible(SeriesPage < p.LastSeriesPage);
  for (int32_t k = 0; k < 4; ++k) {
    TWyl_StrBtn* b = SeriesButtons[static_cast<size_t>(k)];
    const int32_t s = 4 * SeriesPage + k;
    const bool exists = Bracket != 0 && Bracket - 1 < static_cast<int32_t>(MallCatalogue.size()) &&
                        s < static_cast<int32_t>(MallCatalogue[static_cast<size_t>(Bracket - 1)].Series.size());
    b->SetVisible(exists);
    if (exists) b->SetText(MallCatalogue[static_cast<size_t>(Bracket - 1)].Series[static_cast<size_t>(s)].Name, false, 0);
  }
  ShowPage();
}

void TWyl_store::SelectSeries(int32_t button) {
  ItemPage = 0;
  for (int32_t k = 0; k < 4; ++k) SeriesButtons[static_cast<size_t>(k)]->Pressed = k + 1 == button ? 1 : 0;
  // Turns a button numbered from 1 into a series number in the whole bracket: button 2 on series
  // page 1 gives 2 + 4 = 6.
  Series = static_cast<int16_t>(button + 4 * SeriesPage);
  ShowPage();
}

void TWyl_store::ChangeSeriesPage(int32_t direction) {
  const int32_t last = PageRecords[static_cast<size_t>(Bracket)].LastSeriesPage;
  // Any direction other than 1 or 2 keeps the page, and the clamp stops both ends from being
  // passed.
  int32_t page = SeriesPage + (direction == 1 ? -1 : direction == 2 ? 1 : 0);
  page = std::clamp(page, 0, std::max(last, 0));
  SeriesPage = static_cast<int16_t>(page);
  UpdateSeriesButtons();
  // The old series number belongs to the former page, so the first series of the new page is
  // chosen.
  SelectSeries(1);
}

// Bracket and Series count from 1 and the catalogue vectors from 0. Null means the bulletin tab or
// a series that doesn't exist. The pointer leads into MallCatalogue, so it must not be kept across
// a change of the catalogue.
const TWyl_Series* TWyl_store::CurrentSeries() const {
  if (Bracket < 1 || Bracket > static_cast<int32_t>(MallCatalogue.size())) return nullptr;
  const TWyl_Bracket& b = MallCatalogue[static_cast<size_t>(Bracket - 1)];
  if (Series < 1 || Series > static_cast<int32_t>(b.Series.size())) return nullptr;
  return &b.Series[static_cast<size_t>(Series - 1)];
}

int32_t TWyl_store::LastItemPage() const {
  if (PageRecords.empty()) return 0;
  const FWyl_Page& p = PageRecords[static_cast<size_t>(std::clamp<int32_t>(Bracket, 0, PageRecords.size() - 1))];
  // The bulletin tab keeps its limit in byte 2; a goods series reads byte 2 * Series, so series 3
  // reads byte 6. An index past the record gives page 0.
  const size_t at = Bracket == 0 ? 2 : 2 * static_cast<size_t>(std::max<int32_t>(Series, 0));
  return at < p.Bytes.size() ? p.Bytes[at] : 0;
}

void TWyl_store::ChangeItemPage(int32_t direction) {
  const int32_t page = std::clamp(ItemPage + (direction == 1 ? -1 : direction == 2 ? 1 : 0), 0, LastItemPage());
  if (page == ItemPage) return;
  ItemPage = static_cast<int16_t>(page);
  ShowPage();
}

// Fills the visible page from the current tab, series and page. It only reads those numbers, so
// callers set them first.
void TWyl_store::ShowPage() {
  if (Bracket == 0) {
    // The bulletin tab shows no goods: the prices of the last goods page
    // would stand over the bulletin.
    for (MallPriceLabel& label : PriceLabels) {
      label.Text.clear();
      label.XOffset = 0;
    }
    for (int32_t m = 0; m < 7; ++m) {
      const size_t b = static_cast<size_t>(m + 7 * ItemPage);
      BulletinBars[static_cast<size_t>(m)]->SetText(b < MallBulletins.size() ? MallBulletins[b].Title : std::string());
    }
    return;
  }
  if (static_cast<size_t>(Bracket) >= PageRecords.size() || Series > PageRecords[static_cast<size_t>(Bracket)].SeriesCount)
    return;
  const TWyl_Series* series = CurrentSeries();
  for (int32_t j = 0; j < 10; ++j) {
    const size_t e = static_cast<size_t>(10 * ItemPage + j);
    MallPriceLabel& label = PriceLabels[static_cast<size_t>(j)];
    TWyl_ItemImage* pic = PagePictures[static_cast<size_t>(j)];
    if (series != nullptr && e < series->Entries.size() && series->Entries[e].ItemId != 0) {
      pic->SetItem(series->Entries[e].ItemId, 0, 0, 2, series->Entries[e].Number);
      label.Text = std::to_string(series->Entries[e].Number);
      // Centres the price in a field 88 wide, taking 8 for each digit: "120" is 24 wide and starts
      // at (88 - 24) / 2 = 32.
      label.XOffset = (88 - 8 * static_cast<int32_t>(label.Text.size())) / 2;
    } else {
      pic->SetItem(0, 0, 0, 0, 0);
      label.Text.clear();
      label.XOffset = 0;
    }
  }
}

// Turns the button into an index in the series (button 3 on page 1 is entry 13) and remembers it
// in ChosenEntry, because the prompt returns nothing but a number to AddToCart.
void TWyl_store::AskQuantity(int32_t button) {
  const TWyl_Series* series = CurrentSeries();
  const int32_t e = button + 10 * ItemPage;
  if (series == nullptr || e < 0 || e >= static_cast<int32_t>(series->Entries.size()) ||
      series->Entries[static_cast<size_t>(e)].ItemId == 0)
    return;
  ChosenEntry = e;
  if (SharedTextPrompt == nullptr) return;
  char prompt[256];
  std::snprintf(prompt, sizeof prompt, "请输入要购买[%s]的数量，数量不能大于%d个",
                MallItemName(series->Entries[static_cast<size_t>(e)].ItemId).c_str(), kCartSize);
  SharedTextPrompt->AskNumber(
      prompt, 0,
      [](DialogContext, bool ok, int32_t n) {
        // A cancelled prompt is passed on as -1, which AddToCart ignores.
        if (MallStore != nullptr) MallStore->AddToCart(ok ? n : -1);
      },
      this);
}

// Adds the chosen goods, one cart slot per piece. Slots, weight and game points are all checked
// before the first slot is filled, so an order is taken whole or not at all.
void TWyl_store::AddToCart(int32_t quantity) {
  const TWyl_Series* series = CurrentSeries();
  if (quantity == -1 || ChosenEntry < 0 || series == nullptr ||
      ChosenEntry >= static_cast<int32_t>(series->Entries.size()))
    return;
  if (quantity < 1) return;
  const TWyl_Entry& entry = series->Entries[static_cast<size_t>(ChosenEntry)];
  // Widened to 64 bits so that a huge typed quantity can't overflow the sum and slip under the
  // limit. The weight and price sums below are widened for the same reason.
  if (CartCount + static_cast<int64_t>(quantity) > kCartSize) {
    MallNotice("超出商城可购买上限！");
    return;
  }
  const int64_t weight = MallItemWeight(entry.ItemId);
  const int64_t carried = OwnRole != nullptr ? OwnRole->GetCarriedWeight() : 0;
  if (MallMaxLoad() < quantity * weight + CartWeight + carried) {
    MallNotice("超出负重");
    return;
  }
  const int64_t points = OwnRole != nullptr ? OwnRole->GamePoints : 0;
  // Goods already in the cart count too: with 50 in the cart, two pieces at 30 need 110 points.
  if (points < static_cast<int64_t>(quantity) * entry.Number + CartTotal) {
    MallNotice("游戏点数不足");
    return;
  }
  // The catalogue message carries no one-per-purchase flag, so no limit
  // applies yet.
  const ItemRecord* r = RoleItemRecord(entry.ItemId);
  const uint8_t extra = r != nullptr ? r->FullValue() : 0;
  for (int32_t i = 0; i < quantity; ++i) {
    Cart[static_cast<size_t>(CartCount++)] = MallCartEntry{entry.ItemId, 0, extra, entry.Number};
    CartWeight += static_cast<int32_t>(weight);
    CartTotal += entry.Number;
  }
  CartScroller->SetMax(std::max(0, (CartCount - 1) / 5));
  // Scrolls so that the row of the newest piece is on top: with 12 pieces, 11 / 5 = 2, and the row
  // starting at slot 10 is shown.
  CartRow = std::max(0, (CartCount - 1) / 5);
  CartScroller->SetPosition(CartRow);
  // The thumb follows to the shown row.
  CartScroller->UpdateThumb();
  DrawCart();
}

void TWyl_store::DrawCart() {
  for (int32_t i = 0; i < 20; ++i) {
    // The first picture shows slot 5 * CartRow. Pictures past the last piece are blanked, so goods
    // removed from the cart don't stay on screen.
    const int32_t u = 5 * CartRow + i;
    TWyl_ItemImage* pic = CartPictures[static_cast<size_t>(i)];
    if (u >= 0 && u < CartCount)
      pic->SetItem(Cart[static_cast<size_t>(u)].ItemId, 0, Cart[static_cast<size_t>(u)].Extra, 2,
                   Cart[static_cast<size_t>(u)].Price);
    else
      pic->SetItem(0, 0, 0, 0, 0);
  }
}

void TWyl_store::RemoveFromCart(int32_t picture) {
  // Picture 3 with two rows scrolled away is slot 3 - 1 + 10 = 12.
  const int32_t u = picture - 1 + 5 * CartRow;
  if (picture < 1 || u < 0 || u >= CartCount) return;
  // Copied before the shift, which overwrites this slot; its item id is still needed for the
  // weight afterwards.
  const MallCartEntry gone = Cart[static_cast<size_t>(u)];
  CartTotal -= gone.Price;
  // Closes the gap by moving later pieces down one slot, so the used slots stay 0 to CartCount - 1
  // without holes. The freed last slot is then reset.
  std::copy(Cart.begin() + u + 1, Cart.begin() + CartCount, Cart.begin() + u);
  --CartCount;
  CartWeight -= MallItemWeight(gone.ItemId);
  Cart[static_cast<size_t>(CartCount)] = MallCartEntry{};
  DrawCart();
}

// Empties the cart and brings its count, both totals, the shown row and the scroller back into
// step. DrawCart comes last because it reads the count and the row.
void TWyl_store::ClearCart() {
  CartRow = 0;
  CartScroller->SetPosition(0);
  CartCount = 0;
  CartTotal = 0;
  CartWeight = 0;
  Cart.fill(MallCartEntry{});
  // An empty cart has one row: the thumb goes back to the top.
  CartScroller->SetMax(0);
  DrawCart();
}

int32_t TWyl_store::CountInCart(uint16_t itemId) const {
  // Item id 0 marks an unused slot, not goods.
  if (itemId == 0) return 0;
  return static_cast<int32_t>(
      std::count_if(Cart.begin(), Cart.begin() + CartCount, [itemId](const MallCartEntry& e) { return e.ItemId == itemId; }));
}

void TWyl_store::SendPurchase(const std::string& payload) {
  if (GameSender != nullptr) GameSender->SendArcadeCommand("3" + payload);
}

// Gathers equal items into pairs of item id and count, sends them or first asks about the coupon,
// then closes the window. An empty cart sends nothing and only closes. The cart itself is left as
// it is until the next opening clears it.
void TWyl_store::Checkout() {
  std::string payload;
  // A working copy, so that ids can be struck out while counting without touching the cart.
  std::array<uint16_t, kCartSize> ids{};
  for (int32_t i = 0; i < CartCount; ++i) ids[static_cast<size_t>(i)] = Cart[static_cast<size_t>(i)].ItemId;
  for (int32_t i = 0; i < CartCount; ++i) {
    const uint16_t id = ids[static_cast<size_t>(i)];
    if (id == 0) continue;
    uint16_t count = 1;
    // Later pieces of the same item are counted and set to 0, so the outer loop skips them. A cart
    // of A, B, A becomes A with 2 and B with 1, in order of first appearance.
    for (int32_t k = i + 1; k < CartCount; ++k)
      if (ids[static_cast<size_t>(k)] == id) {
        ++count;
        ids[static_cast<size_t>(k)] = 0;
      }
    ids[static_cast<size_t>(i)] = 0;
    payload += Tgk_MsgSender::WordToBytes(id) + Tgk_MsgSender::WordToBytes(count);
  }
  if (!payload.empty()) {
    // Kept because the answer comes through a callback; the refusal branch of OnCouponAnswer sends
    // this copy.
    PendingPurchase = payload;
    if (OwnRole != nullptr && OwnRole->CountItem(kCouponItem) >= 1 && SharedConfirmBox != nullptr) {
      SharedConfirmBox->AskWithData(
          payload, "是否使用商城「八折」优待卷？",
          [](DialogContext, bool ok, const std::string& data) {
            if (MallStore != nullptr) MallStore->OnCouponAnswer(ok, data);
          },
          this);
    } else {
      SendPurchase(payload);
      PendingPurchase.clear();
    }
  }
  CloseStore();
}

// Both answers buy the goods. Declining only means that no coupon is used; it doesn't cancel the
// purchase.
void TWyl_store::OnCouponAnswer(bool ok, const std::string& data) {
  if (ok) {
    // The coupon is used from the page its use request names (page 3): an
    // index found on the first page would use whatever page-3 entry lies
    // there, and a coupon kept on page 3 would never be found.
    if (OwnRole != nullptr) OwnRole->UseItemById(1, kCouponItem);
    SendPurchase(data);
  } else {
    SendPurchase(PendingPurchase);
  }
  PendingPurchase.clear();
}

void TWyl_store::ShowBulletin(int32_t bar) {
  for (int32_t m = 0; m < 7; ++m) BulletinBars[static_cast<size_t>(m)]->Pressed = m == bar ? 1 : 0;
  // Seven bars make a page, so bar 2 on page 1 is bulletin 9.
  const size_t b = static_cast<size_t>(bar + 7 * ItemPage);
  // A bar that shows no bulletin has nothing to open.
  if (bar < 0 || b >= MallBulletins.size()) return;
  TWyl_ShowHint::ShowHintLines(MallBulletins[b].Lines);
}

// Finds the rank to show beside the game points. The first row whose item has a non-zero extra
// value wins, so the order of the table decides when the role holds several. When there is none,
// false is returned and both outputs stay as they were.
bool MallRank(std::string& name, uint16_t& colour) {
  struct RankRow {
    uint16_t Item;
    const char* Name;
    uint16_t Colour;
  };
  static constexpr RankRow kRanks[] = {{62968, "紫钻三星", 0xF81F}, {62967, "紫钻二星", 0xF81F},
                                       {62966, "紫钻一星", 0xF81F}, {62965, "红宝", 0xF800},
                                       {62964, "蓝宝", 0x07FF},     {62963, "翡翠", 0x07E0},
                                       {62962, "白金", 0xC618},     {62961, "黄金", 0xFE04}};
  if (OwnRole == nullptr) return false;
  for (const RankRow& r : kRanks)
    if (OwnRole->GetPage5Extra(r.Item) != 0) {
      name = r.Name;
      colour = r.Colour;
      return true;
    }
  return false;
}

// Chooses the portrait from the role's sex and profession; -1 means no portrait. The profession of
// the role's figure on the map can override the one from the role record.
int32_t MallPortraitPicture() {
  if (OwnRole == nullptr || MenuPicCache == nullptr) return -1;
  const Tgk_Man* own = MapCharacters != nullptr ? MapCharacters->OwnMan : nullptr;
  const int32_t profession = own != nullptr ? own->GetProfession() : 0;
  // Record values from 128 up are brought down by 127, so 130 gives piece 3.
  int32_t kind = 1, piece = OwnRole->Profession >= 128 ? OwnRole->Profession - 127 : OwnRole->Profession;
  // These professions use kind 4, and two number ranges lead to the same pieces: 13 to 18 and 140
  // to 145 both give 11 to 16. Others keep the kind and piece set above.
  if (profession == 11 || profession == 138) kind = 4, piece = 2;
  else if (profession == 12 || profession == 139) kind = 4, piece = 4;
  else if (profession >= 13 && profession <= 18) kind = 4, piece = profession - 2;
  else if (profession >= 140 && profession <= 145) kind = 4, piece = profession - 129;
  try {
    return MenuPicCache->GetFramePicId(OwnRole->Sex - 1, kind, piece);
  } catch (const std::exception&) {
    return -1;  // codes that name no portrait show none
  }
}

void TWyl_store::Paint(Surface& target) {
  if (WidgetPics != nullptr) {
    // Pictures drawn later lie over earlier ones, so the full background goes first and the text
    // follows last. The bulletin panel is drawn only on tab 0.
    WidgetPics->DrawPic(Backgrounds[0], target, Left, Top, true);
    WidgetPics->DrawPic(Portrait, target, Left + 34, Top + 32, true);
    WidgetPics->DrawPic(Backgrounds[2], target, Left + 664, Top + 158, true);
    if (Bracket == 0) WidgetPics->DrawPic(Backgrounds[1], target, Left + 305, Top + 147, true);
    WidgetPics->DrawPic(Backgrounds[3], target, Left + 605, Top + 365, true);
  }
  for (const MallPriceLabel& label : PriceLabels)
    if (!label.Text.empty()) DrawWidgetText(target, {0, Left + label.X + label.XOffset, Top + label.Y, 0, 0xFFE0, 0, 88, 20, label.Text, true});
  for (size_t i = 0; i < InfoLines.size(); ++i) {
    std::string line = InfoLines[i];
    if (i == 1 && OwnRole != nullptr) line += std::to_string(OwnRole->GamePoints);
    // Shows the load as it would be after the purchase: the carried weight plus the cart, over the
    // limit.
    if (i == 10 && OwnRole != nullptr)
      line = std::to_string(OwnRole->GetCarriedWeight() + CartWeight) + "/" + std::to_string(MallMaxLoad());
    MallText(target, Left + 25, Top + 121 + 20 * static_cast<int32_t>(i), 0xFFFF, line, 200);
    std::string rank;
    uint16_t colour = 0;
    if (i == 1 && MallRank(rank, colour)) MallText(target, Left + 150, Top + 141, colour, "【" + rank + "】", 200);
  }
  char total[64];
  // Pads on the left to 28 characters so the total ends at the same column whatever its length.
  std::snprintf(total, sizeof total, "%28s", std::to_string(CartTotal).c_str());
  MallText(target, Left + 25, Top + 353, 0xFFFF, total, 224);
  // Pages count from 0 inside and from 1 on screen.
  MallText(target, Left + 324, Top + 540, 0xA815,
           std::to_string(ItemPage + 1) + "/" + std::to_string(LastItemPage() + 1), 100);
}

void TWyl_store::Render(Tgk_MenuHandler& handler) {
  // Never drawn without page records.
  if (!Visible || PageRecords.empty()) return;
  RenderSelfAndChildren(handler);
}

// Creates the window on first use and registers it with the menu handler; later calls return the
// same one.
TWyl_store* GetMallStore() {
  if (MallStore == nullptr) {
    MallStore = new TWyl_store();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(MallStore);
  }
  return MallStore;
}

void OpenMallFromButton() {
  if (OwnRole == nullptr) return;
  // When the catalogue has to be fetched, only the request goes out and no window opens yet.
  // MallCatalogueArrived opens it when the answer is there.
  if (const auto request = OwnRole->SyncInfo.MallCatalogueRequestIfNeeded()) {
    if (GameSender != nullptr) GameSender->SendRawMessage(*request);
    return;
  }
  GetMallStore()->OpenStore();
}

void MallCatalogueArrived() {
  if (MallStore == nullptr) {
    GetMallStore()->CatalogueArrived();
    return;
  }
  MallStore->CatalogueArrived();
}

// Unregisters the window before deleting it, so the handler isn't left with a form that no longer
// exists. Clearing MallStore makes a late prompt answer do nothing and lets GetMallStore create a
// new window.
void FreeMallStore() {
  if (MallStore == nullptr) return;
  if (GameMenuHandler != nullptr) GameMenuHandler->RemoveForm(MallStore);
  delete MallStore;
  MallStore = nullptr;
}
