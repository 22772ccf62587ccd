#pragma once

#include <cstddef>
#include <new>

namespace engine {

/// Blocks of one size, cut in turn from large chunks, for what a start makes by the hundred (a
/// board's scene objects and renderers): taking one costs a few instructions where the general
/// heap spent over a hundred on each fresh block, and a block carries no heap header. A block
/// given back is reused; chunks are never given back, and stay reachable from the pool.
///
/// Used on the main thread only, like the scene: the pool takes no lock. It is constant-initialised
/// and never destroyed, so objects made during static initialisation or freed during static
/// destruction still find it.
class BlockPool {
  public:
    /// alignment is the objects' own (a power of two): rounding a block up to more would cost
    /// each a few bytes.
    constexpr BlockPool(size_t blockSize, size_t alignment, size_t blocksPerChunk)
        : objectSize_(blockSize),
          alignment_(alignment < alignof(FreeBlock) ? alignof(FreeBlock) : alignment),
          blockSize_(RoundUp(blockSize < sizeof(FreeBlock) ? sizeof(FreeBlock) : blockSize, alignment_)),
          blocksPerChunk_(blocksPerChunk) {}
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    /// A block of the pool's size and alignment.
    void* Take();
    void Give(void* block) noexcept;
    /// For a class's own operator new and delete: a block of the pool for an object of the size the
    /// pool was made for, the general heap's for any other (a derived class).
    void* TakeFor(size_t size) { return size == objectSize_ ? Take() : ::operator new(size); }
    void GiveFor(void* block, size_t size) noexcept {
        if (size == objectSize_) {
            Give(block);
        } else {
            ::operator delete(block);  // unsized: clang declares the sized form only when asked to
        }
    }

  private:
    struct FreeBlock {
        FreeBlock* next;
    };
    struct Chunk {
        Chunk* previous;
    };
    static constexpr size_t RoundUp(size_t size, size_t alignment) {
        return (size + alignment - 1) / alignment * alignment;
    }
    void* TakeFromNewChunk();

    size_t objectSize_;
    size_t alignment_;
    size_t blockSize_;
    size_t blocksPerChunk_;
    FreeBlock* free_ = nullptr;
    // The part of the newest chunk not handed out yet: cut on demand, so a page of it is first
    // touched by the object placed there.
    char* unused_ = nullptr;
    char* end_ = nullptr;
    Chunk* chunks_ = nullptr;
};

}  // namespace engine
