/*
 * Sorts the own role's known arts into numbered lists, shows the non-empty ones as cards with one
 * list's arts five rows at a time, and turns row clicks into select requests. RebuildLists is the
 * entry point after the role changes: it refills the lists, then Categories, then the cards and
 * rows, each step reading what the one before left. Two kinds of index run through the code. A
 * list number 0..16 indexes ArtLists, ArtCounts, EquippedArts and the picture tables, while a
 * position in Categories indexes ListScroll and EquippedRow and is what SelectedCategory and
 * FirstCard hold. SelectedList converts the second into the first.
 */
#include "windows/gk_wugonform.h"

#include <algorithm>

#include "battle/bx_fight.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "requests/gk_msgsender.h"
#include "res/frame_now.h"
#include "res/item_rules.h"
#include "ui/form_closing.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_commandform.h"
#include "windows/gk_infoform.h"
#include "windows/gk_infoform2.h"
#include "windows/gk_itemform.h"
#include "windows/gk_noteform.h"
#include "windows/gk_sysform.h"
#include "windows/vrn_kfmanager.h"

Tgk_WugonForm* WugonWindow = nullptr;

namespace {

// Both picture tables are indexed by list number, so their order must match the numbering
// RebuildLists gives the lists.
const char* const kPagePics[17] = {"wug001", "wug002", "wug003", "wug004", "wug005", "wug009",
                                   "wug010", "wug011", "wug012", "wug013", "wug015", "wug006",
                                   "wug007", "wug008", "wug014", "wug009", "wug036"};
const char* const kCardPics[17] = {"wug021s", "wug022s", "wug023s", "wug024s", "wug025s", "wug029s",
                                   "wug030s", "wug031s", "wug032s", "wug033s", "wug035s", "wug026s",
                                   "wug027s", "wug028s", "wug034s", "wuspec",  "wuonly"};

// Buttons start hidden; RebuildLists and the scroll methods show them once there is something to
// page to.
Tgk_Button* WugonButton(Tgk_Form* form, const char* pic, int32_t x, int32_t y, int32_t w, int32_t h) {
  auto* b = new Tgk_Button(form);
  b->SetBounds(x, y, w, h);
  b->SetPicture(pic);
  b->SetVisible(false);

  return b;
}

void ShowIf(Tgk_GrBasic* w, bool flag) {
  if (w != nullptr) w->SetVisible(flag);
}

}  // namespace

// ---- widgets ----

void Tgk_CardButton::MouseDown(uint8_t, int32_t, int32_t) {
  // RefreshCards leaves the selected category's card pressed, so clicking that card again does
  // nothing. Press runs before the callback because the callback ends in RefreshCards, which sets
  // the pressed state of the column anew.
  if (!Enabled || Pressed) return;
  Press();
  if (OnClickTag) OnClickTag(Tag);
}

void Tgk_CardButton::ShowHint(Surface& target) {
  if (Hint.empty()) return;
  const WidgetPoint p = ScreenPos();
  // The box allows 8 pixels for each byte of the hint plus a 2 pixel margin on both sides: a hint
  // of 4 bytes gives 36 pixels.
  const int32_t w = 8 * static_cast<int32_t>(Hint.size()) + 4;
  target.FillRect(Rect{p.x, p.y, p.x + w, p.y + 19}, 0xFFE0);
  WidgetTextDraw d;
  d.X = p.x + 2;
  d.Y = p.y + 2;
  d.TextColor = 0x0841;
  d.Transparent = true;
  d.Width = w;
  d.LineHeight = 19;
  d.Text = Hint;
  DrawWidgetText(target, d);
}

Tgk_WugonLabel::Tgk_WugonLabel(Tgk_GrBasic* parent) : Tgk_Label(parent) { FontColor = NormalColor; }

// Sets the text colour along with the flag, since Paint draws with FontColor and does not look at
// the flag for the colour.
void Tgk_WugonLabel::SetTicked(bool flag) {
  Ticked = flag ? 1 : 0;
  FontColor = Ticked ? TickedColor : NormalColor;
}

