// SendNotification to 1, 10 and 100 mediators of one name, against calling the same handlers
// through a plain virtual call with one prebuilt notification (so the bus pays for its record, its
// lookup and its snapshot). Reported: ns per delivered notification for both, and their ratio,
// measured in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/Facade.h"
#include "framework/Mediator.h"
#include "framework/Notification.h"

namespace {

using zentik::framework::Facade;
using zentik::framework::IMediator;
using zentik::framework::INotification;
using zentik::framework::Mediator;
using zentik::framework::Notification;

constexpr int kSendsPerBatch = 256;

class CountingMediator : public Mediator {
  public:
    CountingMediator(std::string name, std::string interest)
        : Mediator(std::move(name), {}), interest_(std::move(interest)) {}
    std::vector<std::string> ListNotificationInterests() override { return {interest_}; }
    void HandleNotification(INotification& notification) override {
        received_ += notification.name().size();
        benchmark::DoNotOptimize(received_);
    }

  private:
    std::string interest_;
    size_t received_ = 0;
};

/// The mediators of one observer count, registered on first use; the benchmark runs its function
/// several times per count and the facade lives for the process, so they are made once.
const std::vector<std::shared_ptr<CountingMediator>>& Observers(int count,
                                                                const std::string& notificationName) {
    static std::map<int, std::vector<std::shared_ptr<CountingMediator>>> byCount;
    auto& mediators = byCount[count];
    if (mediators.empty()) {
        for (int i = 0; i < count; ++i) {
            mediators.push_back(std::make_shared<CountingMediator>(notificationName + "#" + std::to_string(i),
                                                                   notificationName));
            Facade::getInstance().RegisterMediator(mediators.back());
        }
    }
    return mediators;
}

void BM_SendNotificationRatioToVirtualCall(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::string name = "Tick" + std::to_string(count);
    std::vector<IMediator*> handlers;
    for (const auto& mediator : Observers(count, name)) {
        handlers.push_back(mediator.get());
    }
    benchmark::DoNotOptimize(handlers.data());
    auto& facade = Facade::getInstance();

    double busSeconds = 0;
    double directSeconds = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kSendsPerBatch; ++i) {
            facade.SendNotification(name);
        }
        auto t1 = std::chrono::steady_clock::now();
        Notification notification(name);
        for (int i = 0; i < kSendsPerBatch; ++i) {
            for (IMediator* handler : handlers) {
                handler->HandleNotification(notification);
            }
        }
        benchmark::ClobberMemory();
        auto t2 = std::chrono::steady_clock::now();
        busSeconds += std::chrono::duration<double>(t1 - t0).count();
        directSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    double deliveries = static_cast<double>(state.iterations()) * kSendsPerBatch * count;
    state.counters["bus_ns_per_delivery"] = busSeconds * 1e9 / deliveries;
    state.counters["virtual_ns_per_delivery"] = directSeconds * 1e9 / deliveries;
    state.counters["ratio"] = directSeconds > 0 ? busSeconds / directSeconds : 0;
}

}  // namespace

BENCHMARK(BM_SendNotificationRatioToVirtualCall)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
