#pragma once

#include <cstdint>
#include <memory>

namespace engine {

/// Base of everything a Ref can point to: scene objects and components. It carries a liveness
/// token that weak handles observe, so a handle reads empty once the object is gone.
class Object {
  public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    uint64_t instanceId() const { return instanceId_; }
    std::weak_ptr<const void> livenessToken() const { return alive_; }

  protected:
    Object();

  private:
    friend class Scene;
    /// Handles read empty from now on, although the memory lives on until the scene frees it.
    void Expire() { alive_.reset(); }

    std::shared_ptr<const void> alive_;
    uint64_t instanceId_;
};

}  // namespace engine