void Tgk_WugonLabel::Paint(Surface& target) {
  const WidgetPoint p = ScreenPos();
  WidgetTextDraw d;
  d.X = p.x;
  d.Y = p.y;
  d.TextColor = FontColor;
  d.BackColor = BackColor;
  d.Transparent = BackPainted == 0;
  d.Width = 8 * TextChars;
  d.LineHeight = 15;
  d.Text = Text;
  DrawWidgetText(target, d);
  // The tick is drawn 12 pixels left of the row, outside its bounds and outside the area Render
  // tests for the mouse.
  if (Ticked && WidgetPics != nullptr && TickPicture >= 0) WidgetPics->DrawPic(TickPicture, target, p.x - 12, p.y, true);
}

void Tgk_WugonLabel::Render(Tgk_MenuHandler& handler) {
  if (!Visible) return;
  if (handler.Target != nullptr) Paint(*handler.Target);
  const WidgetPoint p = ScreenPos();
  // A text longer than TextChars bytes counts as two lines. With 16 the mouse area is 128 pixels
  // wide and 15 or 30 high; 30 is also the distance between rows in the window, so neighbouring
  // rows do not overlap.
  const int32_t h = static_cast<int32_t>(Text.size()) > TextChars ? 30 : 15;
  if (handler.MouseX >= p.x && handler.MouseX < p.x + 8 * TextChars && handler.MouseY >= p.y &&
      handler.MouseY < p.y + h) {
    // The hint with the hot key shows just in a battle; ShowArtRows leaves it empty for rows that
    // have none.
    if (CurrentFight != nullptr && !Hint.empty() && handler.Target != nullptr) {
      WidgetTextDraw d;
      d.X = p.x + 8 * TextChars;
      d.Y = p.y;
      d.TextColor = 0x0841;
      d.BackColor = 0xFFE0;
      d.Width = 100;
      d.LineHeight = 15;
      d.Text = Hint;
      DrawWidgetText(*handler.Target, d);
    }
    handler.SetHover(this);
  }
}

void Tgk_WugonLabel::MouseEnter(int32_t x, int32_t y) {
  Tgk_Label::MouseEnter(x, y);
  FontColor = HoverTextColor;
  BackColor = HoverBackColor;
  BackPainted = 1;
}

void Tgk_WugonLabel::MouseLeave(int32_t x, int32_t y) {
  Tgk_Label::MouseLeave(x, y);
  // The colour is worked out again from Ticked instead of being restored, because a click may have
  // changed the tick while the mouse was over the row.
  FontColor = Ticked ? TickedColor : NormalColor;
  BackColor = 0;
  BackPainted = 0;
}

void Tgk_WugonLabel::MouseDown(uint8_t, int32_t, int32_t) {
  if (OnClickTag) OnClickTag(Tag);
}

// ---- the window ----

Tgk_WugonForm::Tgk_WugonForm() {
  SetBounds(150, 30, 523, 458);
  FramePicture = WidgetPicIndex("frm002s");
  PagePicture = FramePicture;
  for (size_t c = 0; c < 17; ++c) {
    pagePics_[c] = WidgetPicIndex(kPagePics[c]);
    cardPics_[c] = WidgetPicIndex(kCardPics[c]);
  }
  // A card's tag is its place in the column, not a category; SelectCategoryCard adds FirstCard to
  // it. The ten cards of 24 pixels fill y 133 to 373, exactly between the two scroll buttons.
  for (int32_t i = 0; i < 10; ++i) {
    auto* card = new Tgk_CardButton(this);
    card->Tag = i;
    card->SetBounds(92, 133 + 24 * i, 24, 24);
    card->SetShowHint(true);
    card->OnClickTag = [this](int32_t t) { SelectCategoryCard(t); };
    card->SetVisible(false);
    Cards[static_cast<size_t>(i)] = card;
  }
  CardsUpButton = WugonButton(this, "arr003", 92, 117, 24, 16);
  CardsUpButton->OnClick = [this] { ScrollCardsUp(); };
  CardsDownButton = WugonButton(this, "arr004", 92, 373, 24, 16);
  CardsDownButton->OnClick = [this] { ScrollCardsDown(); };
  PrevCategoryButton = WugonButton(this, "arr201", 150, 100, 36, 20);
  PrevCategoryButton->OnClick = [this] { PrevCategory(); };
  NextCategoryButton = WugonButton(this, "arr202", 380, 100, 36, 20);
  NextCategoryButton->OnClick = [this] { NextCategory(); };
  ArtsUpButton = WugonButton(this, "arr005", 408, 150, 12, 12);
  ArtsUpButton->OnClick = [this] { ScrollArtsUp(); };
  ArtsDownButton = WugonButton(this, "arr006", 408, 330, 12, 12);
  ArtsDownButton->OnClick = [this] { ScrollArtsDown(); };
  auto* close = new Tgk_CloseButton(this);
  close->SetBounds(432, 70, 16, 16);
  close->SetPicture("cls002");
  close->OnClick = [this] { CloseClick(); };
  close->SetVisible(true);
  CloseButton = close;
  const int32_t tick = WidgetPicIndex("wug041");
  // As with the cards, the tag is the visible row 0..4, and SelectArtRow adds the scroll offset to
  // reach the art.
  for (int32_t i = 0; i < 5; ++i) {
    auto* row = new Tgk_WugonLabel(this);
    row->Tag = i;
    row->SetAutoSize(false);
    row->SetBounds(300, 180 + 30 * i, 200, 15);
    row->TickPicture = tick;
    row->OnClickTag = [this](int32_t t) { SelectArtRow(t); };
    row->SetVisible(false);
    Rows[static_cast<size_t>(i)] = row;
  }
  SetVisible(false);
}

