// The floor that Veka's start-up, memory and idle costs are measured against: a bare SDL2 window with an
// OpenGL 3.3 core context, the same libraries the game draws with and nothing else.
//   veka_floor_window once     presents one cleared frame, prints "floor ready", then waits to be stopped
//   veka_floor_window fill     clears and presents at 60 frames a second until stopped
#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    const bool fill = argc > 1 && std::strcmp(argv[1], "fill") == 0;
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
