#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// File names handed out in natural order of their names without extension (Level2 before
/// Level10), ties by the whole name. The first comes without ordering the rest: a start mostly
/// asks for that one alone, and ordering every name cost more than reading it.
class NaturalNameQueue {
  public:
    NaturalNameQueue() = default;
    explicit NaturalNameQueue(std::vector<std::string> fileNames) : names_(std::move(fileNames)) {}

    bool empty() const { return next_ == names_.size(); }
    size_t size() const { return names_.size() - next_; }
    /// The next name in order; the queue must not be empty.
    std::string Pop();

    /// The order the queue hands names out in.
    static bool Less(std::string_view a, std::string_view b);

  private:
    std::vector<std::string> names_;
    size_t next_ = 0;
    bool ordered_ = false;
};

}  // namespace engine
