/*
 * Reads level files and single grids into GridData from a stream of JSON events. For ReadFile the
 * parser raises the events; for ReadGrid, EmitSax replays a ready document into the same handlers.
 * Values go to Scalar and opening brackets to Open; both act on the top of stack_, whose frame
 * says what is being read, and closing events pop it. The type of the field, found through
 * ForEachField, decides which JSON kind is accepted. The first fault fills error_ and returns
 * false, which ends the run, and results are moved out only after a run without faults.
 */
#include "level/GridDataSax.h"

#include <cstdint>
#include <type_traits>

namespace {

enum class Kind { String, Integer, Number, Bool, List, Vector };

/// The JSON kind a field of this type is read from; for a list, its elements' kind.
template <class T>
constexpr Kind KindOf() {
    if constexpr (std::is_same_v<T, std::string>) {
        return Kind::String;
    } else if constexpr (std::is_same_v<T, bool>) {
        // Tested before the integral branch, because bool is an integral type too and would
        // otherwise be read from integers.
        return Kind::Bool;
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        return Kind::Integer;
    } else if constexpr (std::is_floating_point_v<T>) {
        return Kind::Number;
    } else if constexpr (std::is_same_v<T, engine::Vec3>) {
        return Kind::Vector;
    } else {
        // Whatever matched no branch above is taken for a list, so a field of a new scalar type
        // needs its own branch.
        return Kind::List;
    }
}

/// Calls use(field) with the grid's field named key; false when the key names no field.
template <class Use>
bool WithField(GridData& grid, const std::string& key, Use&& use) {
    // ForEachField cannot stop early, so the flag keeps use from running twice. The callback is
    // compiled for every field type, which is why callers branch on the kind with if constexpr.
    bool found = false;
    GridData::ForEachField(grid, [&](const char* name, auto& field) {
        if (!found && key == name) {
            found = true;
            use(field);
        }
    });
    return found;
}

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
    return engine::JsonPreview(value);
}

int AxisOf(const std::string& key) {
    // Keys other than the three axes give -1; callers must rule that out before calling Axis,
    // which would treat it as z.
    return key == "x" ? 0 : key == "y" ? 1 : key == "z" ? 2 : -1;
}

float* Axis(engine::Vec3& v, int axis) {
    return axis == 0 ? &v.x : axis == 1 ? &v.y : &v.z;
}

// Integer is strict, so 3.0 does not fit; Number takes both 3 and 3.5.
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
            // Lists and vectors arrive through Open, so no single value fits a field of either
            // kind.
            return false;
    }
}

}  // namespace

namespace {
// Expects a value already known to be an integer. Unsigned values are compared unsigned first:
// read as int64_t, 18446744073709551615 would turn into -1 and pass.
bool FitsInt32(const engine::Json& value) {
    if (value.is_number_unsigned()) {
        return value.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX);
    }
    auto wide = value.get<int64_t>();
    return wide >= INT32_MIN && wide <= INT32_MAX;
}

}  // namespace

GridDataSax::GridDataSax(Root root) : root_(root) {}

GridDataSax::Outcome GridDataSax::ReadFile(const std::string& text, std::vector<GridData>& out,
                                           std::string& error, std::vector<std::string>& warnings) {
    GridDataSax sax(Root::File);
    bool parsed = engine::Json::sax_parse(text, &sax);
    // A false result from the parser can mean bad syntax or a handler that refused a value; this
    // flag tells them apart.
    if (sax.syntaxError_) {
        size_t line = 0, column = 0;
        // The reported position is turned into an offset one lower, so 12 becomes 11, while 0
        // stays 0 instead of wrapping round.
        engine::LineAndColumn(text, sax.syntaxPosition_ == 0 ? 0 : sax.syntaxPosition_ - 1, line, column);
        auto pos = sax.syntaxMessage_.find("syntax error");
        error = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
                (pos != std::string::npos ? sax.syntaxMessage_.substr(pos) : sax.syntaxMessage_);
        return Outcome::NotJson;
    }
    // Reached only with valid JSON up to the stopping point. On this path, as on the syntax path,
    // out is left untouched.
    error = sax.Error();
    if (!parsed || !error.empty()) {
        return Outcome::NotALevel;
    }
    if (sax.gridLists_ > 1) {
        warnings.push_back("the key \"GridData\" is given " + std::to_string(sax.gridLists_) +
                           " times; only the last is read");
    }
    out = std::move(sax.grids_);
    return Outcome::Read;
}

