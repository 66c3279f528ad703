#include "ui/gk_menuhandler.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <typeinfo>

#include "platform/data_path.h"
#include "platform/input_map.h"
#include "res/filelog.h"
#include "res/gk_file.h"
#include "res/screen_cover.h"
#include "ui/game_tick.h"
#include "ui/b_image.h"
#include "ui/b_selectform.h"
#include "ui/game_hooks.h"
#include "ui/gk_button.h"
#include "ui/gk_cursor.h"
#include "ui/mir_okcancelform.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_grbasic.h"
#include "ui/gk_image.h"
#include "ui/mini_menu.h"
#include "ui/mir_popform.h"
#include "ui/mir_textinputform.h"
#include "ui/widget_pics.h"

Tgk_MenuHandler* GameMenuHandler = nullptr;

namespace {

template <typename T>
void EraseAll(std::vector<T*>& v, const void* p) {
  v.erase(std::remove_if(v.begin(), v.end(), [p](T* e) { return static_cast<const void*>(e) == p; }),
          v.end());
}

Tgk_GrBasic* AsWidget(HoverObject* o) { return dynamic_cast<Tgk_GrBasic*>(o); }

bool StageRunning() { return StageGate != nullptr && StageGate->StageRunning(); }

// Keys and presses: dropped during a server switch; at the opening stage
// they only leave it. True when the input goes on to the windows.
bool PassesStage() {
  if (!StageRunning() || StageGate->SwitchingServer()) return false;
  if (StageGate->AtOpeningStage()) {
    StageGate->LeaveOpeningStage();
    return false;
  }
  return true;
}

// The window that holds the widget, as a log line names it: the class of
// its top-level window, with its caption when it has one.
std::string WindowLabel(const Tgk_GrBasic* w) {
  if (w == nullptr) return "no window";
  while (w->Parent != nullptr) w = w->Parent;
  const char* mangled = typeid(*w).name();
  int status = 0;
  char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string label = status == 0 && plain != nullptr ? plain : mangled;
  std::free(plain);
  if (!w->Caption.empty()) label += " \"" + w->Caption + "\"";
  return label;
}

void LogWindowError(const char* event, const std::string& window, const char* what) {
  if (ErrorLog != nullptr)
    ErrorLog->WriteError(std::string("Tgk_MenuHandler.") + event + "(" + window + "): " + what);
}

}  // namespace

Tgk_MenuHandler::Tgk_MenuHandler() = default;

template <class Step>
void Tgk_MenuHandler::Guard(const char* event, bool byFocus, Step&& step) {
  // An event routed from inside another one's handler is the outer guard's.
  if (guarding_) {
    step();
    return;
  }
  Tgk_GrBasic* const first = byFocus ? Focus : HoverWidget();
  guarded_ = first != nullptr ? first : (byFocus ? HoverWidget() : Focus);
  guarding_ = true;
  try {
    step();
  } catch (const std::exception& e) {
    LogWindowError(event, WindowLabel(guarded_), e.what());
  } catch (...) {
    LogWindowError(event, WindowLabel(guarded_), "unknown exception");
  }
  guarding_ = false;
  guarded_ = nullptr;
}

Tgk_MenuHandler::~Tgk_MenuHandler() {
  FreeQueuedForms();
  if (GameMenuHandler == this) GameMenuHandler = nullptr;
}

void Tgk_MenuHandler::FreeQueuedForms() {
  std::vector<Tgk_Form*> frees;
  frees.swap(FreeQueue);
  freeing_ = &frees;
  while (!frees.empty()) {
    Tgk_Form* f = frees.front();
    frees.erase(frees.begin());
    if (f == nullptr) continue;
    RemoveForm(f);
    // A form queued twice is freed once.
    EraseAll(frees, f);
    delete f;
  }
  freeing_ = nullptr;
}

Tgk_GrBasic* Tgk_MenuHandler::HoverWidget() const { return AsWidget(Hover()); }

