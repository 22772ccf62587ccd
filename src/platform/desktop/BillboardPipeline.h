#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "platform/desktop/ShaderProgram.h"

namespace platform {

struct Billboard {
    float center[3];
    float size;
    float color[4];
    float rotation;  // radians, in the screen plane
};

/// Camera-facing coloured squares (particles), all of one system in one instanced call.
class BillboardPipeline {
  public:
    BillboardPipeline() = default;
    BillboardPipeline(const BillboardPipeline&) = delete;
    BillboardPipeline& operator=(const BillboardPipeline&) = delete;
    ~BillboardPipeline();

    bool Build();
    /// One draw call; nothing when the list is empty.
    void Draw(const std::vector<Billboard>& billboards, const engine::Mat4& viewProjection,
              engine::Vec3 cameraRight, engine::Vec3 cameraUp);

  private:
    ShaderProgram program_;
    GLint viewProjection_ = -1, cameraRight_ = -1, cameraUp_ = -1;
    GLuint vao_ = 0;
    GLuint corners_ = 0;
    GLuint instances_ = 0;
    size_t capacity_ = 0;
};

}  // namespace platform
