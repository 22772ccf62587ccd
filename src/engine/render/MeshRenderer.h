#pragma once

#include <cstddef>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/LiveList.h"

namespace engine {

class Material;
class Mesh;

/// Draws a mesh with a material at its object's world placement.
///
/// sharedMaterial is the material a template (or code) names; it may be shared by many
/// objects. material() gives the object its own copy, made from sharedMaterial on first use,
/// so each piece or tile can have its own colour; from then on the object is drawn with it.
/// Cloning an object gives the clone a fresh copy of the source's own material (same colour
/// and texture), never the source's copy itself.
class MeshRenderer : public Component {
  public:
    // First, so that it sits in Component's tail padding rather than after the pointers.
    bool castShadows = false;
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> sharedMaterial;

    // From a pool of their own: a board's tiles make them by the hundred. A derived type's come
    // from the general heap.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

    void Reflect(Fields& f) override;
    /// The fields of Reflect, copied without listing them: a board clones a tile hundreds of times.
    bool CopyFieldsFrom(const Component& source, const FieldCloneContext& ctx) override;
    /// A live renderer is listed in its scene's Registry<MeshRenderer>, which the renderer draws.
    void OnEnable() override;
    void OnDisable() override;

    /// The object's own material instance, made on first use.
    std::shared_ptr<Material> material();
    bool hasOwnMaterial() const { return own_.material != nullptr; }
    /// Names a new shared material and drops the object's own copy.
    void SetSharedMaterial(std::shared_ptr<Material> m);
    /// What the renderer draws with: the own copy when there is one, else sharedMaterial.
    const std::shared_ptr<Material>& drawMaterial() const {
        return own_.material ? own_.material : sharedMaterial;
    }

    /// Holder of the own copy in the field list, so that cloning copies it deeply.
    struct OwnMaterial {
        std::shared_ptr<Material> material;
    };

  private:
    friend class LiveList<MeshRenderer>;
    OwnMaterial own_;
    LiveSlot liveSlot_;
};

}  // namespace engine
