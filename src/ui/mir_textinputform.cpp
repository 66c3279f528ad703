/*
 * Runs a modal text prompt together with a separate pop-up list that can fill its editor. The form
 * owns the entries in LookupList; the pop reads them through Owner but keeps its own scroll
 * position and line count, so SetItemCount has to follow a reload of the list. AskText stores the
 * callback and makes the form modal; OK, Enter, Cancel or a replaced modal state then leads to the
 * answer and to Close, which queues both windows for freeing. Once closed_ is set, further clicks
 * do nothing.
 */
#include "ui/mir_textinputform.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/data_path.h"
#include "res/const_texts.h"
#include "res/gk_file.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "ui/widget_text.h"

std::function<std::vector<std::string>(uint8_t kind)> LookupListSource;
// Close and the destructor clear this only while it still points to the closing prompt, so a newer
// prompt stays registered.
TMir_TextInputForm* LookupPrompt = nullptr;

namespace {


// x and y are screen coordinates: CategoryBox does not add the form's Left and Top, so moving the
// form means changing this table too.
struct CategoryLabel {
  const char* text;
  int32_t x, y;
};
// The row number is the category, so the order has to match the cases of PlacesOf.
const CategoryLabel kCategoryLabels[TMir_TextInputForm::kCategories] = {
    {"城镇", 327, 226},     {"门派", 370, 226},     {"总坛", 413, 226},
    {"练功山洞", 456, 226}, {"著名地点", 350, 256}, {"(不分类)", 456, 256}};

// A table's length is part of its type; copying into a vector gives PlacesOf one return type for
// all of them.
template <size_t N>
std::vector<std::string> AsList(const TextTable<N>& table) {
  return std::vector<std::string>(table.begin(), table.end());
}

std::vector<std::string> PlacesOf(int32_t category) {
  switch (category) {
    case 0: return AsList(PlaceTownNames);
    case 1: return AsList(PlaceSectSeatNames);
    case 2: return AsList(PlaceHeadquartersNames);
    case 3: return AsList(PlaceCaveNames);
    case 4: return AsList(PlaceFamousNames);
    case 5: return AsList(TravelDestinationNames);
    default: return {};
  }
}

}  // namespace

std::string CutGbk(std::string_view text, size_t limit) {
  size_t end = 0;
  while (end < text.size()) {
    // The cast matters where char is signed, since a negative value would never reach 0x80. With
    // limit 30, 29 ASCII bytes followed by a double-byte character stop at 29, because 29 + 2
    // passes the limit.
    const size_t width = static_cast<uint8_t>(text[end]) >= 0x80 ? 2 : 1;
    // A lead byte without its second byte ends the text too.
    if (end + width > limit || end + width > text.size()) break;
    end += width;
  }
  return std::string(text.substr(0, end));
}

std::vector<std::string> ParseLookUpItems(std::string_view bytes) {
  std::vector<std::string> entries;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    // Taken before end is clamped: one past the newline, or the full size for a last line without
    // one, which ends the loop. A final newline adds no extra entry, so "a\nb\n" gives two.
    const size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(start, end - start);
    // Done before the cut, so the CR does not use up one of the entry's bytes.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    entries.push_back(CutGbk(line, kLookUpEntryBytes));
    start = next;
  }
  return entries;
}

std::vector<std::string> LoadLookUpItemFile() {
  const auto path = DataPath::Find(ProgramDir, kLookUpItemFile);
  if (!path) return {};
  // Binary mode hands the line ends over unchanged; ParseLookUpItems deals with CR LF itself.
  std::ifstream in(*path, std::ios::binary);
  if (!in) return {};
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return ParseLookUpItems(bytes);
}

// ---- the list pop ----

TMir_TextInputPop::TMir_TextInputPop(TMir_TextInputForm* owner) : Owner(owner) {
  SetBounds(90, 50, 140, 199);
  PicId = WidgetPicIndex("qel001");
  BarPicture = WidgetPicIndex("ash011");
  Enabled = 1;
  UpButton = new Tgk_Button(this);
  UpButton->SetBounds(122, 4, 15, 15);
  UpButton->SetPicture("npg001");
  UpButton->OnClick = [this] { LineUp(); };
  DownButton = new Tgk_Button(this);
  DownButton->SetBounds(122, 180, 15, 15);
  DownButton->SetPicture("npg002");
  DownButton->OnClick = [this] { LineDown(); };
  Thumb = new Tgk_ScrollButton(this);
  Thumb->SetBounds(125, kTrackStart, 10, 10);
  Thumb->PicId = WidgetPicIndex("scr005");
  Thumb->Orientation = 1;
  // The track fits between the buttons: the upper one ends at 4 + 15 = 19, and the 10-pixel thumb
  // at its lowest place ends at 178, above the lower one at 180.
  Thumb->TrackStart = kTrackStart;
  Thumb->TrackEnd = kTrackEnd;
  Thumb->OnMove = [this] { ThumbMoved(); };
  Thumb->OnRelease = [this] { PlaceThumb(); };
  SetVisible(false);
}

