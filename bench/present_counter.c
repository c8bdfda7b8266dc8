/* Counts the frames that a program shows, for bench/run: loaded with LD_PRELOAD before SDL, it adds one to a number
   kept in the file named by PRESENT_COUNT_FILE each time the program presents a frame, whichever of SDL's ways it
   presents by, and passes the call on. The same count serves any program that draws through SDL. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>

static volatile uint64_t* shared_count(void) {
    static volatile uint64_t* count;
    static int is_opened;
    if (is_opened) return count;
    is_opened = 1;
    const char* path = getenv("PRESENT_COUNT_FILE");
    const int file = path ? open(path, O_RDWR | O_CREAT, 0644) : -1;
    if (file < 0) return count;
    if (ftruncate(file, sizeof(uint64_t)) == 0) {
        void* page = mmap(NULL, sizeof(uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
        if (page != MAP_FAILED) count = page;
    }
    close(file);
    return count;
}

static void count_frame(void) {
    volatile uint64_t* count = shared_count();
    if (count) __atomic_add_fetch(count, 1, __ATOMIC_RELAXED);
}

void SDL_RenderPresent(void* renderer) {
    static void (*next)(void*);
    if (!next) next = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    count_frame();
    next(renderer);
}

void SDL_GL_SwapWindow(void* window) {
    static void (*next)(void*);
    if (!next) next = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    count_frame();
    next(window);
}

int SDL_UpdateWindowSurface(void* window) {
    static int (*next)(void*);
    if (!next) next = (int (*)(void*))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface");
    count_frame();
    return next(window);
}
