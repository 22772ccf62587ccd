#pragma once

#include <functional>
#include <string>

#include "engine/core/LiveList.h"
#include "engine/core/Ref.h"
#include "framework/ComponentEx.h"

namespace zentik {

/// What the in-scene pop-ups share: filling their labels, and reporting the pressed button once
/// before the pop-up goes.
class ScenePopupBase : public framework::ComponentEx {
  public:
    /// A live pop-up is listed in its scene's Registry<ScenePopupBase>, so it is found without a walk.
    void OnEnable() override;
    void OnDisable() override;

  protected:
    using ButtonCallback = std::function<void(const std::string&)>;

    static void SetLabel(const engine::Ref<engine::SceneObject>& label, const std::string& text);
    /// Reports the button's index to its callback and destroys the pop-up; a second press before the
    /// pop-up is gone reports nothing.
    void Report(const ButtonCallback& callback, const char* buttonIndex);

  private:
    friend class engine::LiveList<ScenePopupBase>;
    bool closed_ = false;
    engine::LiveSlot liveSlot_;
};

}  // namespace zentik
