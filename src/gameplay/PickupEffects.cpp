/*
 * Shows a visible answer to a pickup: a scale pop on its own object, a particle burst at the piece
 * and, for coins, a rising label. Start builds fixed sets of bursts and labels, and Answer draws
 * on them in rotation, so a busy one is restarted once the turn comes back to it. Awake records
 * the resting scale that each pop returns to.
 */
#include "gameplay/PickupEffects.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/Block.h"

namespace {

engine::ParticleSystem* MakeBurst(engine::SceneObject* parent) {
    auto* system = engine::CreateObject("PickupBurst", parent)->AddComponent<engine::ParticleSystem>();
    system->duration = 0.3f;
    system->burstCount = 10;
    system->startLifetime = 0.45f;
    system->startSpeed = 7;
    system->startSpeedMin = 3;
    system->startSize = 0.35f;
    system->endSizeFactor = 0.2f;
    system->gravity = {0, -6, 0};
    system->radius = 0.3f;
    system->maxParticles = 40;
    return system;
}

engine::Text* MakeLabel(engine::SceneObject* canvas) {
    engine::SceneObject* object = engine::CreateObject("PlusOne", canvas);
    auto* rect = object->AddComponent<engine::RectTransform>();
    // Both anchors sit on one corner, so the label keeps its own size and its anchored position is
    // an offset from that corner.
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetSizeDelta({240, 120});
    auto* text = object->AddComponent<engine::Text>();
    text->text = "+1";
    text->fontSize = 72;
    text->fontStyle = engine::FontStyle::Bold;
    object->SetActive(false);
    return text;
}

}  // namespace

void PickupEffects::Awake() {
    // Taken once, before any pop, so that pops in quick succession cannot add up to a larger
    // eater.
    baseScale_ = transform().localScale();
}

void PickupEffects::Start() {
    Build();
}

void PickupEffects::Build() {
    engine::SceneObject* holder = engine::CreateObject("PickupEffects");
    for (int i = 0; i < kBursts; ++i) {
        bursts_.emplace_back(MakeBurst(holder));
    }
    // Under the screens: a result screen covers a "+1" still rising.
    engine::SceneObject* canvasObject = engine::CreateObject("PickupLabels");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->sortingOrder = -1;
    labelCanvas_ = canvas;
    for (int i = 0; i < kLabels; ++i) {
        labels_.emplace_back(MakeLabel(canvasObject));
    }
}

void PickupEffects::Answer(engine::SceneObject& piece, bool coin) {
    Pop();
    engine::Vec3 at = piece.transform().position();
    const Block* block = piece.GetComponent<Block>();
    // A piece that is neither a coin nor a Block gets a white burst.
    Burst(at, coin ? kCoinColor : (block != nullptr ? block->blockColor : engine::Color::White()));
    if (coin) {
        FloatLabel(at);
    }
}

void PickupEffects::Pop() {
    // The pop belongs to this component, not to the transform, so ending it leaves tweens started
    // on the transform alone. With a base scale of 1 the eater jumps to 1.2 and shrinks back to 1
    // in 0.2 seconds.
    engine::Tween::Kill(*this);
    transform().SetLocalScale(baseScale_ * kPopScale);
    engine::Tween::To(
        *this, [this] { return transform().localScale(); },
        [this](engine::Vec3 scale) { transform().SetLocalScale(scale); }, baseScale_, kPopSeconds);
}

void PickupEffects::ResetPop() {
    engine::Tween::Kill(*this);
    transform().SetLocalScale(baseScale_);
}

void PickupEffects::Burst(engine::Vec3 at, engine::Color color) {
    // Before Start has built the bursts there is nothing to play, and the modulo below would
    // divide by zero.
    if (bursts_.empty()) {
        return;
    }
    engine::ParticleSystem* system = bursts_[nextBurst_].get();
    // The turn moves on before the null check, so a destroyed burst costs one effect and not all
    // later ones. With six bursts the index runs 0 to 5 and then returns to 0.
    nextBurst_ = (nextBurst_ + 1) % bursts_.size();
    if (system == nullptr) {
        return;
    }
    system->transform().SetPosition(at);
    system->startColor = color;
    system->endColor = {color.r, color.g, color.b, 0};
    system->Play();
}

void PickupEffects::FloatLabel(engine::Vec3 at) {
    engine::Camera* camera = engine::Camera::main();
    engine::Canvas* canvas = labelCanvas_.get();
    if (labels_.empty() || camera == nullptr || canvas == nullptr) {
        return;
    }
    engine::Text* text = labels_[nextLabel_].get();
    nextLabel_ = (nextLabel_ + 1) % labels_.size();
    if (text == nullptr) {
        return;
    }
    // The point is projected once, so the label rises from where the piece was touched and does
    // not follow it.
    engine::Vec3 screen = camera->WorldToScreenPoint(at);
    engine::Vec2 start = canvas->ScreenToCanvas({screen.x, screen.y});
    // A label still rising starts over.
    engine::Tween::Kill(*text);
    // Restores full alpha, which the previous fade took down to 0.
    text->color = kCoinColor;
    text->sceneObject().SetActive(true);
    engine::RectTransform* rect = text->rectTransform();
    rect->SetAnchoredPosition(start);
    engine::Tween::To(
        *text, [rect] { return rect->anchoredPosition().y; },
        [rect](float y) {
            rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
        },
        start.y + kLabelRise, kLabelSeconds);
    // The closing callback goes through a Ref because the label may be destroyed before the fade
    // ends.
    engine::Ref<engine::Text> label(text);
    engine::Tween::ToAlpha(
        *text, [text] { return text->color; }, [text](engine::Color c) { text->color = c; }, 0, kLabelSeconds)
        .SetEase(engine::Ease::InQuad)
        .OnComplete([label] {
            if (auto* done = label.get()) {
                done->sceneObject().SetActive(false);
            }
        });
}
