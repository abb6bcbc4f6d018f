/*
 * Plays voices on SDL_mixer channels, or passes the voice calls to a simulated backend when no
 * mixer could be opened. Play turns a clip into a cached chunk, picks an idle channel and records
 * the new voice in two tables, one from channel to voice and one from voice to channel. The other
 * voice calls look the channel up through ChannelOf, which accepts it only while both tables agree
 * and the channel still plays, so the id of a finished voice cannot touch the sound that took its
 * channel. Open runs once, in the constructor, and its result selects the path for everything
 * after.
 */
#include "platform/sdl/sdl_audio.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#ifdef __linux__
#include <dlfcn.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "platform/log.hpp"

namespace tt {
namespace {

constexpr int kMusicChannels = 2;
constexpr int kInitialChannels = 24;
constexpr int kMaxChannels = 128;
// Sample frames per mixing buffer: a larger one delays the start of sounds, a smaller one risks
// gaps when the machine is busy.
constexpr int kChunkFrames = 1024;

// The clamp matters at the low end too: Mix_Volume takes a negative volume as a query and sets
// nothing. With SDL_mixer's maximum of 128, 0.5 gives 64 and 1.7 gives 128.
int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// ALSA prints its own lines to stderr when it finds no card, before SDL reports the failure in
// one line of ours. SDL loads the library at run time; loading it first lets us mute it.
#ifdef __linux__
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
#endif

void QuietAlsaErrors() {
#ifdef __linux__
    using SetHandler = int (*)(decltype(&IgnoreAlsaError));
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY);
    if (!alsa) return;
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(&IgnoreAlsaError);
    // Kept loaded: the handler must outlast SDL's own use of the library.
#endif
}

std::string_view CurrentDriver() {
    const char* driver = SDL_GetCurrentAudioDriver();
    return driver ? driver : "";
}

}  // namespace

// In the body: opening fills members declared after m_output.
SdlAudioBackend::SdlAudioBackend() { m_output = Open(); }

// The order counts: channels halt before the chunks they read are freed, and the mixer closes
// before its subsystem. Mix_FreeChunk frees only the chunk's header here, since the samples belong
// to `pcm` and go with the map.
SdlAudioBackend::~SdlAudioBackend() {
    if (m_output != Output::Simulated) {
        Mix_HaltChannel(-1);
        for (auto& [clip, cached] : m_chunks) Mix_FreeChunk(cached.chunk);
        Mix_CloseAudio();
    }
    if (m_audioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// SDL picks its driver when the audio subsystem starts, so the failed attempt is shut down before
// the dummy driver is tried.
SdlAudioBackend::Output SdlAudioBackend::Open() {
    QuietAlsaErrors();
    std::string deviceProblem;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        m_audioSubsystem = true;
        if (OpenMixer()) return Output::Device;
        // Put together before the subsystem quits, because afterwards there is no current driver
        // to name.
        deviceProblem = "the '" + std::string(CurrentDriver()) + "' driver: " + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_audioSubsystem = false;
    } else {
        deviceProblem = SDL_GetError();
    }

    // A machine without a sound card is normal (a server, a CI box): one line says so, whichever
    // way the silence is reached.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        m_audioSubsystem = true;
        // If another part of the program keeps the subsystem up, it still runs the failing driver.
        if (CurrentDriver() != "dummy") SDL_AudioInit("dummy");
        if (OpenMixer()) {
            Log::Warning("audio: no sound device (", deviceProblem, "); playing silently through the dummy driver");
            return Output::DummyDriver;
        }
    }
    Log::Warning("audio: no sound device (", deviceProblem, ") and the dummy driver fails too (", SDL_GetError(),
                 "); sound is only simulated");
    if (m_audioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_audioSubsystem = false;
    return Output::Simulated;
}

bool SdlAudioBackend::OpenMixer() {
    if (Mix_OpenAudio(AudioClip::kSampleRate, AUDIO_S16SYS, 2, kChunkFrames) != 0) return false;
    // The device may open with another rate, format or channel count than asked for; ChunkFor
    // converts to what is read back here.
    Mix_QuerySpec(&m_frequency, &m_format, &m_channels);
    Mix_AllocateChannels(kInitialChannels);
    Mix_ReserveChannels(kMusicChannels);
    // One entry per mixer channel, 0 meaning no voice. FreeChannel grows this table together with
    // the channels, as ChannelOf indexes it unchecked.
    m_channelVoices.assign(kInitialChannels, 0);
    return true;
}

std::string SdlAudioBackend::DriverName() const {
    return m_output == Output::Simulated ? std::string() : std::string(CurrentDriver());
}

std::size_t SdlAudioBackend::BytesKept() const {
    std::size_t bytes = 0;
    // Capacity, not size, is what the buffers really occupy. The clips' own float samples are not
    // counted.
    for (const auto& [clip, cached] : m_chunks) bytes += cached.pcm.capacity();
    return bytes;
}

// The key is the clip's address, which stays unique because the entry also holds the clip: no
// other clip can be allocated there while the entry lives. Failures are not cached, so a clip that
// cannot be converted is tried and logged again at each Play.
Mix_Chunk* SdlAudioBackend::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    if (auto it = m_chunks.find(clip.get()); it != m_chunks.end()) return it->second.chunk;
    const std::size_t bytes = clip->samples().size() * sizeof(float);
    if (bytes == 0) return nullptr;

    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, static_cast<Uint8>(clip->channels()), clip->sampleRate(), m_format,
                          static_cast<Uint8>(m_channels), m_frequency) < 0) {
        Log::Warning("audio: cannot convert clip '", clip->name(), "' for the device (", SDL_GetError(), ")");
        return nullptr;
    }
    CachedChunk cached{clip, {}, nullptr};
    cvt.len = static_cast<int>(bytes);
    // SDL converts in place, so the buffer must hold `len_mult` times the input from the start.
    cached.pcm.resize(bytes * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(cached.pcm.data(), clip->samples().data(), bytes);
    cvt.buf = cached.pcm.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        Log::Warning("audio: cannot convert clip '", clip->name(), "' for the device (", SDL_GetError(), ")");
        return nullptr;
    }
    // 1000 mono float samples take 4000 bytes; as 16-bit stereo at the same rate they are 1000 x 2
    // x 2 = 4000 again, whatever room the steps between needed.
    cached.pcm.resize(cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : bytes);
    // The conversion needed room for its widest step (mono to stereo doubles a song); what is
    // played is only the result, kept for the run.
    cached.pcm.shrink_to_fit();
    // The chunk points into `pcm`, whose buffer stays put when the entry moves into the map.
    cached.chunk = Mix_QuickLoad_RAW(cached.pcm.data(), static_cast<Uint32>(cached.pcm.size()));
    if (!cached.chunk) {
        Log::Warning("audio: cannot load clip '", clip->name(), "' (", Mix_GetError(), ")");
        return nullptr;
    }
    return m_chunks.emplace(clip.get(), std::move(cached)).first->second.chunk;
}

