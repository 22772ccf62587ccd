#pragma once

// The one header through which desktop code reaches OpenGL: core 3.3 entry points are
// declared by the system headers and resolved by the GL library at link time.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