// Used when an inner art is dropped, as the request then names a slot in place of list 16. For
// example 5507 gives 0 and 5522 gives 1. An id not named here, including the 0 of an empty marker,
// gives -1, and SelectArtRow then sends nothing.
int32_t Tgk_WugonForm::InnerArtSlot(uint16_t art) {
  switch (art) {
    case 5500: case 5502: case 5504: case 5508: case 5511: case 5513: case 5515:
    case 5518: case 5523: case 5524: case 5525: case 5527: case 5529: return 11;
    case 5501: case 5503: case 5505: case 5512: case 5514: case 5516: case 5526: return 2;
    case 5507: case 5517: return 0;
    case 5509: case 5519: case 5528: return 3;
    case 5510: case 5520: case 5521: return 4;
    case 5522: return 1;
    default: return -1;
  }
}

// Callers must test for -1 before they index any list. With Categories holding 0, 3, 16 and
// SelectedCategory 2 the result is 16.
int32_t Tgk_WugonForm::SelectedList() const {
  if (CategoryCount <= 0 || SelectedCategory < 0 || SelectedCategory >= CategoryCount) return -1;
  return Categories[static_cast<size_t>(SelectedCategory)];
}

void Tgk_WugonForm::RebuildLists() {
  ArtCounts.fill(0);
  // Without arts CategoryCount becomes 0, which makes SelectedList return -1 and so turns the
  // paging and click methods into no-ops; the older contents of the other arrays are then not
  // read.
  if (OwnRole == nullptr || OwnRole->MartialArtCount == 0) {
    PagePicture = FramePicture;
    CategoryCount = 0;
    for (Tgk_GrBasic* w : {static_cast<Tgk_GrBasic*>(ArtsUpButton), static_cast<Tgk_GrBasic*>(ArtsDownButton),
                           static_cast<Tgk_GrBasic*>(CardsUpButton), static_cast<Tgk_GrBasic*>(CardsDownButton),
                           static_cast<Tgk_GrBasic*>(PrevCategoryButton),
                           static_cast<Tgk_GrBasic*>(NextCategoryButton)})
      ShowIf(w, false);
    for (auto* c : Cards) ShowIf(c, false);
    for (auto* r : Rows) ShowIf(r, false);
    return;
  }
  const Tgk_Role& role = *OwnRole;
  EquippedArts.fill(0);
  // Prepared slot j holds the active art of list j. Inner arts, 5500..5529, can sit in any of
  // these slots but are listed in list 16, so they are moved there and their slot's own entry
  // stays 0. With several of them the last one wins here; BuildInnerArtMarkers keeps track of them
  // all.
  for (size_t j = 0; j < 15; ++j) {
    const uint16_t v = role.PreparedArts[j];
    if (v >= 5500 && v <= 5529)
      EquippedArts[16] = v;
    else
      EquippedArts[j] = v;
  }
  // A list holds at most 50 arts; further ones are dropped rather than written past the array.
  const auto append = [this](size_t list, uint16_t art) {
    if (ArtCounts[list] < 50) ArtLists[list][ArtCounts[list]++] = art;
  };
  const int n = std::min<int>(role.MartialArtCount, 50);
  for (int i = 0; i < n; ++i) {
    const uint16_t b = role.MartialArts[i].ArtId;
    // Arts without an attribute record are skipped. Without KFData this skips them all, and the
    // window ends up showing the frame only.
    if (KFData == nullptr || KFData->FindKFAtr(b) < 0) continue;
    std::array<int32_t, 3> cats{};
    // Ids from 10000 up are self-made arts: they have no record with three categories, so they go
    // into their own category and into category 14, which is list 13.
    if (b < 10000) {
      const KFAtrRecord* r = KFData->FindAtrRecord(b);
      if (r != nullptr) cats = {r->Category1, r->Category2, r->Category3};
    } else {
      cats = {KFData->GetSelfMadeCategory(b), 14, 0};
    }
    const uint8_t windowKind = KFData->GetAtrWindowKind(b);
    // An art with list flag 1 goes to list 16 and to none of its category lists.
    if (KFData->GetAtrListFlag(b) == 1) {
      append(16, b);
    } else {
      for (size_t k = 0; k < 3; ++k) {
        const int32_t c = cats[k];
        // Categories count from 1 and lists from 0, so category 1 fills list 0 and category 15
        // fills list 14. A 0 means no category.
        if (c < 1 || c > 15) continue;
        // An art whose categories repeat is listed once.
        if ((k >= 1 && cats[0] == c) || (k == 2 && cats[1] == c)) continue;
        // These arts are kept out of list 5 because the check after the loop puts them in list 15.
        // Window kinds 1 and 4 are not excluded here, so such an art can appear in both lists.
        if (c == 6 && (b == 2203 || b == 4032 || windowKind == 3)) continue;
        append(static_cast<size_t>(c - 1), b);
      }
    }
    if (windowKind == 1 || windowKind == 3 || windowKind == 4 || b == 2203 || b == 4032) append(15, b);
  }
  // Categories gets the numbers of the non-empty lists in rising order, so a category's position
  // can shift when an art is learned or lost.
  CategoryCount = 0;
  for (uint8_t c = 0; c < 17; ++c)
    if (ArtCounts[c] != 0) Categories[static_cast<size_t>(CategoryCount++)] = c;
  // Must follow the filling of list 16, whose length sets the number of markers, and precede
  // UpdateEquippedRows, which draws the rows from them.
  BuildInnerArtMarkers();
  // The old selection is kept if it still exists. The two lines after it move the ten-card column
  // just far enough to contain it: with selection 12 and FirstCard 0, FirstCard becomes 3.
  if (SelectedCategory >= CategoryCount) SelectedCategory = 0;
  if (SelectedCategory < FirstCard) FirstCard = SelectedCategory;
  if (FirstCard < SelectedCategory - 9) FirstCard = SelectedCategory - 9;
  if (CategoryCount > 10) {
    ShowIf(CardsUpButton, FirstCard != 0);
    ShowIf(CardsDownButton, FirstCard + 10 != CategoryCount);
  } else {
    ShowIf(CardsUpButton, false);
    ShowIf(CardsDownButton, false);
  }
  UpdateCategoryButtons();
  // Known arts that belong to no list leave no list to show: the frame only.
  const int32_t list = SelectedList();
  PagePicture = list >= 0 ? pagePics_[static_cast<size_t>(list)] : FramePicture;
  for (int32_t i = 0; i < 10; ++i) ShowIf(Cards[static_cast<size_t>(i)], i < CategoryCount);
  RefreshCards();
  UpdateEquippedRows();
}

