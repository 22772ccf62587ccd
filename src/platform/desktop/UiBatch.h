#pragma once

#include <vector>

#include "platform/desktop/GlApi.h"
#include "platform/desktop/ShaderProgram.h"

namespace platform {

class GpuTexture;

struct UiPoint {
    float x, y;  // pixels, origin at the top left
};

/// Textured, tinted quads in drawing order; consecutive quads on the same texture share a draw call,
/// and every quad between Begin and End goes to the GPU in one upload.
class UiBatch {
  public:
    UiBatch() = default;
    UiBatch(const UiBatch&) = delete;
    UiBatch& operator=(const UiBatch&) = delete;
    ~UiBatch();

    bool Build();
    void Begin(int viewportWidth, int viewportHeight);
    /// Corners clockwise from the top left; uv from (u0, v0) at the top left to (u1, v1).
    void AddQuad(const GpuTexture& texture, const UiPoint corners[4], const float color[4], float u0 = 0,
                 float v0 = 0, float u1 = 1, float v1 = 1);
    /// Draws what is pending; returns the draw calls made.
    int End();

  private:
    struct Vertex {
        float x, y, u, v;
        float color[4];
    };
    /// Consecutive vertices drawn with one texture.
    struct Run {
        const GpuTexture* texture;
        GLint first;
        GLsizei count;
    };
    void Upload();

    ShaderProgram program_;
    GLint viewportSize_ = -1;
    GLuint vao_ = 0;
    GLuint buffer_ = 0;
    size_t capacity_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Run> runs_;
};

}  // namespace platform
