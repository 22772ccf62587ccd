/*
 * Turns a pair of GLSL sources into a linked GL program and then feeds it uniforms with as few GL
 * calls as it can. Build compiles both stages, links them and takes over the result only on
 * success. The setters all pass through Changes, which remembers the last value of each location
 * and makes the program current only when there is something to write. The current program is
 * tracked by GlStateCache, which the destructor tells before the id goes away.
 */
#include "platform/desktop/ShaderProgram.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "platform/desktop/GlStateCache.h"

namespace platform {

namespace {

// Precision lines mean nothing to desktop GL; on GL ES they keep positions exact and colours cheap.
constexpr const char* kVertexPrecision = "precision highp float;\n";
constexpr const char* kFragmentPrecision = "precision mediump float;\n";

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // At least one zeroed byte is kept, so an empty log (length 0) comes back as an empty string.
    std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    return text.data();
}

GLuint Compile(const std::string& name, GLenum stage, const std::string& source) {
    GLuint shader = glCreateShader(stage);
    // GLSL wants the version directive ahead of any other code, and the default precision must
    // stand before the declarations that rely on it.
    std::string full = std::string(kGlslVersionLine) +
                       (stage == GL_VERTEX_SHADER ? kVertexPrecision : kFragmentPrecision) + source;
    const char* text = full.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        engine::Log::Error("shader \"" + name + "\" (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                           ") does not compile: " + InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (program_ != 0) {
        // GL may hand a deleted id out again, so the cache must not go on taking it for the
        // program in use.
        GlStateCache::Current().ForgetProgram(program_);
        glDeleteProgram(program_);
    }
}

bool ShaderProgram::Build(const std::string& name, const std::string& vertexSource,
                          const std::string& fragmentSource) {
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    // Both stages are compiled before this test, so one run logs the errors of both. Deleting
    // shader 0 is ignored by GL.
    if (vs == 0 || fs == 0) {
        glDeleteShader(vs);
        glDeleteShader(fs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked here; GL frees it together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        engine::Log::Error("shader \"" + name + "\" does not link: " + InfoLog(program, true));
        glDeleteProgram(program);
        return false;
    }
    // Nothing is stored before this point, so a failed Build leaves the object as it was. The
    // remembered values go because they belong to another program's locations.
    program_ = program;
    uniforms_.clear();
    return true;
}

void ShaderProgram::Use() const {
    GlStateCache::Current().UseProgram(program_);
}

GLint ShaderProgram::Uniform(const char* name) const {
    return glGetUniformLocation(program_, name);
}

// A new location starts with count 0, which matches no setter, so its first value is sent. After
// SetVec2(location, 800, 600), the same call again finds count 2 and equal numbers and makes no GL
// call. Values written by a direct glUniform call are not noticed here, and count must not exceed
// the 16 floats of UniformValue.
bool ShaderProgram::Changes(GLint location, const float* values, int count) {
    auto it = std::find_if(uniforms_.begin(), uniforms_.end(),
                           [&](const UniformValue& held) { return held.location == location; });
    if (it == uniforms_.end()) {
        it = uniforms_.insert(uniforms_.end(), UniformValue{location, 0, {}});
    } else if (it->count == count && std::equal(values, values + count, it->values)) {
        return false;
    }
    it->count = count;
    std::copy(values, values + count, it->values);
    // glUniform calls write to the program in use, so it has to be current before the setter goes
    // on.
    Use();
    return true;
}

void ShaderProgram::SetMatrix4(GLint location, const float* columnMajor) {
    if (Changes(location, columnMajor, 16)) {
        glUniformMatrix4fv(location, 1, GL_FALSE, columnMajor);
    }
}

void ShaderProgram::SetVec3(GLint location, float x, float y, float z) {
    const float values[3] = {x, y, z};
    if (Changes(location, values, 3)) {
        glUniform3f(location, x, y, z);
    }
}

void ShaderProgram::SetVec2(GLint location, float x, float y) {
    const float values[2] = {x, y};
    if (Changes(location, values, 2)) {
        glUniform2f(location, x, y);
    }
}

void ShaderProgram::SetFloat(GLint location, float value) {
    if (Changes(location, &value, 1)) {
        glUniform1f(location, value);
    }
}

}  // namespace platform
