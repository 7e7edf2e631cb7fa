// The baseline of bench/idle-cpu: the least a window that shows a still picture can cost. It
// opens a window like the game's (960x640 unless --window WxH), draws one frame, then waits for
// events with SDL_WaitEventTimeout and draws again only when the window is uncovered, until it
// is closed or killed.

#include <SDL.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    int width = 960, height = 640;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--window") == 0) std::sscanf(argv[i + 1], "%dx%d", &width, &height);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare loop: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare SDL wait loop", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "bare loop: %s\n", SDL_GetError());
        return 1;
    }
    bool draw = true;
    for (bool running = true; running;) {
        if (draw) {
            SDL_SetRenderDrawColor(renderer, 20, 30, 60, 255);
            SDL_RenderClear(renderer);
            SDL_RenderPresent(renderer);
            draw = false;
        }
        SDL_Event event;
        if (!SDL_WaitEventTimeout(&event, 250)) continue;
        if (event.type == SDL_QUIT) running = false;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) draw = true;
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
