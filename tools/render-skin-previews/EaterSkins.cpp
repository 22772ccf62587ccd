/*
 * Turns the parsed scene and catalogue into one flat EaterSkins value, going from the board
 * component to the eater, its core and the per-id arrays. Read drives it: it finds the
 * GameManager, lets ReadEater fill the material and core, has ReadIds collect the ids, then uses
 * each id as an index into the board's lists. The Find helpers return pointers into the JSON tree
 * or null, so their results are good only while the tree in Read lives and stays unchanged. The
 * first fault ends the work with a message that begins with the name of the text at fault.
 */
#include "EaterSkins.h"

#include <sstream>

#include "engine/data/Json.h"

namespace skinpreviews {

namespace {

using engine::Json;

// The first component of the wanted type wins. Null stands both for an object without a components
// array and for one where nothing matches, so callers need a single test.
const Json* FindComponent(const Json& object, const std::string& type) {
    if (!object.contains("components") || !object["components"].is_array()) {
        return nullptr;
    }
    for (const Json& component : object["components"]) {
        if (component.is_object() && component.value("type", "") == type) {
            return &component;
        }
    }
    return nullptr;
}

const Json* FindNamed(const Json& list, const std::string& name) {
    if (!list.is_array()) {
        return nullptr;
    }
    for (const Json& object : list) {
        if (object.is_object() && object.value("name", "") == name) {
            return &object;
        }
    }
    return nullptr;
}

/// An object of the scene by its path from the scene root ("Player/Core").
const Json* FindByPath(const Json& scene, const std::string& path) {
    std::istringstream parts(path);
    std::string name;
    // Each step searches one level: for "Player/Core" the first pass looks among the scene's root
    // objects and the second among Player's children. The first object with a matching name is
    // taken, with no return to a later namesake if the rest of the path fails. An empty path gives
    // no parts, so the result stays null.
    const Json* list = &scene["objects"];
    const Json* found = nullptr;
    while (std::getline(parts, name, '/')) {
        found = list != nullptr ? FindNamed(*list, name) : nullptr;
        if (found == nullptr) {
            return nullptr;
        }
        // An object without children leaves the list null, which makes a further path part fail
        // instead of searching the old level again.
        list = found->contains("children") ? &(*found)["children"] : nullptr;
    }
    return found;
}

// Looks at the root objects alone and does not go down into their children; the first match in
// scene order is returned.
const Json* FindComponentAnywhere(const Json& scene, const std::string& type) {
    for (const Json& object : scene["objects"]) {
        if (const Json* component = FindComponent(object, type)) {
            return component;
        }
    }
    return nullptr;
}

// Accepts null so that the result of FindComponent can be passed straight in. A missing component,
// a missing key and a value of another type all come back as the empty string, which callers treat
// as absent.
std::string StringField(const Json* component, const std::string& key) {
    if (component == nullptr || !component->contains(key) || !(*component)[key].is_string()) {
        return "";
    }
    return (*component)[key].get<std::string>();
}

std::vector<std::string> StringList(const Json& component, const std::string& key) {
    std::vector<std::string> out;
    if (component.contains(key) && component[key].is_array()) {
        for (const Json& item : component[key]) {
            // A non-string item keeps its place as an empty string, because positions are skin ids
            // here: ["a", null, "b"] must leave "b" at 2. Read later refuses an id that lands on
            // the empty entry.
            out.push_back(item.is_string() ? item.get<std::string>() : "");
        }
    }
    return out;
}

// Falls back to a scale of 1 as a whole: one entry that is not a number discards the other two as
// well.
engine::Vec3 LocalScale(const Json& object) {
    if (!object.contains("transform") || !object["transform"].contains("scale")) {
        return {1, 1, 1};
    }
    const Json& s = object["transform"]["scale"];
    if (!s.is_array() || s.size() != 3 || !s[0].is_number() || !s[1].is_number() || !s[2].is_number()) {
        return {1, 1, 1};
    }
    return {s[0].get<float>(), s[1].get<float>(), s[2].get<float>()};
}

bool ReadEater(const Json& scene, const std::string& sceneName, const Json& board, EaterSkins& out,
               std::string& error) {
    // The board names the eater by a scene path, and the Player component on that object names the
    // core the same way, again from the scene root.
    const std::string playerPath = StringField(&board, "player");
    const Json* player = FindByPath(scene, playerPath);
    const Json* playerComponent = player != nullptr ? FindComponent(*player, "Player") : nullptr;
    if (playerComponent == nullptr) {
        error = sceneName + ": the board's \"player\" (\"" + playerPath + "\") is no object with a Player";
        return false;
    }
    out.material = StringField(FindComponent(*player, "MeshRenderer"), "sharedMaterial");
    if (out.material.empty()) {
        error = sceneName + ": the eater \"" + playerPath + "\" has no MeshRenderer with a sharedMaterial";
        return false;
    }
    // The core is drawn too: it shows through the eater's hole in the game.
    const std::string corePath = StringField(playerComponent, "center");
    // A core is optional: with no path, or a path that leads nowhere, the core fields keep their
    // defaults and the read still succeeds.
    if (const Json* core = corePath.empty() ? nullptr : FindByPath(scene, corePath)) {
        const Json* renderer = FindComponent(*core, "MeshRenderer");
        out.coreMesh = StringField(renderer, "mesh");
        out.coreMaterial = StringField(renderer, "sharedMaterial");
        out.coreScale = LocalScale(*core);
    }
    return true;
}

bool ReadIds(const std::string& catalogueText, const std::string& catalogueName, std::vector<int>& ids,
             std::string& error) {
    Json catalogue;
    if (!engine::ParseJson(catalogueText, catalogue, error)) {
        error = catalogueName + ": " + error;
        return false;
    }
    if (!catalogue.is_object() || !catalogue.contains("GridData") || !catalogue["GridData"].is_array()) {
        error = catalogueName + ": no \"GridData\" list of skins";
        return false;
    }
    for (const Json& skin : catalogue["GridData"]) {
        if (!skin.is_object() || !skin.contains("skinId") || !skin["skinId"].is_number_integer()) {
            error = catalogueName + ": a skin without an integer \"skinId\"";
            return false;
        }
        // Ids keep the catalogue's order and duplicates stay. An empty GridData is accepted and
        // yields no ids.
        ids.push_back(skin["skinId"].get<int>());
    }
    return true;
}

}  // namespace

std::optional<EaterSkins> EaterSkins::Read(const std::string& sceneText, const std::string& sceneName,
                                           const std::string& catalogueText, const std::string& catalogueName,
                                           std::string& error) {
    Json scene;
    if (!engine::ParseJson(sceneText, scene, error)) {
        error = sceneName + ": " + error;
        return std::nullopt;
    }
    if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array()) {
        error = sceneName + ": no \"objects\" list";
        return std::nullopt;
    }
    const Json* board = FindComponentAnywhere(scene, "GameManager");
    if (board == nullptr) {
        error = sceneName + ": no GameManager";
        return std::nullopt;
    }
    EaterSkins out;
    if (!ReadEater(scene, sceneName, *board, out, error)) {
        return std::nullopt;
    }
    std::vector<int> ids;
    if (!ReadIds(catalogueText, catalogueName, ids, error)) {
        return std::nullopt;
    }
    const std::vector<std::string> meshes = StringList(*board, "meshSkins");
    const std::vector<std::string> textures = StringList(*board, "texSkins");
    for (int id : ids) {
        const auto index = static_cast<size_t>(id);
        // The two lists may differ in length, so both are checked: with 3 meshes and 2 textures,
        // id 2 is refused although it has a mesh. A single bad id fails the whole read, not just
        // that skin.
        if (id < 0 || index >= meshes.size() || index >= textures.size() || meshes[index].empty() ||
            textures[index].empty()) {
            error = catalogueName + ": skin " + std::to_string(id) +
                    " has no entry in meshSkins and texSkins of " + sceneName;
            return std::nullopt;
        }
        out.skins.push_back({id, meshes[index], textures[index]});
    }
    return out;
}

}  // namespace skinpreviews
