#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "platform/desktop/GpuMesh.h"
#include "platform/desktop/ShaderProgram.h"

namespace platform {

class GpuTexture;

/// Directional light: lambert plus ambient plus a faint rim, enough for cubes to read as cubes.
struct SceneLight {
    engine::Vec3 toLight = engine::Vec3{-0.35f, 0.45f, -0.82f}.Normalized();
    engine::Color color{0.66f, 0.64f, 0.6f, 1};
    engine::Color ambient{0.36f, 0.38f, 0.44f, 1};
    float rim = 0.08f;
};

/// Draws instanced meshes with the scene light from one camera.
class LitPipeline {
  public:
    bool Build();
    void Begin(const engine::Mat4& viewProjection, engine::Vec3 cameraPosition, const SceneLight& light);
    void Draw(GpuMesh& mesh, const GpuTexture& texture, const std::vector<MeshInstance>& instances,
              engine::Vec2 uvScale = {1, 1});
    void SetBlending(bool transparent);

  private:
    // Looked up once: each lookup by name is a round trip through the GL layer, costly in a browser.
    struct Uniforms {
        GLint viewProjection = -1, toLight = -1, lightColor = -1, ambient = -1, cameraPosition = -1, rim = -1,
              uvScale = -1;
    };
    ShaderProgram program_;
    Uniforms uniforms_;
};

}  // namespace platform
