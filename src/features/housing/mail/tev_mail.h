// In-game mail as the client holds it: the two mail holders (the list of
// received mails and the mail being read), the received-mail list window,
// the reading window and the composing window with its four kinds. The
// mails live on the server; the stage's mail messages fill the holders and
// open the windows, and the composing window archives each mail locally
// (MailArchive) before it queues the request of its own kind.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/gk_form.h"

class Tgk_Button;
class Tgk_CloseButton;
class Tgk_Label;
class Tgk_ScrollButton;
class TTev_Editor;
class TTev_Image;
class TTev_ListBox;
class TTev_Memo;

class TTev_Mail {
 public:
  static constexpr size_t kTitleBytes = 30;

  // Parallel lists, one element per mail; a holder uses only the lists of
  // its messages (the list holder no texts, the read holder no read flags).
  std::vector<std::string> Senders;
  std::vector<std::string> Titles;
  std::vector<std::string> Texts;
  std::vector<uint8_t> ReadBytes;  // 0 = unread
  int32_t Count = 0;

  void Clear();
  // Takes one entry of the mail list (62) from the front of the payload:
  // sender length, sender, read flag, 30-byte title (fewer when the payload
  // ends; a missing read flag reads as 0). False only for an empty payload.
  bool AddListEntry(std::string& payload);
  // The same for one mail (70): sender length, sender, length L of title and
  // text, 30-byte title, L - 30 bytes of text. False, with nothing taken,
  // when the payload ends before the record does.
  bool AddReadEntry(std::string& payload);
  // Removes entry i (nothing for an index outside the holder).
  void Delete(int32_t i);
};

// The kinds of the composing window, each with a slot of its own.
enum class MailKind : uint8_t { Ordinary = 1, Organisation = 2, Faction = 3, Confession = 4 };

// Mail-bird states (Tgk_BirdButton::ClickState).
inline constexpr uint8_t kBirdNoMailWindow = 0, kBirdListShown = 1, kBirdReading = 2, kBirdComposing = 3;

class TTev_ListMailForm : public Tgk_Form {
 public:
  static constexpr int32_t VisibleRows = 8;
  // At (300, 60), 323 x 186, with every child; the labels show the list
  // holder's counts at once.
  TTev_ListMailForm();

  Tgk_Label* TotalLabel = nullptr;
  Tgk_Label* UnreadLabel = nullptr;
  Tgk_CloseButton* CloseButton = nullptr;
  Tgk_Button* ReplyButton = nullptr;
  Tgk_Button* DeleteButton = nullptr;
  Tgk_Button* NewMailButton = nullptr;
  TTev_ListBox* MailList = nullptr;
  Tgk_ScrollButton* Thumb = nullptr;
  Tgk_Button* ScrollUpButton = nullptr;
  Tgk_Button* ScrollDownButton = nullptr;

  // One row per mail of the list holder: " 未读 " or " 已读 ", 22 bytes of
  // the title, three spaces, 20 bytes of the sender; marks "0".
  void FillList();
  // Deletes the marked rows (66 with their indexes) here and on the server.
  void DeleteClick();
  void ReplyClick();
  void NewMailClick();
  void CloseForm();
  void ScrollUp();
  void ScrollDown();
  void ThumbDrag();
  void UpdateThumb();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

class TTev_ReadMailForm : public Tgk_Form {
 public:
  // The 60 two-byte codes that look blank at a name's start or end.
  static const std::array<uint16_t, 60> BlankNameCodes;

  // At (200, 60), 274 x 315, with every child.
  TTev_ReadMailForm();

  TTev_Image* Picture = nullptr;
  Tgk_Label* SenderLabel = nullptr;
  Tgk_Label* TitleLabel = nullptr;
  Tgk_Button* ReplyButton = nullptr;
  Tgk_Button* CloseButton = nullptr;
  TTev_Memo* Memo = nullptr;
  Tgk_ScrollButton* Thumb = nullptr;
  Tgk_Button* ScrollUpButton = nullptr;
  Tgk_Button* ScrollDownButton = nullptr;

