// The local archive of the last ten mails the player composed, one file per
// character under the data folder's prlfile: a 16-bit count, then per mail a
// 256-byte title block and a 256-byte text block (a length byte and the
// bytes; the rest zeros). Titles are stored plain (30 bytes, space-filled);
// texts with one space added, cut to 255 bytes, and scrambled by position.
// The newest mail is the last; the eleventh drops the oldest. The server
// knows nothing of it.
//
// The scrambling hides nothing: the file is written through a temporary file
// renamed over the old one, with mode 0600, and that is what keeps it private.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The archived mails as read back: titles as stored, texts unscrambled (with
// their added space).
struct ArchivedMails {
  std::vector<std::string> Titles;
  std::vector<std::string> Texts;
};

class MailArchive {
 public:
  static constexpr size_t MaxMails = 10;
  static constexpr size_t BlockSize = 256;
  static constexpr size_t RecordSize = 2 * BlockSize;

  // "prlfile\qz" + the id in at least ten digits + "_mail.lst".
  static std::string FileName(int32_t characterId);
  // Byte i (1-based) XOR-ed with a key of its position; its own inverse.
  static std::string ScrambleText(std::string_view text);
  // The archive's bytes read back; false when they are shorter than their
  // count says (or hold no count). A count above ten reads the first ten.
  static bool Decode(std::string_view bytes, ArchivedMails& out);
  // The file's bytes for the mails (at most the last ten), texts given plain
  // with their added space.
  static std::string Encode(const ArchivedMails& mails);

  // The older name of the file: the id in at least eleven digits.
  static std::string OldFileName(int32_t characterId);
  // Adds a mail (its 30-byte title and its text) to the character's archive
  // under DataDir, first deleting the file of the older name. A missing
  // archive counts as empty. False (with the reason logged) when the archive
  // cannot be read or written; the old archive then stays whole.
  static bool Append(int32_t characterId, const std::string& title, const std::string& text);
  // The character's archived mails; false when there is no archive or it
  // cannot be read.
  static bool Load(int32_t characterId, ArchivedMails& out);

 private:
  enum class ReadResult { Missing, Read, Failed };
  static ReadResult ReadArchive(int32_t characterId, ArchivedMails& out);
};
