/*
 * Spreads a book's pool of points over the own role's arts and sends the result as one request.
 * OpenDrillPoints sets the book before it lists the arts, because the list is filtered by the
 * book. A press on a row returns that row's points to the pool and asks for a new amount, which
 * PointsEntered then books; both steps leave the sum of Points and the allocated amounts
 * unchanged. OkClick builds the request, and Confirmed queues it and closes the window. The name,
 * id, level, proficiency and allocation of an art share one row index.
 */
#include "features/growth/dov_drillwugon.h"

#include <algorithm>

#include "battle/bx_fight.h"
#include "chars/gk_role.h"
#include "net/gk_commute.h"
#include "text/character_form.h"
#include "ui/gk_button.h"
#include "ui/gk_closebutton.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_scrollbar.h"
#include "ui/gk_textinputform.h"
#include "ui/modal_close.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"
#include "windows/gk_noteform.h"
#include "windows/mir_drillwugon.h"
#include "windows/vrn_kfmanager.h"
#include "world/gk_scenectrl.h"

Tdov_DrillWugon* DrillPointsForm = nullptr;

// PromptDigits equals the digit count of Points in each row, so the whole pool can be typed: 6500
// needs 4 digits, 2500000 needs 7. The row order is the book type, which BookAcceptsArt, MouseDown
// and Paint compare as a plain number.
const std::array<BookType, 11> BookTypes = {{
    {58495, 10000, "武技天书", 0x0E, "使用「武技天书(满)」", 5},
    {63554, 2500000, "武学全书", 0x5C, "使用「武学全书(满)」", 7},
    {63576, 400000, "武学秘本", 0x5E, "使用「武学秘本(满)」", 6},
    {28285, 50000, "武曲周天丹(小)", 0x9E, "使用「武曲周天丹(小)」", 5},
    {28286, 500000, "武曲周天丹(中)", 0x9F, "使用「武曲周天丹(中)」", 6},
    {28287, 2000000, "武曲周天丹(大)", 0xA0, "使用「武曲周天丹(大)」", 7},
    {28288, 5000000, "武曲周天丹(特大)", 0xA1, "使用「武曲周天丹(特大)」", 7},
    {28309, 500000, "使用「究极周天丹」", 0xA7, "使用「究极周天丹」", 6},
    {28344, 6500, "使用「独尊周天丹」", 0xC4, "使用「独尊周天丹」", 4},
    {37849, 2000000, "使用「百家武学秘本」", 0xC6, "使用「百家武学秘本」", 7},
    {28348, 5000000, "使用「旷世内功丹」", 0xC7, "使用「旷世内功丹」", 7},
}};

namespace {

// Searched from start to end by BookAcceptsArt, so the ids need no particular order.
constexpr uint16_t kBook9Arts[] = {1040, 1107, 1209, 1210, 1521, 1909, 2202, 2309, 2605, 2618,
                                   2620, 3205, 3308, 3607, 3800, 3843, 3869, 3874, 3898};
constexpr uint16_t kBook10Arts[] = {1001, 1102, 1201, 1501, 1900, 2202, 2301, 2501,
                                    2602, 3201, 3301, 3603, 3805, 3843, 3864};

// The prompt editor's length once the amount is answered.
constexpr int32_t kPromptDefaultLength = 16;

void PointsNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

Tgk_Button* PointsButton(Tgk_Form* parent, int32_t x, int32_t y, int32_t w, int32_t h, const char* pic) {
  auto* b = new Tgk_Button(parent);
  b->SetBounds(x, y, w, h);
  b->SetPicture(pic);
  b->SetVisible(true);
  return b;
}

// A negative back means no background: the colour passed on is then 0 and the last flag is set.
void PointsText(Surface& t, int32_t size, int32_t x, int32_t y, int32_t width, int32_t colour, int32_t back,
                const std::string& s) {
  if (!s.empty()) DrawWidgetText(t, {size, x, y, 0, colour, back < 0 ? 0 : back, width, 20, s, back < 0});
}

// Low byte first, and only the low 16 bits survive: 10000 (0x2710) becomes 10 27. The first book's
// pool of 10000 fits.
std::string Le16(int32_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }

std::string Le32(int32_t v) {
  // Unsigned, so that the shift for the top byte brings in zeros and not copies of the sign bit.
  const auto u = static_cast<uint32_t>(v);
  return {static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF), static_cast<char>((u >> 16) & 0xFF),
          static_cast<char>(u >> 24)};
}