void Tgk_MenuHandler::AddForm(Tgk_Form* form) {
  Forms.Add(form);
}

void Tgk_MenuHandler::RemoveForm(Tgk_Form* form) {
  if (form == nullptr || Forms.IndexOf(form) < 0) return;
  Forms.Remove(form);
  if (Focus != nullptr && form->Contains(Focus)) Focus = nullptr;
  if (Hover() != nullptr && form->Contains(Hover())) SetHover(nullptr);
  if (PrevHover() != nullptr && form->Contains(PrevHover())) SetPrevHover(nullptr);
}

void Tgk_MenuHandler::ShowForm(Tgk_Form* form, bool visible) {
  if (form == nullptr) return;
  if (Forms.IndexOf(form) >= 0) form->SetVisible(visible);
  if (visible) return;
  if (Focus != nullptr && form->Contains(Focus)) {
    Focus = nullptr;
    form->SetFocused(false);
  }
  if (Hover() == form) SetHover(nullptr);
  if (ModalActive && ModalForm == form) {
    ModalActive = 0;
    ModalForm = nullptr;
  }
}

Tgk_GrBasic* Tgk_MenuHandler::SetFocus(Tgk_GrBasic* widget) {
  Tgk_GrBasic* old = Focus;
  if (widget == Focus) return old;
  if (old != nullptr) old->SetFocused(false);
  if (widget != nullptr) {
    for (int32_t i = Forms.Count() - 1; i >= 0; --i) {
      Tgk_GrBasic* form = Forms.Items(i);
      if (form != nullptr && form->Contains(widget)) {
        form->SetVisible(true);
        Forms.BringToFront(i);
        break;
      }
    }
    widget->SetFocused(true);
  }
  Focus = widget;
  return old;
}

void Tgk_MenuHandler::FocusHovered() {
  HoverObject* hover = Hover();
  if (Focus != nullptr && static_cast<HoverObject*>(Focus) == hover) return;
  if (Focus == nullptr && hover == nullptr) return;
  if (Focus != nullptr) Focus->SetFocused(false);
  Tgk_GrBasic* w = AsWidget(hover);
  if (w == nullptr) {
    Focus = nullptr;
    return;
  }
  for (int32_t i = Forms.Count() - 1; i >= 0; --i) {
    Tgk_GrBasic* form = Forms.Items(i);
    if (form != nullptr && form->Contains(w)) {
      Forms.BringToFront(i);
      w->SetFocused(true);
      Focus = w;
      return;
    }
  }
}

void Tgk_MenuHandler::SetModal(bool flag, Tgk_Form* form) {
  if (flag && ModalActive && ModalForm != nullptr && ModalForm != form) {
    Tgk_Form* old = ModalForm;
    // The replaced window answers its callback with cancel; whatever that
    // answer throws, the new window still becomes modal.
    const std::string label = WindowLabel(old);
    try {
      old->ModalReplaced();
    } catch (const std::exception& e) {
      LogWindowError("SetModal", label, e.what());
    }
  }
  const bool newlyModal = flag && form != nullptr && !(ModalActive && ModalForm == form);
  ModalActive = flag ? 1 : 0;
  ModalForm = flag ? form : nullptr;
  // The modal window is the only one that takes presses, so it is drawn on
  // top when it becomes modal: a window raised before it (or one it shared
  // the focus with) would cover it and leave nothing the player can press.
  // A window that stays modal by saying so each frame is not raised again:
  // the pop-up it opens (an item's information) stands over it.
  if (newlyModal) Forms.BringToFront(Forms.IndexOf(form));
}

void Tgk_MenuHandler::SetPopup(Tgk_GrBasic* widget) {
  if (Popup != nullptr) Popup->SetVisible(false);
  Popup = widget;
  if (widget != nullptr) QueueShow(widget);
}

void Tgk_MenuHandler::SetListPop(Tgk_Form* pop) {
  if (ListPop != nullptr) ListPop->SetVisible(false);
  ListPop = pop;
  if (pop != nullptr) QueueShow(pop);
}

