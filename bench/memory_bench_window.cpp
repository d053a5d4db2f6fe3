// The baseline of memory_bench: a bare SDL window with the game's window settings and an
// accelerated renderer, clearing and presenting (or also drawing one rectangle), for a number of
// seconds; it prints its peak resident memory. Linked with SDL alone, so the figure is SDL's and
// the display driver's. Usage: memory_bench_window --child bare|rectangle SECONDS
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

long PeakKib() {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

int BareWindow(double seconds, bool drawRectangle) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 5;
    // The game's window: 1280x720, resizable, high-DPI aware, an accelerated renderer with vsync.
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                          SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!renderer) return 6;
    const Uint64 end = SDL_GetTicks64() + Uint64(seconds * 1000);
    while (SDL_GetTicks64() < end) {
        for (SDL_Event e; SDL_PollEvent(&e);) {
        }
        SDL_SetRenderDrawColor(renderer, 40, 60, 90, 255);
        SDL_RenderClear(renderer);
        if (drawRectangle) {
            SDL_Rect r{100, 100, 400, 300};
            SDL_SetRenderDrawColor(renderer, 220, 120, 40, 255);
            SDL_RenderFillRect(renderer, &r);
        }
        SDL_RenderPresent(renderer);
        SDL_Delay(16);
    }
    std::printf("peak_kib %ld\n", PeakKib());
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4 || std::strcmp(argv[1], "--child") != 0) {
        std::fprintf(stderr, "usage: memory_bench_window --child bare|rectangle SECONDS\n");
        return 2;
    }
    return BareWindow(std::atof(argv[3]), std::strcmp(argv[2], "rectangle") == 0);
}
