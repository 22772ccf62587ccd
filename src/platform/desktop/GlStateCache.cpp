/*
 * Keeps a copy of the GL state last set through it and forwards only calls that change something.
 * Setters compare with the copy, store the new value and then call GL. This works only while code
 * sharing the context changes this state through Current(); a direct GL call would leave the copy
 * stale and a needed call could be skipped.
 */
#include "platform/desktop/GlStateCache.h"

namespace platform {

GlStateCache& GlStateCache::Current() {
    static GlStateCache cache;
    return cache;
}

// Assigning a fresh object brings back the starting "unknown" values, so nothing remembered from
// an earlier context can suppress a call.
void GlStateCache::Reset() {
    *this = GlStateCache();
}

// Whatever is not blending or depth test lands in the cull-face slot. A further capability needs
// its own case and its own -1 in enabled_, as a missing initialiser would be 0 and read as
// "disabled".
int GlStateCache::IndexOf(GLenum capability) {
    switch (capability) {
        case GL_BLEND:
            return kBlend;
        case GL_DEPTH_TEST:
            return kDepthTest;
        default:
            return kCullFace;
    }
}

void GlStateCache::UseProgram(GLuint program) {
    if (program != program_) {
        program_ = program;
        glUseProgram(program);
    }
}

void GlStateCache::SetEnabled(GLenum capability, bool enabled) {
    // Holds -1 for unknown, 0 for off and 1 for on, so the first call differs from either value.
    int8_t& known = enabled_[IndexOf(capability)];
    if (known != static_cast<int8_t>(enabled)) {
        known = static_cast<int8_t>(enabled);
        if (enabled) {
            glEnable(capability);
        } else {
            glDisable(capability);
        }
    }
}

void GlStateCache::DepthMask(bool write) {
    if (depthMask_ != static_cast<int8_t>(write)) {
        depthMask_ = static_cast<int8_t>(write);
        glDepthMask(write ? GL_TRUE : GL_FALSE);
    }
}

void GlStateCache::DepthFunc(GLenum function) {
    if (depthFunc_ != function) {
        depthFunc_ = function;
        glDepthFunc(function);
    }
}

void GlStateCache::BlendFuncSeparate(GLenum sourceRgb, GLenum destinationRgb, GLenum sourceAlpha,
                                     GLenum destinationAlpha) {
    const GLenum wanted[4] = {sourceRgb, destinationRgb, sourceAlpha, destinationAlpha};
    if (blend_[0] != wanted[0] || blend_[1] != wanted[1] || blend_[2] != wanted[2] ||
        blend_[3] != wanted[3]) {
        for (int i = 0; i < 4; ++i) {
            blend_[i] = wanted[i];
        }
        glBlendFuncSeparate(sourceRgb, destinationRgb, sourceAlpha, destinationAlpha);
    }
}

void GlStateCache::Viewport(int width, int height) {
    if (viewport_[0] != width || viewport_[1] != height) {
        viewport_[0] = width;
        viewport_[1] = height;
        glViewport(0, 0, width, height);
    }
}

void GlStateCache::ClearColor(float r, float g, float b, float a) {
    const float wanted[4] = {r, g, b, a};
    bool same = true;
    // Runs through all four without stopping at a difference, because it also stores the new
    // values.
    for (int i = 0; i < 4; ++i) {
        same = same && clearColor_[i] == wanted[i];
        clearColor_[i] = wanted[i];
    }
    if (!same) {
        glClearColor(r, g, b, a);
    }
}

void GlStateCache::BindVertexArray(GLuint vao) {
    if (vao != vao_) {
        vao_ = vao;
        glBindVertexArray(vao);
    }
}

// The array buffer binding is not part of a vertex array object, so the remembered name stays
// right across BindVertexArray.
void GlStateCache::BindArrayBuffer(GLuint buffer) {
    if (buffer != arrayBuffer_) {
        arrayBuffer_ = buffer;
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
    }
}

void GlStateCache::BindTexture(GLuint texture) {
    // Unit 0 is selected once and taken to stay active from then on.
    if (!activeUnitKnown_) {
        activeUnitKnown_ = true;
        glActiveTexture(GL_TEXTURE0);
    }
    if (texture != texture_) {
        texture_ = texture;
        glBindTexture(GL_TEXTURE_2D, texture);
    }
}

void GlStateCache::ForgetProgram(GLuint program) {
    if (program == program_) {
        program_ = kUnknown;
    }
}

void GlStateCache::ForgetVertexArray(GLuint vao) {
    if (vao == vao_) {
        vao_ = kUnknown;
    }
}

void GlStateCache::ForgetBuffer(GLuint buffer) {
    if (buffer == arrayBuffer_) {
        arrayBuffer_ = kUnknown;
    }
}

// If texture 7 is deleted while bound, GL binds 0 and may give 7 to the next texture. Without
// this, BindTexture(7) would look redundant and be skipped.
void GlStateCache::ForgetTexture(GLuint texture) {
    if (texture == texture_) {
        texture_ = kUnknown;
    }
}

}  // namespace platform
