// The words the demo's command pictures carry: a picture shows words of
// the command it stands for, whole characters that fit its 36-pixel face,
// and the same words wherever the command table uses it again for another
// command; two pictures of one tab never read alike.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "demo_command_bar.h"
#include "platform/code_page.h"
#include "windows/command_tables.h"

namespace {

// The characters of a GBK text, each one or two bytes.
std::vector<std::string> Characters(const std::string& gbk) {
  std::vector<std::string> out;
  for (size_t i = 0; i < gbk.size();) {
    const size_t n = (static_cast<uint8_t>(gbk[i]) & 0x80) != 0 && i + 1 < gbk.size() ? 2 : 1;
    out.push_back(gbk.substr(i, n));
    i += n;
  }
  return out;
}
// Whether the characters of `words` stand in `hint` in their order.
bool WordsOf(const std::string& words, const std::string& hint) {
  const std::vector<std::string> w = Characters(words), h = Characters(hint);
  size_t at = 0;
  for (const std::string& c : h)
    if (at < w.size() && c == w[at]) ++at;
  return at == w.size();
}

TEST(DemoCommandPictures, EachPictureReadsAsEveryCommandItServes) {
  std::map<std::string, std::vector<std::string>> hintsOf;
  for (int32_t tab = 1; tab <= command_tables::kTabs; ++tab) {
    int32_t count = 0;
    const command_tables::Entry* entries = command_tables::TabEntries(tab, count);
    for (int32_t p = 0; p < count; ++p)
      if (entries[p].picture != nullptr) hintsOf[entries[p].picture].push_back(entries[p].hint);
  }
  for (const auto& [picture, hints] : hintsOf) {
    SCOPED_TRACE(picture + " " + CodePage::GbkToUtf8(hints.front()));
    const std::vector<std::string> lines = databuilder::CommandPictureLines(picture, hints.front());
    EXPECT_LE(lines.size(), 2u);
    std::string words;
    for (const std::string& l : lines) {
      EXPECT_FALSE(l.empty());
      EXPECT_LE(l.size(), 4u) << CodePage::GbkToUtf8(l) << " is wider than the face";
      EXPECT_FALSE(Characters(l).back().size() == 1 && (static_cast<uint8_t>(l.back()) & 0x80) != 0)
          << "half a character";
      words += l;
    }
    for (const std::string& h : hints)
      EXPECT_TRUE(WordsOf(words, h)) << CodePage::GbkToUtf8(words) << " are not words of " << CodePage::GbkToUtf8(h);
    // A sign instead of words only where the commands share no word.
    if (lines.empty()) {
      std::set<std::string> common;
      for (const std::string& c : Characters(hints.front())) common.insert(c);
      for (const std::string& h : hints) {
        std::set<std::string> in;
        for (const std::string& c : Characters(h))
          if (common.count(c) != 0) in.insert(c);
        common = in;
      }
      EXPECT_TRUE(common.empty()) << "the commands share words the picture could carry";
    }
  }
  // The pictures of one tab read apart (a sign is told apart by its shape).
  for (int32_t tab = 1; tab <= command_tables::kTabs; ++tab) {
    int32_t count = 0;
    const command_tables::Entry* entries = command_tables::TabEntries(tab, count);
    std::map<std::string, std::string> pictureOf;
    for (int32_t p = 0; p < count; ++p) {
      if (entries[p].picture == nullptr) continue;
      std::string words;
      for (const std::string& l : databuilder::CommandPictureLines(entries[p].picture, hintsOf[entries[p].picture].front()))
        words += l + "|";
      if (words.empty()) continue;
      const auto [it, fresh] = pictureOf.emplace(words, entries[p].picture);
      EXPECT_TRUE(fresh || it->second == entries[p].picture)
          << "tab " << tab << ": " << entries[p].picture << " and " << it->second << " both read "
          << CodePage::GbkToUtf8(words);
    }
  }
}

}  // namespace
