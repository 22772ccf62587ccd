#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/LiveList.h"
#include "engine/data/EnumRange.h"
#include "engine/render/Ray.h"

namespace engine {

/// A perspective view of the scene. The camera looks along its local +z with local +x to the
/// right and +y up (the scene data's left-handed convention).
class Camera : public Component {
  public:
    enum class ClearFlags { SolidColor = 0, DepthOnly = 1, Nothing = 2 };

    /// Vertical field of view in degrees.
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    ClearFlags clearFlags = ClearFlags::SolidColor;
    /// Cameras draw in ascending depth.
    float depth = 0;

    void Reflect(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

    /// The first enabled camera on an object tagged "MainCamera", else the first enabled camera
    /// of the active scene (in the order they were enabled); null when there is none.
    static Camera* main();

    /// Screen width ÷ height of engine::Platform (9 ÷ 16 without a platform).
    static float aspect();
    /// World → OpenGL eye space (looking down −z). It mirrors z, so it flips triangle winding.
    Mat4 viewMatrix() const;
    Mat4 projectionMatrix() const;

    /// World units per screen pixel on the plane z = planeZ, measured at the point straight
    /// ahead of the camera (0 when the plane is behind it or edge-on).
    float WorldUnitsPerPixel(float planeZ) const;
    /// A world point to screen pixels (origin lower-left) and depth along the view; z < 0 is behind.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    /// The ray from the eye through a screen pixel (origin lower-left).
    Ray ScreenPointToRay(Vec2 screen) const;
    /// Where the ray through a screen pixel meets the plane z = planeZ; empty when the plane is
    /// edge-on to that ray or behind the camera.
    std::optional<Vec3> ScreenToPlane(Vec2 screen, float planeZ) const;

  private:
    friend class LiveList<Camera>;
    LiveSlot liveSlot_;
};

template <>
struct EnumRange<Camera::ClearFlags> {
    static constexpr Camera::ClearFlags kFirst = Camera::ClearFlags::SolidColor,
                                        kLast = Camera::ClearFlags::Nothing;
};

}  // namespace engine
