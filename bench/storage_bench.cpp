// Local storage round trip: SetItem of a key followed by an uncached read of the same key (read,
// Base64-decode, decrypt, parse), against writing and reading the same file bytes with plain file
// calls in the same run. Reported: µs per round trip and the ratio.
//
// Two baselines: "synced" makes the same calls a crash-safe write needs (write a temporary, fsync,
// rename, fsync the folder, read back), so its ratio is what the storage code adds on top of the disk
// work (the goal: ≤ 1.5); "unsynced" skips both fsyncs and shows what durability itself costs here.
// The synced pair runs once more in a RAM-backed folder (/dev/shm), where fsync is free and the
// ratio is the storage code's own CPU cost against the same syscalls (the goal there: ≤ 1.3).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/headless/HeadlessPlatform.h"
#include "services/ZentikUtil.h"

namespace {

using zentik::ZentikUtil;
using StoredText = ZentikUtil::LocalStorageTypeData<std::string>;

/// Where the data folder lies: the temporary folder (a disk here), or RAM where fsync costs
/// nothing, so the storage code's own CPU cost shows.
std::filesystem::path ParentFolder(bool ramBacked) {
    const std::filesystem::path ram = "/dev/shm";
    return ramBacked && std::filesystem::is_directory(ram) ? ram : std::filesystem::temp_directory_path();
}

/// A private data folder of its own, with the platform pointing at it.
class StorageWorld {
  public:
    explicit StorageWorld(bool ramBacked)
        : folder_(ParentFolder(ramBacked) / ("grideater-storage-bench-" + std::to_string(getpid()))),
          platform_(folder_, folder_) {
        std::filesystem::create_directories(folder_);
        engine::Platform::SetCurrent(&platform_);
    }
    ~StorageWorld() {
        engine::Platform::SetCurrent(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    const std::filesystem::path& folder() const { return folder_; }

  private:
    std::filesystem::path folder_;
    platform::HeadlessPlatform platform_;
};

const std::string& Value(int64_t size) {
    static std::string value;
    value.assign(static_cast<size_t>(size), 'v');
    return value;
}

std::string StorageRoundTrip(const std::string& value) {
    ZentikUtil::Instance().SetItem("bench_value", value);
    return ZentikUtil::Instance().ReadFromPersistentData<StoredText>("ls_bench_value.json").data;
}

void SyncPath(const std::filesystem::path& path, int flags) {
    int fd = ::open(path.c_str(), flags);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

std::string PlainRoundTrip(const std::filesystem::path& folder, const std::string& bytes, bool sync) {
    auto file = folder / "plain.json";
    auto temporary = folder / "plain.json.tmp";
    {
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
        if (sync) {
            ::fsync(fd);
        }
        ::close(fd);
    }
    std::filesystem::rename(temporary, file);
    if (sync) {
        SyncPath(folder, O_RDONLY | O_DIRECTORY);
    }
    std::string read;
    int fd = ::open(file.c_str(), O_RDONLY);
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
        read.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return read;
}

std::string StoredBytes(const std::filesystem::path& folder) {
    std::ifstream in(folder / "ls_bench_value.json", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void RunRatio(benchmark::State& state, bool syncedBaseline) {
    StorageWorld world(state.range(1) != 0);
    const std::string& value = Value(state.range(0));
    StorageRoundTrip(value);
    const std::string fileBytes = StoredBytes(world.folder());  // the very bytes the storage writes
    double storageSeconds = 0;
    double plainSeconds = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(StorageRoundTrip(value));
        auto t1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(PlainRoundTrip(world.folder(), fileBytes, syncedBaseline));
        auto t2 = std::chrono::steady_clock::now();
        storageSeconds += std::chrono::duration<double>(t1 - t0).count();
        plainSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    double n = static_cast<double>(state.iterations());
    state.counters["storage_us"] = storageSeconds * 1e6 / n;
    state.counters["plain_us"] = plainSeconds * 1e6 / n;
    state.counters["ratio"] = plainSeconds > 0 ? storageSeconds / plainSeconds : 0;
    state.counters["file_bytes"] = static_cast<double>(fileBytes.size());
}

void BM_SetItemThenUncachedReadRatioToSyncedPlainFiles(benchmark::State& state) {
    RunRatio(state, true);
}

void BM_SetItemThenUncachedReadRatioToUnsyncedPlainFiles(benchmark::State& state) {
    RunRatio(state, false);
}

}  // namespace

// Value sizes: a switch-sized text and a record-sized one; the folder on disk and in RAM.
BENCHMARK(BM_SetItemThenUncachedReadRatioToSyncedPlainFiles)
    ->ArgNames({"bytes", "ram"})
    ->ArgsProduct({{4, 4096}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetItemThenUncachedReadRatioToUnsyncedPlainFiles)
    ->ArgNames({"bytes", "ram"})
    ->ArgsProduct({{4, 4096}, {0}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
