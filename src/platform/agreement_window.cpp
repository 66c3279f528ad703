/*
 * Shows a modal agreement text with two buttons and blocks until it is answered or closed. The
 * callbacks reach the running call through Current, record a choice and set Done, which ends the
 * event loop. PressAgreementButton and CloseAgreementWindow fire those same callbacks from code.
 */
#include "platform/agreement_window.h"

#include "platform/toolkit_display.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Display.H>
#include <memory>

namespace {

struct OpenAgreement {
  Fl_Double_Window* Window = nullptr;
  Fl_Button* Agree = nullptr;
  Fl_Button* Disagree = nullptr;
  // Starts as Closed, so a window that disappears without any callback still gives that answer.
  AgreementChoice Choice = AgreementChoice::Closed;
  bool Done = false;
};

// Points at a local of RunAgreementWindow and is set only while its loop can run; null makes the
// callbacks and the two functions at the end do nothing.
OpenAgreement* Current = nullptr;

void OnAgree(Fl_Widget*, void*) {
  if (Current == nullptr) return;
  Current->Choice = AgreementChoice::Agree;
  Current->Done = true;
}

void OnDisagree(Fl_Widget*, void*) {
  if (Current == nullptr) return;
  Current->Choice = AgreementChoice::Disagree;
  Current->Done = true;
}

// The window's close command (the window manager's close box, Escape).
void OnClose(Fl_Widget*, void*) {
  if (Current == nullptr) return;
  Current->Choice = AgreementChoice::Closed;
  Current->Done = true;
}

}  // namespace

AgreementChoice RunAgreementWindow(const AgreementWindowView& view, const AgreementWindowDriver* driver) {
  if (!OpenToolkitDisplay()) return AgreementChoice::NoDisplay;

  OpenAgreement open;
  // Declared outside the block below so that it outlives the text display using it.
  auto buffer = std::make_unique<Fl_Text_Buffer>();
  std::string text;
  for (const std::string& line : view.Lines) text += line + "\n";
  buffer->text(text.c_str());
  {
    auto window = std::make_unique<Fl_Double_Window>(view.Width, view.Height, view.Caption.c_str());
    window->callback(OnClose);
    auto* memo = new Fl_Text_Display(0, 0, view.Width, view.Height - view.PanelHeight);
    memo->buffer(buffer.get());
    memo->scrollbar_align(FL_ALIGN_BOTTOM_RIGHT);
    auto* panel = new Fl_Group(0, view.Height - view.PanelHeight, view.Width, view.PanelHeight);
    // FLTK adds new widgets to the group opened last, so both buttons belong to the panel until
    // its end(), and the window deletes them all with itself.
    open.Agree = new Fl_Button(view.AgreeLeft, view.Height - view.PanelHeight + 30, 90, 28);
    open.Agree->copy_label(view.AgreeText.c_str());
    open.Agree->callback(OnAgree);
    open.Disagree = new Fl_Button(view.DisagreeLeft, view.Height - view.PanelHeight + 30, 90, 28);
    open.Disagree->copy_label(view.DisagreeText.c_str());
    open.Disagree->callback(OnDisagree);
    panel->end();
    window->resizable(memo);
    window->end();
    window->set_modal();
    window->position((Fl::w() - view.Width) / 2, (Fl::h() - view.Height) / 2);
    open.Window = window.get();
    Current = &open;
    window->show();
    // The driver runs after one round of events and before the loop; if it presses a button, Done
    // is already set and the loop never waits.
    if (driver != nullptr && driver->AfterShown) {
      Fl::check();
      driver->AfterShown();
    }
    while (!open.Done && window->shown()) Fl::wait(0.05);
    // Cleared before hiding, so a late callback cannot change the choice.
    Current = nullptr;
    window->hide();
    // Detaches the buffer while the display still exists; the window destroys the display at the
    // end of this block.
    memo->buffer(nullptr);
  }
  // Lets FLTK process the pending events of the closed window before returning.
  Fl::check();
  return open.Choice;
}

void PressAgreementButton(bool agree) {
  if (Current == nullptr) return;
  Fl_Button* b = agree ? Current->Agree : Current->Disagree;
  // Runs the callback directly, so the choice is recorded before this returns.
  b->do_callback();
}

void CloseAgreementWindow() {
  if (Current == nullptr || Current->Window == nullptr) return;
  // The same path as the window manager's close command.
  Current->Window->do_callback();
}
