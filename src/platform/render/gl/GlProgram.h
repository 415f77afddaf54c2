#pragma once
#include <epoxy/gl.h>

#include <string>

namespace veka {

/// A linked vertex + fragment shader program.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// Compiles and links; false (and a log line with the driver's message) on failure.
    bool Build(const char* name, const char* vertex, const char* fragment);
    void Use() const { glUseProgram(id_); }
    GLint Uniform(const char* uniformName) const { return glGetUniformLocation(id_, uniformName); }
    GLuint id() const { return id_; }
    /// The context is gone: drop the name without deleting it.
    void Forget() { id_ = 0; }

private:
    GLuint id_ = 0;
};

}  // namespace veka