// The prompt is shared with other users, so a limit set here stays until it is set again;
// PointsEntered puts the default back.
void SetPromptDigits(int32_t n) {
  if (SharedTextPrompt != nullptr && SharedTextPrompt->TextEditor != nullptr)
    SharedTextPrompt->TextEditor->SetMaxLength(n);
}

}  // namespace

void OpenDrillPoints(uint8_t bookType) {
  if (DrillPointsForm == nullptr) {
    DrillPointsForm = new Tdov_DrillWugon();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(DrillPointsForm);
  }
  DrillPointsForm->SetBookType(bookType);
  DrillPointsForm->FillList();
}

Tdov_DrillWugon::Tdov_DrillWugon() {
  SetBounds(230, 85, 290, 300);
  SetBorderWidth(8);
  UseBorderSet2();
  background_ = WidgetPicIndex("add011");
  track_ = WidgetPicIndex("scr004");
  CloseButton = new Tgk_CloseButton(this);
  CloseButton->SetBounds(337, 5, 16, 16);
  CloseButton->SetPicture("cls002");
  CloseButton->SetVisible(true);
  CloseButton->OnClick = [this] { Close(); };
  UpButton = PointsButton(this, 344, 60, 12, 12, "scr007");
  UpButton->OnClick = [this] { ScrollUp(); };
  DownButton = PointsButton(this, 344, Height - 32, 12, 12, "scr008");
  DownButton->OnClick = [this] { ScrollDown(); };
  OkButton = PointsButton(this, 290, 260, 48, 20, IsSimplifiedChinese(0) ? "log011s" : "log011");
  OkButton->OnClick = [this] { OkClick(); };
  Thumb = new Tgk_ScrollButton(this);
  Thumb->Orientation = 1;
  Thumb->SetBounds(345, kThumbTop, 10, 10);
  Thumb->PicId = WidgetPicIndex("scr005");
  Thumb->TrackStart = kThumbTop;
  Thumb->TrackEnd = Height - 50;
  Thumb->SetVisible(true);
  Thumb->OnMove = [this] { ThumbMoved(); };
  Thumb->OnRelease = [this] { PlaceThumb(); };
}

Tdov_DrillWugon::~Tdov_DrillWugon() {
  // Only the held window clears the global; destroying another instance leaves it alone.
  if (DrillPointsForm == this) DrillPointsForm = nullptr;
  if (GameMenuHandler != nullptr) GameMenuHandler->Forget(this);
}

bool Tdov_DrillWugon::BookAcceptsArt(uint8_t book, uint16_t artId) {
  if (book == 9) return std::find(std::begin(kBook9Arts), std::end(kBook9Arts), artId) != std::end(kBook9Arts);
  if (book == 10) return std::find(std::begin(kBook10Arts), std::end(kBook10Arts), artId) != std::end(kBook10Arts);
  return true;
}

void Tdov_DrillWugon::SetBookType(uint8_t type) {
  if (type >= BookTypes.size()) return;
  // The full pool is loaded here. Until ArtCaps holds an entry for an art, MouseDown refuses that
  // art as being at its cap.
  Points = BookTypes[type].Points;
  if (GameLink != nullptr) GameLink->QueueMessage(std::string("\x31\x10", 2));
  Book = type;
}

void Tdov_DrillWugon::FillList() {
  Names.clear();
  ArtIds.clear();
  Levels.clear();
  Proficiencies.clear();
  if (OwnRole != nullptr)
    for (const MartialArtSlot& s : OwnRole->MartialArts) {
      // Slots with id 0 are skipped, so a listed art can never match an unfilled ArtCaps entry,
      // whose id is 0 too. The four lists are pushed together to keep their indexes equal, and the
      // same index is used for Allocations, which has 50 places.
      if (s.ArtId == 0 || !BookAcceptsArt(Book, s.ArtId)) continue;
      Names.push_back(KFData != nullptr ? KFData->GetKFName(s.ArtId, 0) : std::to_string(s.ArtId));
      ArtIds.push_back(s.ArtId);
      Levels.push_back(s.Level);
      Proficiencies.push_back(s.Value);
    }
  ArtCount = static_cast<int32_t>(ArtIds.size());
  // From the top of the list, 5 arts give 5 rows and 12 arts give 9. MouseDown and Render still
  // check each row plus ScrollOffset against ArtCount.
  VisibleRows = ArtCount < ScrollOffset + kRows ? ArtCount : kRows;
  PlaceThumb();
  SetVisible(true);
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->SetFocus(this);
    GameMenuHandler->SetModal(true, this);
  }
}