void Tgk_MenuHandler::UnqueueHide(Tgk_Form* form) { EraseAll(HideQueue, form); }
void Tgk_MenuHandler::RemoveQueuedShow(Tgk_GrBasic* widget) { EraseAll(ShowQueue, widget); }

void Tgk_MenuHandler::ApplyDeferred() {
  std::vector<Tgk_Form*> hides;
  hides.swap(HideQueue);
  for (Tgk_Form* f : hides)
    if (f != nullptr) ShowForm(f, false);

  std::vector<Tgk_GrBasic*> shows;
  shows.swap(ShowQueue);
  // A widget destroyed by an earlier entry's handlers is dropped from the
  // batch by Forget.
  for (size_t i = 0; i < shows.size(); ++i) {
    Tgk_GrBasic* w = shows[i];
    if (w == nullptr) continue;
    // A window whose showing throws stays as far as it got; the next one is
    // shown.
    const std::string label = WindowLabel(w);
    try {
      SetFocus(w);
      w->SetVisible(true);
    } catch (const std::exception& e) {
      LogWindowError("ApplyDeferred", label, e.what());
    }
  }

  FreeQueuedForms();
}

void Tgk_MenuHandler::Reset() {
  SetPrevHover(nullptr);
  SetHover(nullptr);
  if (Focus != nullptr) Focus->SetFocused(false);
  Focus = nullptr;
  ModalActive = 0;
  ModalForm = nullptr;
}

void Tgk_MenuHandler::TrackMouse(int32_t x, int32_t y) {
  if (x != MouseX || y != MouseY) RestStart = FrameNow;
  MouseX = x;
  MouseY = y;
}

void Tgk_MenuHandler::Forget(Tgk_GrBasic* w) {
  if (w == nullptr) return;
  if (Focus == w) Focus = nullptr;
  if (guarded_ == w) guarded_ = nullptr;
  if (Popup == w) Popup = nullptr;
  if (Dragged == w) Dragged = nullptr;
  if (Drawing == w) Drawing = nullptr;
  if (static_cast<void*>(ListPop) == static_cast<void*>(w)) ListPop = nullptr;
  if (static_cast<void*>(ModalForm) == static_cast<void*>(w)) {
    ModalForm = nullptr;
    ModalActive = 0;
  }
  if (PrevHover() == static_cast<HoverObject*>(w)) SetPrevHover(nullptr);
  if (ClickTarget == static_cast<HoverObject*>(w)) ClickTarget = nullptr;
  if (static_cast<void*>(BigMapWindow) == static_cast<void*>(w)) BigMapWindow = nullptr;
  if (static_cast<void*>(ShowMapWindow) == static_cast<void*>(w)) ShowMapWindow = nullptr;
  if (static_cast<void*>(SceneMapWindow) == static_cast<void*>(w)) SceneMapWindow = nullptr;
  if (Hover() == static_cast<HoverObject*>(w)) SetHover(nullptr);
  EraseAll(ShowQueue, w);
  EraseAll(HideQueue, w);
  EraseAll(FreeQueue, w);
  if (freeing_ != nullptr) EraseAll(*freeing_, w);
  const int32_t index = Forms.IndexOf(w);
  if (index >= 0) {
    Forms.Delete(index);
    }
}

void Tgk_MenuHandler::BeginFrame() {
  HoverObject* hover = Hover();
  if (hover != PrevHover() && !(InputFlags & kLeftHolds)) {
    // A handler that throws ends the enter/leave step of this frame only.
    try {
      if (Tgk_GrBasic* prev = AsWidget(PrevHover())) prev->MouseLeave(MouseX, MouseY);
      if (Tgk_GrBasic* now = AsWidget(Hover())) now->MouseEnter(MouseX, MouseY);
    } catch (const std::exception&) {
    }
  }
  SetPrevHover(Hover());
  SetHover(nullptr);
}