void Tgk_WugonForm::RefreshCards() {
  for (int32_t i = 0; i < 10; ++i) {
    Tgk_CardButton* card = Cards[static_cast<size_t>(i)];
    if (!card->Visible || FirstCard + i >= CategoryCount) continue;
    const uint8_t c = Categories[static_cast<size_t>(FirstCard + i)];
    card->PicId = cardPics_[c];
    card->SetHint(ArtCategoryNames[c]);
    card->Pressed = FirstCard + i == SelectedCategory ? 1 : 0;
    card->PressTime = FrameNow;
  }
}

void Tgk_WugonForm::UpdateCategoryButtons() {
  if (CategoryCount <= 1) {
    ShowIf(PrevCategoryButton, false);
    ShowIf(NextCategoryButton, false);
  } else {
    ShowIf(PrevCategoryButton, SelectedCategory != 0);
    ShowIf(NextCategoryButton, SelectedCategory != CategoryCount - 1);
  }
}

// The markers run parallel to list 16: the art's id where it is prepared, 0 where it is not.
// Unlike EquippedRow, which holds one row per category, this lets several inner arts be ticked at
// once.
void Tgk_WugonForm::BuildInnerArtMarkers() {
  InnerArtMarkers.assign(ArtCounts[16], 0);
  if (OwnRole == nullptr) return;
  for (uint16_t v : OwnRole->PreparedArts) {
    if (v < 5500 || v > 5529) continue;
    for (size_t e = 0; e < InnerArtMarkers.size(); ++e)
      if (ArtLists[16][e] == v) InnerArtMarkers[e] = v;
  }
}

