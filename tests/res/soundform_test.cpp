/*
 * Runs the sound player against a fake audio device and checks slot use, the repeat rule, name
 * lookup, music switching and failure handling. A fixture points the global data folder, error log
 * and frame time at values of its own, writes the sound archives into a temporary folder and
 * builds the global player. Tests then drive the player through free functions such as
 * PlayEffectSound and PlayMusic, and read the result back from the player, the fake device, the
 * remembered names and the log. Archive contents have to be set before the player is started.
 */
#include "res/soundform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "mrg_writer.h"
#include "platform/clock.h"
#include "res/filelog.h"
#include "res/frame_now.h"
#include "res/gk_file.h"
#include "support/fake_audio_device.h"
#include "support/temp_dir.h"
#include "wav_writer.h"

using databuilder::MrgWriter;
using databuilder::ToneWav;
using databuilder::WavWriter;

namespace {

// Pads to two digits, so 1 gives FX01, and uses the upper-case spelling that the slots report.
std::string EffectName(int i) {
  char name[16];
  std::snprintf(name, sizeof name, "FX%02d", i);
  return name;
}

// Bytes that do not begin with a RIFF header, for entries that are found in an archive but cannot
// be read as a wave.
std::vector<uint8_t> NotRiff() {
  const std::string text = "OggS and then some bytes that are no wave";
  return {text.begin(), text.end()};
}

// A wave with its data chunk ahead of its format chunk, so a reader cannot count on knowing the
// format when it meets the samples. The extra LIST chunk is one it has to skip.
std::vector<uint8_t> DataFirst(uint32_t ms) {
  WavWriter w(8000, 1, 16);
  w.AddTone(ms, 220, 3000);
  w.SetDataFirst(true);
  w.AddChunk("LIST", {'x'});
  return w.Bytes();
}

// A data folder with the seven sound archives, a player on a fake device (or
// none), its module state cleared and an error log to read back.
class SoundFormTest : public ::testing::Test {
 protected:
  // Some tests call TearDown and SetUp again for each row of a table, so this resets the module
  // state as well as preparing it. TearDown has to come first, or the saved folder and log would
  // be the test's own.
  void SetUp() override {
    savedDataDir_ = DataDir;
    DataDir = dir_.path().string() + "/";
    static int run = 0;
    // A new file name on each run keeps the log counts of one table row apart from those of the
    // row before.
    log_.SetFileName((dir_.path() / ("ErrorLog" + std::to_string(++run))).string(), "log");
    log_.Open();
    savedLog_ = ErrorLog;
    ErrorLog = &log_;
    LastEffectName.clear();
    LastEffectTick = 0;
    CurrentMusicName.clear();
    LastMusicName.clear();
    // FrameNow stands in for time in the repeat rule. Tests advance it by hand.
    FrameNow = 100000;
    // Archive 1: forty effects and the odd entries; the others hold names
    // that show the search order.
    for (int i = 1; i <= 40; ++i) archives_[0][EffectName(i)] = ToneWav(10 + i);
    archives_[0]["BROKEN"] = NotRiff();
    archives_[0]["DATAFIRST"] = DataFirst(30);
    // The key is exactly 15 characters long, the length to which music names are cut before
    // lookup.
    archives_[0]["THEME_OF_THE_VA"] = ToneWav(3000, 330);
    archives_[0]["OTHERTHEME"] = ToneWav(500, 660);
    archives_[0]["BADMUSIC"] = NotRiff();
    // The same name in two archives with different lengths, so the size of the loaded data tells
    // which archive was used.
    archives_[1]["SHARED"] = ToneWav(222);
    archives_[4]["SHARED"] = ToneWav(555);
    archives_[6]["LABA"] = ToneWav(77);
  }
  // The player goes first, while its log and data folder are still in place. Clearing the pointer
  // makes a second call harmless, which matters because gtest calls this once more after a test
  // has called it by hand. The fake device goes with the player, so device_ must not be used until
  // a new player is started.
  void TearDown() override {
    delete GameSound;
    GameSound = nullptr;
    ErrorLog = savedLog_;
    DataDir = savedDataDir_;
  }

