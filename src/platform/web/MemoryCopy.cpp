// The C library's memcpy sends every copy of 512 bytes or more out to a JavaScript function, some
// thirty calls out of the wasm a frame (vertex and pixel rows, sound buffers, strings). Built with bulk
// memory, this one is the wasm's own memory.copy instruction for every size; the library's is weak.
#include <cstddef>

extern "C" void* memcpy(void* destination, const void* source, std::size_t bytes) {
    __builtin_memcpy(destination, source, bytes);
    return destination;
}
