// Headless start-up: from exec to the end of the first frame (`grideater-headless --headless
// --frames 1`, a returning player's data folder), against a trivial program linked with the engine
// alone that makes a scene and runs one frame, started the same way in the same run. Reported: ms
// per start for both and their ratio (goal: at most 1.5).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

/// Starts the program with its output thrown away and waits for it; seconds taken.
double RunToExit(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

void BM_HeadlessStartRatioToEngineOnlyProgram(benchmark::State& state) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("grideater-startup-bench-" + std::to_string(getpid()));
    const std::vector<std::string> game = {
        GRIDEATER_HEADLESS_PROGRAM, "--headless", "--frames", "1", "--data-dir", data.string()};
    const std::vector<std::string> probe = {GRIDEATER_ENGINE_ONLY_PROGRAM};
    RunToExit(game);  // the first start makes the data folder; the timed ones are returning players
    double gameSeconds = 0;
    double probeSeconds = 0;
    for (auto _ : state) {
        const double g = RunToExit(game);
        const double p = RunToExit(probe);
        if (g < 0 || p < 0) {
            state.SkipWithError("a program failed");
            break;
        }
        gameSeconds += g;
        probeSeconds += p;
    }
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    const double starts = static_cast<double>(state.iterations());
    state.counters["game_ms"] = gameSeconds / starts * 1e3;
    state.counters["engine_only_ms"] = probeSeconds / starts * 1e3;
    state.counters["ratio"] = probeSeconds > 0 ? gameSeconds / probeSeconds : 0;
}

}  // namespace

BENCHMARK(BM_HeadlessStartRatioToEngineOnlyProgram)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_MAIN();