const ArtCapEntry* Tdov_DrillWugon::FindArtCap(uint16_t artId) const {
  for (const ArtCapEntry& e : ArtCaps)
    if (e.ArtId == artId) return &e;
  return nullptr;
}

void Tdov_DrillWugon::MouseDown(uint8_t button, int32_t x, int32_t y) {
  // Cleared first, so that a refused press leaves no row selected.
  Selected = -1;
  if (GameScene != nullptr && GameScene->SceneKind == 2) return PointsNotice("战斗中不得执行本指令");
  if (OwnRole != nullptr && OwnRole->StatusCounters[9] > 30) return PointsNotice("昏迷中......");
  int32_t hit = -1;
  if (x >= Left + 10 && x <= Left + 282)
    for (int32_t i = FirstRow; i < VisibleRows; ++i)
      if (y >= Top + 80 + 21 * i && y <= Top + 96 + 21 * i) {
        hit = i;
        break;
      }
  if (hit < 0 || hit + ScrollOffset >= ArtCount) return Tgk_Form::MouseDown(button, x, y);
  Selected = hit + ScrollOffset;
  const auto row = static_cast<size_t>(Selected);
  const uint16_t artId = ArtIds[row];
  if (OwnRole != nullptr && OwnRole->Castrated == 1 && IsCastrationBarredArt(artId))
    return PointsNotice("自宫者不能再自修此武功");
  InputMaximum = 0;
  PointAllocation& given = Allocations[row];
  // The row's points go back before the pool is tested, so a fully spent pool can still be moved:
  // with 0 left and 1000 on this row, 1000 can be given again. If the prompt is then cancelled,
  // the row stays empty.
  Points += given.Points;
  given = PointAllocation{};
  if (Points <= 0) return PointsNotice("已无剩余点数！");
  const ArtCapEntry* cap = FindArtCap(artId);
  // An art without a cap entry is treated like one at its cap.
  if (cap == nullptr || Levels[row] >= cap->LevelCap) return PointsNotice("该武功等级已达上限..");
  // The tighter limit below applies only on this last level and from an own art level of 190;
  // otherwise the whole pool may go in.
  const bool lastLevel = Levels[row] + 1 == cap->LevelCap;
  InputMaximum = Points;
  if (lastLevel && VRN_KFManager::GetOwnArtLevel(artId) >= 190) {
    // One level below its cap an art takes only what brings its
    // proficiency to the cap.
    const int64_t room = int64_t{cap->ProficiencyCap} - Proficiencies[row];
    // The first book counts in hundreds of proficiency. With a cap of 50000 and 42350 reached,
    // room is 7650: the first book allows 7650 / 100 + 1 = 77, types 1 to 8 allow 7651. Types 9
    // and 10 keep the whole pool as their limit. The 64-bit room and the clamp keep the narrowing
    // cast in range.
    if (Book == 0)
      InputMaximum = static_cast<int32_t>(std::clamp<int64_t>(room / 100 + 1, INT32_MIN, INT32_MAX));
    else if (Book <= 8)
      InputMaximum = static_cast<int32_t>(std::clamp<int64_t>(room + 1, INT32_MIN, INT32_MAX));
  }
  // Proficiency already past the cap gives a negative limit, which becomes 0; PointsEntered then
  // accepts no amount.
  InputMaximum = InputMaximum > 0 ? std::min(InputMaximum, Points) : 0;
  // Hidden while the prompt is open, because Paint takes the modal state back on every frame the
  // window is drawn.
  SetVisible(false);
  const std::string prompt = std::string(Book == 0 ? "    请输入武技值    " : "    请输入熟练度    ") +
                             "可输入点数:0.." + std::to_string(InputMaximum);
  if (SharedTextPrompt == nullptr) return SetVisible(true);
  SetPromptDigits(BookTypes[Book].PromptDigits);
  // The window travels as the dialog context, so it must still exist when the answer arrives.
  SharedTextPrompt->AskNumber(
      prompt, 0, [](DialogContext c, bool ok, int32_t n) { static_cast<Tdov_DrillWugon*>(c)->PointsEntered(ok, n); },
      this);
}

