#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

/// Answers every pickup of the eater it sits on: the eater pops, a few particles fly off in the
/// piece's colour, and a coin leaves a "+1" that rises and fades. Its bursts and labels are made
/// once, when it starts, and taken in turn, so no pickup ever makes an object.
class PickupEffects : public engine::Component {
  public:
    static constexpr int kBursts = 6;
    static constexpr int kLabels = 4;
    static constexpr float kPopScale = 1.2f;
    static constexpr float kPopSeconds = 0.2f;
    static constexpr float kLabelSeconds = 0.7f;
    /// Canvas units the "+1" rises while it fades.
    static constexpr float kLabelRise = 150;
    static constexpr engine::Color kCoinColor{1, 0.84f, 0.3f, 1};

    void Awake() override;
    void Start() override;

    void Answer(engine::SceneObject& piece, bool coin);
    /// Back to the eater's own size with no pop under way (a new run, the end of one).
    void ResetPop();

    const std::vector<engine::Ref<engine::ParticleSystem>>& bursts() const { return bursts_; }
    const std::vector<engine::Ref<engine::Text>>& labels() const { return labels_; }

  private:
    void Build();
    void Pop();
    void Burst(engine::Vec3 at, engine::Color color);
    void FloatLabel(engine::Vec3 at);

    engine::Vec3 baseScale_{1, 1, 1};
    std::vector<engine::Ref<engine::ParticleSystem>> bursts_;
    std::vector<engine::Ref<engine::Text>> labels_;
    engine::Ref<engine::Canvas> labelCanvas_;
    size_t nextBurst_ = 0;
    size_t nextLabel_ = 0;
};
