// The sound player: short effects and one looping background music, both
// found by name among the entries of seven archives, where every sound is a
// whole RIFF WAVE file. The program reaches it through PlayEffectSound,
// StopEffectSound, PlayMusic and StopMusic; the settings flip its switches and
// the frame loop calls UpdateStream once a frame.
//
// Nothing here raises into callers: a sound that cannot play (unknown name,
// a bad wave, a device error) is written once per name to ErrorLog (when it
// exists) and plays nothing; no sound device means silence for the run.
// Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/audio_stream.h"

class Tgk_MrgFile;
class Tgk_WaveStream;

// Slots 1..20; slots 1..3 are reserved and never loaded, effects use 4..20.
constexpr int SoundSlotCount = 20;
constexpr int ReservedSoundSlots = 3;
// An effect asked for without repeat is dropped while it started this recently.
constexpr uint32_t EffectRepeatGuardMs = 720;
// Stored names are cut to these lengths (bytes).
constexpr size_t MusicNameLength = 15;
constexpr size_t EffectNameLength = 100;
// Music is fed this far ahead of what plays.
constexpr uint32_t MusicBufferMs = 2000;

// The archives, in search order, relative to DataDir.
extern const std::array<const char*, 7> SoundArchiveNames;

class TsoundForm {
 public:
  using ArchiveNames = std::array<std::string, 7>;
  // The seven names of SoundArchiveNames.
  static ArchiveNames DefaultArchiveNames();

  // Opens the archives in search order (a missing or damaged one holds no
  // names) and then the sound device; when the device cannot be opened the
  // player stays silent (DeviceReady false). Both switches start off.
  explicit TsoundForm(const ArchiveNames& archiveNames, const AudioDeviceOpener& openDevice = OpenAudioDevice);
  ~TsoundForm();
  TsoundForm(const TsoundForm&) = delete;
  TsoundForm& operator=(const TsoundForm&) = delete;

  bool DeviceReady() const { return device_ != nullptr; }
  bool SoundOn() const { return soundSwitch_; }
  bool MusicOn() const { return musicSwitch_; }
  // Flip a switch and return the new state; switching effects off stops all
  // effects, switching music off stops the music. Switching on starts nothing.
  bool ToggleSound();
  bool ToggleMusic();

  // Puts the sound into an effect slot: the first of 4..20 that is empty or
  // already holds the name; when none, the slot at the replacement cursor
  // (4, 5, ..., 20, 4, ...) is replaced. Returns the wave-list index, or -1
  // when the device is missing, effects are off, no archive holds the name
  // or the wave cannot be loaded (its slot is left empty).
  int LoadSound(const std::string& name, bool looped, int volume, int frequency);
  // The wave-list index of the name (any case), or -1; -1 also for an
  // effect while effects are off and for a reserved slot while music is off.
  int IndexOfSound(const std::string& name) const;
  // Plays the loaded sound from its start without waiting; copies overlap.
  void PlaySound(const std::string& name);
  // Stops every playing copy of the sound.
  void StopSound(const std::string& name);
  void StopSoundAt(int index);
  void StopAllSounds();
  // Stops the music and every sound of the wave list.
  void StopAll();

  // Attaches the music entry to the music stream (not started). Returns the
  // entry index, or -1: then no music stays attached, so nothing plays.
  int LoadMusic(const std::string& name, bool looped, int volume, int frequency);
  void PlayStream();
  void StopStream();
  // Tops the music up; once a frame.
  void UpdateStream();

  // For tests and diagnostics: the name in a slot (1..20; empty when free
  // or outside), the replacement cursor, the wave-list size, a slot's device
  // chunk (-1 when none) and whether music is attached.
  std::string SlotName(int slot) const;
  int ReplaceCursor() const { return cursor_; }
  int WaveListCount() const { return static_cast<int>(waveList_.size()); }
  int SlotChunk(int slot) const;
  bool MusicAttached() const { return wave_ != nullptr; }
  bool MusicPlaying() const { return music_ && music_->Playing(); }
  AudioDevice* Device() const { return device_.get(); }

 private:
  struct WaveItem {
    std::string name;
    int chunk = -1;
    bool looped = false;
    int volume = 0;
    int frequency = 0;
  };
  struct Found {
    Tgk_MrgFile* archive = nullptr;
    int32_t index = -1;
  };

  Found Find(const std::string& upperName) const;
  bool LoadInto(WaveItem& item, const std::string& upperName, const Found& found, int frequency);
  void FreeItem(WaveItem* item);
  void DropMusic();
  void LogOnce(const std::string& name, const std::string& reason);

  std::array<std::unique_ptr<Tgk_MrgFile>, 7> archives_;
  std::unique_ptr<AudioDevice> device_;
  std::vector<std::unique_ptr<WaveItem>> waveList_;
  std::array<WaveItem*, SoundSlotCount + 1> slots_{};  // [0] unused
  int cursor_ = ReservedSoundSlots + 1;
  bool soundSwitch_ = false;
  bool musicSwitch_ = false;
  std::unique_ptr<AudioStream> music_;
  std::unique_ptr<Tgk_WaveStream> wave_;
  std::set<std::string> logged_;
};

// The single player, created by the main window; null before.
extern TsoundForm* GameSound;

// Module state of the four functions below.
extern std::string LastEffectName;  // upper case, at most 100 bytes
extern uint32_t LastEffectTick;     // FrameNow when it started
extern std::string CurrentMusicName;
extern std::string LastMusicName;

// Plays an effect once when effects are on. With noRepeat, the same name as
// the last effect within EffectRepeatGuardMs of FrameNow is dropped. The name
// is remembered as the last effect whether or not it was found.
void PlayEffectSound(const std::string& name, bool noRepeat);
void StopEffectSound(const std::string& name);
// Starts looping music unless it is the current one (exact comparison with
// the stored name, cut to 15 bytes). With music off the current name is
// cleared. A name no archive holds, or one that cannot play, stops the music
// and clears the current name.
void PlayMusic(const std::string& name);
// Stops the music; the current and last names stay.
void StopMusic(const std::string& name = std::string());
