/*
 * Plays two kinds of sound through the process's single SDL_mixer device. A chunk is converted
 * once, at load, to the device's rate, format and channel count, and then plays straight from
 * memory on mixer channels. Music is queued as PCM into an SDL_AudioStream, which converts it as
 * the mixer's music hook pulls from it. That hook runs on the audio thread, so the music state is
 * used under musicMutex_, while the chunk map belongs to the main thread and has no lock. Music
 * must be opened before it can be queued, and it stays silent until it is set playing.
 */
#include "platform/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <cmath>
#include <map>
#include <mutex>
#include <vector>

namespace {

// PlayChunk grows the pool in steps of 8 when every channel is busy; from 16 those steps land
// exactly on the limit of 256.
constexpr int kStartChannels = 16;
constexpr int kMaxChannels = 256;

// WAVE stores 8-bit samples unsigned and 16-bit ones signed little-endian; any depth other than 8
// is taken as 16.
SDL_AudioFormat SdlFormatOf(const WaveFormat& f) {
  return f.bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
}

// The result is declared as the source rate of the conversion, which is what shifts the pitch: a
// 22050 Hz wave with frequency 44100 lasts half as long and sounds an octave higher.
int RateOf(const WaveFormat& f, int frequency) {
  return frequency > 0 ? frequency : static_cast<int>(f.samplesPerSec);
}

// Returns false so that a caller can fail in one expression; the forms ending in ", -1" or ",
// nullptr" drop that false through the comma operator and return their own failure value.
bool SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return false;
}

// Only one mixer exists per process.
bool g_open = false;

extern "C" void IgnoreSoundLibraryError(const char*, int, const char*, int, const char*, ...) {}

// The ALSA library that SDL's audio opens prints every failed look-up of a
// sound card to standard error from its own error handler: eight lines on a
// machine without one, before SDL reports one error that we log. The handler
// is replaced by one that prints nothing. The library is loaded here (SDL
// loads the same one later) and stays loaded so that the handler holds.
void SilenceSoundLibraryConsole() {
  // Set before the library is loaded, so a failed attempt is not repeated at the next open.
  static bool done = false;
  if (done) return;
  done = true;
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (!alsa) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&IgnoreSoundLibraryError);
}

class SdlAudioDevice : public AudioDevice {
 public:
  SdlAudioDevice(int rate, SDL_AudioFormat format, int channels)
      : rate_(rate), format_(format), channels_(channels) {
    // Bytes of device output per second, for example 44100 * 2 channels * 2 bytes = 176400;
    // MusicQueuedMs divides by it.
    bytesPerSecond_ = static_cast<uint32_t>(rate) * static_cast<uint32_t>(channels) *
                      (SDL_AUDIO_BITSIZE(format) / 8);
    Mix_AllocateChannels(kStartChannels);
    // From here the audio thread may call FillMusic on this object; it adds nothing while music_
    // is null.
    Mix_HookMusic(&SdlAudioDevice::MusicHook, this);
  }