// ShownCount depends on TopLine, so the scrolling methods call this again with the same count
// after changing TopLine. The outer max gives 0 when TopLine lies past the end of a shortened
// list.
void TMir_TextInputPop::SetItemCount(int32_t n) {
  LineCount = std::max(n, 0);
  ThumbStep = LineCount > kShownLines ? 148 / (LineCount - kShownLines) : 148;
  ShownCount = std::max(0, std::min(kShownLines, LineCount - TopLine));
}

void TMir_TextInputPop::LineUp() {
  if (TopLine > 0) --TopLine;
  SetItemCount(LineCount);
  PlaceThumb();
}

void TMir_TextInputPop::LineDown() {
  // With eight lines or fewer the right side is zero or negative, so TopLine stays at 0.
  if (TopLine < LineCount - kShownLines) ++TopLine;
  SetItemCount(LineCount);
  PlaceThumb();
}

void TMir_TextInputPop::ThumbMoved() {
  if (LineCount <= kShownLines) return;
  // With 18 entries and the thumb at 94, this gives 10 * 74 / 148 = 5. The thumb itself is left
  // where the drag put it until its release calls PlaceThumb.
  TopLine = (LineCount - kShownLines) * (Thumb->Top - kTrackStart) / (kTrackEnd - kTrackStart);
  SetItemCount(LineCount);
}

void TMir_TextInputPop::PlaceThumb() {
  // The inverse of ThumbMoved: TopLine 5 of 18 entries puts the thumb at 20 + 148 * 5 / 10 = 94.
  // The first case also avoids dividing by zero at exactly eight lines.
  Thumb->Top = LineCount <= kShownLines
                   ? kTrackStart
                   : kTrackStart + static_cast<int32_t>(static_cast<int64_t>(kTrackEnd - kTrackStart) * TopLine /
                                                        (LineCount - kShownLines));
}

Rect TMir_TextInputPop::LineBox(int32_t i) const {
  // Lines are 20 pixels apart but 16 high, so a click in the 4-pixel gap picks nothing.
  return Rect{Left + 4, Top + 22 + 20 * i, Left + 132, Top + 22 + 20 * i + 16};
}

// Tests the window manager's mouse position instead of the passed coordinates. Adding TopLine
// turns the line on screen into an index in LookupList.
void TMir_TextInputPop::MouseDown(uint8_t, int32_t, int32_t) {
  if (Owner == nullptr || GameMenuHandler == nullptr) return;
  for (int32_t i = 0; i < ShownCount; ++i) {
    if (LineBox(i).Contains(GameMenuHandler->MouseX, GameMenuHandler->MouseY)) {
      Owner->PickEntry(TopLine + i);
      return;
    }
  }
}

void TMir_TextInputPop::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  if (h.Target != nullptr) {
    Surface& target = *h.Target;
    if (WidgetPics != nullptr) {
      WidgetPics->DrawPicRect(PicId, target, Left, Top, Rect{0, 0, 140, 199}, true);
      WidgetPics->DrawPicRect(BarPicture, target, Left + 125, Top + 20, Rect{0, 0, 10, 150}, true);
      WidgetPics->DrawPicRect(BarPicture, target, Left + 125, Top + 170, Rect{0, 286, 10, 296}, true);
    }
    // Mixing the member with a temporary makes this a copy of the list, which the reference keeps
    // alive to the end of the block.
    const auto& list = Owner != nullptr ? Owner->LookupList : std::vector<std::string>{};
    for (int32_t i = 0; i < ShownCount; ++i) {
      const size_t n = static_cast<size_t>(TopLine + i);
      // ShownCount is a stored count and can be out of date: Close empties LookupList without
      // updating it.
      if (n >= list.size()) break;
      const bool over = LineBox(i).Contains(h.MouseX, h.MouseY);
      DrawWidgetText(target, {0, Left + 5, Top + 22 + 20 * i, 0, over ? 0x07E0 : 0x001F, over ? 0xF800 : 0, 128,
                              15, list[n], true});
    }
  }
  if (ScreenRect().Contains(h.MouseX, h.MouseY)) h.SetHover(this);
  Tgk_Form::Render(h);
}

// ---- the prompt ----