void Tgk_MenuHandler::CollectCover(ScreenCover& cover) {
  cover.Clear();
  try {
    for (int32_t i = 0; i < Forms.Count(); ++i)
      if (Tgk_GrBasic* form = Forms.Items(i)) form->AddCover(cover);
  } catch (const std::exception&) {
    cover.Clear();
  }
}

void Tgk_MenuHandler::Draw(Surface& target) {
  Target = &target;
  for (int32_t i = 0; i < Forms.Count(); ++i) {
    if (Tgk_GrBasic* form = Forms.Items(i)) {
      Drawing = form;
      form->Render(*this);
    }
  }
  Drawing = nullptr;
  if (DrawNoticeLine) DrawNoticeLine(target);
  const bool holding = GameCursor != nullptr && GameCursor->Holding;
  Tgk_GrBasic* hover = HoverWidget();
  if (Popup == nullptr && TicksSince(RestStart) > 400 && !holding && hover != nullptr &&
      hover->HintEnabled)
    hover->ShowHint(target);
  if (const auto* image = dynamic_cast<Tgk_Image*>(Dragged); image != nullptr && image->ShowsDragIcon()) {
    if (WidgetPics != nullptr) {
      WidgetPics->SetDragIcon(DragIconId);
      WidgetPics->DrawDragIcon(target, MouseX - 18, MouseY - 18);
    }
  } else if (Dragged != nullptr && DragPicture >= 0 && WidgetPics != nullptr) {
    WidgetPics->DrawPicRect(DragPicture, target, MouseX - 18, MouseY - 18, Rect{0, 0, 36, 36}, true);
  }
  DragIconId = 0;
  Target = nullptr;
}

// ---- Input routing ----
// The windows' steps are here; the scene's and the world's are asked of the
// game at their places in the order (SceneInput).

namespace {

constexpr uint16_t kKeyLeftArrow = 37;
constexpr uint16_t kKeyDownArrow = 40;
constexpr uint8_t kCtrlShift = 4;

}  // namespace

bool Tgk_MenuHandler::CloseMapWindowsByKey() {
  if (BigMapOpen) {
    BigMapOpen = 0;
    if (BigMapWindow != nullptr) QueueHide(BigMapWindow);
    return true;
  }
  if (ShowMapOpen) {
    ShowMapOpen = 0;
    if (ShowMapWindow != nullptr) QueueHide(ShowMapWindow);
    return true;
  }
  return false;
}

void Tgk_MenuHandler::KeyDown(uint16_t& key, uint8_t shift) {
  Guard("KeyDown", true, [&] { RouteKeyDown(key, shift); });
}
void Tgk_MenuHandler::KeyUp(uint16_t& key, uint8_t shift) {
  Guard("KeyUp", true, [&] { RouteKeyUp(key, shift); });
}
void Tgk_MenuHandler::KeyPress(uint8_t ch) {
  Guard("KeyPress", true, [&] { RouteKeyPress(ch); });
}
void Tgk_MenuHandler::MouseDown(uint8_t button, uint8_t shift, int32_t x, int32_t y) {
  Guard("MouseDown", false, [&] { RouteMouseDown(button, shift, x, y); });
}
void Tgk_MenuHandler::MouseUp(uint8_t button, uint8_t shift, int32_t x, int32_t y) {
  Guard("MouseUp", false, [&] { RouteMouseUp(button, shift, x, y); });
}
void Tgk_MenuHandler::MouseMove(uint8_t shift, int32_t x, int32_t y) {
  Guard("MouseMove", false, [&] { RouteMouseMove(shift, x, y); });
}
void Tgk_MenuHandler::DblClick() {
  Guard("DblClick", false, [&] { RouteDblClick(); });
}

