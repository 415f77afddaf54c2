/*
 * Turns two GLSL sources into a linked program. Each stage is compiled separately, and a failure
 * in either stage or in the link logs the driver's message and makes `Build` return false.
 */
#include "platform/render/gl/GlProgram.h"

#include "platform/services/Log.h"

namespace veka {

namespace {
GLuint Compile(const char* name, GLenum type, const char* source) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error(std::string("Shader ") + name + " does not compile: " + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::Build(const char* name, const char* vertex, const char* fragment) {
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertex);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragment);
    // `id_` is not touched on this path, so after a failed first build it is still 0 and the
    // destructor deletes nothing.
    if (!vs || !fs) return false;
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Attached shaders are only marked here; the driver frees them when the program is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(id_, sizeof log, nullptr, log);
        Log::Error(std::string("Shader ") + name + " does not link: " + log);
        return false;
    }
    return true;
}

}  // namespace veka
