// Makes SDL refuse its next allocation of at least a given size, as a renderer out of memory
// refuses a texture: SDL's software renderer keeps a texture's pixels in memory of its own, so
// a picture of that size gets no texture. Everything else passes to the functions SDL had,
// which are put back at the end, so memory taken before or after is freed as it was taken.
#pragma once
#include <SDL.h>

#include <cstddef>

namespace hl::test {

class SdlRefusal {
public:
    explicit SdlRefusal(size_t atLeast) {
        SDL_GetMemoryFunctions(&s_Malloc, &s_Calloc, &s_Realloc, &s_Free);
        s_AtLeast = atLeast;
        s_Refused = 0;
        SDL_SetMemoryFunctions(Malloc, Calloc, s_Realloc, s_Free);
    }
    ~SdlRefusal() { SDL_SetMemoryFunctions(s_Malloc, s_Calloc, s_Realloc, s_Free); }
    SdlRefusal(const SdlRefusal&) = delete;
    SdlRefusal& operator=(const SdlRefusal&) = delete;

    // How many allocations were refused: one at most.
    int refused() const { return s_Refused; }

private:
    static bool Refuses(size_t bytes) {
        if (s_Refused > 0 || bytes < s_AtLeast) return false;
        ++s_Refused;
        return true;
    }
    static void* Malloc(size_t bytes) { return Refuses(bytes) ? nullptr : s_Malloc(bytes); }
    static void* Calloc(size_t count, size_t size) { return Refuses(count * size) ? nullptr : s_Calloc(count, size); }

    static inline SDL_malloc_func s_Malloc = nullptr;
    static inline SDL_calloc_func s_Calloc = nullptr;
    static inline SDL_realloc_func s_Realloc = nullptr;
    static inline SDL_free_func s_Free = nullptr;
    static inline size_t s_AtLeast = 0;
    static inline int s_Refused = 0;
};

}  // namespace hl::test
