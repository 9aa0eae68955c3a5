/*
 * Plays clips on mixer channels and judges by elapsed time, not by asking the mixer, whether a
 * voice is still running. Open should come before LoadClip, since a clip loaded with the mixer
 * closed carries only its file info and stays silent. Play records a start time, Resume shifts it
 * by the length of the pause, and Finished and Position are worked out from it. A finished voice
 * stays in the map until the next Play or its own Stop.
 */
#include "platform/sdl/sdl_audio_device.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/audio/audio_clip.hpp"
#include "platform/engine/log.hpp"

namespace quill {

namespace {

constexpr int kFrequency = 44100;
// With all channels busy, a further voice is silent but still timed.
constexpr int kChannels = 32;

Mix_Chunk* ChunkOf(const AudioClip& clip) {
  return static_cast<Mix_Chunk*>(clip.native.get());
}

int MixVolume(float v) {
  // Out-of-range volumes are clamped; 0.5 becomes 64 on the mixer's scale of 0 to 128.
  return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 128));
}

}  // namespace

SdlAudioDevice::~SdlAudioDevice() {
  if (!open_) return;
  // Playback stops before the voices let go of the samples it reads, and the voices go while the
  // mixer is still open, because their deleters call into it.
  Mix_HaltChannel(-1);
  voices_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

double SdlAudioDevice::Now() {
  return SDL_GetTicks64() / 1000.0;
}

bool SdlAudioDevice::Open() {
  if (open_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
      Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Warning(std::string("No sound output: ") + Mix_GetError());
    return false;
  }
  Mix_AllocateChannels(kChannels);
  open_ = true;
  return true;
}

std::shared_ptr<AudioClip> SdlAudioDevice::LoadClip(const std::filesystem::path& path) {
  const auto info = AudioClip::ReadFileInfo(path);
  if (!info) return nullptr;
  auto clip = std::make_shared<AudioClip>(path.stem().string(), info->length, info->frequency,
                                          info->channels);
  // Without a mixer the clip still has its length, which is all that timing a silent voice needs.
  if (!open_) return clip;
  Mix_Chunk* chunk = Mix_LoadWAV(path.string().c_str());
  if (!chunk) {
    Log::Error("Cannot decode audio clip " + path.string() + ": " + Mix_GetError());
    return nullptr;
  }
  clip->native =
      std::shared_ptr<void>(chunk, [](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); });
  return clip;
}

AudioDevice::VoiceId SdlAudioDevice::Play(const std::shared_ptr<AudioClip>& clip, float volume,
                                          bool loop, float startSeconds) {
  if (!clip) return 0;
  // Releases the clips of voices that ran out. Looping and paused voices never count as finished,
  // so they stay.
  std::erase_if(voices_, [this](const auto& e) { return Finished(e.second); });
  // The start is backdated: at time 100 with startSeconds 2.5 it becomes 97.5, so Position begins
  // at 2.5.
  Voice v{clip, nullptr, -1, loop, Now() - startSeconds, 0};
  if (Mix_Chunk* chunk = open_ ? ChunkOf(*clip) : nullptr) {
    Mix_Chunk* play = chunk;
    int freq = 0, channels = 0;
    Uint16 format = 0;
    // Loaded chunks are converted to the mixer's output format, so the offset uses that format and
    // not the clip's own frequency.
    Mix_QuerySpec(&freq, &format, &channels);
    const int frameBytes = channels * (SDL_AUDIO_BITSIZE(format) / 8);
    // Rounded down to whole frames before the multiplication, or the channels could swap: 2.5 s at
    // 44100 Hz, 16-bit stereo, is 110250 frames of 4 bytes, 441000 bytes.
    const Uint32 skip = static_cast<Uint32>(std::max(0.0f, startSeconds) * freq) * frameBytes;
    // Starting part-way in plays the tail of the same samples; a loop then restarts from the
    // tail too, a small cost for the rare looped clip that is moved.
    if (skip > 0 && skip < chunk->alen) {
      // The tail points into the clip's samples without copying them; the voice holds the clip,
      // which keeps them alive.
      play = Mix_QuickLoad_RAW(chunk->abuf + skip, chunk->alen - skip);
      v.partial =
          std::shared_ptr<void>(play, [](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); });
    }
    v.channel = Mix_PlayChannel(-1, play, loop ? -1 : 0);
    if (v.channel < 0) {
      Log::Warning(std::string("No free mixer channel: ") + Mix_GetError());
    } else {
      Mix_Volume(v.channel, MixVolume(volume));
    }
  }
  const VoiceId id = ++next_;
  voices_[id] = std::move(v);
  return id;
}

SdlAudioDevice::Voice* SdlAudioDevice::Find(VoiceId voice) {
  auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : &it->second;
}
const SdlAudioDevice::Voice* SdlAudioDevice::Find(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : &it->second;
}

bool SdlAudioDevice::Finished(const Voice& v) const {
  return !v.loop && !v.paused && Now() - v.startedAt >= v.clip->length();
}

void SdlAudioDevice::Pause(VoiceId voice) {
  Voice* v = Find(voice);
  // A finished voice is left alone, as its channel may be playing another one.
  if (!v || v->paused || Finished(*v)) return;
  v->paused = true;
  v->pausedAt = Now();
  if (v->channel >= 0) Mix_Pause(v->channel);
}

void SdlAudioDevice::Resume(VoiceId voice) {
  Voice* v = Find(voice);
  if (!v || !v->paused) return;
  v->paused = false;
  // Started at 10, paused at 14 and resumed at 20, the start moves to 16 and the position goes on
  // from 4.
  v->startedAt += Now() - v->pausedAt;
  if (v->channel >= 0) Mix_Resume(v->channel);
}

void SdlAudioDevice::Stop(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  // The channel may already carry a newer voice once this one finished on its own.
  const int channel = it->second.channel;
  // The mixer can end a sound slightly before the clock does, so the channel's current chunk is
  // compared too.
  const bool channelStillOurs =
      channel >= 0 && !Finished(it->second) &&
      Mix_GetChunk(channel) == static_cast<Mix_Chunk*>(it->second.partial
                                                           ? it->second.partial.get()
                                                           : it->second.clip->native.get());
  if (channelStillOurs) Mix_HaltChannel(channel);
  voices_.erase(it);
}

void SdlAudioDevice::SetVolume(VoiceId voice, float volume) {
  Voice* v = Find(voice);
  if (v && v->channel >= 0 && !Finished(*v)) Mix_Volume(v->channel, MixVolume(volume));
}

bool SdlAudioDevice::IsPlaying(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v && !v->paused && !Finished(*v);
}

bool SdlAudioDevice::IsPaused(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v && v->paused;
}

float SdlAudioDevice::Position(VoiceId voice) const {
  const Voice* v = Find(voice);
  // A zero length would make the fmod below undefined.
  if (!v || v->clip->length() <= 0) return 0;
  const double t = (v->paused ? v->pausedAt : Now()) - v->startedAt;
  // With a 3 s clip, 7.5 s of play gives position 1.5.
  if (v->loop) return static_cast<float>(std::fmod(t, v->clip->length()));
  return static_cast<float>(std::min<double>(t, v->clip->length()));
}

}  // namespace quill
