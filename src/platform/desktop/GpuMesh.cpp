/*
 * Keeps one mesh on the GPU and draws many copies of it in a single call. Upload fills the static
 * vertex and index buffers and records the layout in a vertex array; DrawInstanced then only
 * streams the per-copy matrices and colours. A GL context has to be current for uploading, drawing
 * and destruction.
 */
#include "platform/desktop/GpuMesh.h"

#include <cstddef>

namespace platform {

namespace {
// Attribute slots shared with the lit shader.
constexpr GLuint kPosition = 0, kNormal = 1, kUv = 2, kModel = 3, kColor = 7;

void* Offset(size_t bytes) {
    return reinterpret_cast<void*>(bytes);
}
}  // namespace

GpuMesh::~GpuMesh() {
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteVertexArrays(1, &vao_);
}

// May be called again to replace the geometry: the GL objects are created once and then refilled.
// The instance buffer gets its layout here but no storage, which the first draw allocates.
void GpuMesh::Upload(const std::vector<MeshVertex>& vertices, const std::vector<uint32_t>& indices) {
    if (vao_ == 0) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vertexBuffer_);
        glGenBuffers(1, &indexBuffer_);
        glGenBuffers(1, &instanceBuffer_);
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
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

    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // A mat4 attribute takes four slots, one per column. Column 2 uses slot 5 and starts 2 * 4 * 4
    // = 32 bytes into model; together the columns fill slots 3 to 6, just below the colour's 7.
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(kModel + column);
        glVertexAttribPointer(kModel + column, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              Offset(offsetof(MeshInstance, model) + column * 4 * sizeof(float)));
        // Divisor 1 advances the attribute once per copy instead of once per vertex.
        glVertexAttribDivisor(kModel + column, 1);
    }
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                          Offset(offsetof(MeshInstance, color)));
    glVertexAttribDivisor(kColor, 1);

    // The index buffer binding is stored in the vertex array, so it has to be made while that is
    // bound and is not repeated when drawing.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    indexCount_ = static_cast<GLsizei>(indices.size());
    glBindVertexArray(0);
}

void GpuMesh::DrawInstanced(const std::vector<MeshInstance>& instances) {
    if (instances.empty() || indexCount_ == 0) {
        return;
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    size_t bytes = instances.size() * sizeof(MeshInstance);
    // Capacity counts instances, not bytes, and only grows: 10 copies reserve 20, and a later draw
    // of 15 reuses that storage. Reallocating keeps the buffer's name, so the recorded attribute
    // pointers stay valid.
    if (instances.size() > instanceCapacity_) {
        instanceCapacity_ = instances.size() * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(MeshInstance)),
                     nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(instances.size()));
    glBindVertexArray(0);
}

}  // namespace platform
