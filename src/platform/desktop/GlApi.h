#pragma once

// The one header through which platform code reaches OpenGL: core 3.3 entry points on the desktop,
// declared by the system headers and resolved by the GL library at link time; GL ES 3.0 (WebGL 2)
// in the browser.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
inline constexpr const char* kGlslVersionLine = "#version 300 es\n";
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
inline constexpr const char* kGlslVersionLine = "#version 330 core\n";
#endif