  // A blank-looking double-byte character first or last becomes A1 B7, a
  // 0 or space byte first or last a line feed; the inside stays.
  static std::string CleanSenderName(std::string_view name);
  // The labels show the sender (cleaned) and the title of a read entry.
  void ShowHeader(const std::string& sender, const std::string& title);
  void ReplyClick();
  void CloseForm();
  void ScrollUp();
  void ScrollDown();
  void ThumbDrag();
  void UpdateThumb();

  void UpdateScroll() override;
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

class TTev_EditMailForm : public Tgk_Form {
 public:
  static constexpr size_t kReceiverBytes = 16;

  // At (400, 60), 274 x 315, with every child; no field preset.
  explicit TTev_EditMailForm(MailKind kind = MailKind::Ordinary);

  MailKind Kind = MailKind::Ordinary;
  TTev_Editor* ReceiverEditor = nullptr;
  TTev_Editor* TitleEditor = nullptr;
  Tgk_Button* SendButton = nullptr;
  Tgk_Button* CancelButton = nullptr;
  TTev_Memo* Memo = nullptr;
  Tgk_ScrollButton* Thumb = nullptr;
  Tgk_Button* ScrollUpButton = nullptr;
  Tgk_Button* ScrollDownButton = nullptr;
  Tgk_Button* FriendsButton = nullptr;
  Tgk_Button* ArchiveButton = nullptr;
  int32_t NotePicture = -1;
  uint8_t FriendListOpen = 0;
  uint8_t ArchiveListOpen = 0;
  // Set by the friends button; stays set for the window's life.
  uint8_t FriendReceivers = 0;
  // This window's mail goes to the customer service: set only by the
  // service command or a reply to the service's own sender name.
  uint8_t ServiceMail = 0;
  uint16_t ArchivedCount = 0;
  std::vector<std::string> ArchivedTitles;
  std::vector<std::string> ArchivedTexts;

  // The title as sent: the default title when empty, space-filled to 30.
  static std::string PaddedTitle(std::string_view title);
  // The memo's display lines without each line's own end character.
  static std::string MemoText(const TTev_Memo& memo);
  // The receivers of the editor's text: the whole text, or with friend
  // receivers every piece ending in a comma.
  static std::vector<std::string> ReceiversOf(const std::string& text, bool friendReceivers);
  // Count (mod 256), then each name's length and bytes; a name is cut to
  // 255 bytes on a character boundary so its length byte holds.
  static std::string ReceiversBlock(const std::vector<std::string>& names);
  // True for a sender whose name contains "客服中心": a reply to it goes to
  // the customer service.
  static bool IsServiceSender(std::string_view sender);

  // The send button: checks the text, archives the mail, queues the request
  // of this window's kind, closes the window.
  void SendMail();
  void CloseForm();
  void FriendsClick();
  void ArchiveClick();
  void FocusTitle();
  void FocusText();
  void ScrollUp();
  void ScrollDown();
  void ThumbDrag();
  void UpdateThumb();
  // Receiver editable or not (the service, group and confession windows).
  void SetReceiverEditable(bool editable);

  void UpdateScroll() override;
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

extern TTev_Mail* MailListHolder;
extern TTev_Mail* MailReadHolder;
extern TTev_ListMailForm* ListMailWindow;
extern TTev_ReadMailForm* ReadMailWindow;
// The composing window of each kind, indexed by the kind (entry 0 unused).
extern std::array<TTev_EditMailForm*, 5> EditMailWindows;
// The receivers picked from the friend list: names each followed by a comma.
extern std::string MailReceiversText;

TTev_EditMailForm*& EditMailWindow(MailKind kind);
// The window of the kind, made and added to the window manager when its slot
// is empty (the faction kind always makes a fresh one), shown and focused.
TTev_EditMailForm* OpenEditMailWindow(MailKind kind);
// The openers with their presets.
TTev_EditMailForm* OpenOrdinaryMail();
TTev_EditMailForm* OpenServiceMail();
TTev_EditMailForm* OpenGroupMail(MailKind kind);
TTev_EditMailForm* OpenConfessionMail();

// The holder of a slot, made when missing.
TTev_Mail* GetMailHolder(TTev_Mail*& slot);
// Frees the holders, the windows and the pick lists (leaving the game).
void FreeMailObjects();
