// The platform's standard window for the agreement: a maximised, centred
// window without border icons holding a read-only text area with both scroll
// bars, and a bottom panel with the agree and disagree buttons. Texts are
// UTF-8. The window's logic lives in the caller's model; this only shows it.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct AgreementWindowView {
  std::string Caption;
  std::vector<std::string> Lines;
  std::string AgreeText;
  std::string DisagreeText;
  int Width = 800;
  int Height = 600;
  int PanelHeight = 89;
  int AgreeLeft = 0;
  int DisagreeLeft = 0;
};

enum class AgreementChoice { Agree, Disagree, Closed, NoDisplay };

// What a test does once the window is shown (null: wait for the player).
struct AgreementWindowDriver {
  std::function<void()> AfterShown;
};

// Shows the window modally and answers how it ended. NoDisplay when the
// platform has no display to show it on.
AgreementChoice RunAgreementWindow(const AgreementWindowView& view, const AgreementWindowDriver* driver = nullptr);

// The test driver's actions on the window that is shown.
void PressAgreementButton(bool agree);
void CloseAgreementWindow();
