#include "level/GridDataSax.h"

#include <cstdint>

namespace {

enum class Kind { String, Integer, Number, Bool, List, Vector };

struct FieldInfo {
    Kind kind;
    Kind element;  // lists only
};

// In the order of GridData::Keys().
const FieldInfo kFields[] = {
    {Kind::String, Kind::String},   {Kind::Integer, Kind::Integer}, {Kind::Integer, Kind::Integer},
    {Kind::Integer, Kind::Integer}, {Kind::Number, Kind::Number},   {Kind::Bool, Kind::Bool},
    {Kind::List, Kind::Number},     {Kind::List, Kind::Vector},     {Kind::Integer, Kind::Integer},
    {Kind::Number, Kind::Number},   {Kind::Number, Kind::Number},   {Kind::Number, Kind::Number},
    {Kind::Integer, Kind::Integer}, {Kind::Integer, Kind::Integer}, {Kind::Vector, Kind::Vector},
    {Kind::List, Kind::Integer},    {Kind::Bool, Kind::Bool},
};
constexpr int kUnknown = -1;

const char* Expected(Kind kind) {
    switch (kind) {
        case Kind::String:
            return "a string";
        case Kind::Integer:
            return "an integer";
        case Kind::Number:
            return "a number";
        case Kind::Bool:
            return "true or false";
        case Kind::List:
            return "an array";
        case Kind::Vector:
            return "an object with \"x\", \"y\" and \"z\"";
    }
    return "";
}

std::string Shown(const engine::Json& value) {
    std::string text = value.dump();
    return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

int AxisOf(const std::string& key) {
    return key == "x" ? 0 : key == "y" ? 1 : key == "z" ? 2 : -1;
}

float* Axis(engine::Vec3& v, int axis) {
    return axis == 0 ? &v.x : axis == 1 ? &v.y : &v.z;
}

bool Fits(const engine::Json& value, Kind kind) {
    switch (kind) {
        case Kind::String:
            return value.is_string();
        case Kind::Integer:
            return value.is_number_integer();
        case Kind::Number:
            return value.is_number();
        case Kind::Bool:
            return value.is_boolean();
        default:
            return false;
    }
}

}  // namespace

namespace {
bool FitsInt32(const engine::Json& value) {
    if (value.is_number_unsigned()) {
        return value.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX);
    }
    auto wide = value.get<int64_t>();
    return wide >= INT32_MIN && wide <= INT32_MAX;
}

int FieldIndex(const std::string& key) {
    const auto& keys = GridData::Keys();
    for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == key) {
            return static_cast<int>(i);
        }
    }
    return kUnknown;
}
}  // namespace

GridDataSax::GridDataSax(Root root) : root_(root) {}

GridDataSax::Outcome GridDataSax::ReadFile(const std::string& text, std::vector<GridData>& out,
                                           std::string& error) {
    GridDataSax sax(Root::File);
    bool parsed = engine::Json::sax_parse(text, &sax);
    if (sax.syntaxError_) {
        size_t line = 0, column = 0;
        engine::LineAndColumn(text, sax.syntaxPosition_ == 0 ? 0 : sax.syntaxPosition_ - 1, line, column);
        auto pos = sax.syntaxMessage_.find("syntax error");
        error = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
                (pos != std::string::npos ? sax.syntaxMessage_.substr(pos) : sax.syntaxMessage_);
        return Outcome::NotJson;
    }
    error = sax.Error();
    if (!parsed || !error.empty()) {
        return Outcome::NotALevel;
    }
    out = std::move(sax.grids_);
    return Outcome::Read;
}

bool GridDataSax::ReadGrid(const engine::Json& json, GridData& out, std::string& error) {
    GridDataSax sax(Root::Grid);
    EmitSax(json, sax);
    error = sax.Error();
    if (!error.empty()) {
        return false;
    }
    out = std::move(sax.grids_.front());
    return true;
}

std::string GridDataSax::Error() const {
    if (!error_.empty()) {
        return error_;
    }
    if (root_ == Root::File && !foundList_) {
        return "lacks the key \"GridData\"";
    }
    return "";
}

std::string GridDataSax::Prefix() const {
    for (const auto& level : stack_) {
        if (level.frame == Frame::GridList) {
            return "GridData[" + std::to_string(level.count - 1) + "]: ";
        }
    }
    return "";
}

