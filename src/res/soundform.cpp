/*
 * Plays sounds by name: PlayEffectSound and PlayMusic check their switch and pass the name to the
 * single player, which looks it up in the archives and hands the wave to the audio device. Effects
 * become device chunks described by WaveItem objects, which waveList_ owns and slots_ points to;
 * music is read through wave_ by the stream music_. An effect has to be loaded before PlaySound
 * can find it, and music attached before PlayStream has anything new to play. Names are
 * upper-cased before a look-up, so that slots and archives compare alike.
 */
#include "res/soundform.h"

#include <exception>

#include "res/filelog.h"
#include "res/frame_now.h"
#include "res/gk_file.h"
#include "res/gk_wavestream.h"

// The order matters: when two archives hold the same name, Find takes the entry of the earlier
// one.
const std::array<const char*, 7> SoundArchiveNames = {
    "Sound\\Sounds.mrg", "Sound\\Sound2.mrg", "Sound\\Sound3.mrg", "Sound\\Sound4.mrg",
    "Sound\\Radar.mrg",  "Sound\\Lighten.mrg", "pic\\Laba.mrg",
};

TsoundForm* GameSound = nullptr;
std::string LastEffectName;
uint32_t LastEffectTick = 0;
std::string CurrentMusicName;
std::string LastMusicName;

namespace {

constexpr int kFirstEffectSlot = ReservedSoundSlots + 1;

// ASCII letters to upper case; the second byte of a double-byte character is
// left alone, so that a name keeps matching its archive entry.
std::string UpperName(const std::string& name) {
  // In the byte pair B0 61 the 61 is a trail byte, not the letter a; raising it to 41 would turn
  // the pair into another character and the look-up would miss.
  std::string out = name;
  for (size_t i = 0; i < out.size(); ++i) {
    const auto c = static_cast<unsigned char>(out[i]);
    if (c >= 0x81 && c <= 0xFE && i + 1 < out.size()) {
      ++i;
    } else if (c >= 'a' && c <= 'z') {
      out[i] = static_cast<char>(c - 'a' + 'A');
    }
  }
  return out;
}

void WriteSoundError(const std::string& text) {
  if (ErrorLog != nullptr) ErrorLog->WriteError(text);
}

}  // namespace

TsoundForm::ArchiveNames TsoundForm::DefaultArchiveNames() {
  ArchiveNames names;
  for (size_t i = 0; i < names.size(); ++i) names[i] = DataDir + SoundArchiveNames[i];
  return names;
}

TsoundForm::TsoundForm(const ArchiveNames& archiveNames, const AudioDeviceOpener& openDevice) {
  for (size_t i = 0; i < archives_.size(); ++i) {
    try {
      // On a throw the pointer stays null, and Find passes over null archives.
      archives_[i] = std::make_unique<Tgk_MrgFile>(archiveNames[i]);
    } catch (const std::exception& e) {
      // A missing or damaged archive holds no names; every look-up in it fails.
      WriteSoundError("sound archive " + archiveNames[i] + ": " + e.what());
    }
  }
  std::string error;
  try {
    if (openDevice) device_ = openDevice(&error);
  } catch (const std::exception& e) {
    error = e.what();
    device_ = nullptr;
  }
  if (!device_) {
    // No device is no fault: the game runs silent.
    if (WarningLog != nullptr) WarningLog->WriteError("no sound device: " + error);
    // From here on music_ and the slot pointers stay null and waveList_ stays empty, which is why
    // the methods test device_ before touching them.
    return;
  }
  for (int slot = 1; slot <= SoundSlotCount; ++slot) {
    // Each item lives on the heap behind its own pointer, so the raw pointers in slots_ stay good
    // when waveList_ grows or moves its elements.
    waveList_.push_back(std::make_unique<WaveItem>());
    slots_[static_cast<size_t>(slot)] = waveList_.back().get();
  }
  music_ = std::make_unique<AudioStream>(*device_);
  music_->SetBufferLength(MusicBufferMs);
}