void Tdov_DrillWugon::PointsEntered(bool ok, int32_t n) {
  SetPromptDigits(kPromptDefaultLength);
  const bool valid = n >= 1 && n <= InputMaximum;
  // A cancel answers -1, which is outside the range as well: the notice says
  // so and nothing is given.
  if (!valid) PointsNotice("请输入正确数量");
  // The window returns and is modal again after each answer, valid or not, since MouseDown hid it.
  SetVisible(true);
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->SetFocus(this);
    GameMenuHandler->SetModal(true, this);
  }
  if (!ok || !valid || Selected < 0 || Selected >= ArtCount) return;
  // Overwriting loses no points, because MouseDown emptied this row before asking. From a pool of
  // 10000, an answer of 3000 leaves 7000.
  Allocations[static_cast<size_t>(Selected)] = PointAllocation{ArtIds[static_cast<size_t>(Selected)], n};
  Points -= n;
}

std::string Tdov_DrillWugon::DistributionRequest() const {
  std::string body;
  for (const PointAllocation& a : Allocations) {
    if (a.ArtId == 0 || a.Points <= 0) continue;
    // No count is sent, only pairs of 4 or 6 bytes. Art 1040 with 300 points gives 31 0E 10 04 2C
    // 01 for type 0, and 31 5C 10 04 2C 01 00 00 for type 1.
    body += Le16(a.ArtId) + (Book == 0 ? Le16(a.Points) : Le32(a.Points));
  }
  if (body.empty()) return body;
  return std::string{'\x31', static_cast<char>(BookTypes[Book].RequestCode)} + body;
}

void Tdov_DrillWugon::OkClick() {
  const std::string request = DistributionRequest();
  // With nothing allocated, OK does nothing and the window stays open.
  if (request.empty()) return;
  if (Points > 0 && SharedConfirmBox != nullptr) {
    SetVisible(false);
    // The finished request goes along as the box's data, so Confirmed sends exactly what was built
    // here. Without a box the request goes out at once, even with points left.
    SharedConfirmBox->AskWithData(
        request, Book == 0 ? "确定要放弃剩余武技值？" : "确定要放弃剩余熟练度？",
        [](DialogContext c, bool ok, const std::string& data) { static_cast<Tdov_DrillWugon*>(c)->Confirmed(ok, data); },
        this);
    return;
  }
  Confirmed(true, request);
}

void Tdov_DrillWugon::Confirmed(bool ok, const std::string& request) {
  SetVisible(true);
  // A refusal keeps all allocations, so the player can go on distributing.
  if (!ok) {
    if (GameMenuHandler != nullptr) {
      GameMenuHandler->SetFocus(this);
      GameMenuHandler->SetModal(true, this);
    }
    return;
  }
  // Tested at sending time too, since a fight may begin after the row was pressed; the request is
  // then dropped and the window closes.
  if (CurrentFight != nullptr) {
    PointsNotice("战斗中不能使用");
    return Close();
  }
  PointsNotice(BookTypes[Book].UsedNotice);
  if (GameLink != nullptr && !request.empty()) GameLink->QueueMessage(request);
  Close();
}

void Tdov_DrillWugon::Close() {
  if (DrillPointsForm == this)
    CloseModalHeldForm(DrillPointsForm);
  else
    SetVisible(false);
}

void Tdov_DrillWugon::ScrollUp() {
  if (ScrollOffset >= 1) --ScrollOffset;
  PlaceThumb();
}

void Tdov_DrillWugon::ScrollDown() {
  // With 9 arts or fewer the bound is 0 or below, so the offset stays where it is.
  if (ScrollOffset < ArtCount - kRows) ++ScrollOffset;
  PlaceThumb();
}

void Tdov_DrillWugon::ThumbMoved() {
  // Rules out a division by zero below and a negative upper bound for the clamp.
  if (ArtCount <= kRows || Thumb->TrackEnd <= kThumbTop) return;
  // The inverse of PlaceThumb, rounded down. With 15 arts and TrackEnd 250, a thumb at 150 gives 6
  // * 72 / 172 = 2; on release PlaceThumb moves it to 78 + 172 * 2 / 6 = 135.
  ScrollOffset = std::clamp((ArtCount - kRows) * (Thumb->Top - kThumbTop) / (Thumb->TrackEnd - kThumbTop), 0,
                            ArtCount - kRows);
}