  // Writes every archive, including those with no entries. With skipLast the one at index 6 is
  // left out.
  void WriteArchives(bool skipLast = false) {
    for (size_t i = 0; i < archives_.size(); ++i) {
      if (skipLast && i == 6) continue;
      MrgWriter writer;
      for (const auto& [name, bytes] : archives_[i]) writer.Add(name, bytes);
      std::string path = SoundArchiveNames[i];
      // Backslashes become slashes so that the folder part of a name is created as a real folder.
      for (char& c : path) c = c == '\\' ? '/' : c;
      std::filesystem::create_directories((dir_.path() / path).parent_path());
      writer.Write(dir_.path() / path);
    }
  }

  // Creates GameSound on a fake device (null: no device) with both switches on.
  void Start(bool withDevice = true, bool switchesOn = true) {
    // The archives are written here, so entries a test adds to archives_ later would not reach the
    // files.
    WriteArchives();
    GameSound = new TsoundForm(TsoundForm::DefaultArchiveNames(), [&](std::string* error) {
      if (!withDevice) {
        *error = "no device here";
        // Null together with an error text is how the factory reports that there is no device.
        return std::unique_ptr<AudioDevice>();
      }
      auto device = std::make_unique<FakeAudioDevice>();
      // Taken before ownership moves to the player. The raw pointer is valid only as long as the
      // player lives.
      device_ = device.get();
      return std::unique_ptr<AudioDevice>(std::move(device));
    });
    // A new player has both switches off, so one toggle each turns them on.
    if (switchesOn) {
      GameSound->ToggleSound();
      GameSound->ToggleMusic();
    }
  }

  // Slots are numbered from 1 but the vector from 0, so slot 4 is element 3.
  std::vector<std::string> SlotNames() const {
    std::vector<std::string> names;
    for (int slot = 1; slot <= SoundSlotCount; ++slot) names.push_back(GameSound->SlotName(slot));
    return names;
  }
  // Counts lines, not occurrences, and is sensitive to letter case, so callers must pass the name
  // as the log spells it.
  size_t LoggedLinesWith(const std::string& text) const {
    std::ifstream in(log_.FileName(), std::ios::binary);
    std::string line;
    size_t n = 0;
    while (std::getline(in, line)) n += line.find(text) != std::string::npos;
    return n;
  }
  // The data size of the chunk in a slot (identifies which wave was loaded).
  size_t SlotDataSize(int slot) const {
    const int chunk = GameSound->SlotChunk(slot);
    // A negative chunk means the slot holds no sound, and its size is given as 0.
    return chunk < 0 ? 0 : device_->chunks[static_cast<size_t>(chunk)].dataSize;
  }

  // Declared before scopedClock_, which refers to it: members are destroyed in reverse order, so
  // the clock outlives its user.
  FakeClock clock_;
  ScopedClock scopedClock_{clock_};
  TempDir dir_;
  std::array<std::map<std::string, std::vector<uint8_t>>, 7> archives_;
  FakeAudioDevice* device_ = nullptr;
  TFileLog log_;
  TFileLog* savedLog_ = nullptr;
  std::string savedDataDir_;
};

TEST_F(SoundFormTest, CreatedWithSwitchesOffAndEmptySlots) {
  Start(true, false);
  EXPECT_TRUE(GameSound->DeviceReady());
  EXPECT_FALSE(GameSound->SoundOn());
  EXPECT_FALSE(GameSound->MusicOn());
  // The wave list has an item for each slot from the start, even when nothing is loaded.
  EXPECT_EQ(GameSound->WaveListCount(), SoundSlotCount);
  EXPECT_EQ(GameSound->ReplaceCursor(), 4);
  EXPECT_EQ(SlotNames(), std::vector<std::string>(SoundSlotCount));
  EXPECT_EQ(GameSound->LoadSound("FX01", false, 0, 0), -1);  // effects off
  EXPECT_EQ(device_->loads, 0);
}

// Effects use slots 4 to 20, 17 in all. The first 17 fill them without moving the cursor. The 18th
// replaces slot 4 and moves the cursor to 5, the 34th replaces slot 20 and wraps the cursor back
// to 4, and the 35th replaces slot 4 again.
TEST_F(SoundFormTest, EffectsFillSlotsInOrderThenReplaceRoundTheRing) {
  Start();
  const struct {
    int played;      // effects FX01..FXnn played in a row
    int slot;        // the slot that holds the last one
    int cursor;      // replacement cursor afterwards
    int firstKept;   // name now in slot 4
  } cases[] = {
      {1, 4, 4, 1},  {17, 20, 4, 1}, {18, 4, 5, 18}, {19, 5, 6, 18},
      {34, 20, 4, 18}, {35, 4, 5, 35},
  };
  // Carries on from row to row, so the rows form one sequence and must stay in rising order of
  // played.
  int played = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.played);
    while (played < c.played) PlayEffectSound(EffectName(++played), false);
    EXPECT_EQ(GameSound->SlotName(c.slot), EffectName(c.played));
    EXPECT_EQ(GameSound->ReplaceCursor(), c.cursor);
    EXPECT_EQ(GameSound->SlotName(4), EffectName(c.firstKept));
    for (int slot = 1; slot <= ReservedSoundSlots; ++slot) EXPECT_EQ(GameSound->SlotName(slot), "");
    EXPECT_EQ(GameSound->WaveListCount(), SoundSlotCount);
  }
  // The replaced sounds were freed on the device, the held ones were not.
  EXPECT_TRUE(device_->chunks[0].freed);
  EXPECT_FALSE(device_->chunks[static_cast<size_t>(GameSound->SlotChunk(4))].freed);
}

