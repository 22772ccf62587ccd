#pragma once

#include <string>
#include <vector>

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

    /// Uniform setters that use the program and skip a value the program already holds.
    void SetMatrix4(GLint location, const float* columnMajor);
    void SetVec3(GLint location, float x, float y, float z);
    void SetVec2(GLint location, float x, float y);
    void SetFloat(GLint location, float value);

  private:
    struct UniformValue {
        GLint location;
        int count;
        float values[16];
    };
    /// True, with the value kept, when the location held something else.
    bool Changes(GLint location, const float* values, int count);

    GLuint program_ = 0;
    std::vector<UniformValue> uniforms_;
};

}  // namespace platform
