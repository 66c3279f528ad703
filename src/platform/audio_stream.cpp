/*
 * Keeps the device's music channel filled a set time ahead from a wave reader. Play fills the
 * channel and starts it, and each Update tops it up while playing. AudioStream keeps its own
 * feeding position, so moving the reader between refills does not change what is queued next,
 * unless RecreateBuffer takes the position over.
 */
#include "platform/audio_stream.h"

#include <algorithm>

void CustomWaveStream::SetPosition(int64_t position) {
  // A negative Size counts as 0, because clamp needs its lower bound not to exceed the upper.
  position_ = std::clamp<int64_t>(position, 0, std::max<int64_t>(Size(), 0));
}

int32_t CustomWaveStream::Read(void* buffer, int32_t count) {
  const int64_t left = Size() - position_;
  if (count <= 0 || left <= 0) return 0;
  if (count > left) count = static_cast<int32_t>(left);
  const int32_t got = ReadWave(buffer, count);
  if (got <= 0) return 0;
  position_ += std::min(got, count);
  // A reader that claims more than it was asked for cannot push the position past the end.
  return std::min(got, count);
}

AudioStream::~AudioStream() {
  if (ready_) device_.CloseMusic();
}

bool AudioStream::SetWaveStream(CustomWaveStream* wave) {
  Stop();
  if (ready_) device_.CloseMusic();
  ready_ = false;
  wave_ = wave;
  fedPosition_ = 0;
  if (wave_ == nullptr) return true;
  wave_->SetPosition(0);
  return RecreateBuffer();
}

void AudioStream::SetVolume(int volume) {
  volume_ = volume;
  if (ready_) device_.SetMusicVolume(volume_);
}

bool AudioStream::RecreateBuffer() {
  // Noted first, because Stop clears playing_.
  const bool wasPlaying = playing_;
  Stop();
  if (ready_) device_.CloseMusic();
  ready_ = false;
  if (wave_ == nullptr) return false;
  const auto& record = wave_->FormatRecord();
  if (!ParseWaveFormat(record.data(), record.size(), format_, nullptr)) return false;
  if (!device_.OpenMusic(format_, frequency_, nullptr)) return false;
  ready_ = true;
  device_.SetMusicVolume(volume_);
  // What was queued is gone with the old channel: feed again from the
  // position that was playing.
  fedPosition_ = wave_->Position();
  if (wasPlaying) Play();
  return true;
}

void AudioStream::Play() {
  if (!ready_ || wave_ == nullptr || wave_->Size() <= 0) return;
  playing_ = true;
  // Filled before the start so that the channel has data from its first moment.
  Fill();
  device_.SetMusicPlaying(true);
}

void AudioStream::Stop() {
  if (!playing_) return;
  playing_ = false;
  if (ready_) device_.SetMusicPlaying(false);
}

void AudioStream::Update() {
  if (playing_) Fill();
}

void AudioStream::Fill() {
  const uint32_t queued = device_.MusicQueuedMs();
  if (queued >= bufferMs_) return;
  const uint64_t perSecond = WaveBytesPerSecond(format_);
  // Bytes for the missing time: with a 2000 ms buffer, 1500 ms queued and 176400 bytes per second,
  // 500 * 176400 / 1000 = 88200.
  uint64_t want = (bufferMs_ - queued) * perSecond / 1000;
  want -= want % format_.blockAlign;
  std::vector<uint8_t> bytes(static_cast<size_t>(want));
  size_t have = 0;
  wave_->SetPosition(fedPosition_);
  bool restarted = false;
  while (have < bytes.size()) {
    const auto count = static_cast<int32_t>(std::min<size_t>(bytes.size() - have, INT32_MAX));
    const int32_t got = wave_->Read(bytes.data() + have, count);
    if (got > 0) {
      have += static_cast<size_t>(got);
      restarted = false;
      continue;
    }
    // At the end: a looped stream starts again, once per empty read so that
    // a wave that reads nothing cannot spin.
    if (!looped_ || restarted) break;
    wave_->SetPosition(0);
    restarted = true;
  }
  fedPosition_ = wave_->Position();
  have -= have % format_.blockAlign;
  if (have > 0) device_.QueueMusic(bytes.data(), have);
}
