/*
 * Turns a pair of shader sources into one linked program: Build compiles each stage through
 * Compile, links the two, and puts the driver's message in the log when a step fails.
 */
#include "platform/render/gl/GlProgram.h"

#include <string_view>

#include "platform/services/Log.h"

namespace veka {

namespace {
#ifdef __EMSCRIPTEN__
// OpenGL ES 3.0 runs the same programs with its own first line and precisions.
constexpr std::string_view kDesktopVersion = "#version 330 core";
constexpr std::string_view kEsHeader = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#endif

GLuint Compile(const char* name, GLenum type, const char* source) {
    GLuint s = glCreateShader(type);
#ifdef __EMSCRIPTEN__
    std::string_view text(source);
    // GLSL wants the version line first, so the desktop one is cut off and the ES header goes in
    // as the first of two strings. A source that starts otherwise keeps all its text.
    if (text.starts_with(kDesktopVersion)) text.remove_prefix(kDesktopVersion.size());
    const char* parts[2] = {kEsHeader.data(), text.data()};
    const GLint lengths[2] = {GLint(kEsHeader.size()), GLint(text.size())};
    glShaderSource(s, 2, parts, lengths);
#else
    glShaderSource(s, 1, &source, nullptr);
#endif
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
    if (!vs || !fs) return false;
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // A shader still attached is just marked for deletion here and goes when the program does, so
    // nothing else has to keep track of the two stages.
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