// Tears down in order of use: playback stops first, music_ goes before the wave_ it was given, and
// the chunks are freed while device_ still exists. The archives go last, because wave_ was built
// on one of them.
TsoundForm::~TsoundForm() {
  if (device_) {
    StopAll();
    music_.reset();
    wave_.reset();
    for (int slot = SoundSlotCount; slot >= 1; --slot) {
      WaveItem* item = slots_[static_cast<size_t>(slot)];
      if (item && item->chunk >= 0) device_->FreeChunk(item->chunk);
      slots_[static_cast<size_t>(slot)] = nullptr;
    }
    waveList_.clear();
    device_.reset();
  }
  for (auto& archive : archives_) archive.reset();
}

bool TsoundForm::ToggleSound() {
  soundSwitch_ = !soundSwitch_;
  // The switch is already off here, so StopAllSounds has to raise it again for a moment.
  if (!soundSwitch_) StopAllSounds();
  return soundSwitch_;
}

bool TsoundForm::ToggleMusic() {
  musicSwitch_ = !musicSwitch_;
  if (!musicSwitch_) StopStream();
  return musicSwitch_;
}

TsoundForm::Found TsoundForm::Find(const std::string& upperName) const {
  for (const auto& archive : archives_) {
    if (!archive) continue;
    const int32_t index = archive->IndexOf(upperName);
    if (index >= 0) return {archive.get(), index};
  }
  return {};
}

// The set is keyed by name alone: once a name has been logged, a later failure of it for another
// reason is not written.
void TsoundForm::LogOnce(const std::string& name, const std::string& reason) {
  if (!logged_.insert(name).second) return;
  WriteSoundError("sound " + name + ": " + reason);
}

// Fills the item only when the device accepts the wave; a read that throws and a chunk the device
// refuses end on the same path. Volume and looping are left to LoadSound, since they apply at play
// time, while the frequency is needed for the load itself.
bool TsoundForm::LoadInto(WaveItem& item, const std::string& upperName, const Found& found, int frequency) {
  std::string error;
  int chunk = -1;
  try {
    const std::vector<uint8_t> bytes = found.archive->ReadEntryBytes(found.index);
    chunk = device_->LoadChunk(bytes.data(), bytes.size(), frequency, &error);
  } catch (const std::exception& e) {
    error = e.what();
    chunk = -1;
  }
  if (chunk < 0) {
    // The slot stays free, so a later sound can take it.
    item.name.clear();
    item.chunk = -1;
    LogOnce(upperName, error);
    return false;
  }
  item.name = upperName;
  item.chunk = chunk;
  return true;
}

// Frees the chunk and destroys the item. The slot that pointed to it is left dangling, so the
// caller must store a new pointer there at once, as LoadSound does.
void TsoundForm::FreeItem(WaveItem* item) {
  if (item == nullptr) return;
  if (item->chunk >= 0) device_->FreeChunk(item->chunk);
  for (auto it = waveList_.begin(); it != waveList_.end(); ++it) {
    if (it->get() == item) {
      waveList_.erase(it);
      return;
    }
  }
}

int TsoundForm::LoadSound(const std::string& name, bool looped, int volume, int frequency) {
  if (!device_ || !soundSwitch_) return -1;
  const std::string upper = UpperName(name);
  const Found found = Find(upper);
  if (found.archive == nullptr) {
    LogOnce(upper, "no archive holds it");
    return -1;
  }
  WaveItem* target = nullptr;
  // An empty name marks a free slot, so the search ends at the first free slot or the first one
  // with this name, whichever comes earlier. A sound that is already loaded is reused without
  // reading the archive again.
  for (int slot = kFirstEffectSlot; slot <= SoundSlotCount; ++slot) {
    WaveItem* item = slots_[static_cast<size_t>(slot)];
    if (item->name.empty()) {
      if (!LoadInto(*item, upper, found, frequency)) return -1;
      target = item;
      break;
    }
    if (item->name == upper) {
      target = item;
      break;
    }
  }
  // All effect slots hold other names, so the one at the cursor gives way. The new item goes to
  // the end of waveList_ and the items behind the erased one move down: with 20 items, erasing
  // index 5 turns old index 6 into 5 and the new sound gets 19. A wave-list index is therefore
  // good only until the next replacement.
  if (target == nullptr) {
    FreeItem(slots_[static_cast<size_t>(cursor_)]);
    waveList_.push_back(std::make_unique<WaveItem>());
    target = waveList_.back().get();
    slots_[static_cast<size_t>(cursor_)] = target;
    // The cursor moves before the load is tried; after slot 20 it returns to 4. If the load fails,
    // the slot has an empty name and a later search finds it free.
    cursor_ = cursor_ >= SoundSlotCount ? kFirstEffectSlot : cursor_ + 1;
    if (!LoadInto(*target, upper, found, frequency)) return -1;
  }
  target->volume = volume;
  target->frequency = frequency;
  target->looped = looped;
  return IndexOfSound(upper);
}

