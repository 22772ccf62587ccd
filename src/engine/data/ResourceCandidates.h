#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/data/Resources.h"

namespace engine {

/// Walks the names a resource path may stand for, beside the kept resource folder: the path
/// itself, then the path with each extension, until attempt(folder, name) takes one. The name it
/// took, or nothing when none was taken or the path leaves the folder.
template <class Extensions, class Attempt>
std::optional<std::string> FirstResourceCandidate(std::string_view path, const Extensions& extensions,
                                                  Attempt&& attempt) {
    auto relative = Resources::InsideRoot(path);
    int folder = Resources::RootFolder();
    if (!relative || folder < 0) {
        return std::nullopt;
    }
    std::string candidate(*relative);
    if (attempt(folder, candidate)) {
        return candidate;
    }
    const size_t stem = candidate.size();
    for (const auto& ext : extensions) {
        candidate.resize(stem);
        candidate += ext;
        if (attempt(folder, candidate)) {
            return candidate;
        }
    }
    return std::nullopt;
}

}  // namespace engine
