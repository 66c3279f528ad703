/*
 * Turns archived mails into file bytes and back, and does the disk reads and writes around that.
 * Append runs the whole cycle: it removes the file of the older name, reads the present archive,
 * adds the new mail at the end and writes everything back through Encode. Load takes the same read
 * path through ReadArchive and Decode but writes nothing. Encode and Decode have to agree on the
 * layout (low count byte first, then title block and text block for each mail), so a change to one
 * needs the matching change to the other. No state is kept between calls; the character id picks
 * the file.
 */
#include "features/housing/mail/mail_archive.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#include "platform/data_path.h"
#include "platform/errors.h"
#include "res/gk_file.h"
#include "res/filelog.h"
#include "res/scramble_keys.h"

namespace {

// Packs a string into a fixed block: the length in byte 0, the bytes after it, zeros to the end. A
// 30-byte title gives b[0] = 30, the title in bytes 1 to 30 and 225 zeros. Input over 255 bytes is
// cut, because the length has to fit in one byte.
std::string Block(std::string_view s) {
  const size_t n = std::min(s.size(), MailArchive::BlockSize - 1);
  std::string b(MailArchive::BlockSize, '\0');
  b[0] = static_cast<char>(n);
  std::copy_n(s.begin(), n, b.begin() + 1);
  return b;
}

// Undoes Block. The length goes through uint8_t, since a plain char may be signed and 200 would
// then come out negative. The block must hold at least its length byte; Decode passes full
// 256-byte halves, so a length up to 255 stays inside.
std::string FromBlock(std::string_view b) {
  const auto n = static_cast<uint8_t>(b[0]);
  return std::string(b.substr(1, n));
}

}  // namespace

// The precision in %.10d pads with zeros: id 42 gives qz0000000042_mail.lst. A negative id gets
// its sign in front of the ten digits, which still fits the 48-byte buffer.
std::string MailArchive::FileName(int32_t characterId) {
  char name[48];
  std::snprintf(name, sizeof name, "prlfile\\qz%.10d_mail.lst", characterId);
  return name;
}

std::string MailArchive::ScrambleText(std::string_view text) {
  std::string out(text);
  for (size_t i = 0; i < out.size(); ++i) {
    // The key counts positions from 1 and keeps the low 8 bits of the sum. Because it depends on
    // the position, a text has to be unscrambled from its first byte; a piece taken from the
    // middle would meet the wrong keys.
    const auto key = static_cast<uint8_t>(scramble::kMailTextBase + (i + 1) * scramble::kMailTextStep);
    out[i] = static_cast<char>(static_cast<uint8_t>(out[i]) ^ key);
  }
  return out;
}

bool MailArchive::Decode(std::string_view bytes, ArchivedMails& out) {
  // The result is emptied first, so a false return leaves no mails of an earlier call in it.
  out = ArchivedMails{};
  if (bytes.size() < 2) return false;
  // The count is stored low byte first: bytes 0x0A 0x00 mean 10, bytes 0x01 0x01 mean 257. Both go
  // through uint8_t so that a byte of 0x80 or more is not sign-extended.
  const size_t stored = static_cast<uint8_t>(bytes[0]) | static_cast<size_t>(static_cast<uint8_t>(bytes[1])) << 8;
  // The length is checked against the stored count, before the cap of ten: a file that claims 11
  // mails but holds ten records is refused. Ten mails need 2 + 10 * 512 = 5122 bytes; bytes beyond
  // the records are ignored.
  if (bytes.size() < 2 + stored * RecordSize) return false;
  const size_t count = std::min(stored, MaxMails);
  for (size_t k = 0; k < count; ++k) {
    const std::string_view record = bytes.substr(2 + k * RecordSize, RecordSize);
    out.Titles.push_back(FromBlock(record.substr(0, BlockSize)));
    // The length byte is applied before unscrambling, so the zero padding of the block is not
    // turned into text.
    out.Texts.push_back(ScrambleText(FromBlock(record.substr(BlockSize))));
  }
  return true;
}

