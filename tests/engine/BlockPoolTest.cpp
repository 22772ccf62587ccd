/*
 * Checks that engine::BlockPool hands out aligned blocks that do not overlap, and that it reuses
 * returned ones last in, first out. The chunks are kept to four blocks so that a few calls to Take
 * are enough to cross from one into the next.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <vector>

#include "engine/core/BlockPool.h"

namespace {

constexpr size_t kBlocksPerChunk = 4;

struct PoolCase {
    size_t size;
    size_t alignment;
};
// The first test pairs this table with g_pools by index, so a size or alignment changed in one
// must be changed in the other.
constexpr PoolCase kCases[] = {{248, 8}, {104, 8}, {3, 1}, {40, 32}};

// Pools live as long as the program, as the engine's do: their chunks are never given back.
engine::BlockPool g_pools[] = {
    {248, 8, kBlocksPerChunk}, {104, 8, kBlocksPerChunk}, {3, 1, kBlocksPerChunk}, {40, 32, kBlocksPerChunk}};
// The reuse test has a pool to itself, so blocks returned by the other test cannot turn up in it.
engine::BlockPool g_smallPool(24, 8, kBlocksPerChunk);

// Blocks cut across several chunks: each aligned, and none overlapping another or a chunk's header.
TEST(BlockPoolTest, EveryBlockIsItsOwnAcrossChunks) {
    for (size_t k = 0; k < std::size(kCases); ++k) {
        const PoolCase c = kCases[k];
        engine::BlockPool& pool = g_pools[k];
        std::vector<unsigned char*> blocks;
        for (size_t i = 0; i < 3 * kBlocksPerChunk + 1; ++i) {
            auto* block = static_cast<unsigned char*>(pool.Take());
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(block) % c.alignment, 0u) << c.size;
            // Each block is filled with its own index and checked after the last one is written,
            // so a block that overlaps an earlier one shows up as a wrong byte there.
            std::memset(block, static_cast<int>(i), c.size);
            blocks.push_back(block);
        }
        for (size_t i = 0; i < blocks.size(); ++i) {
            for (size_t at = 0; at < c.size; ++at) {
                ASSERT_EQ(blocks[i][at], static_cast<unsigned char>(i)) << c.size << " block " << i;
            }
        }
        for (unsigned char* block : blocks) {
            pool.Give(block);
        }
    }
}

TEST(BlockPoolTest, ABlockGivenBackIsTakenBeforeANewOne) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "under the address checker a block is never reused, so a late use is caught";
#else
    engine::BlockPool& pool = g_smallPool;
    void* first = pool.Take();
    void* second = pool.Take();
    pool.Give(first);
    pool.Give(second);
    EXPECT_EQ(pool.Take(), second);
    EXPECT_EQ(pool.Take(), first);
    // Both returned blocks are out again by now, so handing out the first one here would give it
    // two owners.
    EXPECT_NE(pool.Take(), first);
#endif
}

}  // namespace
