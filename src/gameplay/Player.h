/*
 * Declares a component that is driven through its overrides: set-up, a per-frame update, trigger
 * contacts and notifications from the bus. The movement state is public, so code outside the class
 * can read and change it, and both flags start out false.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "framework/ComponentEx.h"
#include "gameplay/Center.h"

/// The eater: follows the drag within the board's bounds and collects good cubes and coins.
class Player : public zentik::framework::ComponentEx {
  public:
    std::shared_ptr<engine::AudioClip> eatClip;
    std::shared_ptr<engine::AudioClip> coinClip;
    engine::Ref<Center> center;
    float moveSpeed = 1;
    float xSpeed = 0;
    float ySpeed = 0;
    bool canMove = false;
    bool isOver = false;

    static constexpr float kMaxX = 9.1f;
    static constexpr float kMaxY = 18.1f;
    // Lies inside both limits when they are taken either side of zero: x is 0 against 9.1, and y
    // is 16.5 against 18.1.
    static constexpr engine::Vec3 kStartPosition{0, -16.5f, -1};

    void Reflect(engine::Fields& f) override;
    void Init() override;
    std::vector<std::string> ListNotificationInterests() override;
    void HandleNotification(zentik::framework::INotification& notification) override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void GameOver();
    void Move();

  private:
    void Complete();
    void KnockAway(engine::SceneObject& piece);
    void StopPop();
};
