// The window manager of the game screen: every top-level window in one
// z-ordered list (index 0 the bottom), drawn each frame; the hovered object,
// the keyboard focus, the modal window, the open pop-up and list pop, the
// dragged widget; and the deferred lists through which windows are hidden,
// shown and freed between frames (a window never hides or frees itself
// inside its own handler). It also takes the seven input events of the main
// window and routes them to the windows.
//
// Every pointer it holds to a widget is cleared when that widget is
// destroyed, however it is destroyed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/surface.h"
#include "res/hover_slot.h"
#include "res/gk_zorderlist.h"

#include "ui/gk_form.h"

class Tgk_MenuHandler {
 public:
  Tgk_MenuHandler();
  // Destroys the forms queued for freeing; listed forms never queued are not
  // destroyed here.
  ~Tgk_MenuHandler();
  Tgk_MenuHandler(const Tgk_MenuHandler&) = delete;
  Tgk_MenuHandler& operator=(const Tgk_MenuHandler&) = delete;

  // InputFlags bits.
  static constexpr uint8_t kLeftHolds = 1;     // the left button holds a widget (drag)
  static constexpr uint8_t kLeftPress = 2;     // a left press is in progress
  static constexpr uint8_t kRightPress = 4;    // a right press is in progress

  std::vector<Tgk_GrBasic*> ShowQueue;
  std::vector<Tgk_Form*> HideQueue;
  std::vector<Tgk_Form*> FreeQueue;
  Tgk_GrBasic* Popup = nullptr;
  Tgk_Form* ListPop = nullptr;
  Tgk_ZOrderList Forms;
  uint8_t InputFlags = 0;
  uint32_t RestStart = 0;
  Tgk_GrBasic* Focus = nullptr;
  Tgk_Form* ModalForm = nullptr;
  Tgk_GrBasic* Dragged = nullptr;
  // The picture whose first 36 x 36 frame follows the mouse while a command
  // is dragged (-1: none).
  int32_t DragPicture = -1;
  int32_t MouseX = 0;
  int32_t MouseY = 0;
  uint8_t ModalActive = 0;
  uint8_t BigMapOpen = 0;
  uint8_t ShowMapOpen = 0;
  // The big map and the show-map windows, registered by the windows when
  // they are made; the next key or a press on them closes them while open.
  Tgk_Form* BigMapWindow = nullptr;
  Tgk_Form* ShowMapWindow = nullptr;
  // The map window of a scene map that the big map hands over to; a press
  // on it closes the big map too.
  Tgk_Form* SceneMapWindow = nullptr;
  int32_t HqScene = 0;
  int32_t HqSeconds = 0;
  // The map a headquarters entry goes to (the siege map, set before the
  // siege entries run).
  int32_t CurrentMapNumber = 0;
  std::string GmText;
  // The last game-master command sent: each request sets the fields it
  // names; a hot key repeats it.
  int32_t GmTarget = 0;
  int32_t GmValue = 0;
  uint8_t GmCommand = 0;
  uint8_t GmByte = 0;
  int32_t DragIconId = 0;
  // The object the last map click aimed at (forgotten by a scene change),
  // and the tick of the last scene change.
  HoverObject* ClickTarget = nullptr;
  uint32_t SceneChangeTick = 0;
  // The surface of the frame being drawn (set by Draw).
  Surface* Target = nullptr;
  // The listed form whose turn it is in Draw (its children are drawn with
  // it); null outside Draw and while the hint and drag icon are drawn.
  Tgk_GrBasic* Drawing = nullptr;
  // Set by the game: whether a widget is the control bar's chat line, the
  // one editor that a right press pastes the clipboard into.
  std::function<bool(const Tgk_GrBasic*)> IsBarEditor;
  // Set by the game: draws the message log's scrolling notice line, which
  // lies over every window and under the hint and the dragged icon.
  std::function<void(Surface&)> DrawNoticeLine;

  // The object under the mouse found by this frame's drawing (the shared
  // hover slot that the picture draws write).
  HoverObject* Hover() const { return static_cast<HoverObject*>(GameHover.hovered); }
  void SetHover(HoverObject* h) { GameHover.hovered = h; }
  // The hovered object of the previous frame (the shared slot's, so that
  // the object forgets itself there when it is freed).
  HoverObject* PrevHover() const { return GameHover.previous; }
  void SetPrevHover(HoverObject* h) { GameHover.previous = h; }
  // The hovered or focused object as a widget, or nullptr.
  Tgk_GrBasic* HoverWidget() const;

