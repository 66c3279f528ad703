#include "platform/code_page.h"

#include <iconv.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <tuple>

namespace {

const iconv_t kBadIconv = reinterpret_cast<iconv_t>(-1);

// Opening a converter costs far more than most conversions do, and a text
// with many stray bytes would open one per byte: each thread keeps its
// descriptors, one per target, source and use, reset to the initial state
// before every use (a conversion and the probe inside it use two different
// ones). The sets are the program's own few names, so the cache stays small.
enum class Use { Convert, Probe };

iconv_t Descriptor(const std::string& to, const std::string& from, Use use) {
  struct Cache {
    std::map<std::tuple<std::string, std::string, Use>, iconv_t> open;
    ~Cache() {
      for (auto& entry : open)
        if (entry.second != kBadIconv) iconv_close(entry.second);
    }
  };
  thread_local Cache cache;
  auto key = std::make_tuple(to, from, use);
  auto found = cache.open.find(key);
  if (found == cache.open.end()) {
    found = cache.open.emplace(std::move(key), iconv_open(to.c_str(), from.c_str())).first;
  }
  const iconv_t cd = found->second;
  if (cd != kBadIconv) iconv(cd, nullptr, nullptr, nullptr, nullptr);
  return cd;
}

// Appends to out whatever the converter still holds (characters it keeps back
// to see whether the next one combines with them, shift sequences).
void Flush(iconv_t cd, std::string& out) {
  char buf[64];
  for (int tries = 0; tries < 4; ++tries) {
    char* op = buf;
    size_t left = sizeof buf;
    const size_t r = iconv(cd, nullptr, nullptr, &op, &left);
    out.append(buf, static_cast<size_t>(op - buf));
    if (r != static_cast<size_t>(-1) || errno != E2BIG) break;
  }
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
}

// The length of the character of the source set that starts at p when it is
// a valid character there (then the target set lacks it), else 1: a stray
// byte is skipped alone so that the bytes after it still convert.
size_t SourceCharLength(const std::string& fromCharset, const char* p, size_t left) {
  const iconv_t probe = Descriptor("UTF-32LE", fromCharset, Use::Probe);
  if (probe == kBadIconv) return 1;
  const size_t most = left < 8 ? left : 8;
  for (size_t n = 1; n <= most; ++n) {
    char* ip = const_cast<char*>(p);
    size_t il = n;
    char buf[32];
    char* op = buf;
    size_t ol = sizeof buf;
    iconv(probe, nullptr, nullptr, nullptr, nullptr);
    const size_t r = iconv(probe, &ip, &il, &op, &ol);
    if (r != static_cast<size_t>(-1) && il == 0) return n;
    if (r == static_cast<size_t>(-1) && errno != EINVAL) break;
  }
  return 1;
}

}  // namespace

std::optional<std::string> CodePage::Convert(std::string_view fromCharset,
                                             std::string_view toCharset, std::string_view bytes,
                                             std::string_view replacement) {
  const std::string from(fromCharset), to(toCharset);
  const iconv_t cd = Descriptor(to, from, Use::Convert);
  if (cd == kBadIconv) return std::nullopt;

  std::string out;
  out.reserve(bytes.size() * 2);
  char* ip = const_cast<char*>(bytes.data());
  size_t il = bytes.size();
  char buf[4096];
  // Every pass either converts input, empties a full output buffer, or skips
  // at least one input byte, so the loop ends.
  while (il > 0) {
    char* op = buf;
    size_t ol = sizeof buf;
    const size_t r = iconv(cd, &ip, &il, &op, &ol);
    const int err = errno;
    out.append(buf, static_cast<size_t>(op - buf));
    if (r != static_cast<size_t>(-1)) continue;
    if (err == E2BIG && op != buf) continue;
    size_t skip = 1;
    if (err == EINVAL) skip = il;  // a character cut short by the end of the input
    // A converter that holds a character back (to see whether a combining
    // mark follows) can fail on it after taking the whole input: nothing is
    // left to skip then.
    else if (err == EILSEQ) skip = il == 0 ? 0 : SourceCharLength(from, ip, il);
    Flush(cd, out);
    out.append(replacement);
    ip += skip;
    il -= skip;
  }
  Flush(cd, out);
  return out;
}

std::string CodePage::GbkToUtf8(std::string_view gbk) {
  return Convert("CP936", "UTF-8", gbk).value_or(std::string());
}

std::string CodePage::Utf8ToGbk(std::string_view utf8) {
  return Convert("UTF-8", "CP936", utf8).value_or(std::string());
}

std::string CodePage::Big5ToUtf8(std::string_view big5) {
  return Convert("BIG5-HKSCS", "UTF-8", big5).value_or(std::string());
}

std::string CodePage::Utf8ToBig5(std::string_view utf8) {
  return Convert("UTF-8", "BIG5-HKSCS", utf8).value_or(std::string());
}

namespace {

std::optional<std::string>& LocaleOverride() {
  static std::optional<std::string> name;
  return name;
}

}  // namespace

std::string UserLocaleName() {
  if (LocaleOverride()) return *LocaleOverride();
  for (const char* var : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(var);
    if (value && *value) return value;
  }
  return std::string();
}

bool IsSimplifiedLocaleName(std::string_view name) {
  constexpr std::string_view kSimplified = "zh_CN";
  if (name.substr(0, kSimplified.size()) != kSimplified) return false;
  const std::string_view rest = name.substr(kSimplified.size());
  return rest.empty() || rest.front() == '.' || rest.front() == '@';
}

bool SimplifiedLocale() { return IsSimplifiedLocaleName(UserLocaleName()); }

ScopedLocaleName::ScopedLocaleName(std::string name) : previous_(LocaleOverride()) {
  LocaleOverride() = std::move(name);
}

ScopedLocaleName::~ScopedLocaleName() { LocaleOverride() = previous_; }