void Tgk_MenuHandler::RouteKeyDown(uint16_t& key, uint8_t shift) {
  hotKeyTaken_ = false;
  if (!PassesStage()) return;
  if (CloseMapWindowsByKey()) return;
  if (SceneInput != nullptr && SceneInput->PanelKey(key, shift)) return;
  if (GameKeys != nullptr && GameKeys->HotKey(key, shift)) {
    // The character the same key stroke types (Alt+P's "p") is the hot
    // key's, not the chat line's.
    hotKeyTaken_ = true;
    return;
  }
  if (MiniMenuInput != nullptr) MiniMenuInput->KeyDown(key);
  if (SceneInput != nullptr) SceneInput->PreviewKey(key, shift);
  if (ModalActive) {
    // While a timed action runs the typing goes to the chat line.
    Tgk_GrBasic* chat = BarChatEditor ? BarChatEditor() : nullptr;
    if (GameCursor != nullptr && GameCursor->Busy && GameCursor->BusyKind != 3 && chat != nullptr) {
      if (Focus != chat) SetFocus(chat);
      chat->KeyDown(key, shift);
    } else if (ModalForm != nullptr && Focus != nullptr && ModalForm->Contains(Focus)) {
      Focus->KeyDown(key, shift);
    }
    return;
  }
  if (SceneInput != nullptr && SceneInput->SceneKey(key, shift)) return;
  if (GameKeys != nullptr) GameKeys->KeySeen(key, shift);
  if (Focus != nullptr && dynamic_cast<TextInputTarget*>(Focus) != nullptr) {
    Focus->KeyDown(key, shift);
    return;
  }
  if ((shift & kCtrlShift) == 0 && key >= kKeyLeftArrow && key <= kKeyDownArrow && SceneInput != nullptr &&
      SceneInput->ArrowKey(key, shift))
    return;
  if (GameKeys != nullptr) GameKeys->NavigationKey(key, shift);
}

void Tgk_MenuHandler::RouteKeyUp(uint16_t& key, uint8_t shift) {
  if (!StageRunning()) return;
  if (GameKeys != nullptr) GameKeys->KeyReleased(key, shift);
  if (SceneInput != nullptr) SceneInput->KeyReleased(key, shift);
  if (ModalActive) {
    if (ModalForm != nullptr && Focus != nullptr && ModalForm->Contains(Focus))
      Focus->KeyUp(key, shift);
    return;
  }
  if (Focus != nullptr) Focus->KeyUp(key, shift);
  if (SceneInput != nullptr) SceneInput->SceneKeyUp(key, shift);
}

void Tgk_MenuHandler::RouteKeyPress(uint8_t ch) {
  if (!StageRunning()) return;
  if (hotKeyTaken_) {
    hotKeyTaken_ = false;
    return;
  }
  if (auto* target = dynamic_cast<TextInputTarget*>(Focus)) target->CharInput(ch);
}

bool Tgk_MenuHandler::CancelBusyAction(uint8_t button, uint8_t shift, int32_t x, int32_t y) {
  if (GameCursor == nullptr) return false;
  // A server confirmation is pending: the press answers the box on show.
  if (GameCursor->Locked) {
    if (SharedConfirmBox != nullptr && SharedConfirmBox->Visible)
      SharedConfirmBox->OkClick();
    else if (SharedCountdownConfirmBox != nullptr && SharedCountdownConfirmBox->Visible)
      SharedCountdownConfirmBox->OkClick();
    return true;
  }
  if (SceneInput != nullptr) {
    const int game = SceneInput->BusyCancelPress(button, shift, x, y);
    if (game >= 0) return game != 0;
  }
  GameCursor->SetMode(0);
  GameCursor->SetBusy(false);
  return true;
}

bool Tgk_MenuHandler::PopupScrollPress(uint8_t button, uint8_t shift, int32_t x, int32_t y) {
  auto* pop = dynamic_cast<TMir_TextInputPop*>(Popup);
  if (pop == nullptr) return false;
  Tgk_GrBasic* hover = HoverWidget();
  const bool scroll = hover != nullptr && (hover == pop->UpButton || hover == pop->DownButton || hover == pop->Thumb);
  if (scroll) {
    if (hover == pop->Thumb) SetFocus(pop->Thumb);
    InputFlags |= kLeftHolds | kLeftPress;
    if (Focus != nullptr) hover->MouseDown(shift, x, y);
    return true;
  }
  pop->SetVisible(false);
  RemoveQueuedShow(pop);
  Popup = nullptr;
  if (hover != pop) return false;
  if (button == 0) pop->MouseDown(shift, x, y);
  return true;
}

