/*
 * Turns a pair of GLSL bodies into a linked GL program and logs the driver's message when a step
 * fails. Build passes each body through Compile, which puts the version and precision lines in
 * front, then links the two shaders and keeps the program only on success. Use and Uniform rely on
 * that stored program. A GL context must be current for all of it, the destructor included.
 */
#include "platform/desktop/ShaderProgram.h"

#include <vector>

#include "engine/core/Log.h"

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
    // The reported length includes the closing zero. With no log it is 0, and the one-byte buffer
    // then yields an empty string.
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
    // GLSL wants the version directive ahead of everything else, and the precision line has to
    // precede the declarations it covers.
    std::string full = std::string(kGlslVersionLine) +
                       (stage == GL_VERTEX_SHADER ? kVertexPrecision : kFragmentPrecision) + source;
    const char* text = full.c_str();
    // A null length array means the text ends at its zero byte. GL copies the source, so full may
    // go out of scope.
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
        glDeleteProgram(program_);
    }
}

bool ShaderProgram::Build(const std::string& name, const std::string& vertexSource,
                          const std::string& fragmentSource) {
    // Both stages are compiled before either is tested, so one run logs the errors of both.
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    if (vs == 0 || fs == 0) {
        // One of the two may be 0, which glDeleteShader ignores.
        glDeleteShader(vs);
        glDeleteShader(fs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // A shader still attached is only marked for deletion and goes away with the program, so this
    // is right whether or not the link worked.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        engine::Log::Error("shader \"" + name + "\" does not link: " + InfoLog(program, true));
        glDeleteProgram(program);
        return false;
    }
    program_ = program;
    return true;
}

void ShaderProgram::Use() const {
    glUseProgram(program_);
}

// Looks the name up at each call. The result is -1 for a name the linked program does not use, and
// glUniform calls ignore that location.
GLint ShaderProgram::Uniform(const char* name) const {
    return glGetUniformLocation(program_, name);
}

}  // namespace platform