void Tdov_DrillWugon::PlaceThumb() {
  Thumb->Top = ArtCount <= kRows ? kThumbTop
                                 : kThumbTop + (Thumb->TrackEnd - kThumbTop) * ScrollOffset / (ArtCount - kRows);
}

void Tdov_DrillWugon::Paint(Surface& t) {
  if (WidgetPics != nullptr) {
    WidgetPics->DrawPicRect(background_, t, Left, Top, Rect{0, 0, Width - 10, Height}, true);
    // The second piece is 100 wide and starts 10 before the right edge. With Width 290 the
    // background therefore reaches x 380, under the buttons and the scroll track that stand right
    // of Width.
    WidgetPics->DrawPicRect(background_, t, Left + Width - 10, Top, Rect{Width - 100, 0, Width, Height}, true);
    WidgetPics->DrawPicRect(track_, t, Left + 353, Top + 85, Rect{0, 0, 10, 40}, true);
    WidgetPics->DrawPicRect(track_, t, Left + 353, Top + 125, Rect{0, 150, 10, 296}, true);
  }
  PointsText(t, 0, Left + 10, Top + 50, 160, 0xFFE0, -1, "武功名称");
  PointsText(t, 0, Left + 170, Top + 50, 120, 0xFFE0, -1, "等级/熟练度");
  PointsText(t, 0, Left + 290, Top + 50, 80, 0xFFE0, -1, "已分配/点");
  PointsText(t, 0, Left + 245, Top + 30, 140, 0x07E0, -1, "剩余点数:" + std::to_string(Points));
  if (Book <= 7)
    PointsText(t, 2, Left + 135, Top + 15, 128, 0x07FF, -1, BookTypes[Book].Title);
  else
    PointsText(t, 2, Left + 23, Top + 15, 240, 0x07FF, -1, BookTypes[Book].Title);
  PointsText(t, 0, Left + 10, Top + 270, 300, 0xFFFF, 0x0540,
             Book == 0 ? "※请选择要将武技值增加到那一套武功" : "※请选择要将「熟练度」增加到那一套武功");
  // Claims the modal state on each drawn frame, so a dialog opened from here needs this window
  // hidden first.
  if (GameMenuHandler != nullptr && GameMenuHandler->ModalForm != this) GameMenuHandler->SetModal(true, this);
}

void Tdov_DrillWugon::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  if (h.Target != nullptr) {
    Surface& t = *h.Target;
    Paint(t);
    for (int32_t i = FirstRow; i < VisibleRows; ++i) {
      const int32_t index = i + ScrollOffset;
      if (index < 0 || index >= ArtCount) continue;
      const auto k = static_cast<size_t>(index);
      const int32_t y = Top + 80 + 21 * i;
      const bool hovered = h.MouseX >= Left + 10 && h.MouseX <= Left + 282 && h.MouseY >= y && h.MouseY <= y + 16;
      const int32_t colour = hovered ? 0xFFE0 : 0xFFFF, back = hovered ? 0xF800 : -1;
      const std::string level = std::to_string(Levels[k]), value = std::to_string(Proficiencies[k]);
      PointsText(t, 0, Left + 10, y, 192, colour, back, Names[k]);
      // Right-aligned at x 194, counting 8 pixels a digit: a three-digit level starts at 170. The
      // proficiency ends at 282 and the allocated points at 342 in the same way.
      PointsText(t, 0, Left + 194 - 8 * static_cast<int32_t>(level.size()), y, 40, colour, back, level);
      PointsText(t, 0, Left + 282 - 8 * static_cast<int32_t>(value.size()), y, 88, colour, back, value);
      if (Allocations[k].Points > 0) {
        const std::string given = std::to_string(Allocations[k].Points);
        PointsText(t, 0, Left + 342 - 8 * static_cast<int32_t>(given.size()), y, 80, 0xFFFF, 0x001F, given);
      }
      // Drawn over the name already there, so the selected art turns yellow without a background
      // of its own.
      if (index == Selected) PointsText(t, 0, Left + 10, y, 192, 0xFFE0, -1, Names[k]);
    }
  }
  if (h.MouseX >= Left && h.MouseX < Left + Width && h.MouseY >= Top && h.MouseY < Top + Height) h.SetHover(this);
  Tgk_Form::Render(h);
}