bool Tgk_MenuHandler::ActivityPress(uint8_t button, uint8_t shift, int32_t x, int32_t y) {
  if (Popup != nullptr) {
    Tgk_GrBasic* pop = Popup;
    const bool onPop = HoverWidget() == pop;
    pop->SetVisible(false);
    RemoveQueuedShow(pop);
    if (onPop && button == 0) pop->MouseDown(shift, x, y);
    Popup = nullptr;
    if (onPop) return true;
  }
  if (InputFlags & kRightPress) return false;
  FocusHovered();
  InputFlags |= kLeftHolds | kLeftPress;
  if (Focus != nullptr) Focus->MouseDown(shift, x, y);
  return false;
}

void Tgk_MenuHandler::RouteMouseDown(uint8_t button, uint8_t shift, int32_t x, int32_t y) {
  if (!PassesStage()) return;
  if (SceneInput != nullptr && SceneInput->SceneFirstPress(button, shift, x, y)) return;
  Tgk_GrBasic* hover = HoverWidget();
  if (dynamic_cast<TB_SelectForm*>(Popup) != nullptr) {
    PressWithSelectPopup(button, shift, x, y);
    return;
  }
  // Later wave: the work-allotment window's look-up pop (TMir_AllotWork)
  // is routed here too.
  if (dynamic_cast<TMir_TextInputPop*>(Popup) != nullptr && PopupScrollPress(button, shift, x, y)) return;
  // An open pop-up: a left press on one of its children keeps it open; any
  // other press closes it first.
  if (Popup != nullptr && SceneInput != nullptr && SceneInput->IsRankPopup(Popup)) {
    Tgk_GrBasic* pop = Popup;
    pop->SetVisible(false);
    RemoveQueuedShow(pop);
    if (button == 0) pop->MouseDown(shift, x, y);
    Popup = nullptr;
    return;
  }
  if (Popup != nullptr) {
    if (hover != nullptr && hover != Popup && hover->Parent == Popup && button == 0) {
      hover->MouseDown(shift, x, y);
      return;
    }
    Tgk_GrBasic* pop = Popup;
    pop->SetVisible(false);
    RemoveQueuedShow(pop);
    if (hover == pop) {
      // Only a left press picks on the pop-up; any press on it ends here.
      Popup = nullptr;
      if (button == 0) pop->MouseDown(shift, x, y);
      return;
    }
    Popup = nullptr;
  }
  // An open list pop: its scroll buttons take a left press (the thumb the
  // focus, so that it can be dragged) and the list stays open; any other
  // press closes it, and a left press on the list itself picks there.
  if (auto* list = dynamic_cast<TMir_PopForm*>(ListPop); list != nullptr && button == 0 && hover != nullptr &&
      (hover == list->UpButton || hover == list->DownButton || hover == list->Thumb)) {
    if (hover == list->Thumb) SetFocus(list->Thumb);
    InputFlags |= kLeftHolds | kLeftPress;
    if (Focus != nullptr) hover->MouseDown(shift, x, y);
    return;
  }
  if (ListPop != nullptr) {
    Tgk_Form* pop = ListPop;
    pop->SetVisible(false);
    RemoveQueuedShow(pop);
    ListPop = nullptr;
    if (button == 0 && hover == pop) pop->MouseDown(shift, x, y);
  }
  // A press outside the modal window is dropped.
  if (ModalActive && ModalForm != nullptr && hover != nullptr && !ModalForm->Contains(hover)) return;
  // The mini menu set takes the press next; an open panel keeps it.
  if (MiniMenuInput != nullptr) {
    MiniMenuInput->MouseDown(x, y, button);
    if (ModalActive && MiniMenu != nullptr && MiniMenu->Active != 0) return;
  }
  if (GameCursor != nullptr && GameCursor->Busy) {
    if (SceneInput != nullptr && SceneInput->BusyPress(button, shift, x, y)) return;
    if (GameCursor->BusyKind != 3) {
      CancelBusyAction(button, shift, x, y);
      return;
    }
  }
  if (SceneInput != nullptr) SceneInput->PressSeen();
  if (button == 2) return;
  if (GameCursor != nullptr && GameCursor->ClickPending) {
    GameCursor->ClickPending = 0;
    if (button == 0) {
      GameCursor->FireClickAction(button, shift, x, y);
    } else {
      GameCursor->CancelClickAction();
    }
    // Mode 63 waits for a press on a work object; a press elsewhere drops
    // the mode and goes on as a plain press.
    if (GameCursor->Mode != 63 || (SceneInput != nullptr && SceneInput->IsWorkObject(Hover()))) return;
    GameCursor->SetMode(0);
  }
  if (SceneInput != nullptr && SceneInput->WorkPress(button, shift, x, y)) return;
  if (button == 0) {
    if (InputFlags & kRightPress) return;
    FocusHovered();
    InputFlags |= kLeftHolds | kLeftPress;
    if (Focus != nullptr) {
      Focus->MouseDown(shift, x, y);
    } else if (Hover() != nullptr && SceneInput != nullptr && SceneInput->ObjectPress(Hover(), shift, x, y)) {
    } else if (!ModalActive && SceneInput != nullptr) {
      SceneInput->WorldPress(shift, x, y);
    }
  } else {
    if (SceneInput != nullptr) SceneInput->EditorRightPress(shift, x, y);
    if (InputFlags & kLeftPress) return;
    InputFlags |= kRightPress;
    if (hover != nullptr) {
      hover->RightMouseDown(shift, x, y);
      // The clipboard is pasted into the control bar's chat line only; an
      // empty clipboard goes on.
      auto* editor = dynamic_cast<TextInputTarget*>(hover);
      if (editor != nullptr && IsBarEditor && IsBarEditor(hover)) {
        const std::string text = ClipboardTextGbk();
        if (!text.empty()) {
          for (char c : text) editor->CharInput(static_cast<uint8_t>(c));
          return;
        }
      }
    } else if (Hover() != nullptr) {
      if (SceneInput != nullptr) SceneInput->ObjectRightPress(Hover(), shift, x, y);
    } else if (GameCursor != nullptr) {
      GameCursor->RestoreMode();
    }
  }
  // The map windows close on a press on themselves; the big map's paging
  // buttons take their press and leave it open.
  if (BigMapOpen && hover != nullptr &&
      ((BigMapWindow != nullptr && hover == BigMapWindow) || (SceneMapWindow != nullptr && hover == SceneMapWindow))) {
    BigMapOpen = 0;
    if (BigMapWindow != nullptr) QueueHide(BigMapWindow);
    return;
  }
  if (ShowMapOpen && hover != nullptr && ShowMapWindow != nullptr && ShowMapWindow->Contains(hover)) {
    ShowMapOpen = 0;
    QueueHide(ShowMapWindow);
    return;
  }
  if (SceneInput != nullptr) SceneInput->LastPress(button, shift, x, y, Hover() != nullptr, ModalActive != 0);
}