bool GridDataSax::Fail(const std::string& where, const char* expected, const std::string& got) {
    error_ = Prefix() + "\"" + where + "\": expected " + expected + ", got " + got;
    return false;
}

bool GridDataSax::Scalar(const engine::Json& value) {
    if (stack_.empty()) {
        if (root_ == Root::File) {
            error_ = "expected an object with the key \"GridData\"";
            return false;
        }
        return Fail("grid", "an object", Shown(value));
    }
    Level& top = stack_.back();
    switch (top.frame) {
        case Frame::FileObject:
            if (top.key == "GridData") {
                error_ = "\"GridData\" is not an array";
                return false;
            }
            return true;
        case Frame::GridList:
            ++top.count;
            return Fail("grid", "an object", Shown(value));
        case Frame::Grid:
            return GridScalar(top, value);
        case Frame::List:
            return ListScalar(top, value);
        case Frame::Vector: {
            int axis = AxisOf(top.key);
            if (axis < 0) {
                return true;
            }
            if (!value.is_number()) {
                return Fail(top.where + "." + top.key, "a number", Shown(value));
            }
            *Axis(*top.vector, axis) = value.get<float>();
            return true;
        }
        case Frame::Skip:
            return true;
    }
    return true;
}

bool GridDataSax::GridScalar(Level& grid, const engine::Json& value) {
    int index = FieldIndex(grid.key);
    if (index == kUnknown) {
        return true;  // names no field
    }
    Kind kind = kFields[index].kind;
    if (!Fits(value, kind)) {
        return Fail(grid.key, Expected(kind), Shown(value));
    }
    if (kind == Kind::Integer && !FitsInt32(value)) {
        return Fail(grid.key, "a 32-bit integer", Shown(value));
    }
    GridData& g = Current();
    switch (index) {
        case 0:
            g.levelId = value.get<std::string>();
            break;
        case 1:
            g.width = value.get<int>();
            break;
        case 2:
            g.height = value.get<int>();
            break;
        case 3:
            g.animType = static_cast<AnimType>(value.get<int>());
            break;
        case 4:
            g.moveDelay = value.get<float>();
            break;
        case 5:
            g.isAlone = value.get<bool>();
            break;
        case 8:
            g.moveEase = value.get<int>();
            break;
        case 9:
            g.rotateDuration = value.get<float>();
            break;
        case 10:
            g.rotateDelay = value.get<float>();
            break;
        case 11:
            g.angle = value.get<float>();
            break;
        case 12:
            g.rotateEase = value.get<int>();
            break;
        case 13:
            g.rotateLoopType = value.get<int>();
            break;
        case 16:
            g.isFixed = value.get<bool>();
            break;
        default:
            break;
    }
    return true;
}

bool GridDataSax::ListScalar(Level& list, const engine::Json& value) {
    size_t index = list.count++;
    auto where = [&] { return list.where + "[" + std::to_string(index) + "]"; };  // only for a fault
    Kind element = kFields[list.field].element;
    if (!Fits(value, element)) {
        return Fail(where(), Expected(element), Shown(value));
    }
    GridData& g = Current();
    if (element == Kind::Number) {
        g.moveDuration.push_back(value.get<float>());
        return true;
    }
    if (!FitsInt32(value)) {
        return Fail(where(), "a 32-bit integer", Shown(value));
    }
    g.gridIndex.push_back(value.get<int>());
    return true;
}

