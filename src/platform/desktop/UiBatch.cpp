#include "platform/desktop/UiBatch.h"

#include <cstddef>

#include "platform/desktop/GpuTexture.h"
#include "platform/desktop/ShaderSources.h"

namespace platform {

UiBatch::~UiBatch() {
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vao_);
}

bool UiBatch::Build() {
    if (!program_.Build("interface", shaders::kUiVertex, shaders::kUiFragment)) {
        return false;
    }
    viewportSize_ = program_.Uniform("uViewportSize");
    program_.Use();
    glUniform1i(program_.Uniform("uTexture"), 0);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
    return true;
}

void UiBatch::Begin(int viewportWidth, int viewportHeight) {
    drawCalls_ = 0;
    texture_ = nullptr;
    vertices_.clear();
    program_.Use();
    glUniform2f(viewportSize_, static_cast<float>(viewportWidth), static_cast<float>(viewportHeight));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void UiBatch::AddQuad(const GpuTexture& texture, const UiPoint corners[4], const float color[4], float u0,
                      float v0, float u1, float v1) {
    if (texture_ != &texture) {
        Flush();
        texture_ = &texture;
    }
    const float us[4] = {u0, u1, u1, u0};
    const float vs[4] = {v0, v0, v1, v1};
    auto vertex = [&](int i) {
        return Vertex{corners[i].x, corners[i].y, us[i], vs[i], {color[0], color[1], color[2], color[3]}};
    };
    for (int i : {0, 1, 2, 0, 2, 3}) {
        vertices_.push_back(vertex(i));
    }
}

void UiBatch::Flush() {
    if (vertices_.empty() || texture_ == nullptr) {
        vertices_.clear();
        return;
    }
    texture_->Bind(0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    if (vertices_.size() > capacity_) {
        capacity_ = vertices_.size() * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(Vertex)), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                    vertices_.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    ++drawCalls_;
    vertices_.clear();
}

int UiBatch::End() {
    Flush();
    glDisable(GL_BLEND);
    return drawCalls_;
}

}  // namespace platform
