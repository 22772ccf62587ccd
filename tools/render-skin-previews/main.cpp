// render-skin-previews [--resources DIR] [--out DIR] [--only ID]: draws every skin of the
// catalogue as the game dresses the eater, with the desktop renderer, into a 200 x 200 PNG on a
// transparent background: OUT/<id>.png (default: the resources' UI/UISkin/Skin, where the shop
// loads them). Runs without a display (SDL's offscreen driver, Mesa's software GL) unless
// SDL_VIDEODRIVER says otherwise. Exit status 0 when every preview was written, 1 otherwise, 2 on
// a usage fault.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "EaterSkins.h"
#include "PreviewStudio.h"
#include "engine/EngineTypes.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"

namespace fs = std::filesystem;

namespace {

// Resource names relative to the root, without an extension; the messages below add ".json" to
// them.
constexpr const char* kScene = "Scenes/Game";
constexpr const char* kCatalogue = "StreamingAssets/SkinData";

struct Options {
    fs::path resources = GRIDEATER_RESOURCES_DIR;
    fs::path out;
    // -1 means no filter; ParseOptions refuses negative ids, so the two cannot be confused.
    int only = -1;
};

void PrintUsage(std::ostream& out) {
    out << "usage: render-skin-previews [--resources DIR] [--out DIR] [--only ID]\n"
           "  Renders each skin of "
        << kCatalogue << ".json as the eater of " << kScene
        << ".json\n"
           "  into OUT/<id>.png, 200 x 200 with a transparent background.\n"
           "  --resources DIR  the resource folder (default " GRIDEATER_RESOURCES_DIR
           ")\n"
           "  --out DIR        where the pictures go (default the resources' UI/UISkin/Skin)\n"
           "  --only ID        just this skin id\n";
}

/// 0 to go on, otherwise the exit status.
int ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that needs a value but stands last fails this test and falls through to the
        // final branch, which reports it as incomplete.
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            PrintUsage(std::cout);
            // Help ends the run without being a fault, so it needs a value apart from 0, which
            // means go on; main turns it into exit status 0.
            return -1;
        } else if (arg == "--resources" && hasValue) {
            options.resources = argv[++i];
        } else if (arg == "--out" && hasValue) {
            options.out = argv[++i];
        } else if (arg == "--only" && hasValue) {
            char* end = nullptr;
            const long id = std::strtol(argv[++i], &end, 10);
            // The whole argument must be a number: "abc" leaves end at its start, and "12x" leaves
            // it at the x. Both are refused.
            if (end == argv[i] || *end != '\0' || id < 0) {
                std::cerr << "render-skin-previews: --only wants a skin id, not \"" << argv[i] << "\"\n";
                return 2;
            }
            options.only = static_cast<int>(id);
        } else {
            std::cerr << "render-skin-previews: unknown or incomplete option " << arg << "\n";
            PrintUsage(std::cerr);
            return 2;
        }
    }
    // Filled in after the loop so that the default follows --resources wherever it stands on the
    // command line: with --resources R the pictures go to R/UI/UISkin/Skin.
    if (options.out.empty()) {
        options.out = options.resources / "UI" / "UISkin" / "Skin";
    }
    return 0;
}

std::optional<skinpreviews::EaterSkins> ReadSkins() {
    auto scene = engine::Resources::ReadText(kScene);
    auto catalogue = engine::Resources::ReadText(kCatalogue);
    if (!scene || !catalogue) {
        // If both texts are missing, only the scene is named.
        engine::Log::Error("cannot read " +
                           (engine::Resources::Root() / (scene ? kCatalogue : kScene)).string() + ".json");
        return std::nullopt;
    }
    std::string error;
    auto skins = skinpreviews::EaterSkins::Read(*scene, std::string(kScene) + ".json", *catalogue,
                                                std::string(kCatalogue) + ".json", error);
    if (!skins) {
        engine::Log::Error(error);
    }
    return skins;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (int status = ParseOptions(argc, argv, options); status != 0) {
        return status < 0 ? 0 : status;
    }
    // The final 0 keeps a value already in the environment, so a caller can choose another driver.
    // Both variables have to be set before SDL and GL start up in studio.Open.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);  // the same pixels on every machine with Mesa
    // The root comes before any loading: ReadSkins reads below it, and the studio uses it both for
    // the streaming assets folder and for its messages.
    engine::Resources::SetRoot(options.resources);
    engine::RegisterEngineTypes();

    auto skins = ReadSkins();
    if (!skins) {
        return 1;
    }
    if (options.only >= 0) {
        // The filter runs after the whole catalogue has been checked against the scene, so a
        // broken entry for another id still stops a run with --only. Several entries with the same
        // id all stay and write to the same file.
        std::erase_if(skins->skins, [&](const auto& skin) { return skin.skinId != options.only; });
        if (skins->skins.empty()) {
            std::cerr << "render-skin-previews: no skin with id " << options.only << " in the catalogue\n";
            return 1;
        }
    }
    // The studio is opened once and used for each skin, so the window and renderer are set up a
    // single time.
    skinpreviews::PreviewStudio studio{skinpreviews::PreviewStudio::Look{}};
    if (!studio.Open()) {
        return 1;
    }
    bool failed = false;
    for (const auto& skin : skins->skins) {
        auto picture = studio.Render(*skins, skin);
        const fs::path file = options.out / (std::to_string(skin.skinId) + ".png");
        if (!picture || !picture->SavePng(file)) {
            failed = true;
            // One failed skin does not stop the rest: the remaining pictures are still written,
            // and the exit status of 1 tells that something is missing. A line is printed only for
            // files that were saved.
            continue;
        }
        std::cout << file.string() << "  " << skin.mesh << " + " << skin.texture << "\n";
    }
    return failed ? 1 : 0;
}