// Mix_Playing also counts a paused channel, so a paused voice keeps its place. A loop that finds
// both music channels busy falls through to the effect channels; an effect never takes a music
// channel.
int SdlAudioBackend::FreeChannel(bool loop) {
    const int total = Mix_AllocateChannels(-1);
    if (loop)
        for (int c = 0; c < kMusicChannels; ++c)
            if (!Mix_Playing(c)) return c;
    for (int c = kMusicChannels; c < total; ++c)
        if (!Mix_Playing(c)) return c;
    if (total >= kMaxChannels) return -1;
    // From 24 the channels grow to 48, 96 and then 128, where doubling is capped. The old count is
    // the index of the first new channel, so it is returned as the free one.
    const int grown = std::min(kMaxChannels, total * 2);
    Mix_AllocateChannels(grown);
    m_channelVoices.resize(static_cast<std::size_t>(grown), 0);
    return total;
}

// If voice 5 ended on channel 3 and voice 9 now plays there, the map may still lead from 5 to 3,
// but the channel's entry says 9, so voice 5 gets -1.
int SdlAudioBackend::ChannelOf(VoiceId voice) const {
    auto it = m_voiceChannels.find(voice);
    if (it == m_voiceChannels.end()) return -1;
    const int channel = it->second;
    return m_channelVoices[static_cast<std::size_t>(channel)] == voice && Mix_Playing(channel) ? channel : -1;
}

VoiceId SdlAudioBackend::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
    if (m_output == Output::Simulated) return m_simulated.Play(clip, volume, loop);
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return 0;
    const int channel = FreeChannel(loop);
    if (channel < 0) {
        Log::Warning("audio: all ", kMaxChannels, " channels are busy; clip '", clip->name(), "' is not played");
        return 0;
    }
    // Set before the start, since the channel keeps the volume of its last sound and the mixer
    // could play a first buffer with it.
    Mix_Volume(channel, MixVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        Log::Warning("audio: cannot play clip '", clip->name(), "' (", Mix_GetError(), ")");
        return 0;
    }
    // Ids start at 1 and only count up, which leaves 0 free to mean that nothing was played.
    const VoiceId voice = m_nextVoice++;
    m_channelVoices[static_cast<std::size_t>(channel)] = voice;
    m_voiceChannels[voice] = channel;
    return voice;
}

void SdlAudioBackend::Stop(VoiceId voice) {
    if (m_output == Output::Simulated) return m_simulated.Stop(voice);
    const int channel = ChannelOf(voice);
    if (channel >= 0) {
        Mix_HaltChannel(channel);
        m_channelVoices[static_cast<std::size_t>(channel)] = 0;
    }
    m_voiceChannels.erase(voice);
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (m_output == Output::Simulated) return m_simulated.SetVolume(voice, volume);
    if (const int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

// The voice still counts as playing while paused: IsPlaying stays true and Update keeps its entry.
void SdlAudioBackend::Pause(VoiceId voice) {
    if (m_output == Output::Simulated) return m_simulated.Pause(voice);
    if (const int channel = ChannelOf(voice); channel >= 0) Mix_Pause(channel);
}

void SdlAudioBackend::Resume(VoiceId voice) {
    if (m_output == Output::Simulated) return m_simulated.Resume(voice);
    if (const int channel = ChannelOf(voice); channel >= 0) Mix_Resume(channel);
}

bool SdlAudioBackend::IsPlaying(VoiceId voice) const {
    if (m_output == Output::Simulated) return m_simulated.IsPlaying(voice);
    return ChannelOf(voice) >= 0;
}

void SdlAudioBackend::Update(float unscaledDeltaTime) {
    if (m_output == Output::Simulated) return m_simulated.Update(unscaledDeltaTime);
    // SDL_mixer advances the sounds by itself, so the elapsed time is not needed; this only
    // removes voices that ended, or the map would grow with every sound played.
    std::erase_if(m_voiceChannels, [this](const auto& entry) { return ChannelOf(entry.first) < 0; });
}

}  // namespace tt
