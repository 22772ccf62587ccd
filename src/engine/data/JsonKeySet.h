#pragma once

#include <string_view>
#include <unordered_set>
#include <vector>

namespace engine {

/// The keys met so far in one JSON object, to find one repeated. Small objects are searched in a
/// row; an index is made once one has many keys.
class JsonKeySet {
  public:
    void clear();
    /// Adds key; true when it was there already.
    bool Repeated(std::string_view key);

  private:
    std::vector<std::string_view> keys_;
    std::unordered_set<std::string_view> index_;
};

}  // namespace engine
