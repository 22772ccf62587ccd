#pragma once

#include <cstdint>
#include <string>

namespace zentik::framework {

struct ObserverSlot;

/// A notification name for a sender that sends it often: the bus keeps in it where it files the
/// name, so its sends skip the name's lookup. It stands wherever the name's text does.
class NotificationName {
  public:
    explicit NotificationName(std::string text) : text_(std::move(text)) {}

    const std::string& text() const { return text_; }
    operator const std::string&() const { return text_; }

  private:
    friend class ObserverTable;

    std::string text_;
    // The table's layout when the slot was found: a slot stays where it is until the table grows.
    mutable uint64_t layout_ = 0;
    mutable const ObserverSlot* slot_ = nullptr;
};

}  // namespace zentik::framework
