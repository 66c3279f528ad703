/*
 * Runs the window of the pet that follows the player, the growth-point window opened from it, and
 * the animated figure and item cell that other pet windows share. OpenPetWindow checks that a pet
 * is present and creates the window, which copies the pet's values from OwnRole at each render,
 * while its feed list is a separate copy of the food in one inventory page. Buttons mostly send a
 * request and leave the displayed values to change when the role does. PetWindow names the current
 * window; actions that lead away from it clear that pointer and queue the object to be freed, so
 * callbacks look the window up through the pointer rather than capture it.
 */
#include "features/pets/vy_petwindow.h"

#include <algorithm>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "chars/mainrole.h"
#include "chars/vy_pet.h"
#include "features/pets/dov_petbankform.h"
#include "platform/surface.h"
#include "requests/gk_msgsender.h"
#include "res/frame_now.h"
#include "res/pet_figure_table.h"
#include "stage/gk_stagectrl.h"
#include "text/character_form.h"
#include "ui/gk_button.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_messageform.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_scrollbar.h"
#include "ui/gk_textinputform.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_iteminfoform.h"
#include "windows/gk_noteform.h"
#include "windows/vrn_sellshandle.h"

Tvy_PetForm* PetWindow = nullptr;

namespace {

// RGB565 values: 0xFFE0 is full red and green, 0xF800 full red.
constexpr uint16_t kLevelYellow = 0xFFE0, kLevelWhite = 0xFFFF, kLevelRed = 0xF800;

void PetNoticeLine(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

void PetMessageBox(const std::string& text) {
  if (SharedMessageBox != nullptr) SharedMessageBox->ShowMessage(text);
}

// The figure belongs to the character on the map, so the pointer is borrowed. It is null without a
// map, an own character or a pet, and callers have to test it.
Tvy_Pet* OwnPetFigure() {
  Tgk_Man* own = MapCharacters != nullptr ? MapCharacters->OwnMan : nullptr;
  return own != nullptr ? own->Pet.get() : nullptr;
}

// The first picture where the player's script is the simplified one, the
// second otherwise.
const char* ScriptPic(const char* simplified, const char* other) {
  return IsSimplifiedChinese(0) ? simplified : other;
}

// Orientation 1 is used for the vertical food thumb and 0 for the horizontal page thumb; start and
// end are positions along that axis.
Tgk_ScrollButton* PetThumb(Tgk_Form* form, uint8_t orientation, int32_t x, int32_t y, int32_t start, int32_t end) {
  auto* t = new Tgk_ScrollButton(form);
  t->Orientation = orientation;
  t->SetBounds(x, y, 10, 10);
  t->PicId = WidgetPicIndex("scr003");
  t->SetTrackStart(start);
  t->SetTrackEnd(end);
  t->SetVisible(true);
  return t;
}

void PetText(Surface& target, int32_t x, int32_t y, uint16_t colour, const std::string& text, int32_t size = 0) {
  DrawWidgetText(target, {size, x, y, 1, colour, 0, 400, 20, text, true});
}

// The form becomes visible even without a window manager; focus and the modal state need one.
void FocusModal(Tgk_Form* form) {
  form->SetVisible(true);
  if (GameMenuHandler == nullptr) return;
  GameMenuHandler->SetFocus(form);
  GameMenuHandler->SetModal(true, form);
}

// Releases the modal state before queueing the hide. The form object survives, so it can be shown
// again.
void HideForm(Tgk_Form* form) {
  if (GameMenuHandler == nullptr) {
    form->SetVisible(false);
    return;
  }
  GameMenuHandler->SetModal(false, form);
  GameMenuHandler->QueueHide(form);
}

// The same range as the cases in FoodFits: an id added to one has to be added to the other.
bool IsPetFood(uint16_t id) { return id >= 54001 && id <= 54017; }

}  // namespace

// ---- the figure ----

void PetFigureView::Reset() {
  Direction = 5;
  // Starting from the current time keeps frame 0 on display for a full interval.
  LastStep = FrameNow;
  Interval = 150;
  SpriteId = 0;
  Frame = 0;
}

uint16_t PetFigureView::IntervalOf(uint8_t state, uint8_t moodCode) {
  // Sickness overrides the mood, so a sick pet moves slowest, whatever its mood code.
  if (IsPetSick(state)) return 400;
  // A smaller interval is a faster animation. PaintStatus shows these codes as happy (2), angry
  // (3) and sad (4).
  switch (moodCode) {
    case 2: return 100;
    case 3: return 50;
    case 4: return 300;
    default: return 150;
  }
}

void PetFigureView::Draw(Surface& target, int32_t originX, int32_t originY, PetFigureWindow window, uint8_t state,
                         uint8_t moodCode, bool fixedPace) {
  // Sprite 0 means no figure; the animation does not advance either.
  if (SpriteId <= 0) return;
  Interval = fixedPace ? 150 : IntervalOf(state, moodCode);
  // At most one frame is advanced per call, and the time restarts from now, so a long pause is not
  // caught up by skipping frames. Frame 7 wraps to 0.
  if (FrameNow - LastStep > Interval) {
    Frame = static_cast<uint8_t>((Frame + 1) % 8);
    LastStep = FrameNow;
  }
  int32_t dx = 0, dy = 0;
  PetFigureOffset(SpriteId, window, dx, dy);
  if (SpriteEngine != nullptr)
    SpriteEngine->DrawSpriteOnSurface(originX + dx, originY + dy, 0, Rect{}, target, Frame, Direction, 2, SpriteId,
                                      nullptr);
}

// ---- the item cell ----

Tvy_PetItemImage::Tvy_PetItemImage(Tgk_GrBasic* owner, int32_t column, int32_t row, uint8_t mode)
    : Tgk_Image(owner), Column(column), Row(row), Mode(mode) {
  SetEnabled(true);
}

// Turns the cell's fixed place into an index in the owner's list; without callbacks, top row and
// page count as 0. Modes 0..3 number entries across the rows: in mode 1 with top row 2, column 3
// of row 1 is (2 + 1) * 4 + 3 = 15. Modes 4..7 number them down the columns: in mode 5 with top
// row 3, column 1 of row 2 is 25 + 3 + 2 = 30. An unknown mode or page gives -1, which
// CurrentEntry shows as empty.
int32_t Tvy_PetItemImage::EntryIndex() const {
  const int32_t top = OwnerTopRow ? OwnerTopRow() : 0;
  const int32_t page = OwnerPage ? OwnerPage() : 0;
  switch (Mode) {
    case 0: return (top + Row) * 5 + Column;
    case 1: return (top + Row) * 4 + Column;
    case 2: return (top + Row) * 2 + Column;
    case 3: return (top + Row) * 5 + Column;
    case 4: return Column * 6 + Row;
    case 5: return Column * 25 + top + Row;
    case 6:
      if (page == 0) return Column * 80 + top + Row;
      if (page >= 1 && page <= 4) return Column * 34 + top + Row;
      return -1;
    case 7: return page >= 0 && page <= 4 ? Column * 34 + top + Row : -1;
    default: return -1;
  }
}

PetCellEntry Tvy_PetItemImage::CurrentEntry() const {
  const int32_t index = EntryIndex();
  if (index < 0) return {};
  // Mode 3 reads the inventory directly and does not call OwnerEntry.
  if (Mode == 3) {
    // The own inventory page of the owner's tab; reserved and otherwise
    // hidden entries show nothing.
    const int32_t page = OwnerPage ? OwnerPage() : 0;
    if (OwnRole == nullptr || page < 1 || page > 4 || index >= InventoryPage::Capacity) return {};
    if (!VRN_SellsHandle::IsEntryShown(page, index)) return {};
    // Pages are numbered 1..4 by the owner and by IsEntryShown, but stored from 0.
    const InventoryEntry& e = OwnRole->Pages[page - 1].Entries[index];
    return {e.ItemId, static_cast<int16_t>(e.SecondKey), e.Extra, e.Value};
  }
  PetCellEntry e = OwnerEntry ? OwnerEntry(index) : PetCellEntry{};
  // Pet kinds leave a mode 2 cell empty even when the owner's list returns one.
  if (Mode == 2 && e.ItemId >= 52001 && e.ItemId <= 52019) return {};
  return e;
}

void Tvy_PetItemImage::Paint(Surface& target) {
  // While dragged, the cell draws nothing and keeps the picture and lock from its last paint.
  if (Dragging) return;
  const PetCellEntry e = CurrentEntry();
  const WidgetPoint p = ScreenPos();
  if (Mode >= 3) {
    // Locked first and unlocked only when an item is found, so a cell whose item has gone cannot
    // keep an old unlocked state.
    SetEmpty(true);  // the drag lock
    if (e.ItemId != 0) {
      SetEmpty(false);
      PicId = e.ItemId;
    }
  }
  if (e.ItemId == 0) return;
  if (WidgetPics != nullptr) WidgetPics->DrawIcon(target, p.x, p.y, e.ItemId, 0, true);
  ShownKey = e.SecondKey;
  // Only modes 0..2 pass on a value; the others hand -1 to the item info.
  ShownValue = Mode <= 2 ? e.Value : -1;
  // The hover delay is checked while painting: the info opens once more than 400 has passed on the
  // FrameNow clock since MouseEnter.
  if (Hovering == 0 || FrameNow - HoverStart <= 400) return;
  if (Mode >= 3 && Empty != 0) return;
  // Ends the hover so that the following paints do not ask for the info again; another MouseEnter
  // starts a new wait.
  Hovering = 0;
  if (ItemInfoPopup != nullptr)
    ItemInfoPopup->ShowItemInfo(e.ItemId, e.SecondKey, Mode == 0 ? 0 : e.Extra, p.x, p.y, ShownValue);
}

void Tvy_PetItemImage::MouseEnter(int32_t x, int32_t y) {
  // A repeated enter during a hover must not restart the delay, or the info might not appear.
  if (Hovering == 0) {
    HoverStart = FrameNow;
    Hovering = 1;
  }
  Tgk_Image::MouseEnter(x, y);
}

void Tvy_PetItemImage::MouseLeave(int32_t x, int32_t y) {
  Hovering = 0;
  if (GameMenuHandler != nullptr) GameMenuHandler->SetPopup(nullptr);
  Tgk_Image::MouseLeave(x, y);
}

void Tvy_PetItemImage::MouseDown(uint8_t shift, int32_t x, int32_t y) {
  // In mode 0 a press is a selection and does not reach the base class. Modes 1 and 2 ignore the
  // left button, since their cells answer to the right one.
  if (Mode == 0) {
    if (OwnerSelect) OwnerSelect(EntryIndex());
    return;
  }
  if (Mode >= 3) {
    Tgk_Image::MouseDown(shift, x, y);
    // A press ends the hover, so the info does not open from the wait already running.
    Hovering = 0;
  }
}

void Tvy_PetItemImage::RightMouseDown(uint8_t, int32_t, int32_t) {
  if (Mode == 2) {
    // A missing callback counts as a refusal. A refused press returns here and so skips the modal
    // release at the end.
    if (!OwnerAcceptsRightPress || !OwnerAcceptsRightPress()) return;
    if (OwnerRightPress) OwnerRightPress(EntryIndex());
  } else if (Mode == 1) {
    if (OwnerRightPress) OwnerRightPress(EntryIndex());
  }
  if (GameMenuHandler != nullptr) GameMenuHandler->SetModal(false, nullptr);
}

// ---- the pet window ----

Tvy_PetForm::Tvy_PetForm() {
  SetBounds(135, 58, 535, 421);
  SetEnabled(true);
  PicId = WidgetPicIndex("pad001");
  ScoldButton = PicButton(this, 72, 364, 48, 20, ScriptPic("pad006s", "pad006"), [this] { Scold(); });
  PunishButton = PicButton(this, 138, 364, 48, 20, ScriptPic("pad007s", "pad007"), [this] { Punish(); });
  AbandonButton = PicButton(this, 205, 364, 48, 20, ScriptPic("pad008s", "pad008"), [this] { Abandon(); });
  RenameButton = PicButton(this, 280, 364, 48, 20, ScriptPic("pad022s", "pad022"), [this] { Rename(); });
  // The simplified pictures of the next two buttons sit two pixels higher, so position and picture
  // are chosen together.
  const bool simplified = IsSimplifiedChinese(0);
  SkillsButton =
      PicButton(this, 351, simplified ? 362 : 364, 48, 20, simplified ? "pad010s" : "pad010", [this] { OpenSkills(); });
  PointsButton =
      PicButton(this, 419, simplified ? 362 : 364, 48, 20, simplified ? "pad011s" : "pad011", [this] { OpenPoints(); });
  BankButton = PicButton(this, 172, 390, 48, 20, ScriptPic("pet002s", "pet002"), [this] { OpenPetBank(); });
  ErrandButton = PicButton(this, 314, 390, 48, 20, ScriptPic("pet003s", "pet003"), [this] { SendOnErrand(); });
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(463, 36, 16, 16);
  CloseButton->SetPicture("cls002");
  CloseButton->SetVisible(true);
  CloseButton->SetEnabled(true);
  FoodUpButton = PicButton(this, 222, 226, 16, 20, "pad002", [this] { ScrollFoodUp(); });
  FoodDownButton = PicButton(this, 222, 323, 16, 20, "pad003", [this] { ScrollFoodDown(); });
  FoodThumb = PetThumb(this, 1, 218, FoodTrackTop, FoodTrackTop, FoodTrackBottom);
  FoodThumb->OnMove = [this] {
    // TotalRows is 0 until the feed list is filled, which makes the range negative; max keeps
    // TopRow from following it. With a range of 2, the middle of the track gives row 1.
    TopRow = std::max(0, (FoodThumb->Top - FoodTrackTop) * (TotalRows - VisibleRows) / (FoodTrackBottom - FoodTrackTop));
  };
  PreviousPageButton = PicButton(this, 269, 322, 21, 18, "pad004", [this] { PreviousPage(); });
  NextPageButton = PicButton(this, 465, 322, 21, 18, "pad005", [this] { NextPage(); });
  PageThumb = PetThumb(this, 0, PageTrackLeft, 320, PageTrackLeft, PageTrackRight);
  PageThumb->OnMove = [this] {
    // Page starts at 1. With a single page the product is 0 and the result stays 1 wherever the
    // thumb is; with more, the last page is reached at the right end of the track.
    Page = static_cast<uint8_t>((PageThumb->Left - PageTrackLeft) * (PageCount - 1) / (PageTrackRight - PageTrackLeft) + 1);
  };
  ResetState();
  for (int32_t r = 0; r < 3; ++r)
    for (int32_t c = 0; c < 4; ++c) {
      auto* cell = new Tvy_PetItemImage(this, c, r, 1);
      cell->SetBounds(58 + 40 * c, 225 + 40 * r, 36, 36);
      cell->SetVisible(true);
      cell->OwnerTopRow = [this] { return TopRow; };
      cell->OwnerEntry = [this](int32_t i) {
        // Slots from FeedCount up to MaxFeeds are inside the array but zeroed, so they show as
        // empty cells too.
        if (i < 0 || i >= MaxFeeds) return PetCellEntry{};
        const FeedEntry& f = Feeds[static_cast<size_t>(i)];
        return PetCellEntry{f.ItemId, f.SecondKey, f.Extra, f.Value};
      };
      cell->OwnerRightPress = [this](int32_t i) { FeedFromSlot(i); };
      FoodCells[static_cast<size_t>(r * 4 + c)] = cell;
    }
  SetVisible(true);
}

Tvy_PetForm::~Tvy_PetForm() {
  if (PointWindow != nullptr) {
    Tvy_PetPointForm* points = PointWindow;
    // Cleared and unregistered before the delete, so neither PointWindow nor the window manager
    // still refers to the freed form.
    PointWindow = nullptr;
    if (GameMenuHandler != nullptr) GameMenuHandler->RemoveForm(points);
    delete points;
  }
  // After TakeOut PetWindow may already name a newer window, which this destructor must leave
  // alone.
  if (PetWindow == this) PetWindow = nullptr;
}

void Tvy_PetForm::ResetState() {
  Figure.Reset();
  Page = 1;
  PageCount = 1;
  TopRow = 0;
  TotalRows = 0;
  VisibleRows = 3;
  Feeds.fill(FeedEntry{});
}

void Tvy_PetForm::Show() {
  // Values and feeds are loaded before the window appears, so its first painting does not show
  // those of an earlier opening.
  RefreshFromRole();
  RefillFeedList();
  FocusModal(this);
  if (OwnRole != nullptr && OwnRole->GetPetCondition() < 50) PetNoticeLine("Q宝心情不好，无法用心帮你做事");
}

void Tvy_PetForm::Close() { HideForm(this); }

void Tvy_PetForm::RefreshFromRole() {
  const Tvy_Pet* pet = OwnPetFigure();
  // Without a pet or role the last values stay on display.
  if (pet == nullptr || OwnRole == nullptr) return;
  Figure.SpriteId = pet->SpriteId;
  // Cut to ten bytes, the same limit RenameAnswered applies to a new name.
  Name = OwnRole->GetPetName().substr(0, 10);
  Learning = OwnRole->GetPetLearning();
  Stamina = OwnRole->GetPetStamina();
  Strength = OwnRole->GetPetStrength();
  Speed = OwnRole->GetPetSpeed();
  Tameness = OwnRole->GetPetTameness();
  Growth = OwnRole->GetPetGrowth();
  Satiety = OwnRole->GetPetSatiety();
  Fatigue = OwnRole->GetPetFatigue();
  Mood = OwnRole->GetPetMood();
  State = OwnRole->GetPetSickFlag();
  GrowthPoints = OwnRole->GetPetGrowthPoints();
  // Skill numbers run 1..7, the array 0..6.
  for (int n = 1; n <= 7; ++n) LifeSkills[static_cast<size_t>(n - 1)] = OwnRole->GetPetLifeSkill(n);
}

// Copies the food from the third inventory page into Feeds without gaps, so a feed index is not an
// inventory index. Render does not call this: a changed inventory shows only after another refill.
void Tvy_PetForm::RefillFeedList() {
  Feeds.fill(FeedEntry{});
  FeedCount = 0;
  if (OwnRole != nullptr) {
    const InventoryPage& page = OwnRole->Pages[2];
    // Keeps the loop inside Entries even if the stored length is negative or too large.
    const int32_t length = std::clamp(page.Length, 0, InventoryPage::Capacity);
    for (int32_t i = 0; i < length && FeedCount < MaxFeeds; ++i) {
      const InventoryEntry& e = page.Entries[i];
      if (!IsPetFood(e.ItemId)) continue;
      Feeds[static_cast<size_t>(FeedCount++)] = {e.ItemId, static_cast<int16_t>(e.SecondKey), e.Extra, e.Value};
    }
  }
  VisibleRows = 3;
  // Filled rows plus 2, so that the last one can scroll up to the top. Nine feeds fill (9 + 3) / 4
  // = 3 rows and give 5 in total; with three visible, TopRow reaches 2 and the ninth feed heads
  // the grid.
  TotalRows = (FeedCount + 3) / 4 + 2;
}

bool Tvy_PetForm::FoodFits(uint16_t food, int32_t kind) {
  switch (food) {
    // These five suit every pet. Beyond them, each kind from 52001 to 52019 appears under exactly
    // one food, though several kinds may share it.
    case 54001: case 54009: case 54010: case 54011: case 54013: return true;
    case 54002: return kind == 52002 || kind == 52009;
    case 54003: return kind == 52003;
    case 54004: return kind == 52004;
    case 54005: return kind == 52005 || kind == 52013;
    case 54006: return kind == 52006 || kind == 52010 || kind == 52012;
    case 54007: return kind == 52007;
    case 54008: return kind == 52001;
    case 54012: return kind == 52011;
    case 54014: return kind == 52015;
    case 54015: return kind == 52008 || kind == 52017 || kind == 52018;
    case 54016: return kind == 52016 || kind == 52019;
    case 54017: return kind == 52014;
    default: return false;
  }
}

void Tvy_PetForm::FeedFromSlot(int32_t index) {
  if (index < 0 || index >= MaxFeeds) return;
  const uint16_t food = Feeds[static_cast<size_t>(index)].ItemId;
  // An empty slot has id 0 and ends here without a notice.
  if (!IsPetFood(food)) return;
  // Without a role the kind is 0, so only the foods that suit every pet pass.
  if (!FoodFits(food, OwnRole != nullptr ? OwnRole->GetPetKind() : 0)) {
    PetNoticeLine("你喂错饲料啦....");
    return;
  }
  if (GameSender == nullptr) return;
  // Two of the foods that suit every pet have requests of their own; the first sends no item id.
  // The feed list is not reduced here in any of the three cases.
  if (food == 54010)
    GameSender->SendPetItemUse14();
  else if (food == 54009)
    GameSender->SendPetItemUse15(food);
  else
    GameSender->SendPetFeed(food);
}

void Tvy_PetForm::Scold() {
  // State is the sick flag from the latest RefreshFromRole, so a sick pet is answered locally and
  // no request goes out.
  if (IsPetSick(State)) return PetNoticeLine("生病的Q宝,对你的责骂毫无反应");
  if (GameSender != nullptr) GameSender->SendScoldPet();
}

void Tvy_PetForm::Punish() {
  if (IsPetSick(State)) return PetNoticeLine("生病的Q宝,对你的处罚毫无反应");
  if (GameSender != nullptr) GameSender->SendPunishPet();
}

void Tvy_PetForm::Abandon() {
  if (OwnRole == nullptr) return;
  // The pet's purse and bags must both be empty before the question is even asked.
  if (OwnRole->GetPetMoney() != 0 || Tgk_Role::PetBagsHaveItems())
    return PetNoticeLine("目前Q宝还有金钱或物品,无法抛弃");
  if (SharedConfirmBox == nullptr) return;
  SharedConfirmBox->AskWithTag(
      0, "确定要抛弃" + Name,
      [](DialogContext, bool ok, int32_t) {
        if (!ok || OwnRole == nullptr) return;
        if (GameSender != nullptr) GameSender->SendAbandonPet(OwnRole->PetSelector);
        if (PetWindow != nullptr) PetWindow->Close();
      },
      nullptr);
}

void Tvy_PetForm::Rename() {
  if (SharedTextPrompt == nullptr) return;
  SharedTextPrompt->AskText(
      "请输入新的名字",
      [](DialogContext, bool ok, const std::string& text) {
        // The window may have closed while the prompt was open, so it is looked up through
        // PetWindow instead of being captured.
        if (PetWindow != nullptr) PetWindow->RenameAnswered(ok, text);
      },
      nullptr);
}

void Tvy_PetForm::RenameAnswered(bool ok, const std::string& text) {
  if (!ok) return;
  // Asks again with the reason as the prompt and brings the answer back to RenameAnswered, so the
  // player is asked until the name is accepted, is filtered or the prompt is cancelled.
  const auto again = [](const char* prompt) {
    if (SharedTextPrompt == nullptr) return;
    SharedTextPrompt->AskText(
        prompt,
        [](DialogContext, bool ok2, const std::string& t) {
          if (PetWindow != nullptr) PetWindow->RenameAnswered(ok2, t);
        },
        nullptr);
  };
  // A filtered word ends the renaming with a message box, unlike an empty or overlong name, which
  // opens the prompt again.
  if (GameStage != nullptr && GameStage->IsFilteredWord(text)) return PetMessageBox("请输入正确名称");
  if (text.empty()) return again("名字不可为空白!请输入新的名字");
  if (text.size() > 10) return again("名称最长五个中文字(十个英文字)!请输入新的名字");
  // Name is not changed here; the window shows the new one once the role's pet name has changed.
  if (GameSender != nullptr) GameSender->SendRenamePet(text);
}

void Tvy_PetForm::TakeOut() {
  // Cleared first, so the next OpenPetWindow builds a new window instead of showing one about to
  // be freed.
  if (PetWindow == this) PetWindow = nullptr;
  if (GameMenuHandler == nullptr) {
    // No window manager (a headless caller): nothing can reach the window
    // any more, and this is the caller's last use of it.
    delete this;
    return;
  }
  GameMenuHandler->SetModal(false, this);
  GameMenuHandler->QueueHide(this);
  // TakeOut is reached from this window's own buttons, so the object has to outlive the running
  // handler. Callers should treat it as gone after the call, since without a window manager it is
  // deleted at once.
  GameMenuHandler->QueueFree(this);
}

void Tvy_PetForm::OpenSkills() {
  // A level of 0 or less means the skill is not learned; one learned skill is enough to go on.
  if (std::all_of(LifeSkills.begin(), LifeSkills.end(), [](int32_t v) { return v <= 0; }))
    return PetMessageBox(Name + "未学会任何技能");
  TakeOut();
  OpenPetSkillWindow();
}

void Tvy_PetForm::OpenPoints() {
  // Made once and then reused, since closing only hides it; the destructor of Tvy_PetForm frees
  // it.
  if (PointWindow == nullptr) {
    PointWindow = new Tvy_PetPointForm();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(PointWindow);
  }
  PointWindow->Open();
}

void Tvy_PetForm::OpenPetBank() {
  // An existing bank window blocks a second one, and the bank needs a pet on the map. In both
  // cases this window stays open.
  if (PetBankWindow != nullptr || OwnPetFigure() == nullptr) return;
  PetBankWindow = new Tdov_PetBankForm();
  PetBankWindow->Reset();
  TakeOut();
}

void Tvy_PetForm::SendOnErrand() {
  // The start time and the figure's outing state are set locally at once, without waiting for an
  // answer to the request.
  Tvy_Pet::OutingStartTick = FrameNow;
  if (Tvy_Pet* pet = OwnPetFigure()) {
    pet->PlayOutingFlags[0] = 1;
    pet->OutingOffset = 0;
  }
  if (GameSender != nullptr) GameSender->SendPetRequest35();
  TakeOut();
}

void Tvy_PetForm::ScrollFoodUp() {
  if (TopRow > 0) --TopRow;
  SyncFoodThumb();
}

void Tvy_PetForm::ScrollFoodDown() {
  // With no feeds TotalRows is 2 and the difference -1, so the list does not scroll.
  if (TopRow < TotalRows - VisibleRows) ++TopRow;
  SyncFoodThumb();
}

void Tvy_PetForm::PreviousPage() {
  if (Page > 1) --Page;
  SyncPageThumb();
}

void Tvy_PetForm::NextPage() {
  if (Page < PageCount) ++Page;
  SyncPageThumb();
}

void Tvy_PetForm::SyncFoodThumb() {
  // One to four feeds give TotalRows 3, the same as VisibleRows; the division below would then be
  // by zero.
  if (TotalRows == VisibleRows) return;
  FoodThumb->Top = FoodTrackTop + (FoodTrackBottom - FoodTrackTop) * TopRow / (TotalRows - VisibleRows);
}

void Tvy_PetForm::SyncPageThumb() {
  // The guard for a single page avoids dividing by PageCount - 1 = 0.
  PageThumb->Left = PageCount <= 1 ? PageTrackLeft
                                   : PageTrackLeft + (PageTrackRight - PageTrackLeft) * (Page - 1) / (PageCount - 1);
}

// Up to 40 is red, 41..50 yellow, 51..100 white; anything above gives colour 0.
uint16_t Tvy_PetForm::TamenessColour(int32_t v) {
  if (v <= 40) return kLevelRed;
  if (v <= 50) return kLevelYellow;
  if (v <= 100) return kLevelWhite;
  return 0;
}

uint16_t Tvy_PetForm::SatietyColour(int32_t v) {
  if (v <= 30) return kLevelRed;
  if (v <= 50) return kLevelYellow;
  // Above 100 the row keeps the colour of the row above it: growth, white.
  return kLevelWhite;
}

uint16_t Tvy_PetForm::FatigueColour(int32_t fatigue) {
  // Fatigue is judged as a truncated percentage of 200, and here high is bad: 121 still gives 60
  // and white, 122 gives 61 and yellow, 182 gives 91 and red.
  const int32_t p = fatigue * 100 / 200;
  if (p <= 60) return kLevelWhite;
  if (p <= 90) return kLevelYellow;
  if (p <= 100) return kLevelRed;
  // The satiety row above: white (the live satiety decides no further).
  return kLevelWhite;
}

void Tvy_PetForm::PaintStatus(Surface& target) {
  const int32_t x = Left, y = Top;
  // Each byte of the name moves its start 7 pixels to the left, keeping it centred around x + 146:
  // four bytes start at x + 118, ten at x + 76.
  PetText(target, x + 146 - 7 * static_cast<int32_t>(Name.size()), y + 189, 0x07FF, Name, 2);
  PetText(target, x + 124, y + 22, 0xA815, "欲喂食Q宝请在饲料图形上按下滑鼠右键");
  // The name and the feeding hint appear on every page, the values on page 1 only.
  if (Page != 1) return;
  const int32_t liveFatigue = OwnRole != nullptr ? OwnRole->GetPetFatigue() : Fatigue;
  struct Row {
    int32_t Y;
    const char* Label;
    std::string Value;
    uint16_t Colour;
  };
  const Row rows[] = {
      {65, "驯服度", std::to_string(Tameness), TamenessColour(Tameness)},
      {85, "成长值", std::to_string(Growth), kLevelWhite},
      {105, "饱食度", std::to_string(Satiety), SatietyColour(Satiety)},
      {125, "疲劳值", std::to_string(Fatigue), FatigueColour(liveFatigue)},
      {145, "学习力", std::to_string(Learning), kLevelWhite},
      {165, "力量", std::to_string(Strength), kLevelWhite},
      {185, "体能", std::to_string(Stamina), kLevelWhite},
      {205, "速度", std::to_string(Speed), kLevelWhite},
  };
  for (const Row& r : rows) {
    PetText(target, x + 280, y + r.Y, kLevelYellow, r.Label);
    PetText(target, x + 340, y + r.Y, r.Colour, r.Value);
  }
  PetText(target, x + 280, y + 225, kLevelYellow, "情绪");
  switch (Mood) {
    case 0: PetText(target, x + 340, y + 225, kLevelWhite, "正常"); break;
    case 2: PetText(target, x + 340, y + 225, kLevelWhite, "高兴"); break;
    case 3: PetText(target, x + 340, y + 225, kLevelRed, "愤怒"); break;
    case 4: PetText(target, x + 340, y + 225, kLevelYellow, "伤心"); break;
    // A mood code without a text, such as 1, leaves the value blank beside its caption.
    default: break;
  }
  PetText(target, x + 280, y + 245, kLevelYellow, "状态");
  if (IsPetSick(State))
    PetText(target, x + 340, y + 245, kLevelRed, "生病");
  else
    PetText(target, x + 340, y + 245, kLevelWhite, "正常");
  PetText(target, x + 280, y + 265, kLevelYellow, "成长点数");
  PetText(target, x + 360, y + 265, kLevelWhite, std::to_string(GrowthPoints));
}

void Tvy_PetForm::Paint(Surface& target) {
  if (WidgetPics != nullptr && PicId >= 0) WidgetPics->DrawPic(PicId, target, Left, Top, true);
  // Drawn between background and text, so the texts lie on top of the figure.
  Figure.Draw(target, Left, Top, PetFigureInPetWindow, State, Mood);
  PaintStatus(target);
}

void Tvy_PetForm::Render(Tgk_MenuHandler& handler) {
  if (!Visible) return;
  // Copied again at each render, so changes in the role appear while the window is open.
  RefreshFromRole();
  RenderSelfAndChildren(handler);
}

// ---- the growth points ----

Tvy_PetPointForm::Tvy_PetPointForm() {
  SetBounds(250, 150, 254, 240);
  SetEnabled(true);
  PicId = WidgetPicIndex("ash002");
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(225, 13, 16, 16);
  CloseButton->SetPicture("cls002");
  CloseButton->SetVisible(true);
  CloseButton->SetEnabled(true);
  for (int32_t i = 0; i < 4; ++i) {
    const int32_t y = 45 + 20 * i;
    // The index is captured by value, so each button keeps its own. The order 0..3 is learning,
    // strength, stamina, speed, and Base, Values and the labels in Paint have to match it.
    PlusButtons[static_cast<size_t>(i)] = PicButton(this, 106, y, 15, 15, "new005", [this, i] { Raise(i); });
    MinusButtons[static_cast<size_t>(i)] = PicButton(this, 126, y, 15, 15, "new006", [this, i] { Lower(i); });
  }
  OkButton = PicButton(this, 70, 200, 48, 20, "yes001", [this] { Confirm(); });
  CancelButton = PicButton(this, 140, 200, 48, 20, "yes002", [this] { Cancel(); });
  SetVisible(true);
  Reset();
}

void Tvy_PetPointForm::Reset() {
  Pool = 0;
  Base.fill(0);
  Values.fill(0);
  Ceilings.fill(200);
  // Without a pet the pool stays 0, so no value can be raised.
  if (OwnRole == nullptr || OwnRole->PetSelector == 0) return;
  Pool = OwnRole->GetPetGrowthPoints();
  Base = {OwnRole->GetPetLearning(), OwnRole->GetPetStrength(), OwnRole->GetPetStamina(), OwnRole->GetPetSpeed()};
  // Values starts equal to Base; the difference between them is what the player has distributed.
  Values = Base;
}

void Tvy_PetPointForm::Open() {
  Reset();
  FocusModal(this);
}

void Tvy_PetPointForm::Raise(int32_t i) {
  if (i < 0 || i > 3) return;
  const auto k = static_cast<size_t>(i);
  // A point moves from the pool to the value, so an unspent pool and a value below its ceiling are
  // both required.
  if (Values[k] < Ceilings[k] && Pool > 0) {
    ++Values[k];
    --Pool;
  }
  Values[k] = std::min(Values[k], Ceilings[k]);
}

void Tvy_PetPointForm::Lower(int32_t i) {
  if (i < 0 || i > 3) return;
  const auto k = static_cast<size_t>(i);
  // Base is the floor: only points added since the last Reset can go back to the pool.
  if (Values[k] > Base[k]) {
    --Values[k];
    ++Pool;
  }
  Values[k] = std::min(Values[k], Ceilings[k]);
}

// Builds a binary string of byte pairs, the 1-based number of the value and the points added,
// leaving out unchanged values. Learning raised by 3 and speed by 1 give the bytes 1, 3, 4, 1.
std::string Tvy_PetPointForm::Distribution() const {
  std::string out;
  for (size_t k = 0; k < 4; ++k) {
    if (Values[k] == Base[k]) continue;
    out.push_back(static_cast<char>(k + 1));
    out.push_back(static_cast<char>(Values[k] - Base[k]));
  }
  return out;
}

void Tvy_PetPointForm::Confirm() {
  const std::string d = Distribution();
  if (!d.empty() && GameSender != nullptr) GameSender->SendPetPoints(d);
  // The remaining points are written to the role at once, so reopening the window does not offer
  // the spent ones again. The raised values themselves are not written here.
  if (OwnRole != nullptr) OwnRole->SetPetGrowthPoints(Pool);
  Close();
}

// Nothing needs undoing: the changes exist only in this form, and Open reads the role again.
void Tvy_PetPointForm::Cancel() { Close(); }

void Tvy_PetPointForm::Close() { HideForm(this); }

void Tvy_PetPointForm::Paint(Surface& target) {
  if (WidgetPics != nullptr && PicId >= 0) WidgetPics->DrawPic(PicId, target, Left, Top, true);
  constexpr uint16_t kLabel = 0x0841, kNumber = 0x001F;
  PetText(target, Left + 18, Top + 15, kLabel, "成长点数");
  PetText(target, Left + 88, Top + 15, kNumber, std::to_string(Pool));
  static const char* const kLabels[4] = {"学习力", "力量", "体能", "速度"};
  for (size_t k = 0; k < 4; ++k) {
    const int32_t y = Top + 45 + 20 * static_cast<int32_t>(k);
    PetText(target, Left + 18, y, kLabel, kLabels[k]);
    // The left number is the value before distribution, the right one the value with the points
    // added.
    PetText(target, Left + 78, y, kNumber, std::to_string(Base[k]));
    PetText(target, Left + 158, y, kNumber, std::to_string(Values[k]));
  }
}

void Tvy_PetPointForm::Render(Tgk_MenuHandler& handler) {
  if (!Visible) return;
  RenderSelfAndChildren(handler);
}

// ---- opening ----

void OpenPetWindow() {
  const Tvy_Pet* pet = OwnPetFigure();
  if (pet == nullptr) return PetNoticeLine("目前无Q宝跟随,无法使用此指令");
  // The pet still has a figure object while away or training, so this needs its own test after the
  // null check.
  if (pet->Away != 0 || pet->Training != 0) return PetNoticeLine("Q宝外出或修行去,无法使用此指令");
  if (OwnRole == nullptr || OwnRole->PetSelector == 0) return PetNoticeLine("目前无Q宝跟随,无法使用此指令");
  if (PetWindow == nullptr) {
    PetWindow = new Tvy_PetForm();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(PetWindow);
  }
  // Requested at each opening. The window does not wait for a reply but shows what the role holds
  // now, and later renders pick up changes.
  if (GameSender != nullptr) GameSender->SendPetRequest25();
  PetWindow->Show();
}

void FreePetWindow() {
  Tvy_PetForm* w = PetWindow;
  if (w == nullptr) return;
  // The pointer is cleared before the window is taken apart, and the window is hidden and
  // unregistered before the delete, so the manager keeps no reference to freed memory. The
  // destructor also frees the growth-point window.
  PetWindow = nullptr;
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->ShowForm(w, false);
    GameMenuHandler->RemoveForm(w);
  }
  delete w;
}