// EquippedRow counts from 1, so that 0 can mean no active art: an active art at index 2 is stored
// as 3. List 15 always gets 0 here, as no prepared slot feeds its entry.
void Tgk_WugonForm::UpdateEquippedRows() {
  EquippedRow.fill(0);
  for (int32_t p = 0; p < CategoryCount; ++p) {
    const uint8_t a = Categories[static_cast<size_t>(p)];
    for (int32_t j = 0; j < ArtCounts[a]; ++j)
      if (ArtLists[a][static_cast<size_t>(j)] == EquippedArts[a]) {
        EquippedRow[static_cast<size_t>(p)] = static_cast<uint8_t>(j + 1);
        break;
      }
    // The last valid scroll offset is the count less 5. With 7 arts, 2 is kept and 3 goes back to
    // 0, so a list that shrank does not open past its end.
    if (ArtCounts[a] - 5 < ListScroll[static_cast<size_t>(p)]) ListScroll[static_cast<size_t>(p)] = 0;
  }
  BuildRowTexts();
  UpdateArtScrollButtons();
  ShowArtRows();
}

// Builds the texts of the whole selected list, not just the five visible ones. Scrolling can
// therefore go straight to ShowArtRows, but a change of category has to come through here first.
void Tgk_WugonForm::BuildRowTexts() {
  const int32_t a = SelectedList();
  if (a < 0) return;
  for (int32_t i = 0; i < ArtCounts[static_cast<size_t>(a)]; ++i) {
    const uint16_t id = ArtLists[static_cast<size_t>(a)][static_cast<size_t>(i)];
    std::string level;
    if (OwnRole != nullptr) {
      const int n = std::min<int>(OwnRole->MartialArtCount, 50);
      for (int s = 0; s < n; ++s)
        if (OwnRole->MartialArts[s].ArtId == id) {
          level = std::to_string(OwnRole->MartialArts[s].Level) + "级";
          break;
        }
    }
    RowTexts[static_cast<size_t>(i)] = (KFData != nullptr ? KFData->GetKFName(id, 0) : std::string()) + " " + level;
  }
}

void Tgk_WugonForm::UpdateArtScrollButtons() {
  const int32_t a = SelectedList();
  if (a < 0) return;
  const int32_t n = ArtCounts[static_cast<size_t>(a)];
  const int32_t scroll = ListScroll[static_cast<size_t>(SelectedCategory)];
  if (n <= 5) {
    ShowIf(ArtsUpButton, false);
    ShowIf(ArtsDownButton, false);
  } else {
    // With 7 arts both buttons show at offset 1; at 0 the upper one is hidden and at 2 the lower
    // one.
    ShowIf(ArtsUpButton, scroll != 0);
    ShowIf(ArtsDownButton, n != scroll + 5);
  }
}

// Translates the skill class of the item in worn slot 5 into a list number; classes not named are
// used as the number unchanged. The -1 without a role matches no list, so no row gets a hot key
// hint.
int32_t Tgk_WugonForm::BattleWeaponList() {
  if (OwnRole == nullptr) return -1;
  const int32_t c = GetWeaponSkillClass(OwnRole->WornSlots[5].ItemId);
  switch (c) {
    case 0: case 18: return 11;
    case 11: return 0;
    case 12: return 2;
    case 13: return 4;
    case 14: return 1;
    case 15: return 3;
    default: return c;
  }
}

