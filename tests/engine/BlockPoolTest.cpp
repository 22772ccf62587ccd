#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/BlockPool.h"

namespace {

constexpr size_t kBlocksPerChunk = 4;

struct PoolCase {
    size_t size;
    size_t alignment;
};

// Blocks cut across several chunks: each aligned, and none overlapping another or a chunk's header.
TEST(BlockPoolTest, EveryBlockIsItsOwnAcrossChunks) {
    for (const PoolCase c : {PoolCase{248, 8}, PoolCase{104, 8}, PoolCase{3, 1}, PoolCase{40, 32}}) {
        engine::BlockPool pool(c.size, c.alignment, kBlocksPerChunk);
        std::vector<unsigned char*> blocks;
        for (size_t i = 0; i < 3 * kBlocksPerChunk + 1; ++i) {
            auto* block = static_cast<unsigned char*>(pool.Take());
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(block) % c.alignment, 0u) << c.size;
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
    engine::BlockPool pool(24, 8, kBlocksPerChunk);
    void* first = pool.Take();
    void* second = pool.Take();
    pool.Give(first);
    pool.Give(second);
    EXPECT_EQ(pool.Take(), second);
    EXPECT_EQ(pool.Take(), first);
    EXPECT_NE(pool.Take(), first);
#endif
}

}  // namespace
