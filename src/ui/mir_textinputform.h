// The look-up text prompt: a modal prompt whose editor can be filled from a
// look-up list. A button beside the editor pops up the list (eight lines
// with arrows and a thumb); a click on a line copies that entry into the
// editor. The list's source is chosen by the list kind at creation: names
// the caller adds (0), organisations (1), friends (2), players nearby (3),
// the entries of prlfile\LookUpItem.txt (4), travel places by category (5),
// authorised names (6). One prompt at a time, held in LookupPrompt; it is
// created by its caller, asked once, and freed when it closes. Closing hides
// it at once and frees it (and its list pop) through the window manager's
// queue, never inside its own handler.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/gk_button.h"
#include "ui/gk_editor.h"
#include "ui/gk_form.h"
#include "ui/gk_scrollbar.h"
#include "ui/gk_textinputform.h"

// The lists the game gives: kinds 1 (organisations), 2 (friends), 3 (players
// nearby that the roster knows) and 6 (authorised names); installed at start-up.
extern std::function<std::vector<std::string>(uint8_t kind)> LookupListSource;

inline constexpr const char* kLookUpItemFile = "prlfile\\LookUpItem.txt";
inline constexpr size_t kLookUpEntryBytes = 30;

// The first bytes of a GBK text up to a limit, never ending inside a
// double-byte character (a last lead byte without its second byte is dropped).
std::string CutGbk(std::string_view text, size_t limit);
// The entries of a look-up file's bytes: one per line (CR LF or LF ends a
// line), each cut to 30 bytes; empty lines give empty entries.
std::vector<std::string> ParseLookUpItems(std::string_view bytes);
// The entries of prlfile\LookUpItem.txt in the program folder; a missing or
// unreadable file gives none.
std::vector<std::string> LoadLookUpItemFile();

class TMir_TextInputForm;

class TMir_TextInputPop : public Tgk_PopForm {
 public:
  static constexpr int32_t kShownLines = 8;
  static constexpr int32_t kTrackStart = 20;
  static constexpr int32_t kTrackEnd = 168;

  // At (90, 50), 140x199.
  explicit TMir_TextInputPop(TMir_TextInputForm* owner);

  TMir_TextInputForm* Owner = nullptr;
  int32_t LineCount = 0;
  int32_t FirstShown = 0;
  int32_t ShownCount = 0;
  int32_t TopLine = 0;
  int32_t ThumbStep = 148;
  int32_t BarPicture = -1;
  Tgk_Button* UpButton = nullptr;
  Tgk_Button* DownButton = nullptr;
  Tgk_ScrollButton* Thumb = nullptr;

  void SetItemCount(int32_t n);
  void LineUp();
  void LineDown();
  void ThumbMoved();
  void PlaceThumb();
  // The screen box of shown line i.
  Rect LineBox(int32_t i) const;

  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void Paint(Surface& /*target*/) override {}
  void Render(Tgk_MenuHandler& h) override;
};

class TMir_TextInputForm : public Tgk_Form {
 public:
  static constexpr int32_t kCategories = 6;

  // At (300, 170), 254x240; creates and registers its list pop, loads the list.
  explicit TMir_TextInputForm(uint8_t listKind);
  ~TMir_TextInputForm() override;

  std::string Prompt;
  uint8_t ListKind = 0;
  int32_t Category = 0;
  std::vector<std::string> LookupList;
  uint16_t PromptColor = 0x0841;
  uint16_t PromptBackColor = 0;
  int32_t PromptChars = 20;
  DialogTextPlace PromptPlace{18, 24};
  int32_t EditorFrame = -1;
  TextAnswer TextCallback;
  DialogContext TextContext = nullptr;
  NumberAnswer NumberCallback;
  DialogContext NumberContext = nullptr;
  Tgk_Button* ListButton = nullptr;
  Tgk_ModalButton* OkButton = nullptr;
  Tgk_ModalButton* CancelButton = nullptr;
  Tgk_Editor* Editor = nullptr;
  TMir_TextInputPop* Pop = nullptr;

  // Editor left-aligned, any text, emptied and focused; the prompt becomes modal.
  void AskText(std::string_view prompt, TextAnswer callback, DialogContext context);
  // The answer comes after the prompt has closed, so it may open a new one.
  void OkClick();
  // The answer comes before the prompt closes.
  void CancelClick();
  void EnterPressed();
  void Close();
  void OpenList();
  void PickEntry(int32_t index);
  void LoadList();
  // Kind 5: the screen box of a category label.
  static Rect CategoryBox(int32_t category);

  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& h) override { RenderSelfAndChildren(h); }
  void ModalReplaced() override { CancelClick(); }

 private:
  bool closed_ = false;
};

extern TMir_TextInputForm* LookupPrompt;
