#pragma once

#include <string>

namespace engine {

/// A shared resource loaded by path (clip, mesh, texture, sprite, material, template).
/// Assets made at run time have an empty path.
class Asset {
  public:
    virtual ~Asset() = default;
    const std::string& path() const { return path_; }
    void SetPath(std::string path) { path_ = std::move(path); }

  private:
    std::string path_;
};

}  // namespace engine