void Tgk_MenuHandler::RouteMouseUp(uint8_t button, uint8_t shift, int32_t x, int32_t y) {
  if (!StageRunning()) return;
  if (MiniMenuInput != nullptr) MiniMenuInput->MouseUp(x, y, button);
  if (SceneInput != nullptr && SceneInput->SceneRelease(button, shift, x, y)) return;
  if (GameCursor != nullptr && GameCursor->Busy) {
    if (button == 0) InputFlags &= static_cast<uint8_t>(~kLeftPress);
    if (button == 1) InputFlags &= static_cast<uint8_t>(~kRightPress);
    return;
  }
  if (button == 1) {
    const bool leftInProgress = InputFlags & kLeftPress;
    InputFlags &= static_cast<uint8_t>(~kRightPress);
    if (leftInProgress) return;
    if (Dragged != nullptr) {
      Dragged->RightMouseUp(shift, x, y);
      return;
    }
    if (Focus != nullptr) Focus->RightMouseUp(shift, x, y);
  } else if (button == 0) {
    const bool rightInProgress = InputFlags & kRightPress;
    InputFlags &= static_cast<uint8_t>(~(kLeftHolds | kLeftPress));
    if (rightInProgress) return;
    // A ground item or corpse on the mouse is put down where it is released.
    if (GameCursor != nullptr && GameCursor->Holding && GameCursor->HeldWorldObject &&
        GameCursor->HeldObject != nullptr) {
      GameCursor->HeldObject->ReleaseHeld();
      return;
    }
    if (Dragged != nullptr) {
      Dragged->MouseUp(shift, x, y);
      return;
    }
    if (Focus != nullptr) {
      Focus->MouseUp(shift, x, y);
      return;
    }
  }
  if (Hover() != nullptr) return;
  if (SceneInput != nullptr) SceneInput->LastRelease(button, shift, x, y);
}

