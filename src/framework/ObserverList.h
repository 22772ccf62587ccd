#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "framework/IMediator.h"
#include "framework/IObserver.h"

namespace zentik::framework {

/// The observers of one notification name, in registration order. A delivery holds the list it
/// started with, and a change made while a delivery holds it goes to a copy, so observers added or
/// removed by a handler take effect from the next send. Holders are counted without atomics: the bus
/// runs on the main thread only.
class ObserverList {
  public:
    struct Entry {
        std::shared_ptr<IObserver> observer;
        /// The mediator a mediator's observer calls, which a delivery calls straight. Only the View
        /// makes such an observer and nobody else sees it, so its method is never replaced.
        IMediator* mediator = nullptr;

        void Notify(INotification& notification) const {
            if (mediator != nullptr) {
                mediator->HandleNotification(notification);
            } else {
                observer->NotifyObserver(notification);
            }
        }
    };
    using Observers = std::vector<Entry>;

    /// A counted hold on a list; the last one let go deletes it.
    class Hold {
      public:
        Hold() = default;
        explicit Hold(ObserverList* list) : list_(list) {
            if (list_ != nullptr) {
                ++list_->holders_;
            }
        }
        Hold(const Hold& other) : Hold(other.list_) {}
        Hold(Hold&& other) noexcept : list_(std::exchange(other.list_, nullptr)) {}
        Hold& operator=(Hold other) noexcept {
            std::swap(list_, other.list_);
            return *this;
        }
        ~Hold() {
            if (list_ != nullptr && --list_->holders_ == 0) {
                Delete(list_);
            }
        }

        explicit operator bool() const { return list_ != nullptr; }
        ObserverList* get() const { return list_; }
        const Observers& observers() const { return list_->observers_; }
        /// The list to change: this one when nobody else holds it, otherwise a copy this hold moves to.
        Observers& Writable();

        /// Out of line: a send's hold is never the last one, and its path stays short.
        [[gnu::noinline]] static void Delete(ObserverList* list) { delete list; }

      private:
        ObserverList* list_ = nullptr;
    };

    /// A hold on a list known to be there, as a send takes one.
    class Pin {
      public:
        explicit Pin(ObserverList& list) : list_(list) { ++list_.holders_; }
        Pin(const Pin&) = delete;
        Pin& operator=(const Pin&) = delete;
        ~Pin() {
            if (--list_.holders_ == 0) {
                Hold::Delete(&list_);
            }
        }

      private:
        ObserverList& list_;
    };

    static Hold Make() { return Hold(new ObserverList()); }

  private:
    ObserverList() = default;
    ObserverList(const ObserverList& other) : observers_(other.observers_) {}

    Observers observers_;
    size_t holders_ = 0;
};

inline ObserverList::Observers& ObserverList::Hold::Writable() {
    if (list_->holders_ > 1) {
        *this = Hold(new ObserverList(*list_));
    }
    return list_->observers_;
}

}  // namespace zentik::framework
