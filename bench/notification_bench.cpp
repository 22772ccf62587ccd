// SendNotification to 1, 10 and 100 mediators of one name, against calling the same handlers
// through a plain virtual call with one prebuilt notification (so the bus pays for its record, its
// lookup and its snapshot). Sent once by the name's text, which is looked up at every send, and
// once by a NotificationName, which keeps where the bus files it, as the game's frequent sends do. Each
// iteration times one batch of each back to back; reported are the medians over the iterations of ns per
// delivered notification for both and of their ratio, so a batch slowed by another process moves neither
// figure.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/Facade.h"
#include "framework/Mediator.h"
#include "framework/Notification.h"
#include "framework/NotificationName.h"

namespace {

using zentik::framework::Facade;
using zentik::framework::IFacade;
using zentik::framework::IMediator;
using zentik::framework::INotification;
using zentik::framework::Mediator;
using zentik::framework::Notification;
using zentik::framework::NotificationName;

constexpr int kSendsPerBatch = 1024;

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

double Median(std::vector<double>& values) {
    if (values.empty()) {
        return 0;
    }
    auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// Both batches run out of line: one copy of the baseline's loop serves every benchmark, so where
// the compiler happens to place it moves no figure.
template <class Name>
[[gnu::noinline]] void BusBatch(IFacade& facade, const Name& name) {
    for (int i = 0; i < kSendsPerBatch; ++i) {
        facade.SendNotification(name);
    }
}

[[gnu::noinline]] void DirectBatch(const std::vector<IMediator*>& handlers, INotification& notification) {
    for (int i = 0; i < kSendsPerBatch; ++i) {
        for (IMediator* handler : handlers) {
            handler->HandleNotification(notification);
        }
    }
}

template <class Name>
void RatioToVirtualCall(benchmark::State& state, const Name& name) {
    const int count = static_cast<int>(state.range(0));
    std::vector<IMediator*> handlers;
    const std::string& text = name;
    for (const auto& mediator : Observers(count, text)) {
        handlers.push_back(mediator.get());
    }
    benchmark::DoNotOptimize(handlers.data());
    auto& facade = Facade::getInstance();
    Notification notification(text);

    std::vector<double> busTimes;
    std::vector<double> directTimes;
    std::vector<double> ratios;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        BusBatch(facade, name);
        auto t1 = std::chrono::steady_clock::now();
        DirectBatch(handlers, notification);
        benchmark::ClobberMemory();
        auto t2 = std::chrono::steady_clock::now();
        const double bus = std::chrono::duration<double>(t1 - t0).count();
        const double direct = std::chrono::duration<double>(t2 - t1).count();
        busTimes.push_back(bus);
        directTimes.push_back(direct);
        ratios.push_back(direct > 0 ? bus / direct : 0);
    }
    const double deliveries = static_cast<double>(kSendsPerBatch) * count;
    state.counters["bus_ns_per_delivery"] = Median(busTimes) * 1e9 / deliveries;
    state.counters["virtual_ns_per_delivery"] = Median(directTimes) * 1e9 / deliveries;
    state.counters["ratio"] = Median(ratios);
}

void BM_SendByTextRatioToVirtualCall(benchmark::State& state) {
    RatioToVirtualCall(state, "Tick" + std::to_string(state.range(0)));
}

void BM_SendByKeptNameRatioToVirtualCall(benchmark::State& state) {
    RatioToVirtualCall(state, NotificationName("Tick" + std::to_string(state.range(0))));
}

}  // namespace

BENCHMARK(BM_SendByTextRatioToVirtualCall)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SendByKeptNameRatioToVirtualCall)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
