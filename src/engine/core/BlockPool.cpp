/*
 * Take tries three sources in order: returned blocks, the uncut tail of the newest chunk, then a
 * fresh chunk.
 */
#include "engine/core/BlockPool.h"

#include <new>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/asan_interface.h>
#endif

namespace engine {

namespace {

#ifdef __SANITIZE_ADDRESS__
// A block not handed out reads as freed memory. A block given back is never reused, so that a use
// after destruction is caught however late it comes.
constexpr bool kReuseBlocks = false;
void MarkUnused(void* at, size_t size) {
    ASAN_POISON_MEMORY_REGION(at, size);
}
void MarkInUse(void* at, size_t size) {
    ASAN_UNPOISON_MEMORY_REGION(at, size);
}
#else
constexpr bool kReuseBlocks = true;
void MarkUnused(void*, size_t) {}
void MarkInUse(void*, size_t) {}
#endif

}  // namespace

void* BlockPool::Take() {
    if (free_ != nullptr) {
        FreeBlock* block = free_;
        free_ = block->next;
        return block;
    }
    // Also true before the first chunk, when both are null. Equality is enough because a tail is a
    // whole number of blocks.
    if (unused_ == end_) {
        return TakeFromNewChunk();
    }
    void* block = unused_;
    unused_ += blockSize_;
    MarkInUse(block, blockSize_);
    return block;
}

void BlockPool::Give(void* block) noexcept {
    if (block == nullptr) {
        return;
    }
    if constexpr (kReuseBlocks) {
        // The link overwrites the block's own first bytes, so the object in it must be destroyed
        // already.
        auto* freed = static_cast<FreeBlock*>(block);
        freed->next = free_;
        free_ = freed;
    }
    MarkUnused(block, blockSize_);
}

void* BlockPool::TakeFromNewChunk() {
    // Rounded up so that the first block is aligned too: an 8-byte Chunk with alignment 16 gives a
    // header of 16.
    const size_t header = RoundUp(sizeof(Chunk), alignment_);
    const size_t bytes = header + blockSize_ * blocksPerChunk_;
    void* memory = alignment_ > __STDCPP_DEFAULT_NEW_ALIGNMENT__
                       ? ::operator new (bytes, std::align_val_t{alignment_})
                       : ::operator new(bytes);
    auto* chunk = static_cast<Chunk*>(memory);
    chunk->previous = chunks_;
    chunks_ = chunk;
    unused_ = static_cast<char*>(memory) + header;
    end_ = static_cast<char*>(memory) + bytes;
    MarkUnused(unused_, bytes - header);
    // Cuts from the tail just set, which needs blocksPerChunk_ to be at least 1.
    return Take();
}

}  // namespace engine