void Tgk_MenuHandler::RouteMouseMove(uint8_t shift, int32_t x, int32_t y) {
  TrackMouse(x, y);
  if (SceneInput != nullptr && SceneInput->SceneMove(shift, x, y)) return;
  if (!StageRunning()) return;
  if ((InputFlags & kLeftHolds) && Focus != nullptr) {
    Focus->MouseDrag(shift, x, y);
    return;
  }
  if (MiniMenuInput != nullptr) MiniMenuInput->MouseMove(x, y);
  if (SceneInput != nullptr) SceneInput->LastMove(shift, x, y);
}

void Tgk_MenuHandler::RouteDblClick() {
  if (!StageRunning()) return;
  Tgk_GrBasic* hover = HoverWidget();
  if (ModalActive) {
    if (ModalForm != nullptr && hover != nullptr && ModalForm->Contains(hover)) hover->DblClick();
    return;
  }
  if (Focus != nullptr) Focus->DblClick();
  if (SceneInput != nullptr) SceneInput->LastDblClick(Hover());
}

void Tgk_MenuHandler::PressWithSelectPopup(uint8_t button, uint8_t shift, int32_t x, int32_t y) {
  Tgk_GrBasic* hover = HoverWidget();
  bool close = true;
  if (dynamic_cast<TB_SelectForm*>(hover) != nullptr) {
    if (button == 0) hover->MouseDown(shift, x, y);
  } else if (dynamic_cast<Tgk_Button*>(hover) != nullptr || dynamic_cast<TB_Image*>(hover) != nullptr) {
    if (button == 0) hover->MouseDown(shift, x, y);
    close = false;
  }
  if (!close || Popup == nullptr) return;
  Tgk_GrBasic* pop = Popup;
  pop->SetVisible(false);
  RemoveQueuedShow(pop);
  Popup = nullptr;
}

void Tgk_MenuHandler::TournamentNpcClick(int32_t npcId) {
  if (TournamentNpcPressed) TournamentNpcPressed(npcId);
}

bool FindServerName(std::string_view address, std::string& name) {
  const auto path = DataPath::Find(ProgramDir.empty() ? "." : ProgramDir, "server.ini");
  if (!path) return false;
  std::ifstream in(*path, std::ios::binary);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t star = line.find('*');
    // A line without "*" has an empty name and the whole line as its address.
    const std::string first = star == std::string::npos ? std::string() : line.substr(0, star);
    std::string rest = star == std::string::npos ? line : line.substr(star + 1);
    const size_t star2 = rest.find('*');
    if (star2 != std::string::npos) rest.resize(star2);
    if (rest == address) {
      name = first;
      return true;
    }
  }
  return false;
}
