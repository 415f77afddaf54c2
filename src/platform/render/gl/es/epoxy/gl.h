#pragma once
// The browser build's OpenGL: WebGL 2 through emscripten's OpenGL ES 3.0 headers, under the name of the
// desktop's loader, so that the drawing backend has one source for both.
#include <GLES3/gl3.h>

/// The context's version as the desktop loader gives it (30 for OpenGL ES 3.0).
inline int epoxy_gl_version() { return 30; }
