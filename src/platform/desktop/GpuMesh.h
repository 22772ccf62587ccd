#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/desktop/GlApi.h"

namespace platform {

struct MeshVertex {
    float position[3];
    float normal[3];
    float uv[2];
};

/// What differs between copies of one mesh drawn in one call.
struct MeshInstance {
    float model[16];
    float color[4];
};

/// A mesh on the GPU with a per-instance buffer, so every copy of it is one instanced draw call.
class GpuMesh {
  public:
    GpuMesh() = default;
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;
    ~GpuMesh();

    void Upload(const std::vector<MeshVertex>& vertices, const std::vector<uint32_t>& indices);
    /// One draw call for every instance; instances the buffer already holds are not sent again.
    void DrawInstanced(const std::vector<MeshInstance>& instances);
    bool empty() const { return indexCount_ == 0; }

  private:
    GLuint vao_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLuint instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0;
    /// What the instance buffer holds.
    std::vector<MeshInstance> uploaded_;
    GLsizei indexCount_ = 0;
};

}  // namespace platform
