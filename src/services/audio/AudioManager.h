#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "services/audio/AudioData.h"

/// Plays the music on one looping source and every sound effect on a pooled source of its own,
/// a given number of times, at the stored volumes. Reached through its static instance.
class AudioManager : public engine::Component {
  public:
    using Clip = std::shared_ptr<engine::AudioClip>;

    static inline AudioManager* instance = nullptr;

    void Awake() override;
    void OnDestroy() override;

    void SetBGMVolume(float volume);
    void SetSFXVolume(float volume);
    void PlayBGM(const Clip& bgm);
    /// Plays sfx playTimes times (−1: without end), then runs callBack if given.
    void PlaySFX(const Clip& sfx, int playTimes, std::function<void()> callBack);
    void StopSFX(const Clip& sfx);
    void PauseAllListener(bool pause);

    float soundVolume() const { return _soundVolume; }
    int busySourceCount() const { return static_cast<int>(_audioSounds.size()); }
    int idleSourceCount() const { return static_cast<int>(_scourcePool.size()); }
    const std::vector<engine::Ref<engine::AudioSource>>& idleSources() const { return _scourcePool; }

  private:
    struct BusySound {
        engine::Ref<engine::AudioSource> source;
        Clip clip;
        engine::RoutineHandle timer;
    };

    engine::Routine AudioTimer(std::shared_ptr<AudioData> data);
    void StartTimer(const std::shared_ptr<AudioData>& data);
    void Release(const engine::Ref<engine::AudioSource>& source);
    BusySound* FindBusy(const engine::AudioSource* source);

    engine::Ref<engine::AudioSource> _audioMusic;
    std::vector<BusySound> _audioSounds;
    std::vector<engine::Ref<engine::AudioSource>> _scourcePool;
    float _soundVolume = 1;
};
