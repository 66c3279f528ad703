#include "demo_rebirth_imp.h"

#include <algorithm>
#include <cmath>

#include "demo_labels.h"
#include "glyph_writer.h"
#include "mrg_writer.h"
#include "picture_archives.h"
#include "res/gk_file.h"
#include "wav_writer.h"

namespace databuilder {

namespace {

constexpr uint16_t kRiInk = Rgb(250, 240, 210);
constexpr uint16_t kRiPanel = Rgb(52, 44, 64);
constexpr uint16_t kRiWell = Rgb(24, 20, 30);
constexpr uint16_t kImpPlate = Rgb(124, 124, 124);
constexpr uint16_t kRiFace = Rgb(110, 80, 120);

void RiAdd(std::vector<NamedPicture>& out, NamedPicture p) {
  const auto same = [&p](const NamedPicture& q) { return MrgNameCompare(q.name, p.name) == 0; };
  if (std::find_if(out.begin(), out.end(), same) == out.end()) out.push_back(std::move(p));
}

NamedPicture RiButton(const std::string& name, int32_t w, int32_t h, const std::string& word,
                      const LabelPainter& painter) {
  NamedPicture p = Filled(name, 2 * w, h, 0);
  for (int f = 0; f < 2; ++f) {
    Bevel(p, f * w, 0, f * w + w, h, f == 0 ? kRiFace : kRiWell, f == 1);
    painter.DrawCentred(p, Rect{f * w, 0, f * w + w, h}, word, kRiInk);
  }
  return p;
}

void AddAllRebirthImp(std::vector<NamedPicture>& out, const LabelPainter& painter) {
  // The rebirth window: the seven attributes and the free points down the
  // left, their numbers (drawn by the client at x 175) and the plus and
  // minus buttons beside them.
  NamedPicture rebirth = Filled("bne001", 411, 368, 0);
  Bevel(rebirth, 0, 0, 411, 368, kRiPanel, false);
  painter.DrawCentred(rebirth, Rect{0, 20, 411, 40}, "重新分配属性", kRiInk);
  static constexpr const char* kAttributes[] = {"臂力", "胆识", "悟性", "福缘", "定力", "机敏", "根骨", "剩余点数"};
  // The client writes the numbers in near-black (0x0841): their wells are
  // light, as paper.
  for (int i = 0; i < 8; ++i) {
    const int32_t y = 68 + 34 * i;
    painter.Draw(rebirth, 60, y, kAttributes[i], kRiInk);
    Bevel(rebirth, 165, y - 3, 210, y + 19, Rgb(236, 228, 205), true);
  }
  RiAdd(out, std::move(rebirth));
  RiAdd(out, RiButton("Saf001", 56, 30, "确定", painter));
  RiAdd(out, RiButton("Saf002", 56, 30, "重设", painter));
  // The imp window's portrait frame, hunger bar and its two buttons. Its
  // stage name stands near-black (0x0841) in the frame's foot: a pale frame.
  NamedPicture portrait = Filled("sghost02", 130, 155, 0);
  Bevel(portrait, 0, 0, 130, 155, Rgb(225, 215, 190), true);
  RiAdd(out, std::move(portrait));
  // "sghost03": its top (0, 0)-(172, 36) is the name plate under the imp's
  // near-black name, and the ranking window's search field under its yellow
  // (0xFFE0) typed name; a mid grey carries the dark name at 4.8 and the
  // yellow at 3.9. Below it, (0, 37)-(175, 67), the hunger bar's frame. No
  // word: both windows write their own.
  NamedPicture plates = Filled("sghost03", 175, 67, 0);
  Bevel(plates, 0, 0, 175, 36, kImpPlate, true);
  Bevel(plates, 0, 37, 175, 67, kRiWell, true);
  RiAdd(out, std::move(plates));
  RiAdd(out, Filled("sghost04", 167, 22, Rgb(230, 120, 40)));
  RiAdd(out, RiButton("pad008s", 48, 20, "丢弃", painter));
  RiAdd(out, RiButton("pad022s", 48, 20, "改名", painter));
  RiAdd(out, RiButton("pad008", 48, 20, "丢弃", painter));
  RiAdd(out, RiButton("pad022", 48, 20, "改名", painter));
}

// A short tune: the notes (semitones above A3, -1 a rest) a quarter second
// each, with a soft attack and decay, 16-bit mono at 22,050 Hz.
std::vector<uint8_t> Tune(const std::vector<int>& notes) {
  constexpr uint32_t kRate = 22050;
  constexpr uint32_t kNote = kRate / 4;
  std::vector<int16_t> samples;
  samples.reserve(notes.size() * kNote);
  for (int n : notes) {
    const double hz = 220.0 * std::pow(2.0, n / 12.0);
    for (uint32_t i = 0; i < kNote; ++i) {
      if (n < 0) {
        samples.push_back(0);
        continue;
      }
      const double t = static_cast<double>(i) / kRate;
      const double attack = std::min(1.0, i / 400.0);
      const double decay = std::exp(-3.0 * i / kNote);
      samples.push_back(static_cast<int16_t>(5000.0 * attack * decay * std::sin(2.0 * M_PI * hz * t)));
    }
  }
  WavWriter w(kRate, 1, 16);
  w.AddSamples16(samples);
  return w.Bytes();
}

struct Song {
  const char* name;
  std::vector<int> notes;
};

std::vector<Song> Songs() {
  return {
      {"SCENE1", {12, 14, 16, 19, 21, 19, 16, 14, 12, -1, 16, 19, 21, 24, 21, -1}},
      {"SEA", {7, -1, 12, 14, 12, -1, 7, 9, 12, -1, 14, 16, 14, 12, 9, -1}},
      {"BAK001", {0, 4, 7, 12, 7, 4, 0, -1, 2, 5, 9, 14, 9, 5, 2, -1}},
      {"SCENE2", {19, 16, 14, 12, 14, 16, 19, -1, 21, 19, 16, 14, 16, -1, 12, -1}},
      {"FIGHT3", {12, 12, 15, 12, 17, 15, 12, 10, 12, 12, 15, 19, 17, 15, 12, -1}},
  };
}

}  // namespace

void AddRebirthImpItems(std::vector<ItemRecord>& items) {
  const auto item = [](uint16_t id, const char* name, uint8_t kind, const char* text) {
    ItemRecord r{};
    r.SetPrice(100);
    r.SetName(name);
    r.SetId(id);
    r.SetKind(kind);
    r.SetWeight(0);
    r.SetFullValue(1);
    r.SetDescription(text);
    return r;
  };
  items.push_back(item(kDemoRebirthPill, "脱胎换骨丹", 20, "服用后可重新分配一点属性"));
  items.push_back(item(kDemoImpGourd, "养鬼葫芦", 35, "基本毒术二十级以上可饲养小鬼"));
  // The imp's food lies on the first page, where the imp's window looks.
  items.push_back(item(kDemoImpFood, "小鬼粮", 9, "成长期小鬼的食物"));
}

void AddRebirthImpCarried(std::vector<DemoCarried>& carried) {
  carried.push_back({kDemoRebirthPill, 0, 1});
  carried.push_back({kDemoImpGourd, 0, 1});
  for (int32_t i = 0; i < kDemoImpFoodCarried; ++i) carried.push_back({kDemoImpFood, static_cast<uint16_t>(i + 1), 1});
}

void AddRebirthImpWindowPictures(std::vector<NamedPicture>& pictures, const std::string& fontFile) {
  if (fontFile.empty()) {
    PatternGlyphSource glyphs(0);
    AddAllRebirthImp(pictures, LabelPainter(glyphs));
  } else {
    FreeTypeGlyphSource glyphs(fontFile, 0);
    AddAllRebirthImp(pictures, LabelPainter(glyphs));
  }
}

std::vector<std::string> DemoSongNames() {
  std::vector<std::string> names;
  for (const Song& s : Songs()) names.push_back(s.name);
  return names;
}

void WriteDemoSongs(const std::filesystem::path& dir) {
  MrgWriter songs;
  std::vector<std::string> names;
  for (const Song& s : Songs()) {
    songs.Add(s.name, Tune(s.notes));
    names.push_back(s.name);
  }
  MergeGameArchive(dir, "Sound\\Sound2.mrg", songs, names);
}

}  // namespace databuilder
