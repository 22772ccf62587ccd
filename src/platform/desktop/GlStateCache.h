#pragma once

#include <cstdint>

#include "platform/desktop/GlApi.h"

namespace platform {

/// The GL state the renderers change, remembered so that a call that would change nothing is not
/// made: in the browser every GL call crosses from wasm into the page's script and is checked
/// there. One per process (GL state belongs to the current context); Reset() after a context is
/// made, and Forget*() when an object is deleted, as GL unbinds it and may hand its name out again.
/// Textures are bound on unit 0 only.
class GlStateCache {
  public:
    static GlStateCache& Current();

    /// Forgets everything: the next call of each kind goes to GL.
    void Reset();

    void UseProgram(GLuint program);
    /// GL_BLEND, GL_DEPTH_TEST or GL_CULL_FACE.
    void SetEnabled(GLenum capability, bool enabled);
    void DepthMask(bool write);
    void DepthFunc(GLenum function);
    void BlendFuncSeparate(GLenum sourceRgb, GLenum destinationRgb, GLenum sourceAlpha,
                           GLenum destinationAlpha);
    void Viewport(int width, int height);
    void ClearColor(float r, float g, float b, float a);
    void BindVertexArray(GLuint vao);
    void BindArrayBuffer(GLuint buffer);
    void BindTexture(GLuint texture);

    void ForgetProgram(GLuint program);
    void ForgetVertexArray(GLuint vao);
    void ForgetBuffer(GLuint buffer);
    void ForgetTexture(GLuint texture);

  private:
    static constexpr GLuint kUnknown = 0xFFFFFFFFu;
    enum Capability { kBlend, kDepthTest, kCullFace, kCapabilities };
    static int IndexOf(GLenum capability);

    GLuint program_ = kUnknown;
    GLuint vao_ = kUnknown;
    GLuint arrayBuffer_ = kUnknown;
    GLuint texture_ = kUnknown;
    int8_t enabled_[kCapabilities] = {-1, -1, -1};
    int8_t depthMask_ = -1;
    GLenum depthFunc_ = kUnknown;
    GLenum blend_[4] = {kUnknown, kUnknown, kUnknown, kUnknown};
    int viewport_[2] = {-1, -1};
    float clearColor_[4] = {-1, -1, -1, -1};
    bool activeUnitKnown_ = false;
};

}  // namespace platform
