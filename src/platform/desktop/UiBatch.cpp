/*
 * Gathers interface quads in memory and draws them in the order they were added, one draw call for
 * each run on the same texture. Build comes first, with a GL context current; each round is then
 * Begin, a number of AddQuad calls and End. Depth testing is off, so later quads cover earlier
 * ones. Textures are held by pointer and must live until End.
 */
#include "platform/desktop/UiBatch.h"

#include <cstddef>

#include "platform/desktop/GlStateCache.h"
#include "platform/desktop/GpuTexture.h"
#include "platform/desktop/ShaderSources.h"

namespace platform {

UiBatch::~UiBatch() {
    GlStateCache& gl = GlStateCache::Current();
    // The cache forgets both ids before GL can reuse them. A batch that was never built holds
    // zeros, which the delete calls ignore.
    gl.ForgetBuffer(buffer_);
    gl.ForgetVertexArray(vao_);
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vao_);
}

bool UiBatch::Build() {
    if (!program_.Build("interface", shaders::kUiVertex, shaders::kUiFragment)) {
        return false;
    }
    viewportSize_ = program_.Uniform("uViewportSize");
    program_.Use();
    // The sampler reads texture unit 0. The program keeps this value, so setting it once is
    // enough, but it must be in use at that moment.
    glUniform1i(program_.Uniform("uTexture"), 0);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    GlStateCache& gl = GlStateCache::Current();
    gl.BindVertexArray(vao_);
    // glVertexAttribPointer records the buffer bound at the time of the call, so this bind must
    // come first; End then needs only the vertex array.
    gl.BindArrayBuffer(buffer_);
    glEnableVertexAttribArray(0);
    // The locations are those of kUiVertex. A vertex takes 32 bytes: position at 0, uv at 8,
    // colour at 16.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    return true;
}

void UiBatch::Begin(int viewportWidth, int viewportHeight) {
    // Quads still pending from a round without End are dropped.
    vertices_.clear();
    runs_.clear();
    program_.SetVec2(viewportSize_, static_cast<float>(viewportWidth), static_cast<float>(viewportHeight));
    GlStateCache& gl = GlStateCache::Current();
    gl.SetEnabled(GL_DEPTH_TEST, false);
    gl.SetEnabled(GL_CULL_FACE, false);
}

void UiBatch::AddQuad(const GpuTexture& texture, const UiPoint corners[4], const float color[4], float u0,
                      float v0, float u1, float v1) {
    // Only the last run is compared, which keeps the order: textures A, A, B, A make three runs.
    if (runs_.empty() || runs_.back().texture != &texture) {
        runs_.push_back({&texture, static_cast<GLint>(vertices_.size()), 0});
    }
    const float us[4] = {u0, u1, u1, u0};
    const float vs[4] = {v0, v0, v1, v1};
    // Two triangles share the diagonal from corner 0 to corner 2, so a quad takes six vertices.
    for (int i : {0, 1, 2, 0, 2, 3}) {
        vertices_.push_back(
            Vertex{corners[i].x, corners[i].y, us[i], vs[i], {color[0], color[1], color[2], color[3]}});
    }
    runs_.back().count += 6;
}

void UiBatch::Upload() {
    GlStateCache& gl = GlStateCache::Current();
    gl.BindArrayBuffer(buffer_);
    // Capacity counts vertices, not bytes. If 600 do not fit, room is made for 1200, so a slowly
    // growing interface does not reallocate every frame.
    if (vertices_.size() > capacity_) {
        capacity_ = vertices_.size() * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(Vertex)), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                    vertices_.data());
}

int UiBatch::End() {
    if (runs_.empty()) {
        return 0;
    }
    program_.Use();
    GlStateCache& gl = GlStateCache::Current();
    gl.SetEnabled(GL_BLEND, true);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 drawn over 1 gives 0.5
    // + 0.5 = 1, where GL_SRC_ALPHA for both would give 0.75.
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl.BindVertexArray(vao_);
    Upload();
    for (const Run& run : runs_) {
        run.texture->Bind();
        glDrawArrays(GL_TRIANGLES, run.first, run.count);
    }
    auto calls = static_cast<int>(runs_.size());
    // Clearing lets go of the texture pointers, and a second End draws nothing and returns 0.
    vertices_.clear();
    runs_.clear();
    return calls;
}

}  // namespace platform
