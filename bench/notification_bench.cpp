// SendNotification to 1, 10 and 100 mediators of one name, against calling the same handlers
// through a plain virtual call with one prebuilt notification (so the bus pays for its record, its
// lookup and its snapshot). Reported: ns per delivered notification for both, and their ratio,
// measured in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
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

/// Registers the mediators of one observer count once; the facade lives for the process.
std::vector<IMediator*> Observers(int count, const std::string& notificationName) {
    std::vector<IMediator*> handlers;
    for (int i = 0; i < count; ++i) {
        auto mediator =
            std::make_shared<CountingMediator>(notificationName + "#" + std::to_string(i), notificationName);
        Facade::getInstance().RegisterMediator(mediator);
        handlers.push_back(mediator.get());
    }
    return handlers;
}

void BM_SendNotificationRatioToVirtualCall(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::string name = "Tick" + std::to_string(count);
    static std::vector<std::vector<IMediator*>> registered;
    registered.push_back(Observers(count, name));
    std::vector<IMediator*> handlers = registered.back();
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