bool GridDataSax::ReadGrid(const engine::Json& json, GridData& out, std::string& error) {
    GridDataSax sax(Root::Grid);
    // The returned flag is not needed, as a refusal has already filled error_. Without an error
    // the root was an object, so exactly one grid exists and front() is valid.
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
    // The absence of the key can be known only once the whole file has been read, so it is checked
    // here and not in a handler.
    if (root_ == Root::File && gridLists_ == 0) {
        return "lacks the key \"GridData\"";
    }
    return "";
}

std::string GridDataSax::Prefix() const {
    for (const auto& level : stack_) {
        if (level.frame == Frame::GridList) {
            // The count was raised when the grid arrived, so the third grid has count 3 and is
            // named GridData[2]. A run started by ReadGrid has no GridList frame and gets no
            // prefix.
            return "GridData[" + std::to_string(level.count - 1) + "]: ";
        }
    }
    return "";
}

bool GridDataSax::Fail(const std::string& where, const char* expected, const std::string& got) {
    // Gives messages such as GridData[2]: "width": expected an integer, got {...}. The result is
    // always false, so a handler can record the fault and stop in one return.
    error_ = Prefix() + "\"" + where + "\": expected " + expected + ", got " + got;
    return false;
}

bool GridDataSax::Scalar(const engine::Json& value) {
    // With nothing open, the whole document is this one value, which neither root accepts.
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
            // Counted before failing, so that Prefix names this element and not the one before it.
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
                // The path joins the frame's own place and the axis, as in movePath[1].x.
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
    bool ok = true;
    WithField(Current(), grid.key, [&](auto& field) {
        using T = std::decay_t<decltype(field)>;
        constexpr Kind kind = KindOf<T>();
        // For a list or vector field Fits is false, so any single value in its place is a fault.
        if (!Fits(value, kind)) {
            ok = Fail(grid.key, Expected(kind), Shown(value));
        } else if constexpr (kind == Kind::Integer) {
            if (!FitsInt32(value)) {
                ok = Fail(grid.key, "a 32-bit integer", Shown(value));
            } else {
                // The cast also turns the number into the enum for animType.
                field = static_cast<T>(value.get<int>());
            }
        } else if constexpr (kind == Kind::String || kind == Kind::Number || kind == Kind::Bool) {
            field = value.get<T>();
        }
    });
    return ok;  // a key that names no field is skipped
}

