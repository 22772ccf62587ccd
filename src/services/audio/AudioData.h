#pragma once

#include <cstdint>
#include <functional>

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"

/// One sound playback: the source, the passes still to play (−1: without end) and what to run after.
class AudioData {
  public:
    AudioData(engine::Ref<engine::AudioSource> source, int32_t playTimes, std::function<void()> callback)
        : source(source), playTimes(playTimes), callback(std::move(callback)) {}

    engine::Ref<engine::AudioSource> source;
    int32_t playTimes;
    std::function<void()> callback;
};
