/*
 * Holds one triangle mesh on the GPU and draws many placed, coloured copies of it in one call.
 * Upload records the vertex layout in a vertex array object: geometry from one buffer, matrix and
 * colour from a second that advances per instance. DrawInstanced binds that object, refreshes the
 * instance buffer if its contents changed, and draws. All of it needs a current GL context, and
 * nothing is drawn until Upload has supplied indices.
 */
#include "platform/desktop/GpuMesh.h"

#include <cstddef>
#include <cstring>

#include "platform/desktop/GlStateCache.h"

namespace platform {

namespace {
// Attribute slots shared with the lit shader.
constexpr GLuint kPosition = 0, kNormal = 1, kUv = 2, kModel = 3, kColor = 7;

// With a buffer bound, GL reads the pointer argument of an attribute as a byte offset into that
// buffer.
void* Offset(size_t bytes) {
    return reinterpret_cast<void*>(bytes);
}
}  // namespace

// A mesh that was never uploaded has only zero names, which the GL delete calls ignore. The index
// buffer needs no Forget call, as the state cache does not track element buffers.
GpuMesh::~GpuMesh() {
    GlStateCache& gl = GlStateCache::Current();
    gl.ForgetVertexArray(vao_);
    gl.ForgetBuffer(vertexBuffer_);
    gl.ForgetBuffer(instanceBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::Upload(const std::vector<MeshVertex>& vertices, const std::vector<uint32_t>& indices) {
    // Later uploads refill the same objects, so the instance buffer and its capacity carry over.
    if (vao_ == 0) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vertexBuffer_);
        glGenBuffers(1, &indexBuffer_);
        glGenBuffers(1, &instanceBuffer_);
    }
    GlStateCache& gl = GlStateCache::Current();
    // Bound first, because the attribute setup and the index buffer binding below are recorded in
    // it.
    gl.BindVertexArray(vao_);
    gl.BindArrayBuffer(vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          Offset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          Offset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, uv)));

    // Each attribute pointer keeps the array buffer bound when it is set, so the switch has to
    // come between the vertex and the instance attributes.
    gl.BindArrayBuffer(instanceBuffer_);
    // A 4x4 matrix takes four attribute slots, here 3 to 6, with the colour next at 7. Column 2
    // starts 2 * 4 * 4 = 32 bytes into the matrix.
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(kModel + column);
        glVertexAttribPointer(kModel + column, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              Offset(offsetof(MeshInstance, model) + column * 4 * sizeof(float)));
        // A divisor of 1 moves the attribute on once per instance instead of once per vertex.
        glVertexAttribDivisor(kModel + column, 1);
    }
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                          Offset(offsetof(MeshInstance, color)));
    glVertexAttribDivisor(kColor, 1);

    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    indexCount_ = static_cast<GLsizei>(indices.size());
    // Makes the next non-empty draw send its instances again.
    uploaded_.clear();
}

void GpuMesh::DrawInstanced(const std::vector<MeshInstance>& instances) {
    if (instances.empty() || indexCount_ == 0) {
        return;
    }
    GlStateCache& gl = GlStateCache::Current();
    gl.BindVertexArray(vao_);
    // The sizes are compared before the bytes, so memcmp stays within uploaded_. Comparing bytes
    // works because MeshInstance is all floats, with no padding.
    size_t bytes = instances.size() * sizeof(MeshInstance);
    // A still board sends the same instances every frame: they stay in the buffer.
    bool same =
        instances.size() == uploaded_.size() && std::memcmp(instances.data(), uploaded_.data(), bytes) == 0;
    if (!same) {
        gl.BindArrayBuffer(instanceBuffer_);
        if (instances.size() > instanceCapacity_) {
            // Grows to twice the need: 10 instances in a new buffer reserve room for 20, so a
            // following 15 fit without a new allocation. The null data only reserves space; the
            // call below fills it.
            instanceCapacity_ = instances.size() * 2;
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(MeshInstance)),
                         nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
        uploaded_ = instances;
    }
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(instances.size()));
}

}  // namespace platform
