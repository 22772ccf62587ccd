/*
 * Draws a batch of camera-facing quads with one instanced call. Build must succeed before Draw: it
 * compiles the program and records in a vertex array how four shared corners and the per-billboard
 * data are read. Draw then uploads the current list and lets the vertex array supply both. Binding
 * goes through the shared state cache, which has to be told when objects are deleted.
 */
#include "platform/desktop/BillboardPipeline.h"

#include <cstddef>

#include "platform/desktop/GlStateCache.h"
#include "platform/desktop/ShaderSources.h"

namespace platform {

BillboardPipeline::~BillboardPipeline() {
    GlStateCache& gl = GlStateCache::Current();
    // Forgotten before deletion because GL may hand the same names out again, and a stale entry
    // could pass for a binding of the new object.
    gl.ForgetBuffer(corners_);
    gl.ForgetBuffer(instances_);
    gl.ForgetVertexArray(vao_);
    glDeleteBuffers(1, &corners_);
    glDeleteBuffers(1, &instances_);
    glDeleteVertexArrays(1, &vao_);
}

bool BillboardPipeline::Build() {
    if (!program_.Build("billboard", shaders::kBillboardVertex, shaders::kBillboardFragment)) {
        return false;
    }
    viewProjection_ = program_.Uniform("uViewProjection");
    cameraRight_ = program_.Uniform("uCameraRight");
    cameraUp_ = program_.Uniform("uCameraUp");
    // Ordered for a triangle strip: bottom left, bottom right, top left, top right. The side
    // length is 1, centred on zero.
    const float corners[8] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &corners_);
    glGenBuffers(1, &instances_);
    GlStateCache& gl = GlStateCache::Current();
    gl.BindVertexArray(vao_);
    gl.BindArrayBuffer(corners_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    // Each attribute pointer captures the array buffer bound when it is set, so this must come
    // after the corner attribute and before the instance ones. The buffer gets its storage in
    // Draw.
    gl.BindArrayBuffer(instances_);
    auto attribute = [](GLuint slot, GLint count, size_t offset) {
        glEnableVertexAttribArray(slot);
        glVertexAttribPointer(slot, count, GL_FLOAT, GL_FALSE, sizeof(Billboard),
                              reinterpret_cast<void*>(offset));
        // Advances once per billboard; slot 0 has no divisor and advances per corner.
        glVertexAttribDivisor(slot, 1);
    };
    // Reads four consecutive floats starting at center, so the layout of Billboard must keep them
    // together.
    attribute(1, 4, offsetof(Billboard, center));
    attribute(2, 4, offsetof(Billboard, color));
    attribute(3, 1, offsetof(Billboard, rotation));
    return true;
}

void BillboardPipeline::Draw(const std::vector<Billboard>& billboards, const engine::Mat4& viewProjection,
                             engine::Vec3 cameraRight, engine::Vec3 cameraUp) {
    if (billboards.empty()) {
        return;
    }
    program_.Use();
    program_.SetMatrix4(viewProjection_, viewProjection.m);
    program_.SetVec3(cameraRight_, cameraRight.x, cameraRight.y, cameraRight.z);
    program_.SetVec3(cameraUp_, cameraUp.x, cameraUp.y, cameraUp.z);
    GlStateCache& gl = GlStateCache::Current();
    gl.SetEnabled(GL_BLEND, true);
    // Alpha has its own source factor of one: drawing alpha 0.5 over an opaque 1 gives 0.5 + 0.5 =
    // 1, where the colour factors would leave 0.75.
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Billboards do not write depth, so they cannot hide one another by draw order. The setting
    // remains after this call.
    gl.DepthMask(false);
    gl.BindVertexArray(vao_);
    gl.BindArrayBuffer(instances_);
    if (billboards.size() > capacity_) {
        // Counts billboards, not bytes. Doubling leaves room to grow: 150 against a capacity of
        // 100 allocates 300, and lists up to that size reuse the storage.
        capacity_ = billboards.size() * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(Billboard)), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(billboards.size() * sizeof(Billboard)),
                    billboards.data());
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(billboards.size()));
}

}  // namespace platform