  // The order matters: the hook goes first so that the audio thread no longer enters this object,
  // and the channels halt before the chunk memory they read is freed. g_open is cleared last, when
  // a new device can be opened again.
  ~SdlAudioDevice() override {
    Mix_HookMusic(nullptr, nullptr);
    Mix_HaltChannel(-1);
    for (auto& [handle, entry] : chunks_) Mix_FreeChunk(entry.chunk);
    chunks_.clear();
    {
      std::lock_guard<std::mutex> lock(musicMutex_);
      if (music_) SDL_FreeAudioStream(music_);
      music_ = nullptr;
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = false;
  }

  int LoadChunk(const uint8_t* bytes, size_t size, int frequency, std::string* error) override {
    WaveFile wave;
    if (!ParseWaveFile(bytes, size, wave, error)) return -1;
    if (wave.dataSize == 0) return SetError(error, "no samples"), -1;
    // SDL takes the length as an int.
    if (wave.dataSize > static_cast<size_t>(INT32_MAX)) return SetError(error, "too long"), -1;
    SDL_AudioStream* convert =
        SDL_NewAudioStream(SdlFormatOf(wave.format), static_cast<Uint8>(wave.format.channels),
                           RateOf(wave.format, frequency), format_, static_cast<Uint8>(channels_), rate_);
    if (!convert) return SetError(error, SDL_GetError()), -1;
    Entry entry;
    // The flush makes the converter release the tail it holds back for resampling; without it the
    // end of the sound would be lost.
    const bool put = SDL_AudioStreamPut(convert, bytes + wave.dataStart, static_cast<int>(wave.dataSize)) == 0 &&
                     SDL_AudioStreamFlush(convert) == 0;
    if (put) {
      entry.samples.resize(static_cast<size_t>(SDL_AudioStreamAvailable(convert)));
      const int got = SDL_AudioStreamGet(convert, entry.samples.data(), static_cast<int>(entry.samples.size()));
      entry.samples.resize(got > 0 ? static_cast<size_t>(got) : 0);
    }
    SDL_FreeAudioStream(convert);
    if (!put || entry.samples.empty()) return SetError(error, "cannot convert the samples"), -1;
    // This wraps the samples without copying them, so the vector must live as long as the chunk
    // and must not reallocate.
    entry.chunk = Mix_QuickLoad_RAW(entry.samples.data(), static_cast<Uint32>(entry.samples.size()));
    if (!entry.chunk) return SetError(error, Mix_GetError()), -1;
    // Handles only count up, so the handle of a freed chunk does not come to mean a later one.
    const int handle = nextHandle_++;
    // Moving the entry hands over the vector's buffer, so the chunk's pointer into it stays valid.
    chunks_.emplace(handle, std::move(entry));
    return handle;
  }

  void FreeChunk(int chunk) override {
    auto it = chunks_.find(chunk);
    if (it == chunks_.end()) return;
    StopChunk(chunk);
    Mix_FreeChunk(it->second.chunk);
    chunks_.erase(it);
  }

  bool PlayChunk(int chunk, bool looped, int volume, std::string* error) override {
    auto it = chunks_.find(chunk);
    if (it == chunks_.end()) return SetError(error, "no such sound");
    int channel = Mix_PlayChannel(-1, it->second.chunk, looped ? -1 : 0);
    if (channel < 0) {
      // An argument of -1 only asks for the present number of channels.
      const int count = Mix_AllocateChannels(-1);
      if (count < kMaxChannels) {
        Mix_AllocateChannels(count + 8);
        channel = Mix_PlayChannel(-1, it->second.chunk, looped ? -1 : 0);
      }
    }
    if (channel < 0) return SetError(error, Mix_GetError());
    // A channel keeps its volume from the sound it played before, so it is set at each start.
    Mix_Volume(channel, MixVolumeOf(volume));
    return true;
  }

  void StopChunk(int chunk) override {
    auto it = chunks_.find(chunk);
    if (it == chunks_.end()) return;
    const int count = Mix_AllocateChannels(-1);
    for (int ch = 0; ch < count; ++ch) {
      // Mix_GetChunk still names the last chunk of a channel that has finished, hence the test
      // with Mix_Playing.
      if (Mix_Playing(ch) && Mix_GetChunk(ch) == it->second.chunk) Mix_HaltChannel(ch);
    }
  }

  int ChunkPlaying(int chunk) const override {
    auto it = chunks_.find(chunk);
    if (it == chunks_.end()) return 0;
    int playing = 0;
    const int count = Mix_AllocateChannels(-1);
    for (int ch = 0; ch < count; ++ch) {
      if (Mix_Playing(ch) && Mix_GetChunk(ch) == it->second.chunk) ++playing;
    }
    return playing;
  }

  bool OpenMusic(const WaveFormat& format, int frequency, std::string* error) override {
    SDL_AudioStream* stream =
        SDL_NewAudioStream(SdlFormatOf(format), static_cast<Uint8>(format.channels), RateOf(format, frequency),
                           format_, static_cast<Uint8>(channels_), rate_);
    if (!stream) return SetError(error, SDL_GetError());
    // The new stream is made before the lock is taken: a format that fails leaves the current
    // music untouched, and the audio thread waits only for the swap.
    std::lock_guard<std::mutex> lock(musicMutex_);
    if (music_) SDL_FreeAudioStream(music_);
    music_ = stream;
    musicBlock_ = format.blockAlign;
    musicPlaying_ = false;
    return true;
  }

  void CloseMusic() override {
    std::lock_guard<std::mutex> lock(musicMutex_);
    if (music_) SDL_FreeAudioStream(music_);
    music_ = nullptr;
    musicPlaying_ = false;
  }

  size_t QueueMusic(const uint8_t* bytes, size_t size) override {
    std::lock_guard<std::mutex> lock(musicMutex_);
    if (!music_ || musicBlock_ == 0) return 0;
    // Keeps whole blocks only: with blocks of 4 bytes, 1003 bytes become 1000 and the caller still
    // holds the last 3.
    size -= size % musicBlock_;
    if (size == 0 || size > static_cast<size_t>(INT32_MAX)) return 0;
    return SDL_AudioStreamPut(music_, bytes, static_cast<int>(size)) == 0 ? size : 0;
  }

  uint32_t MusicQueuedMs() const override {
    std::lock_guard<std::mutex> lock(musicMutex_);
    if (!music_ || bytesPerSecond_ == 0) return 0;
    // The stream counts converted bytes, so the device's byte rate applies and not the wave's:
    // 88200 bytes at 176400 per second are 500 ms.
    const uint64_t available = static_cast<uint64_t>(SDL_AudioStreamAvailable(music_));
    return static_cast<uint32_t>(available * 1000 / bytesPerSecond_);
  }

  void SetMusicPlaying(bool playing) override {
    std::lock_guard<std::mutex> lock(musicMutex_);
    musicPlaying_ = playing;
  }

  void SetMusicVolume(int volume) override {
    std::lock_guard<std::mutex> lock(musicMutex_);
    musicVolume_ = MixVolumeOf(volume);
  }

 private:
  struct Entry {
    Mix_Chunk* chunk = nullptr;
    std::vector<uint8_t> samples;  // the chunk points into these
  };

  // Runs on the audio thread; the stream it gets holds silence already.
  static void MusicHook(void* self, Uint8* stream, int len) {
    static_cast<SdlAudioDevice*>(self)->FillMusic(stream, len);
  }
  void FillMusic(Uint8* stream, int len) {
    std::lock_guard<std::mutex> lock(musicMutex_);
    if (!music_ || !musicPlaying_ || len <= 0) return;
    // Grows and never shrinks, so the audio thread seldom allocates.
    if (scratch_.size() < static_cast<size_t>(len)) scratch_.resize(static_cast<size_t>(len));
    // May give fewer bytes than asked when the queue runs low; the rest of the block then stays
    // silent.
    const int got = SDL_AudioStreamGet(music_, scratch_.data(), len);
    if (got > 0) SDL_MixAudioFormat(stream, scratch_.data(), format_, static_cast<Uint32>(got), musicVolume_);
  }

  int rate_;
  SDL_AudioFormat format_;
  int channels_;
  uint32_t bytesPerSecond_ = 0;
  std::map<int, Entry> chunks_;
  int nextHandle_ = 0;

  mutable std::mutex musicMutex_;
  SDL_AudioStream* music_ = nullptr;
  uint16_t musicBlock_ = 0;
  bool musicPlaying_ = false;
  int musicVolume_ = MIX_MAX_VOLUME;
  std::vector<Uint8> scratch_;
};

}  // namespace

// Every 2000 units are a factor of ten in amplitude: -2000 gives 0.1 * 128 = 12.8, rounded to 13,
// and -600 gives 64. Values above 0 count as full volume.
int MixVolumeOf(int volume) {
  if (volume >= 0) return MIX_MAX_VOLUME;
  if (volume <= -10000) return 0;
  const double scale = std::pow(10.0, volume / 2000.0);
  return static_cast<int>(std::lround(scale * MIX_MAX_VOLUME));
}

std::unique_ptr<AudioDevice> OpenAudioDevice(std::string* error) {
  if (g_open) return SetError(error, "the sound device is already open"), nullptr;
  SilenceSoundLibraryConsole();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SetError(error, SDL_GetError()), nullptr;
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    SetError(error, Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int rate = 0;
  Uint16 format = 0;
  int channels = 0;
  // Conversions must aim at what the mixer reports, not at the values asked for above.
  if (Mix_QuerySpec(&rate, &format, &channels) == 0) {
    SetError(error, Mix_GetError());
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  g_open = true;
  return std::make_unique<SdlAudioDevice>(rate, format, channels);
}