  int32_t FormCount() const { return Forms.Count(); }
  void AddForm(Tgk_Form* form);
  void RemoveForm(Tgk_Form* form);
  void ShowForm(Tgk_Form* form, bool visible);
  Tgk_GrBasic* SetFocus(Tgk_GrBasic* widget);
  void FocusHovered();
  void SetModal(bool flag, Tgk_Form* form);
  void SetPopup(Tgk_GrBasic* widget);
  void SetListPop(Tgk_Form* pop);
  void QueueShow(Tgk_GrBasic* widget) { ShowQueue.push_back(widget); }
  void QueueHide(Tgk_Form* form) { HideQueue.push_back(form); }
  void QueueFree(Tgk_Form* form) { FreeQueue.push_back(form); }
  void UnqueueHide(Tgk_Form* form);
  void RemoveQueuedShow(Tgk_GrBasic* widget);
  // Hides, then shows, then frees; a form queued twice for freeing is freed once.
  void ApplyDeferred();
  void Reset();
  void TrackMouse(int32_t x, int32_t y);
  // The stage's hover step before a frame is drawn: MouseLeave and
  // MouseEnter when the hovered widget changed (not while the left button
  // holds a widget), then PrevHover := Hover and Hover := nothing.
  void BeginFrame();
  // Renders every form bottom to top onto the target, the notice line, the
  // hint and the drag icon.
  void Draw(Surface& target);
  // Clears cover and adds what the listed forms promise to write over
  // whatever lies under them when Draw renders them next (AddCover). A
  // form's failure to say leaves the cover empty.
  void CollectCover(ScreenCover& cover);

  // The seven input hooks. Each is guarded: an exception from a window's
  // handler (a click, a key, a box's answer, the cancel of a replaced modal
  // window) is written to the error log with the window it came from, and
  // ends that event only; the next event is handled as usual.
  void KeyDown(uint16_t& key, uint8_t shift);
  void KeyUp(uint16_t& key, uint8_t shift);
  void KeyPress(uint8_t ch);
  void MouseDown(uint8_t button, uint8_t shift, int32_t x, int32_t y);
  void MouseUp(uint8_t button, uint8_t shift, int32_t x, int32_t y);
  void MouseMove(uint8_t shift, int32_t x, int32_t y);
  void DblClick();
  // Ends a timed cursor action; true when it consumed the press.
  bool CancelBusyAction(uint8_t button, uint8_t shift, int32_t x, int32_t y);
  // A press while a TB_ drop-down list is the open pop-up: a left press on
  // the list goes to it and then, for any button, the list closes; a left
  // press on a button or picture widget goes to it and the list stays open;
  // any other press only closes the list.
  void PressWithSelectPopup(uint8_t button, uint8_t shift, int32_t x, int32_t y);
  // A press while the look-up pop of the text prompt is the open pop-up:
  // its scroll buttons take either button (the thumb takes the focus, so
  // that it can be dragged); anywhere else the pop closes, and a left press
  // on the pop itself goes to it. True when the press ended there.
  bool PopupScrollPress(uint8_t button, uint8_t shift, int32_t x, int32_t y);
  // The press routing an activity calls from its own press handler to let
  // the windows take a press; true when the press ended on the pop-up.
  bool ActivityPress(uint8_t button, uint8_t shift, int32_t x, int32_t y);
  // A click on an NPC on the two tournament maps of the second server: on
  // map 15049 it queues the request "1a" (type 49, byte 97). The lobby and
  // event list windows that NPCs 41246 and 41247 open on map 15044 are not
  // built yet; those clicks do nothing so far.
  void TournamentNpcClick(int32_t npcId);

  // Called by a widget's destructor: every reference to it is dropped.
  void Forget(Tgk_GrBasic* widget);

 private:
  // The routing of the seven input events, run under Guard.
  void RouteKeyDown(uint16_t& key, uint8_t shift);
  void RouteKeyUp(uint16_t& key, uint8_t shift);
  void RouteKeyPress(uint8_t ch);
  void RouteMouseDown(uint8_t button, uint8_t shift, int32_t x, int32_t y);
  void RouteMouseUp(uint8_t button, uint8_t shift, int32_t x, int32_t y);
  void RouteMouseMove(uint8_t shift, int32_t x, int32_t y);
  void RouteDblClick();
  // Runs one event's step; the window an exception is logged with is the
  // focused widget's for keys, the hovered one's for the mouse (the other
  // when that is none).
  template <class Step>
  void Guard(const char* event, bool byFocus, Step&& step);
  // The widget the running guard names in its log line (cleared by Forget).
  Tgk_GrBasic* guarded_ = nullptr;
  bool guarding_ = false;
  // The first key while the big map or the show map is open closes it.
  bool CloseMapWindowsByKey();
  // Frees the forms queued for freeing, each once, taking them out of the
  // form list first.
  void FreeQueuedForms();
  std::vector<Tgk_Form*>* freeing_ = nullptr;
  // Set when the last key down was a hot key that ended the routing; the
  // character that key stroke types is dropped.
  bool hotKeyTaken_ = false;  // the batch ApplyDeferred is freeing
};

// The window manager; created once with the cursor when the drawing surface
// is first set up.
extern Tgk_MenuHandler* GameMenuHandler;

// Looks the address up in server.ini of the game folder: each line is a
// display name, "*", the address and optionally "*" and more. The first line
// whose address matches gives the name; without a match (or without the
// file) name is left unchanged and the result is false.
bool FindServerName(std::string_view address, std::string& name);