TEST_F(SoundFormTest, ReplacementMovesTheItemToTheEndOfTheWaveList) {
  Start();
  for (int i = 1; i <= 18; ++i) PlayEffectSound(EffectName(i), false);
  // FX18 was appended behind the 19 items that stayed.
  EXPECT_EQ(GameSound->IndexOfSound("FX18"), SoundSlotCount - 1);
  // FX02 has moved up into the place FX01 left. From here on a list index no longer follows from
  // the slot number: FX18 is in slot 4 but last in the list.
  EXPECT_EQ(GameSound->IndexOfSound("FX02"), 3);
  EXPECT_EQ(GameSound->IndexOfSound("FX01"), -1);
}

// A flagged repeat of the last name is dropped up to and including 720 ms after it. The first play
// is flagged in each row; the flag in the table belongs to the second.
TEST_F(SoundFormTest, NoRepeatRule) {
  const struct {
    const char* label;
    const char* first;
    const char* second;
    uint32_t after;
    bool noRepeat;
    size_t plays;
  } cases[] = {
      {"same name at 720 ms is dropped", "FX01", "FX01", 720, true, 1},
      {"same name at 721 ms plays", "FX01", "FX01", 721, true, 2},
      {"same name at once without the flag plays", "FX01", "FX01", 0, false, 2},
      {"case does not matter", "fx01", "Fx01", 10, true, 1},
      {"another name plays at once", "FX01", "FX02", 0, true, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Starts each row with a new player and no remembered effect, so neither the last name nor the
    // play count carries over.
    TearDown();
    SetUp();
    Start();
    PlayEffectSound(c.first, true);
    FrameNow += c.after;
    PlayEffectSound(c.second, c.noRepeat);
    EXPECT_EQ(device_->plays.size(), c.plays);
  }
}

// FX01 sounds again only 10 ms after its first play, because FX02 has replaced it as the
// remembered name.
TEST_F(SoundFormTest, OnlyTheLastEffectIsRemembered) {
  Start();
  PlayEffectSound("FX01", true);
  FrameNow += 5;
  PlayEffectSound("FX02", true);
  FrameNow += 5;
  PlayEffectSound("FX01", true);
  EXPECT_EQ(device_->plays.size(), 3u);
  EXPECT_EQ(LastEffectName, "FX01");
  EXPECT_EQ(LastEffectTick, FrameNow);
  // Copies of one sound overlap.
  EXPECT_EQ(device_->ChunkPlaying(GameSound->SlotChunk(4)), 2);
}

// Only the remembered name is cut to 100 characters; the slot keeps all 101.
TEST_F(SoundFormTest, LongEffectNamesAreRememberedCut) {
  archives_[0][std::string(101, 'L')] = ToneWav(20);
  Start();
  PlayEffectSound(std::string(101, 'l'), true);
  EXPECT_EQ(LastEffectName, std::string(100, 'L'));
  EXPECT_EQ(GameSound->SlotName(4), std::string(101, 'L'));
  // The whole name never equals the stored one: it is not held back.
  PlayEffectSound(std::string(101, 'L'), true);
  EXPECT_EQ(device_->plays.size(), 2u);
}

TEST_F(SoundFormTest, CaseAndSearchOrder) {
  Start();
  PlayEffectSound("shared", false);
  PlayEffectSound("LaBa", false);
  PlayEffectSound("fx01", false);
  PlayEffectSound("FX01", false);
  EXPECT_EQ(SlotNames()[3], "SHARED");
  // 44 bytes is the header of a plain PCM wave: 12 for RIFF, 24 for the format chunk and 8 for the
  // data chunk header.
  EXPECT_EQ(SlotDataSize(4), ToneWav(222).size() - 44);  // archive 2 before archive 5
  EXPECT_EQ(GameSound->SlotName(5), "LABA");              // found in the last archive
  EXPECT_EQ(GameSound->SlotName(6), "FX01");
  EXPECT_EQ(GameSound->SlotName(7), "");
  // Four plays but three loads: fx01 and FX01 are the same sound and share slot 6.
  EXPECT_EQ(device_->loads, 3);
}

TEST_F(SoundFormTest, EffectsOffPlaysNothingAndFindsNothing) {
  Start();
  PlayEffectSound("FX01", false);
  PlayEffectSound("FX01", false);
  ASSERT_GE(GameSound->IndexOfSound("FX01"), 0);
  EXPECT_FALSE(GameSound->ToggleSound());
  EXPECT_EQ(device_->PlayingChunks(), 0);  // switching off stopped them
  // With effects off the lookup reports even a loaded sound as not found.
  EXPECT_EQ(GameSound->IndexOfSound("FX01"), -1);
  LastEffectName.clear();
  PlayEffectSound("FX02", false);
  EXPECT_EQ(device_->plays.size(), 2u);
  // An effect asked for while the switch is off is not remembered either, so it cannot hold back a
  // later play.
  EXPECT_EQ(LastEffectName, "");
  EXPECT_TRUE(GameSound->ToggleSound());
  EXPECT_EQ(device_->PlayingChunks(), 0);  // switching on starts nothing
  StopEffectSound("fx01");
  PlayEffectSound("FX01", false);
  EXPECT_EQ(device_->PlayingChunks(), 1);
  StopEffectSound("fx01");
  EXPECT_EQ(device_->PlayingChunks(), 0);
}

// Each sound is tried twice to show that the second failure adds no log line. Once the device
// accepts loads again, FX01 goes into slot 4, which the failures left empty.
TEST_F(SoundFormTest, SoundsThatCannotPlayAreLoggedOnceAndLeaveTheSlotFree) {
  const struct {
    const char* label;
    const char* name;
    bool deviceRefuses;
  } cases[] = {
      {"not a RIFF entry", "BROKEN", false},
      {"unknown name", "NOSUCHSOUND", false},
      {"device refuses", "FX05", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TearDown();
    SetUp();
    Start();
    device_->failLoads = c.deviceRefuses;
    EXPECT_NO_THROW(PlayEffectSound(c.name, false));
    EXPECT_NO_THROW(PlayEffectSound(c.name, false));
    EXPECT_EQ(GameSound->SlotName(4), "");
    EXPECT_EQ(GameSound->IndexOfSound(c.name), -1);
    EXPECT_TRUE(device_->plays.empty());
    EXPECT_EQ(LastEffectName, c.name);  // remembered all the same
    EXPECT_EQ(LoggedLinesWith(c.name), 1u);
    device_->failLoads = false;
    PlayEffectSound("FX01", false);
    EXPECT_EQ(GameSound->SlotName(4), "FX01");
  }
}

// The old sound is given up and the cursor advanced before the load is known to work. The next
// effect then takes empty slot 4, so FX02 in slot 5 survives and the cursor stays at 5.
TEST_F(SoundFormTest, AFailedReplacementFreesItsSlotForTheNextSound) {
  Start();
  for (int i = 1; i <= 17; ++i) PlayEffectSound(EffectName(i), false);
  PlayEffectSound("BROKEN", false);  // would replace slot 4
  EXPECT_EQ(GameSound->SlotName(4), "");
  EXPECT_EQ(GameSound->ReplaceCursor(), 5);
  PlayEffectSound("FX30", false);  // takes the free slot, no replacement
  EXPECT_EQ(GameSound->SlotName(4), "FX30");
  EXPECT_EQ(GameSound->SlotName(5), "FX02");
  EXPECT_EQ(GameSound->ReplaceCursor(), 5);
}

TEST_F(SoundFormTest, DataChunkBeforeFormatPlays) {
  Start();
  PlayEffectSound("datafirst", false);
  EXPECT_EQ(device_->plays.size(), 1u);
  PlayMusic("DataFirst");
  EXPECT_TRUE(GameSound->MusicPlaying());
  EXPECT_GT(device_->queuedTotal, 0u);
}

// LABA is held only by the last archive, so without that file the name is unknown. The player must
// log the missing archive once and must not create it.
TEST_F(SoundFormTest, MissingArchivesHoldNoNames) {
  WriteArchives(true);
  std::filesystem::remove(dir_.path() / "pic/Laba.mrg");
  // Built by hand because Start would write all the archives again.
  GameSound = new TsoundForm(TsoundForm::DefaultArchiveNames(), [&](std::string*) {
    auto device = std::make_unique<FakeAudioDevice>();
    device_ = device.get();
    return std::unique_ptr<AudioDevice>(std::move(device));
  });
  GameSound->ToggleSound();
  PlayEffectSound("LABA", false);
  PlayEffectSound("FX01", false);
  EXPECT_EQ(GameSound->SlotName(4), "FX01");
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "pic/Laba.mrg"));
  EXPECT_EQ(LoggedLinesWith("Laba.mrg"), 1u);
}