void Tgk_WugonForm::ShowArtRows() {
  const int32_t a = SelectedList();
  if (a < 0) return;
  const int32_t n = ArtCounts[static_cast<size_t>(a)];
  const size_t p = static_cast<size_t>(SelectedCategory);
  for (int32_t i = 0; i < 5; ++i) {
    Tgk_WugonLabel* row = Rows[static_cast<size_t>(i)];
    const int32_t e = ListScroll[p] + i;
    row->SetVisible(e < n);
    row->SetHint("");
    if (e >= n) continue;
    // The hot key number follows the art's place in the list, not the visible row: the fourth row
    // at scroll offset 2 is index 5 and shows Ctrl+F6.
    row->Text = RowTexts[static_cast<size_t>(e)];
    // In a battle the arts of the worn weapon's list name their hot key.
    if (CurrentFight != nullptr && a == BattleWeaponList()) row->SetHint("Ctrl+F" + std::to_string(e + 1));
    bool ticked = false;
    // List 15 has no single active art, so its rows are all ticked, and SelectArtRow ignores
    // clicks on them.
    if (a == 15)
      ticked = true;
    else if (a == 16)
      ticked = static_cast<size_t>(e) < InnerArtMarkers.size() && InnerArtMarkers[static_cast<size_t>(e)] != 0;
    else
      ticked = e + 1 == EquippedRow[p];
    row->SetTicked(ticked);
  }
}

void Tgk_WugonForm::ShowSelectedPage() {
  const int32_t a = SelectedList();
  if (a >= 0) PagePicture = pagePics_[static_cast<size_t>(a)];
  RefreshCards();
  BuildRowTexts();
  UpdateArtScrollButtons();
  ShowArtRows();
}

// A column place past the last category is ignored, which keeps SelectedCategory within
// Categories.
void Tgk_WugonForm::SelectCategoryCard(int32_t tag) {
  if (FirstCard + tag >= CategoryCount) return;
  SelectedCategory = FirstCard + tag;
  UpdateCategoryButtons();
  ShowSelectedPage();
}

void Tgk_WugonForm::PrevCategory() {
  if (SelectedCategory <= 0) return;
  --SelectedCategory;
  UpdateCategoryButtons();
  ShowSelectedPage();
}

void Tgk_WugonForm::NextCategory() {
  if (SelectedCategory + 1 >= CategoryCount) return;
  ++SelectedCategory;
  UpdateCategoryButtons();
  ShowSelectedPage();
}

// Scrolling the cards moves the column only; the selected category and its page stay as they are.
void Tgk_WugonForm::ScrollCardsUp() {
  if (FirstCard <= 0) return;
  --FirstCard;
  RefreshCards();
  ShowIf(CardsDownButton, true);
  ShowIf(CardsUpButton, FirstCard != 0);
}

void Tgk_WugonForm::ScrollCardsDown() {
  if (FirstCard + 10 >= CategoryCount) return;
  ++FirstCard;
  RefreshCards();
  ShowIf(CardsUpButton, true);
  ShowIf(CardsDownButton, FirstCard + 10 != CategoryCount);
}

void Tgk_WugonForm::ScrollArtsUp() {
  const size_t p = static_cast<size_t>(SelectedCategory);
  if (SelectedList() < 0 || ListScroll[p] == 0) return;
  --ListScroll[p];
  UpdateArtScrollButtons();
  ShowArtRows();
}

void Tgk_WugonForm::ScrollArtsDown() {
  const int32_t a = SelectedList();
  const size_t p = static_cast<size_t>(SelectedCategory);
  if (a < 0 || ListScroll[p] + 5 >= ArtCounts[static_cast<size_t>(a)]) return;
  ++ListScroll[p];
  UpdateArtScrollButtons();
  ShowArtRows();
}

