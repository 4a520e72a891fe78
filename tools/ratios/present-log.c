/* Loaded into the window program by tools/ratios.sh (LD_PRELOAD): notes the time of every frame SDL
 * presents and, when the program ends, writes them (seconds since the first present, one a line) to
 * the file named by MUROVANT_PRESENT_LOG, so the frame rate in the window is measured on any version
 * of the program without a change to it. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

typedef struct SDL_Renderer SDL_Renderer;

static double times[1 << 16];
static int count;

static double now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
    static void (*real)(SDL_Renderer*);
    if (!real) real = (void (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    real(renderer);
    if (count < (int)(sizeof times / sizeof times[0])) times[count++] = now();
}

__attribute__((destructor)) static void writeLog(void) {
    const char* name = getenv("MUROVANT_PRESENT_LOG");
    FILE* out = name ? fopen(name, "w") : NULL;
    if (!out) return;
    for (int i = 0; i < count; ++i)
        fprintf(out, "%.6f\n", times[i] - times[0]);
    fclose(out);
}