TEST_F(SoundFormTest, NoDeviceIsSilenceNotAnError) {
  Start(false);
  EXPECT_FALSE(GameSound->DeviceReady());
  // Start has already switched both on, so the first toggle returns false and the second true: the
  // switches work without a device.
  EXPECT_FALSE(GameSound->ToggleSound());
  EXPECT_TRUE(GameSound->ToggleSound());
  EXPECT_FALSE(GameSound->ToggleMusic());
  EXPECT_TRUE(GameSound->ToggleMusic());
  EXPECT_NO_THROW(PlayEffectSound("FX01", true));
  EXPECT_EQ(LastEffectName, "FX01");
  EXPECT_NO_THROW(PlayMusic("OtherTheme"));
  EXPECT_EQ(CurrentMusicName, "OtherTheme");
  EXPECT_EQ(LastMusicName, "OtherTheme");
  EXPECT_NO_THROW(GameSound->UpdateStream());
  EXPECT_NO_THROW(StopMusic());
  EXPECT_EQ(GameSound->LoadSound("FX01", false, 0, 0), -1);
  EXPECT_EQ(GameSound->LoadMusic("OtherTheme", true, 0, 0), -1);
  EXPECT_EQ(GameSound->SlotName(4), "");
  // Unlike a sound that fails to load, one that is skipped for want of a device leaves no log
  // line.
  EXPECT_EQ(LoggedLinesWith("FX01"), 0u);
}

