#pragma once
// Owning handles on what the libraries and the system allocator hand out. Each releases its
// object once, through the media layer, when it goes out of scope.
#include <cstdlib>
#include <memory>

#include "media/rapper.h"

namespace RAPPER {

struct surface_release {
    void operator()(SDL_Surface* surface) const { sdl_freesurface(surface); }
};
struct chunk_release {
    void operator()(Mix_Chunk* chunk) const { mix_freechunk(chunk); }
};
struct record_release {
    void operator()(void* record) const { std::free(record); }
};

using SURFACE_HANDLE = std::unique_ptr<SDL_Surface, surface_release>;
using CHUNK_HANDLE = std::unique_ptr<Mix_Chunk, chunk_release>;
template <class T>
using RECORD_HANDLE = std::unique_ptr<T, record_release>;

// A zero-filled library record of the given byte count, from the system allocator.
template <class T>
RECORD_HANDLE<T> allocate_record(int32_t size) {
    return RECORD_HANDLE<T>(static_cast<T*>(std::calloc(1, static_cast<std::size_t>(size))));
}

}  // namespace RAPPER
