#pragma once

namespace engine {

/// The game's ears: pausing it pauses all audio output, and the clocks of every source.
class AudioListener {
  public:
    static void SetPause(bool paused);
    static bool pause() { return paused_; }

  private:
    static inline bool paused_ = false;
};

}  // namespace engine
