#pragma once

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/Json.h"

/// A list of records in its file form: an object with the single key "GridData" holding the
/// array of elements, whatever the element type. T converts through to_json/from_json
/// (found by argument-dependent lookup, as for any engine::Json value).
template <class T>
class Serialization {
  public:
    std::vector<T> GridData;

    Serialization() = default;
    /// Keeps the given list itself (moved in, not copied).
    explicit Serialization(std::vector<T> list) : GridData(std::move(list)) {}

    std::vector<T>& ToList() { return GridData; }
    const std::vector<T>& ToList() const { return GridData; }

    engine::Json ToJson() const {
        engine::Json elements = engine::Json::array();
        for (const auto& element : GridData) {
            elements.push_back(engine::Json(element));
        }
        engine::Json json = engine::Json::object();
        json["GridData"] = std::move(elements);
        return json;
    }

    /// Compact text: an empty list is {"GridData":[]}.
    std::string ToText() const { return ToJson().dump(); }

    /// Reads the file form. On a fault returns false, leaves out unchanged and says what is
    /// wrong in error ("GridData[2]: ..." for an element).
    static bool FromJson(const engine::Json& json, Serialization& out, std::string& error) {
        if (!json.is_object()) {
            error = "expected an object with the key \"GridData\"";
            return false;
        }
        auto it = json.find("GridData");
        if (it == json.end()) {
            error = "lacks the key \"GridData\"";
            return false;
        }
        if (!it->is_array()) {
            error = "\"GridData\" is not an array";
            return false;
        }
        std::vector<T> list;
        list.reserve(it->size());
        for (size_t i = 0; i < it->size(); ++i) {
            try {
                list.push_back((*it)[i].template get<T>());
            } catch (const std::exception& e) {
                error = "GridData[" + std::to_string(i) + "]: " + e.what();
                return false;
            }
        }
        out.GridData = std::move(list);
        return true;
    }

    /// Parses text and reads it; a JSON fault is reported with its line and column.
    static bool FromText(const std::string& text, Serialization& out, std::string& error) {
        engine::Json json;
        if (!engine::ParseJson(text, json, error)) {
            return false;
        }
        return FromJson(json, out, error);
    }
};
