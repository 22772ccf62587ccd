#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/SkinData.h"

/// One row of the skin shop: a skin's state frame, preview and "USE"/"USING" label or price.
class UISkinItem : public engine::Component {
  public:
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Image> imgPreview;
    std::shared_ptr<engine::Sprite> spUsing;
    std::shared_ptr<engine::Sprite> spLock;
    std::shared_ptr<engine::Sprite> spUnlock;
    engine::Ref<engine::Text> txtName;
    engine::Ref<engine::Text> txtCoin;
    /// The catalogue's own record: changes to it are changes to the catalogue.
    std::shared_ptr<SkinData> skinData;

    void Reflect(engine::Fields& f) override;
    void Init(std::shared_ptr<SkinData> skin);
    void DisSelect();
    /// Bound in the row template to the row's button.
    void OnClick();

  private:
    void OnPrice(int32_t coin);
    void ShowWorn();
    void SetShown(const engine::Ref<engine::Text>& label, bool shown);
};