// The refusals come before any change, so a rejected click leaves ticks and server untouched.
// After them the row is updated at once, without waiting for the server's answer.
void Tgk_WugonForm::SelectArtRow(int32_t tag) {
  if (OwnRole == nullptr || OwnRole->MartialArtCount == 0 || tag < 0 || tag > 4) return;
  const int32_t a = SelectedList();
  if (a < 0) return;
  if (CurrentFight != nullptr && CurrentFight->BattleKind == 9) return LogNotice("自创武功时不能换武功");
  const size_t p = static_cast<size_t>(SelectedCategory);
  const int32_t e = ListScroll[p] + tag;
  if (e >= ArtCounts[static_cast<size_t>(a)]) return;
  const uint16_t art = ArtLists[static_cast<size_t>(a)][static_cast<size_t>(e)];
  // A faction contest allows only the arts the faction may use there.
  if (CurrentFight != nullptr && CurrentFight->BattleKind == 10 && !OwnRole->CanUseArt(art))
    return LogNotice("门派竞技不可用此武功");
  if (a == 15) return;
  Tgk_WugonLabel* row = Rows[static_cast<size_t>(tag)];
  // A click on the active row drops it: the request carries the list number with art 0.
  if (a != 16 && EquippedRow[p] == e + 1) {
    EquippedRow[p] = 0;
    row->SetTicked(false);
    if (GameSender != nullptr) GameSender->SendSelectMartialArt(static_cast<uint8_t>(a), 0);
    return;
  }
  // Inner arts go by the row's tick instead of EquippedRow, since more than one may be active. The
  // request needs the slot the art occupies, taken from its marker; without a marker the tick goes
  // but nothing is sent.
  if (a == 16 && row->Ticked) {
    EquippedRow[p] = 0;
    row->SetTicked(false);
    const int32_t slot = static_cast<size_t>(e) < InnerArtMarkers.size() ? InnerArtSlot(InnerArtMarkers[static_cast<size_t>(e)]) : -1;
    if (slot >= 0 && GameSender != nullptr) GameSender->SendSelectMartialArt(static_cast<uint8_t>(slot), 0);
    return;
  }
  EquippedRow[p] = static_cast<uint8_t>(e + 1);
  for (Tgk_WugonLabel* r : Rows) r->SetTicked(false);
  row->SetTicked(true);
  if (GameSender != nullptr) GameSender->SendSelectMartialArt(static_cast<uint8_t>(a), art);
}

void Tgk_WugonForm::CloseClick() {
  if (CurrentFight != nullptr) CancelBattleSelection();
}

void Tgk_WugonForm::Paint(Surface& target) {
  if (WidgetPics != nullptr && PagePicture >= 0) WidgetPics->DrawPic(PagePicture, target, Left, Top, true);
}

void Tgk_WugonForm::Render(Tgk_MenuHandler& handler) {
  if (!Visible) return;
  if (handler.Target != nullptr) Paint(*handler.Target);
  // The window takes the hover only where its picture is opaque, so the transparent parts around
  // the page do not catch the mouse.
  if (WidgetPics != nullptr && PagePicture >= 0 &&
      WidgetPics->IsOpaqueAt(PagePicture, handler.MouseX - Left, handler.MouseY - Top))
    handler.SetHover(this);
  Tgk_Form::Render(handler);
}

void OpenMartialArtsWindow() {
  if (WugonWindow == nullptr) return;
  // The profession check runs only when MapCharacters exists. It comes first, so a refused
  // player's other windows and focus stay unchanged.
  if (MapCharacters != nullptr) {
    const uint8_t profession = MapCharacters->OwnCharacter().GetProfession();
    if ((profession >= 11 && profession <= 18) || (profession >= 138 && profession <= 145))
      return LogNotice("商人,不能使用此指令");
  }
  if (GameMenuHandler != nullptr) GameMenuHandler->SetFocus(WugonWindow);
  WugonWindow->SetVisible(true);
  WugonWindow->RebuildLists();
  SetFormShown(InfoWindow, false);
  SetFormShown(InfoWindow2, false);
  SetFormShown(CommandBar, false);
  SetFormShown(SystemWindow, false);
  SetFormShown(InventoryWindow, false);
}

std::array<std::array<uint16_t, 50>, 51> Tgk_WugonForm::WeaponHotKeys{};
std::array<uint16_t, 50> Tgk_WugonForm::UltimateHotKeys{};
