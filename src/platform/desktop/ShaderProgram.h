#pragma once

#include <string>

#include "platform/desktop/GlApi.h"

namespace platform {

/// A linked vertex + fragment program. The sources are written without a version line so the
/// same text compiles as GLSL 330 core here and GLSL ES 300 on phones.
class ShaderProgram {
  public:
    ShaderProgram() = default;
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ~ShaderProgram();

    /// Compiles and links; false with the driver's message logged, naming the program.
    bool Build(const std::string& name, const std::string& vertexSource, const std::string& fragmentSource);
    void Use() const;
    GLint Uniform(const char* name) const;
    GLuint id() const { return program_; }

  private:
    GLuint program_ = 0;
};

}  // namespace platform