TMir_TextInputForm::TMir_TextInputForm(uint8_t listKind) : ListKind(listKind) {
  SetBounds(300, 170, 254, 240);
  SetBorderWidth(8);
  UseBorderSet3();
  PicId = WidgetPicIndex("ash002");
  Enabled = 1;
  ListButton = new Tgk_Button(this);
  ListButton->SetBounds(182, 126, 17, 20);
  ListButton->SetPicture("ivt005");
  ListButton->OnClick = [this] { OpenList(); };
  OkButton = new Tgk_ModalButton(this);
  OkButton->SetBounds(55, 180, 48, 20);
  OkButton->SetPicture("yes001");
  OkButton->SetFontColor(0xFFE0);
  OkButton->OnClick = [this] { OkClick(); };
  CancelButton = new Tgk_ModalButton(this);
  CancelButton->SetBounds(137, 180, 48, 20);
  CancelButton->SetPicture("yes002");
  CancelButton->SetFontColor(0xFFE0);
  CancelButton->OnClick = [this] { CancelClick(); };
  Editor = new Tgk_Editor(this);
  Editor->SetBounds(43, 120, 150, 32);
  Editor->SetFontColor(0xFFE0);
  Editor->SetCaretPicture("crt007");
  // Kind 4 allows as many bytes as ParseLookUpItems leaves in an entry.
  Editor->SetMaxLength(listKind == 4 ? static_cast<int32_t>(kLookUpEntryBytes) : 16);
  Editor->OnEnter = [this](uint16_t, uint8_t) { EnterPressed(); };
  EditorFrame = WidgetPicIndex("yes003");
  Pop = new TMir_TextInputPop(this);
  // The pop is registered as a window of its own, not as a child of this form, so the destructor
  // has to remove and delete it when Close has not queued it.
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(Pop);
  // Apart from kind 5, which OpenList reloads, this is the only load, so later changes at the
  // source do not show in this prompt.
  LoadList();
  Pop->SetItemCount(static_cast<int32_t>(LookupList.size()));
  SetVisible(false);
}

TMir_TextInputForm::~TMir_TextInputForm() {
  if (LookupPrompt == this) LookupPrompt = nullptr;
  // A pop not yet freed through the queue goes with its prompt.
  if (Pop != nullptr && !closed_) {
    if (GameMenuHandler != nullptr) GameMenuHandler->RemoveForm(Pop);
    delete Pop;
  }
}

void TMir_TextInputForm::LoadList() {
  LookupList.clear();
  switch (ListKind) {
    case 4:
      LookupList = LoadLookUpItemFile();
      break;
    case 5:
      LookupList = PlacesOf(Category);
      break;
    case 1:
    case 2:
    case 3:
    case 6:
      if (LookupListSource) LookupList = LookupListSource(ListKind);
      break;
    // Kind 0 ends here with an empty list. A caller that fills LookupList itself also has to call
    // Pop->SetItemCount, since OpenList refreshes the count only for kind 5.
    default:
      break;
  }
}

void TMir_TextInputForm::AskText(std::string_view prompt, TextAnswer callback, DialogContext context) {
  Editor->SetAlignment(0);
  // Input kind 0 makes OkClick and CancelClick use TextCallback; kind 1 would select
  // NumberCallback.
  Editor->SetInputKind(0);
  Editor->Clear();
  TextCallback = std::move(callback);
  TextContext = context;
  Prompt = prompt;
  const auto n = static_cast<int32_t>(Prompt.size());
  // Shifts a short prompt right by 4 pixels for each byte it lacks: 10 bytes with PromptChars 20
  // start at 18 + 10 * 4 = 58, and 20 bytes or more start at 18.
  PromptPlace = {n < PromptChars ? 18 + (PromptChars - n) * 4 : 18, 24};
  SetVisible(true);
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->SetFocus(Editor);
    GameMenuHandler->SetModal(true, this);
  }
}

void TMir_TextInputForm::OkClick() {
  if (closed_) return;
  // The text, callback and context are copied to locals, so the answer does not depend on this
  // form after Close has queued it for freeing.
  const std::string text = Editor->Text;
  if (Editor->InputKind == 1) {
    // Without a callback OK leaves the prompt open, while Cancel closes it all the same.
    if (!NumberCallback) return;
    const NumberAnswer cb = NumberCallback;
    const DialogContext ctx = NumberContext;
    Close();
    char* end = nullptr;
    const long v = text.empty() ? -1 : std::strtol(text.c_str(), &end, 10);
    // "250" passes; "12a" fails because parsing stops at the "a", and "-5" fails the range test.
    // Where long has 64 bits, the upper bound keeps out values that the cast could not hold.
    const bool number = !text.empty() && end != nullptr && *end == '\0' && v >= 0 && v <= INT32_MAX;
    // OK answers as OK; a text that is no number answers -1.
    cb(ctx, true, number ? static_cast<int32_t>(v) : -1);
    return;
  }
  if (!TextCallback) return;
  const TextAnswer cb = TextCallback;
  const DialogContext ctx = TextContext;
  Close();
  cb(ctx, true, text);
}