bool GridDataSax::ListScalar(Level& list, const engine::Json& value) {
    // The index is taken before the count rises, so the first element is reported as [0].
    size_t index = list.count++;
    auto where = [&] { return list.where + "[" + std::to_string(index) + "]"; };  // only for a fault
    // The target is one of several vector types; visit compiles the body for each, and the element
    // type picks the check and the conversion.
    return std::visit(
        [&](auto* target) {
            using Element = typename std::decay_t<decltype(*target)>::value_type;
            constexpr Kind element = KindOf<Element>();
            if (!Fits(value, element)) {
                return Fail(where(), Expected(element), Shown(value));
            }
            if constexpr (element == Kind::Integer) {
                if (!FitsInt32(value)) {
                    return Fail(where(), "a 32-bit integer", Shown(value));
                }
                target->push_back(value.get<int>());
            } else if constexpr (element == Kind::Number) {
                target->push_back(value.get<float>());
            }
            return true;
        },
        list.list);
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
            // ReadGrid's root object is itself the grid, so it is added here; grids of a file are
            // added when the GridList frame meets an object.
            grids_.emplace_back();
        }
        stack_.emplace_back(root_ == Root::File ? Frame::FileObject : Frame::Grid);
        return true;
    }
    Level& top = stack_.back();
    switch (top.frame) {
        case Frame::FileObject:
            if (top.key != "GridData") {
                // The value of an unrelated key is walked but not stored.
                stack_.emplace_back(Frame::Skip);
            } else if (isObject) {
                error_ = "\"GridData\" is not an array";
                return false;
            } else {
                // A repeated key replaces the earlier list, as it does in a JSON document.
                ++gridLists_;
                grids_.clear();
                stack_.emplace_back(Frame::GridList);
            }
            return true;
        case Frame::GridList:
            ++top.count;
            if (!isObject) {
                return Fail("grid", "an object", shown);
            }
            // Grids are added only while no field of a grid is open, so the field pointers held by
            // List and Vector frames are not invalidated by growth of grids_.
            grids_.emplace_back();
            stack_.emplace_back(Frame::Grid);
            return true;
        case Frame::Grid: {
            bool ok = true;
            bool known = WithField(Current(), top.key, [&](auto& field) {
                using T = std::decay_t<decltype(field)>;
                constexpr Kind kind = KindOf<T>();
                if constexpr (kind == Kind::Vector) {
                    if (isObject) {
                        // Reset first, so a repeated key starts afresh and does not keep axes from
                        // its earlier value.
                        field = {};
                        stack_.emplace_back(Frame::Vector, &field, top.key);
                        return;
                    }
                } else if constexpr (kind == Kind::List) {
                    if (!isObject) {
                        field.clear();
                        stack_.emplace_back(Frame::List, ListTarget(&field), top.key);
                        return;
                    }
                }
                // Reached when the bracket does not suit the field, such as an array for girdPos
                // or an object for gridIndex.
                ok = Fail(top.key, Expected(kind), shown);
            });
            if (!known) {
                stack_.emplace_back(Frame::Skip);
            }
            return ok;
        }
        case Frame::List: {
            std::string where = top.where + "[" + std::to_string(top.count++) + "]";
            return std::visit(
                [&](auto* target) {
                    using Element = typename std::decay_t<decltype(*target)>::value_type;
                    constexpr Kind element = KindOf<Element>();
                    if constexpr (element == Kind::Vector) {
                        if (isObject) {
                            target->emplace_back();
                            // The pointer to the new last element holds because the list cannot
                            // grow again until this Vector frame is popped.
                            stack_.emplace_back(Frame::Vector, &target->back(), where);
                            return true;
                        }
                    }
                    return Fail(where, Expected(element), shown);
                },
                top.list);
        }
        case Frame::Vector:
            // An axis must be a number, so a nested value there is a fault; under another key it
            // is skipped.
            if (AxisOf(top.key) >= 0) {
                return Fail(top.where + "." + top.key, "a number", shown);
            }
            stack_.emplace_back(Frame::Skip);
            return true;
        case Frame::Skip:
            // Each nested bracket gets its own Skip frame, so closings pair up: for {"other":
            // {"a": [1]}} two are pushed and two popped, which leads back to the file object.
            stack_.emplace_back(Frame::Skip);
            return true;
    }
    return true;
}

bool GridDataSax::null() {
    // A null fits no kind, so a known field given null is a fault and does not fall back to its
    // default.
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
    // Keys come only inside an open object, so the stack is not empty. The key lives in the frame
    // and is still there when a nested value closes.
    stack_.back().key = std::move(value);
    return true;
}
bool GridDataSax::end_object() {
    // Each opening that Open accepts pushes exactly one frame, so one pop per closing keeps the
    // stack in step.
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
    // Only stored here: the line and column need the text, which ReadFile has.
    syntaxError_ = true;
    syntaxPosition_ = position;
    syntaxMessage_ = ex.what();
    return false;
}

// Walks the document depth first and raises the events a parser would. A false from any handler is
// passed up at once, so nothing follows the first refusal.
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
            // A copy, because the handler takes a mutable reference and moves the text out, while
            // the document must stay as it is; the keys below are copied for the same reason.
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