// Works in two passes: the slots tell whether the name is an effect or reserved, and so which
// switch can hide it; the list then gives the index, which is not the slot number.
int TsoundForm::IndexOfSound(const std::string& name) const {
  const std::string upper = UpperName(name);
  // Free items have an empty name, so an empty request would otherwise match one of them.
  if (upper.empty()) return -1;
  for (int slot = 1; slot <= SoundSlotCount; ++slot) {
    const WaveItem* item = slots_[static_cast<size_t>(slot)];
    if (item == nullptr || item->name != upper) continue;
    if (slot > ReservedSoundSlots ? !soundSwitch_ : !musicSwitch_) return -1;
  }
  for (size_t i = 0; i < waveList_.size(); ++i) {
    if (waveList_[i]->name == upper) return static_cast<int>(i);
  }
  return -1;
}

void TsoundForm::PlaySound(const std::string& name) {
  if (!device_) return;
  const int index = IndexOfSound(name);
  if (index < 0) return;
  const WaveItem& item = *waveList_[static_cast<size_t>(index)];
  if (item.chunk < 0) return;
  std::string error;
  // Looping and volume come from the item, as the last LoadSound of this name set them.
  if (!device_->PlayChunk(item.chunk, item.looped, item.volume, &error)) LogOnce(item.name, error);
}

void TsoundForm::StopSound(const std::string& name) {
  if (!device_) return;
  StopSoundAt(IndexOfSound(name));
}

void TsoundForm::StopSoundAt(int index) {
  if (!device_ || index < 0 || index >= static_cast<int>(waveList_.size())) return;
  const WaveItem& item = *waveList_[static_cast<size_t>(index)];
  if (item.chunk >= 0) device_->StopChunk(item.chunk);
}

// StopSound goes through IndexOfSound, which hides effects while the switch is off. The switch is
// therefore forced on for the loop and then put back.
void TsoundForm::StopAllSounds() {
  const bool saved = soundSwitch_;
  soundSwitch_ = true;
  for (int slot = kFirstEffectSlot; slot <= SoundSlotCount; ++slot) {
    const WaveItem* item = slots_[static_cast<size_t>(slot)];
    if (item != nullptr && !item->name.empty()) StopSound(item->name);
  }
  soundSwitch_ = saved;
}

void TsoundForm::StopAll() {
  if (!device_) return;
  if (music_) music_->Stop();
  const bool savedSound = soundSwitch_;
  const bool savedMusic = musicSwitch_;
  soundSwitch_ = musicSwitch_ = true;
  for (size_t i = 0; i < waveList_.size(); ++i) {
    // Stops by index, so the sounds of all slots are reached without a look-up by name.
    if (!waveList_[i]->name.empty()) StopSoundAt(static_cast<int>(i));
  }
  soundSwitch_ = savedSound;
  musicSwitch_ = savedMusic;
}

// The stream lets go of the wave before the wave is destroyed; the other order would leave it with
// a dead pointer.
void TsoundForm::DropMusic() {
  if (music_) music_->SetWaveStream(nullptr);
  wave_.reset();
}

