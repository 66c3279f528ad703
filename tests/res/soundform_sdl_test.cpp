// The sound player on the real device, SDL2_mixer under SDL's dummy driver.
#include <gtest/gtest.h>

#include <cstdlib>

#include "mrg_writer.h"
#include "res/frame_now.h"
#include "res/gk_file.h"
#include "res/soundform.h"
#include "support/temp_dir.h"
#include "wav_writer.h"

using databuilder::MrgWriter;
using databuilder::ToneWav;
using databuilder::WavWriter;

namespace {

TEST(SoundFormOnSdl, PlaysAnEffectAndMusicEndToEnd) {
  // CTest passes only the first entry of its environment list, so the
  // driver is chosen here unless the caller chose one.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  TempDir dir;
  const std::string savedDataDir = DataDir;
  DataDir = dir.path().string() + "/";
  std::filesystem::create_directories(dir.path() / "Sound");
  MrgWriter sounds;
  sounds.Add("BOOM", ToneWav(3000, 200, 22050, 2));
  WavWriter theme(11025, 1, 8);
  theme.AddTone(600, 330, 6000);
  theme.SetDataFirst(true);
  sounds.Add("Theme", theme.Bytes());
  sounds.Write(dir.path() / "Sound" / "Sounds.mrg");

  LastEffectName.clear();
  CurrentMusicName.clear();
  auto player = std::make_unique<TsoundForm>(TsoundForm::DefaultArchiveNames());
  GameSound = player.get();
  ASSERT_TRUE(GameSound->DeviceReady());
  GameSound->ToggleSound();
  GameSound->ToggleMusic();
  FrameNow = 5000;
  PlayEffectSound("boom", true);
  PlayEffectSound("boom", true);  // dropped: the same frame
  EXPECT_EQ(GameSound->SlotName(4), "BOOM");
  EXPECT_EQ(GameSound->SlotName(5), "");
  AudioDevice& device = *GameSound->Device();
  EXPECT_EQ(device.ChunkPlaying(GameSound->SlotChunk(4)), 1);
  FrameNow += 721;
  PlayEffectSound("boom", true);
  EXPECT_EQ(device.ChunkPlaying(GameSound->SlotChunk(4)), 2);

  PlayMusic("Theme");
  EXPECT_TRUE(GameSound->MusicPlaying());
  EXPECT_GT(device.MusicQueuedMs(), 1000u);
  GameSound->UpdateStream();
  EXPECT_GT(device.MusicQueuedMs(), 1000u);

  EXPECT_FALSE(GameSound->ToggleSound());
  EXPECT_EQ(device.ChunkPlaying(GameSound->SlotChunk(4)), 0);
  EXPECT_FALSE(GameSound->ToggleMusic());
  EXPECT_FALSE(GameSound->MusicPlaying());

  player.reset();
  GameSound = nullptr;
  DataDir = savedDataDir;
}

}  // namespace