bool GridDataSax::Open(bool isObject) {
    const char* shown = isObject ? "{...}" : "[...]";
    if (stack_.empty()) {
        if (!isObject) {
            if (root_ == Root::File) {
                error_ = "expected an object with the key \"GridData\"";
                return false;
            }
            return Fail("grid", "an object", shown);
        }
        if (root_ == Root::Grid) {
            grids_.emplace_back();
        }
        stack_.emplace_back(root_ == Root::File ? Frame::FileObject : Frame::Grid);
        return true;
    }
    Level& top = stack_.back();
    switch (top.frame) {
        case Frame::FileObject:
            if (top.key != "GridData") {
                stack_.emplace_back(Frame::Skip);
            } else if (isObject) {
                error_ = "\"GridData\" is not an array";
                return false;
            } else {
                foundList_ = true;
                stack_.emplace_back(Frame::GridList);
            }
            return true;
        case Frame::GridList:
            ++top.count;
            if (!isObject) {
                return Fail("grid", "an object", shown);
            }
            grids_.emplace_back();
            stack_.emplace_back(Frame::Grid);
            return true;
        case Frame::Grid: {
            int index = FieldIndex(top.key);
            if (index == kUnknown) {
                stack_.emplace_back(Frame::Skip);
                return true;
            }
            Kind kind = kFields[index].kind;
            GridData& g = Current();
            if (isObject && kind == Kind::Vector) {
                g.girdPos = {};
                stack_.emplace_back(Frame::Vector, &g.girdPos, top.key);
                return true;
            }
            if (!isObject && kind == Kind::List) {
                if (index == 6) {
                    g.moveDuration.clear();
                } else if (index == 7) {
                    g.movePath.clear();
                } else {
                    g.gridIndex.clear();
                }
                stack_.emplace_back(Frame::List, index, top.key);
                return true;
            }
            return Fail(top.key, Expected(kind), shown);
        }
        case Frame::List: {
            std::string where = top.where + "[" + std::to_string(top.count++) + "]";
            Kind element = kFields[top.field].element;
            if (isObject && element == Kind::Vector) {
                auto& path = Current().movePath;
                path.emplace_back();
                stack_.emplace_back(Frame::Vector, &path.back(), where);
                return true;
            }
            return Fail(where, Expected(element), shown);
        }
        case Frame::Vector:
            if (AxisOf(top.key) >= 0) {
                return Fail(top.where + "." + top.key, "a number", shown);
            }
            stack_.emplace_back(Frame::Skip);
            return true;
        case Frame::Skip:
            stack_.emplace_back(Frame::Skip);
            return true;
    }
    return true;
}

bool GridDataSax::null() {
    return Scalar(engine::Json(nullptr));
}
bool GridDataSax::boolean(bool value) {
    return Scalar(engine::Json(value));
}
bool GridDataSax::number_integer(number_integer_t value) {
    return Scalar(engine::Json(value));
}
bool GridDataSax::number_unsigned(number_unsigned_t value) {
    return Scalar(engine::Json(value));
}
bool GridDataSax::number_float(number_float_t value, const string_t&) {
    return Scalar(engine::Json(value));
}
bool GridDataSax::string(string_t& value) {
    return Scalar(engine::Json(std::move(value)));
}
bool GridDataSax::binary(binary_t&) {
    return Scalar(engine::Json("<binary>"));
}
bool GridDataSax::start_object(std::size_t) {
    return Open(true);
}
bool GridDataSax::key(string_t& value) {
    stack_.back().key = std::move(value);
    return true;
}
bool GridDataSax::end_object() {
    stack_.pop_back();
    return true;
}
bool GridDataSax::start_array(std::size_t) {
    return Open(false);
}
bool GridDataSax::end_array() {
    stack_.pop_back();
    return true;
}
bool GridDataSax::parse_error(std::size_t position, const std::string&,
                              const nlohmann::detail::exception& ex) {
    syntaxError_ = true;
    syntaxPosition_ = position;
    syntaxMessage_ = ex.what();
    return false;
}

bool EmitSax(const engine::Json& json, nlohmann::json_sax<engine::Json>& sax) {
    using Json = engine::Json;
    switch (json.type()) {
        case Json::value_t::null:
            return sax.null();
        case Json::value_t::boolean:
            return sax.boolean(json.get<bool>());
        case Json::value_t::number_integer:
            return sax.number_integer(json.get<Json::number_integer_t>());
        case Json::value_t::number_unsigned:
            return sax.number_unsigned(json.get<Json::number_unsigned_t>());
        case Json::value_t::number_float:
            return sax.number_float(json.get<Json::number_float_t>(), "");
        case Json::value_t::string: {
            Json::string_t text = json.get<std::string>();
            return sax.string(text);
        }
        case Json::value_t::object: {
            if (!sax.start_object(json.size())) {
                return false;
            }
            for (auto it = json.begin(); it != json.end(); ++it) {
                Json::string_t key = it.key();
                if (!sax.key(key) || !EmitSax(it.value(), sax)) {
                    return false;
                }
            }
            return sax.end_object();
        }
        case Json::value_t::array: {
            if (!sax.start_array(json.size())) {
                return false;
            }
            for (const auto& element : json) {
                if (!EmitSax(element, sax)) {
                    return false;
                }
            }
            return sax.end_array();
        }
        default: {
            Json::binary_t bytes;
            return sax.binary(bytes);
        }
    }
}
