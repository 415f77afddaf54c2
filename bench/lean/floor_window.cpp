// The floor that Veka's start-up, memory and idle costs are measured against: a bare SDL2 window with an
// OpenGL 3.3 core context, the same libraries the game draws with and nothing else.
//   veka_floor_window once     presents one cleared frame, prints "floor ready", then waits to be stopped
//   veka_floor_window fill     clears and presents at 60 frames a second until stopped
//   veka_floor_window quad     as once, with one textured quad drawn through a program of its own: what the
//                              software renderer costs as soon as it compiles a shader at all
#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstring>

namespace {
GLuint Shader(GLenum type, const char* source) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    return s;
}

/// A 1 × 1 picture on a full-window quad.
void DrawQuad() {
    const char* vs = "#version 330 core\nout vec2 uv;\nvoid main() {\n"
                     "vec2 p = vec2(float((gl_VertexID & 1) << 1), float(gl_VertexID & 2));\n"
                     "uv = p * 0.5; gl_Position = vec4(p - 1.0, 0.0, 1.0); }";
    const char* fs = "#version 330 core\nuniform sampler2D tex;\nin vec2 uv;\nout vec4 color;\n"
                     "void main() { color = texture(tex, uv); }";
    GLuint program = glCreateProgram();
    glAttachShader(program, Shader(GL_VERTEX_SHADER, vs));
    glAttachShader(program, Shader(GL_FRAGMENT_SHADER, fs));
    glLinkProgram(program);
    GLuint vao = 0, tex = 0;
    glGenVertexArrays(1, &vao);
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    const unsigned char px[4] = {200, 120, 40, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glUseProgram(program);
    glBindVertexArray(vao);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}
}  // namespace

int main(int argc, char** argv) {
    const bool fill = argc > 1 && std::strcmp(argv[1], "fill") == 0;
    const bool quad = argc > 1 && std::strcmp(argv[1], "quad") == 0;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(0);
    bool ready = false;
    Uint64 next = SDL_GetPerformanceCounter();
    const Uint64 frame = SDL_GetPerformanceFrequency() / 60;
    for (bool running = true; running;) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) running = false;
        if (fill || !ready) {
            glClearColor(0.2f, 0.3f, 0.5f, 1.f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            if (quad) DrawQuad();
            SDL_GL_SwapWindow(window);
            if (!ready) {
                std::fprintf(stderr, "floor ready\n");
                std::fflush(stderr);
                ready = true;
            }
        }
        next += frame;
        const Uint64 now = SDL_GetPerformanceCounter();
        if (next > now) SDL_Delay(Uint32((next - now) * 1000 / SDL_GetPerformanceFrequency()));
        else next = now;
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
