#pragma once

#include <type_traits>
#include <utility>

#include "engine/core/Math.h"
#include "engine/tween/TweenBase.h"

namespace engine {

namespace tween_values {

inline float Sub(float a, float b) {
    return a - b;
}
inline Vec3 Sub(Vec3 a, Vec3 b) {
    return a - b;
}
inline Color Sub(Color a, Color b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
inline float AddScaled(float a, float change, float s) {
    return a + change * s;
}
inline Vec3 AddScaled(Vec3 a, Vec3 change, float s) {
    return a + change * s;
}
inline Color AddScaled(Color a, Color change, float s) {
    return {a.r + change.r * s, a.g + change.g * s, a.b + change.b * s, a.a + change.a * s};
}

}  // namespace tween_values

/// Tweens any float, Vec3 or Color that a getter reads and a setter writes. The getter is read once,
/// when the tween starts; the setter gets every frame's value.
template <class T, class Getter, class Setter>
class ValueTween final : public TweenBase {
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, Vec3> || std::is_same_v<T, Color>,
                  "tweened values are float, Vec3 or Color");

  public:
    ValueTween(Object& owner, Getter getter, Setter setter, T end, float duration)
        : TweenBase(owner, duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

  protected:
    void Begin() override {
        start_ = getter_();
        change_ = tween_values::Sub(end_, start_);
    }
    void Apply(float eased) override { setter_(tween_values::AddScaled(start_, change_, eased)); }
    void Shift(int64_t loops) override {
        start_ = tween_values::AddScaled(start_, change_, static_cast<float>(loops));
    }

  private:
    Getter getter_;
    Setter setter_;
    T end_;
    T start_{};
    T change_{};
};

}  // namespace engine
