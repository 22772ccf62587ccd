/*
 * Plays one looping music source and a changing set of sound effects. An effect takes an idle
 * source from _scourcePool or adds a new one, is listed in _audioSounds while it plays, and goes
 * back to the pool through Release. Its length is timed by a routine that starts itself again for
 * the next pass, sharing one AudioData between passes. Awake must run before the other calls,
 * because it creates the music source.
 */
#include "services/audio/AudioManager.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/data/SettingsStore.h"
#include "framework/GameConstants.h"

using namespace zentik::framework;

namespace {
constexpr const char* kTimerRoutine = "AudioTimer";
}

void AudioManager::Awake() {
    instance = this;
    _audioMusic = sceneObject().AddComponent<engine::AudioSource>();
    _audioMusic->loop = true;
    _audioSounds.clear();
    _scourcePool.clear();
    auto& store = engine::SettingsStore::Current();
    // The music source has to exist by now, since SetBGMVolume does nothing without it.
    SetBGMVolume(static_cast<float>(store.GetInt(SettingsKeys::BGM, SettingsDefaults::BGM)));
    SetSFXVolume(static_cast<float>(store.GetInt(SettingsKeys::SFX, SettingsDefaults::SFX)));
}

void AudioManager::OnDestroy() {
    // A later manager may have taken over the static pointer in its own Awake, and must keep it.
    if (instance == this) {
        instance = nullptr;
    }
}

void AudioManager::SetBGMVolume(float volume) {
    if (auto* music = _audioMusic.get()) {
        music->SetVolume(volume);
    }
}

void AudioManager::SetSFXVolume(float volume) {
    // Idle sources are not updated here; they get this stored value when PlaySFX takes them out
    // again.
    _soundVolume = volume;
    for (auto& busy : _audioSounds) {
        if (auto* source = busy.source.get()) {
            source->SetVolume(volume);
        }
    }
}

void AudioManager::PlayBGM(const Clip& bgm) {
    auto* music = _audioMusic.get();
    // Asking for the clip already set leaves the music running instead of starting it over.
    if (!bgm || music == nullptr || music->clip == bgm) {
        return;
    }
    music->clip = bgm;
    music->Play();
}

void AudioManager::PlaySFX(const Clip& sfx, int playTimes, std::function<void()> callBack) {
    if (!sfx) {
        return;
    }
    engine::Ref<engine::AudioSource> source;
    if (!_scourcePool.empty()) {
        source = _scourcePool.front();
        _scourcePool.erase(_scourcePool.begin());
    } else {
        source = sceneObject().AddComponent<engine::AudioSource>();
    }
    source->SetVolume(_soundVolume);
    source->clip = sfx;
    // The entry must be listed before the timer starts, because StartTimer looks it up to store
    // the handle.
    _audioSounds.push_back({source, sfx, {}});
    StartTimer(std::make_shared<AudioData>(source, playTimes, std::move(callBack)));
}

void AudioManager::StartTimer(const std::shared_ptr<AudioData>& data) {
    // The handle is stored before the routine can finish, so look the entry up afterwards.
    auto handle = StartRoutine(AudioTimer(data), kTimerRoutine);
    if (BusySound* busy = FindBusy(data->source.get())) {
        busy->timer = handle;
    }
}

engine::Routine AudioManager::AudioTimer(std::shared_ptr<AudioData> data) {
    auto* source = data->source.get();
    if (source == nullptr) {
        co_return;
    }
    source->Play();
    float length = source->clip ? source->clip->length() : 0.0f;
    co_await engine::WaitSeconds{length};
    if (data->playTimes == -1) {
        StartTimer(data);
        co_return;
    }
    // With playTimes 3 the count goes to 2 and 1, each starting another pass, then to 0, which
    // ends it. A start value of 0 also gives one pass: it becomes -1 here, after the endless
    // check.
    data->playTimes -= 1;
    if (data->playTimes >= 1) {
        StartTimer(data);
        co_return;
    }
    // Released before the callback, so a sound started from the callback can reuse this source.
    Release(data->source);
    if (data->callback) {
        data->callback();
    }
}

void AudioManager::StopSFX(const Clip& sfx) {
    if (!sfx) {
        return;
    }
    // Matches are copied first because Release erases from _audioSounds, which would break a loop
    // over it.
    std::vector<BusySound> stopping;
    for (auto& busy : _audioSounds) {
        if (busy.clip == sfx) {
            stopping.push_back(busy);
        }
    }
    for (auto& busy : stopping) {
        // The timer is stopped before the release so that it does not return the same source to
        // the pool again. The callback is not run on this path.
        StopRoutine(busy.timer);
        if (auto* source = busy.source.get()) {
            source->Stop();
        }
        Release(busy.source);
    }
}

void AudioManager::PauseAllListener(bool pause) {
    engine::AudioListener::SetPause(pause);
}

void AudioManager::Release(const engine::Ref<engine::AudioSource>& source) {
    std::erase_if(_audioSounds, [&](const BusySound& b) { return b.source == source; });
    _scourcePool.push_back(source);
}

AudioManager::BusySound* AudioManager::FindBusy(const engine::AudioSource* source) {
    for (auto& busy : _audioSounds) {
        if (busy.source.get() == source) {
            return &busy;
        }
    }
    return nullptr;
}
