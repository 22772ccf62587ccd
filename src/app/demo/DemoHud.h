#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/UIEvent.h"

namespace engine {
class AudioClip;
class AudioSource;
class Button;
class Text;
}  // namespace engine
class DemoGrid;

/// The demo's label counting knocked-off cubes and its button that puts the grid back, with a click.
class DemoHud : public engine::Component {
  public:
    engine::Ref<engine::Text> counterLabel;
    engine::Ref<engine::Button> resetButton;
    engine::Ref<DemoGrid> grid;
    /// Resource path of the click; a missing file leaves the button silent.
    std::string clickSound = "Audios/button";

    void Reflect(engine::Fields& f) override;
    void Start() override;
    void OnDestroy() override;

    void AddKnocked();
    int knocked() const { return knocked_; }

  private:
    void OnResetClick();
    void Refresh();

    int knocked_ = 0;
    engine::ListenerId resetListener_ = 0;
    engine::Ref<engine::AudioSource> clickSource_;
};
