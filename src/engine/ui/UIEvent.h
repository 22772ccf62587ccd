#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

/// Identifies one attached handler, so that exactly that handler can be detached again.
using ListenerId = uint64_t;

/// A list of handlers called in the order they were attached. Handlers may attach or detach
/// handlers (themselves included) while the event runs: a handler detached during the run is
/// not called any more, one attached during the run waits for the next one.
template <class... Args>
class UIEvent {
  public:
    using Handler = std::function<void(Args...)>;

    ListenerId AddListener(Handler handler) {
        ListenerId id = ++lastId_;
        entries_.push_back({id, std::move(handler)});
        return id;
    }
    /// False when no handler with that id is attached.
    bool RemoveListener(ListenerId id) {
        for (auto& e : entries_) {
            if (e.id == id && e.handler) {
                e.handler = nullptr;
                dirty_ = true;
                Compact();
                return true;
            }
        }
        return false;
    }
    void RemoveAllListeners() {
        for (auto& e : entries_) {
            e.handler = nullptr;
        }
        dirty_ = true;
        Compact();
    }
    int listenerCount() const {
        int n = 0;
        for (const auto& e : entries_) {
            n += e.handler ? 1 : 0;
        }
        return n;
    }

    /// A handler that throws ends the run; the exception reaches the caller.
    void Invoke(Args... args) {
        Running running(*this);
        ListenerId last = lastId_;
        for (size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i].id > last || !entries_[i].handler) {
                continue;
            }
            Handler copy = entries_[i].handler;  // survives the handler detaching itself
            copy(args...);
        }
    }

  private:
    class Running {
      public:
        explicit Running(UIEvent& event) : event_(event) { ++event_.running_; }
        ~Running() {
            --event_.running_;
            event_.Compact();
        }
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;

      private:
        UIEvent& event_;
    };
    struct Entry {
        ListenerId id;
        Handler handler;
    };
    void Compact() {
        if (running_ > 0 || !dirty_) {
            return;
        }
        std::erase_if(entries_, [](const Entry& e) { return !e.handler; });
        dirty_ = false;
    }

    std::vector<Entry> entries_;
    ListenerId lastId_ = 0;
    int running_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