TEST_F(SoundFormTest, MusicNames) {
  Start();
  // 20 characters: stored and looked up as the first 15.
  PlayMusic("Theme_of_the_valley");
  // Archive lookup ignores letter case, but the check for music already current compares the whole
  // requested name exactly with the stored, cut one. That is why the long name and the upper-case
  // name each restart the music below.
  EXPECT_EQ(CurrentMusicName, "Theme_of_the_va");
  EXPECT_EQ(LastMusicName, "Theme_of_the_va");
  EXPECT_TRUE(GameSound->MusicPlaying());
  EXPECT_EQ(device_->musicOpens, 1);
  // The same 20 characters compare unequal to the stored 15: a restart.
  PlayMusic("Theme_of_the_valley");
  EXPECT_EQ(device_->musicOpens, 2);
  // The stored name itself is the current music: nothing happens.
  PlayMusic("Theme_of_the_va");
  EXPECT_EQ(device_->musicOpens, 2);
  // Not even after StopMusic, which keeps the name.
  StopMusic();
  EXPECT_FALSE(device_->musicPlaying);
  PlayMusic("Theme_of_the_va");
  EXPECT_EQ(device_->musicOpens, 2);
  EXPECT_FALSE(device_->musicPlaying);
  // Another letter case is other music: the same entry starts again.
  PlayMusic("THEME_OF_THE_VA");
  EXPECT_EQ(device_->musicOpens, 3);
  EXPECT_TRUE(device_->musicPlaying);
  EXPECT_EQ(CurrentMusicName, "THEME_OF_THE_VA");
}

