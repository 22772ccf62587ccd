#pragma once

#include "engine/core/Component.h"

/// In the level-editor scene: opens the editor screen when it starts.
class EditorManager : public engine::Component {
  public:
    void Start() override;
};
