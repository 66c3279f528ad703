// In-game mail as the client holds it: the two mail holders (the list of
// received mails and the mails being read) and the three mail windows. The
// mails live on the server; the stage's mail messages fill the holders and
// open the windows. The windows are least forms, grown in place with their
// own widgets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "features/housing/service_text_form.h"

class TTev_Mail {
 public:
  static constexpr size_t kTitleBytes = 30;

  // Parallel lists, one element per mail.
  std::vector<std::string> Senders;
  std::vector<std::string> Titles;
  std::vector<std::string> Texts;
  std::vector<uint8_t> ReadBytes;  // 0 = unread
  int32_t Count = 0;

  void Clear();
  void Add(const std::string& sender, uint8_t read, const std::string& title, const std::string& text);
  // A title field as sent: 30 bytes, cut at the first zero byte.
  static std::string TitleOf(const std::string& field);
};

// The received-mail list and its window.
class TTev_ListMailForm : public ServiceTextForm {
 public:
  TTev_ListMailForm();
  // One line per mail: sender, title, and whether it is read.
  void Refill(const TTev_Mail& mails);
};

// The reading window: the title label and the text memo.
class TTev_ReadMailForm : public ServiceTextForm {
 public:
  TTev_ReadMailForm();
  std::string TitleLabel;
  std::string Memo;
  void SetTitleLabel(const std::string& title);
  void SetMemo(const std::string& text);
};

// The composer: receiver, title and text; the receiver field can be made
// read-only (mail to the whole faction).
class TTev_EditMailForm : public ServiceTextForm {
 public:
  TTev_EditMailForm();
  std::string Receiver;
  std::string Title;
  std::string Text;
  bool ReceiverEnabled = true;
  bool TitleFocused = false;
  void UpdateLines();
};

extern TTev_Mail* MailListHolder;
extern TTev_Mail* MailReadHolder;
extern TTev_ListMailForm* ListMailWindow;
extern TTev_ReadMailForm* ReadMailWindow;
extern TTev_EditMailForm* EditMailWindow;

// The holder of a slot, made when missing.
TTev_Mail* GetMailHolder(TTev_Mail*& slot);
// Frees the holders and the windows (leaving the game).
void FreeMailObjects();