TEST_F(SoundFormTest, MusicSwitch) {
  Start();
  PlayMusic("OtherTheme");
  EXPECT_TRUE(device_->musicPlaying);
  EXPECT_FALSE(GameSound->ToggleMusic());
  EXPECT_FALSE(device_->musicPlaying);
  // The settings ask for the map's music after every switch.
  PlayMusic("OtherTheme");
  // The empty current name is what lets the same request start the music after switching on;
  // otherwise it would count as already current.
  EXPECT_EQ(CurrentMusicName, "");
  EXPECT_EQ(LastMusicName, "OtherTheme");
  EXPECT_FALSE(device_->musicPlaying);
  EXPECT_TRUE(GameSound->ToggleMusic());
  EXPECT_FALSE(device_->musicPlaying);  // switching on starts nothing by itself
  PlayMusic("OtherTheme");
  EXPECT_TRUE(device_->musicPlaying);
  EXPECT_EQ(CurrentMusicName, "OtherTheme");
}

// The two failures end differently: with an unknown name the old music plays on, while an entry
// that is found but unreadable leaves no music attached.
TEST_F(SoundFormTest, MusicThatCannotPlayKeepsItsNameAndIsLoggedOnce) {
  const struct {
    const char* label;
    const char* name;
    bool oldPlaysOn;  // a missing name leaves the stopped music attached
  } cases[] = {
      {"no archive holds it", "NoSuchMusic", true},
      {"not a RIFF entry", "BadMusic", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TearDown();
    SetUp();
    Start();
    PlayMusic("OtherTheme");
    ASSERT_TRUE(device_->musicPlaying);
    EXPECT_NO_THROW(PlayMusic(c.name));
    EXPECT_EQ(device_->musicPlaying, c.oldPlaysOn);
    EXPECT_EQ(GameSound->MusicAttached(), c.oldPlaysOn);
    EXPECT_EQ(CurrentMusicName, c.name);
    EXPECT_EQ(LastMusicName, c.name);
    // Neither call may throw or start anything when no music is attached.
    EXPECT_NO_THROW(GameSound->PlayStream());
    EXPECT_NO_THROW(GameSound->UpdateStream());
    EXPECT_EQ(device_->musicPlaying, c.oldPlaysOn);
    // The name is the current music now: asking again changes nothing.
    const int opens = device_->musicOpens;
    PlayMusic(c.name);
    EXPECT_EQ(device_->musicOpens, opens);
    EXPECT_EQ(device_->musicPlaying, c.oldPlaysOn);
    // The log spells the name in upper case, and the line count is case-sensitive.
    std::string upper = c.name;
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ(LoggedLinesWith(upper), 1u);
  }
}

TEST_F(SoundFormTest, MusicIsToppedUpEachFrameAndLoops) {
  Start();
  PlayMusic("OtherTheme");  // 500 ms of 8000 Hz 16-bit mono: 8000 bytes
  // Looped: the first fill already wraps round to fill 2000 ms.
  EXPECT_EQ(device_->queuedTotal, 32000u);
  // 20 ms is 320 bytes, and the update queues just what was used: 32000 + 320 = 32320.
  device_->Consume(20);
  GameSound->UpdateStream();
  EXPECT_EQ(device_->queuedTotal, 32320u);
  GameSound->StopStream();
  device_->Consume(20);
  GameSound->UpdateStream();
  EXPECT_EQ(device_->queuedTotal, 32320u);  // stopped music is not fed
  GameSound->PlayStream();
  // PlayStream refills the queue itself, adding the 320 bytes used while the music was stopped.
  EXPECT_EQ(device_->queuedTotal, 32640u);
}

}  // namespace