std::string MailArchive::Encode(const ArchivedMails& mails) {
  // A title and a text with the same index make one mail; if one list is longer, its surplus
  // entries are left out.
  const size_t total = std::min(mails.Titles.size(), mails.Texts.size());
  // Skips the oldest mails when there are too many: with 11 mails first is 1, and mails 1 to 10
  // are written.
  const size_t first = total > MaxMails ? total - MaxMails : 0;
  const size_t count = total - first;
  std::string out;
  out.reserve(2 + count * RecordSize);
  out += static_cast<char>(count & 0xFF);
  out += static_cast<char>(count >> 8);
  for (size_t k = first; k < total; ++k) {
    out += Block(mails.Titles[k]);
    // The block keeps 255 bytes: the text is cut before it is scrambled.
    const std::string& t = mails.Texts[k];
    // A text of 255 bytes or more loses the space that Append added, since the cut falls before
    // it.
    out += Block(ScrambleText(std::string_view(t).substr(0, BlockSize - 1)));
  }
  return out;
}

std::string MailArchive::OldFileName(int32_t characterId) {
  char name[48];
  std::snprintf(name, sizeof name, "prlfile\\qz%.11d_mail.lst", characterId);
  return name;
}

// Keeps a missing archive apart from an unreadable one. Append starts an empty archive in the
// first case but must stop in the second: treating both alike would replace ten stored mails with
// the one new mail.
MailArchive::ReadResult MailArchive::ReadArchive(int32_t characterId, ArchivedMails& out) {
  const auto path = DataPath::Find(DataDir, FileName(characterId));
  if (!path) return ReadResult::Missing;
  std::error_code ec;
  // The overload with an error code does not throw for a file system error; such an error, like a
  // directory of this name, ends as Failed.
  if (!std::filesystem::is_regular_file(*path, ec)) return ReadResult::Failed;
  std::ifstream in(*path, std::ios::binary);
  if (!in) return ReadResult::Failed;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Reaching the end of the file is normal here and does not set the bad bit; a real read error
  // does, and half-read bytes must not go on to Decode.
  if (in.bad()) return ReadResult::Failed;
  return Decode(bytes, out) ? ReadResult::Read : ReadResult::Failed;
}

// Reads into a local value and moves it over at the end, so the caller's mails stay as they were
// when this returns false.
bool MailArchive::Load(int32_t characterId, ArchivedMails& out) {
  ArchivedMails read;
  if (ReadArchive(characterId, read) != ReadResult::Read) return false;
  out = std::move(read);
  return true;
}

bool MailArchive::Append(int32_t characterId, const std::string& title, const std::string& text) {
  // The older name is never read: its file goes at every archiving.
  if (const auto old = DataPath::Find(DataDir, OldFileName(characterId))) {
    std::error_code ec;
    // The result is ignored on purpose of the flow: a file that cannot be removed does not stop
    // the archiving below.
    std::filesystem::remove(*old, ec);
  }
  ArchivedMails mails;
  // Missing passes this test with mails still empty, so the first mail of a character creates the
  // file.
  if (ReadArchive(characterId, mails) == ReadResult::Failed) {
    WriteErrorLog("MailArchive.Append: " + FileName(characterId) + " cannot be read");
    return false;
  }
  mails.Titles.push_back(title);
  mails.Texts.push_back(text + " ");
  try {
    // Encode keeps the last ten mails, so the one just added survives and the oldest falls out
    // when there are eleven. A GameError from the write becomes a false return, on which SendMail
    // keeps the composing window open.
    DataPath::WriteReplacing(DataDir, FileName(characterId), Encode(mails), 0600);
  } catch (const GameError& e) {
    WriteErrorLog(std::string("MailArchive.Append: ") + e.what());
    return false;
  }
  return true;
}
