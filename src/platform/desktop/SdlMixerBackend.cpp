#include "platform/desktop/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace platform {

namespace {
constexpr int kChannels = 32;
constexpr int kFrequency = 44100;
#ifdef __EMSCRIPTEN__
// The browser's audio graph takes floats: mixing in them spares a conversion of every sample.
constexpr Uint16 kFormat = AUDIO_F32SYS;
// Each buffer is a task of the page's main thread: twice the samples, half the tasks (a third less
// sound time a frame), for some 20-40 ms more delay before a sound is heard.
constexpr int kChunkSize = 2048;
// Every sound is mono and none is panned: one channel is mixed, and copied out sample by sample by
// the page's script, instead of two equal ones; the browser plays it on both speakers.
constexpr int kOutputChannels = 1;
#else
constexpr Uint16 kFormat = MIX_DEFAULT_FORMAT;
constexpr int kChunkSize = 1024;
constexpr int kOutputChannels = 2;
#endif

/// Sound libraries print their own probing failures to stderr; while the device is opened they
/// go nowhere, so a machine without sound gets the one warning the caller logs.
class QuietStderr {
  public:
    QuietStderr() {
        // Text buffered so far still belongs on the real stderr, so it is flushed before the
        // switch.
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        int null = open("/dev/null", O_WRONLY);
        // Redirects only if the old descriptor was saved, since it could not be restored
        // otherwise.
        if (saved_ >= 0 && null >= 0) {
            dup2(null, STDERR_FILENO);
        }
        if (null >= 0) {
            close(null);
        }
    }
    ~QuietStderr() {
        if (saved_ >= 0) {
            // Anything buffered meanwhile is flushed into the redirected stream first, or it would
            // appear after the restore.
            std::fflush(stderr);
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved_ = -1;
};

int MixerVolume(float volume) {
    // The engine's 0 to 1 maps to the mixer's 0 to 128: 0.5 gives 64, and 1.7 is clamped to 128.
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

SdlMixerBackend::~SdlMixerBackend() {
    if (open_) {
        // The order matters: channels stop before the chunks they play are freed, and the chunks
        // go before the mixer closes.
        Mix_HaltChannel(-1);
        for (auto& [file, chunk] : chunks_) {
            if (chunk != nullptr) {
                Mix_FreeChunk(chunk);
            }
        }
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (audioStarted_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool SdlMixerBackend::Open(std::string& reason) {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reason = SDL_GetError();
        return false;
    }
    audioStarted_ = true;
    if (Mix_OpenAudio(kFrequency, kFormat, kOutputChannels, kChunkSize) != 0) {
        reason = Mix_GetError();
        return false;
    }
    open_ = true;
    Mix_AllocateChannels(kChannels);
    channelVoices_.assign(kChannels, 0);
    return true;
}

Mix_Chunk* SdlMixerBackend::ChunkFor(engine::AudioClip& clip) {
    const std::string& file = clip.file();
    auto it = chunks_.find(file);
    if (it != chunks_.end()) {
        return it->second;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (chunk == nullptr) {
        engine::Log::Error("cannot load the sound " + file + ": " + Mix_GetError());
    }
    chunks_[file] = chunk;  // a broken file is reported once, not at every play
    return chunk;
}

engine::AudioBackend::VoiceId SdlMixerBackend::Play(engine::AudioClip& clip, float volume, bool loop) {
    if (!open_) {
        return 0;
    }
    Mix_Chunk* chunk = ChunkFor(clip);
    if (chunk == nullptr) {
        return 0;
    }
    // Channel -1 asks for any free one; a loop count of -1 repeats without end, 0 plays once.
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        return 0;  // every channel busy: the sound is dropped, its source still keeps time
    }
    // A channel keeps the volume of its previous voice, so it is set at each start.
    Mix_Volume(channel, MixerVolume(volume));
    if (static_cast<size_t>(channel) >= channelVoices_.size()) {
        channelVoices_.resize(static_cast<size_t>(channel) + 1, 0);
    }
    channelVoices_[static_cast<size_t>(channel)] = ++lastVoice_;
    return lastVoice_;
}

int SdlMixerBackend::ChannelOf(VoiceId voice) const {
    for (size_t i = 0; i < channelVoices_.size(); ++i) {
        // Voice 0 is what a failed Play returns, and unused channels hold 0 as well, hence the
        // extra test. A sound that ends by itself leaves its id here until the channel is reused
        // or stopped.
        if (channelVoices_[i] == voice && voice != 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void SdlMixerBackend::Stop(VoiceId voice) {
    int channel = ChannelOf(voice);
    if (channel >= 0) {
        Mix_HaltChannel(channel);
        // Forgetting the id makes a second Stop for the same voice find nothing.
        channelVoices_[static_cast<size_t>(channel)] = 0;
    }
}

void SdlMixerBackend::SetVolume(VoiceId voice, float volume) {
    int channel = ChannelOf(voice);
    if (channel >= 0) {
        Mix_Volume(channel, MixerVolume(volume));
    }
}

void SdlMixerBackend::SetPaused(bool paused) {
    if (!open_) {
        return;
    }
    if (paused) {
        // Channel -1 addresses all channels at once, here and in the resume below.
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

}  // namespace platform
