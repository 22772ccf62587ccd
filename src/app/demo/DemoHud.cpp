/*
 * Keeps the count of knocked cubes and shows it on the label. DemoEater raises it through
 * AddKnocked, and the reset button sets it to zero and rebuilds the grid. Both paths end in
 * Refresh, which is what writes the text.
 */
#include "app/demo/DemoHud.h"

#include "app/demo/DemoGrid.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/data/Fields.h"
#include "engine/data/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

void DemoHud::Reflect(engine::Fields& f) {
    f("counterLabel", counterLabel)("resetButton", resetButton)("grid", grid)("clickSound", clickSound);
}

void DemoHud::Start() {
    if (resetButton) {
        resetListener_ = resetButton->onClick.AddListener([this] { OnResetClick(); });
    }
    // Locating the file first means a missing click gives one warning and no audio source, which
    // OnResetClick then skips.
    if (!clickSound.empty() && engine::Resources::Locate(clickSound, {".wav"})) {
        clickSource_ = sceneObject().AddComponent<engine::AudioSource>();
        clickSource_->clip = engine::Resources::Load<engine::AudioClip>(clickSound);
    } else {
        engine::Log::Warning("demo: no click sound at \"" + clickSound + "\"; the button stays silent");
    }
    Refresh();
}

void DemoHud::OnDestroy() {
    // The listener captures this, so it must not stay on a button that outlives the HUD.
    if (resetButton) {
        resetButton->onClick.RemoveListener(resetListener_);
    }
}

void DemoHud::AddKnocked() {
    ++knocked_;
    Refresh();
}

void DemoHud::OnResetClick() {
    if (clickSource_ && clickSource_->clip) {
        clickSource_->Play();
    }
    knocked_ = 0;
    if (grid) {
        grid->Rebuild();
    }
    Refresh();
}

void DemoHud::Refresh() {
    if (!counterLabel) {
        return;
    }
    // The total is the number of grid cells, 256 for 16 by 16, not the cubes still standing.
    int total = grid ? grid->cubeCount() : 0;
    counterLabel->text = "Knocked off " + std::to_string(knocked_) + " of " + std::to_string(total);
}