// The old wave is dropped only after the new name has been found. From then on a failure leaves no
// music attached. The result is an index within the archive that held the name, so it does not
// tell which archive that was.
int TsoundForm::LoadMusic(const std::string& name, bool looped, int volume, int frequency) {
  if (!device_ || !musicSwitch_) return -1;
  const std::string upper = UpperName(name);
  const Found found = Find(upper);
  // A name that no archive holds leaves the music stream as it was, so the
  // stopped music can go on.
  if (found.archive == nullptr) {
    LogOnce(upper, "no archive holds it");
    return -1;
  }
  DropMusic();
  wave_ = std::make_unique<Tgk_WaveStream>(*found.archive, found.index);
  try {
    wave_->Open();
  } catch (const WaveStreamError& e) {
    LogOnce(upper, e.what());
    wave_.reset();
    return -1;
  }
  music_->SetLooped(looped);
  music_->SetVolume(volume);
  music_->SetFrequency(frequency);
  if (!music_->SetWaveStream(wave_.get()) || wave_->Size() <= 0) {
    LogOnce(upper, "the wave cannot be played");
    DropMusic();
    return -1;
  }
  return found.index;
}

void TsoundForm::PlayStream() {
  if (device_ && music_) music_->Play();
}

void TsoundForm::StopStream() {
  if (device_ && music_) music_->Stop();
}

// A stream that throws is detached, so the same fault does not come back every frame.
void TsoundForm::UpdateStream() {
  if (!device_ || !music_) return;
  try {
    music_->Update();
  } catch (const std::exception& e) {
    LogOnce(CurrentMusicName, e.what());
    DropMusic();
  }
}

std::string TsoundForm::SlotName(int slot) const {
  if (slot < 1 || slot > SoundSlotCount || slots_[static_cast<size_t>(slot)] == nullptr) return {};
  return slots_[static_cast<size_t>(slot)]->name;
}

int TsoundForm::SlotChunk(int slot) const {
  if (slot < 1 || slot > SoundSlotCount || slots_[static_cast<size_t>(slot)] == nullptr) return -1;
  return slots_[static_cast<size_t>(slot)]->chunk;
}

namespace {

// The module functions are called from every corner of the game; a sound
// fault is logged and never reaches them.
template <typename F>
void Guarded(const std::string& name, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    WriteSoundError("sound " + name + ": " + e.what());
  }
}

}  // namespace

// The guard compares with the last effect only, so two effects played in turn do not hold each
// other back. With a start at tick 1000, a repeat at 1720 is dropped and one at 1721 plays. A
// dropped call leaves the tick alone, so steady requests still sound again once the time is over.
void PlayEffectSound(const std::string& name, bool noRepeat) {
  if (GameSound == nullptr || !GameSound->SoundOn()) return;
  const std::string upper = UpperName(name);
  // The stored name is cut; a longer name never equals it, so is never held back.
  if (noRepeat && upper == LastEffectName && FrameNow - LastEffectTick <= EffectRepeatGuardMs) return;
  Guarded(upper, [&] {
    GameSound->LoadSound(upper, false, 0, 0);
    GameSound->PlaySound(upper);
  });
  LastEffectName = upper.substr(0, EffectNameLength);
  LastEffectTick = FrameNow;
}

void StopEffectSound(const std::string& name) {
  if (GameSound == nullptr) return;
  // While effects are off the look-up gives -1 and nothing is stopped here; ToggleSound has
  // already stopped them.
  Guarded(name, [&] { GameSound->StopSound(name); });
}

void PlayMusic(const std::string& name) {
  if (GameSound == nullptr || !GameSound->MusicOn()) {
    // Forgetting the name lets the same music start again by a later call, once music is on;
    // otherwise the comparison below would take it as still current.
    CurrentMusicName.clear();
    return;
  }
  if (name == CurrentMusicName) return;
  if (!CurrentMusicName.empty()) StopMusic(CurrentMusicName);
  // The cut name is also the one looked up, so an archive entry longer than 15 bytes cannot be
  // reached by its full name.
  LastMusicName = name.substr(0, MusicNameLength);
  CurrentMusicName = LastMusicName;
  // The names stay recorded whatever the load finds; a missing name plays
  // on whatever the stream still holds.
  Guarded(LastMusicName, [&] {
    GameSound->LoadMusic(LastMusicName, true, 0, 0);
    GameSound->PlayStream();
  });
}

void StopMusic(const std::string& name) {
  if (GameSound == nullptr) return;
  Guarded(name, [&] { GameSound->StopStream(); });
}