void TMir_TextInputForm::CancelClick() {
  if (closed_) return;
  if (Editor->InputKind == 1) {
    // The false flag tells a cancel from an OK with a text that is no number, which also answers
    // -1.
    if (NumberCallback) NumberCallback(NumberContext, false, -1);
  } else if (TextCallback) {
    TextCallback(TextContext, false, std::string());
  }
  Close();
}

// Presses the button instead of calling OkClick, so Enter takes the same path as a mouse press.
void TMir_TextInputForm::EnterPressed() { OkButton->MouseDown(0, 0, 0); }

void TMir_TextInputForm::Close() {
  if (closed_) return;
  // Set before the calls below, so that any of them leading back into this form finds it closed
  // and returns.
  closed_ = true;
  LookupList.clear();
  SetVisible(false);
  Pop->SetVisible(false);
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->SetModal(false, this);
    // A popup that belongs to another window is left open.
    if (GameMenuHandler->Popup == Pop) GameMenuHandler->SetPopup(nullptr);
    GameMenuHandler->ShowForm(this, false);
    GameMenuHandler->QueueFree(Pop);
    GameMenuHandler->QueueFree(this);
  }
  if (LookupPrompt == this) LookupPrompt = nullptr;
}

void TMir_TextInputForm::OpenList() {
  if (closed_) return;
  if (ListKind == 5) {
    // Reset before the count is taken, because another category's list may be shorter than the old
    // scroll position.
    Pop->TopLine = 0;
    LoadList();
    // The first place replaces whatever the editor held, so choosing a category already gives a
    // usable answer.
    if (!LookupList.empty()) Editor->SetText(LookupList.front());
    Pop->SetItemCount(static_cast<int32_t>(LookupList.size()));
    Pop->PlaceThumb();
  }
  // One pixel below the editor, which ends at 120 + 32 = 152.
  Tgk_PopForm::PopupAt(Pop, Left + 51, Top + 153);
}

void TMir_TextInputForm::PickEntry(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= LookupList.size()) return;
  Editor->SetText(LookupList[static_cast<size_t>(index)]);
}

// The category is used as an index unchecked, so it has to be 0 to 5. At 8 pixels a byte, a 4-byte
// label at x 327 gets a box from 327 to 359.
Rect TMir_TextInputForm::CategoryBox(int32_t category) {
  const CategoryLabel& l = kCategoryLabels[category];
  const auto w = static_cast<int32_t>(8 * std::string_view(l.text).size());
  return Rect{l.x, l.y, l.x + w, l.y + 14};
}

void TMir_TextInputForm::MouseDown(uint8_t, int32_t x, int32_t y) {
  if (ListKind != 5) return;
  for (int32_t c = 0; c < kCategories; ++c) {
    if (CategoryBox(c).Contains(x, y)) {
      // Set before OpenList, whose LoadList reads it.
      Category = c;
      OpenList();
      return;
    }
  }
}

void TMir_TextInputForm::Paint(Surface& target) {
  if (WidgetPics != nullptr) {
    WidgetPics->DrawPic(PicId, target, Left, Top, true);
    WidgetPics->DrawPicRect(EditorFrame, target, Left + 43, Top + 128, Rect{0, 0, 130, 32}, true);
    // Continues the frame at 43 + 130 = 173 with columns 118 to 158, repeating 12 columns, so a
    // 158-pixel picture part covers 170 pixels.
    WidgetPics->DrawPicRect(EditorFrame, target, Left + 173, Top + 128, Rect{118, 0, 158, 32}, true);
  }
  DrawWidgetText(target, {0, Left + PromptPlace.x, Top + PromptPlace.y, 0, PromptColor, PromptBackColor, 208, 18,
                          Prompt, true});
  if (ListKind != 5) return;
  // Without a window manager, -1 lies outside all the boxes and nothing is highlighted.
  const int32_t mx = GameMenuHandler != nullptr ? GameMenuHandler->MouseX : -1;
  const int32_t my = GameMenuHandler != nullptr ? GameMenuHandler->MouseY : -1;
  for (int32_t c = 0; c < kCategories; ++c) {
    const Rect box = CategoryBox(c);
    uint16_t text = 0x0841, back = 0;
    // Tested first, so the chosen category keeps its colours under the mouse.
    if (c == Category) {
      text = 0x001F;
      back = 0x07E0;
    } else if (box.Contains(mx, my)) {
      text = 0x001F;
      back = 0xFFE0;
    }
    DrawWidgetText(target, {0, box.left, box.top, 0, text, back, box.right - box.left, 14,
                            kCategoryLabels[c].text, true});
  }
}
