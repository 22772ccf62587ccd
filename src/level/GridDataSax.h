#pragma once

#include <string>
#include <variant>
#include <vector>

#include "engine/data/Json.h"
#include "level/GridData.h"

/// Fills GridData records straight from JSON parse events, without building a document first:
/// the one place where a grid's keys are read. Absent keys keep their defaults, unknown keys are
/// skipped, and a value of the wrong kind stops the parse with a message naming the key.
class GridDataSax : public nlohmann::json_sax<engine::Json> {
  public:
    /// File: a whole level file, {"GridData": [grid, ...]}. Grid: one grid object.
    enum class Root { File, Grid };

    explicit GridDataSax(Root root);

    enum class Outcome { Read, NotJson, NotALevel };
    /// Reads the text of a level file. NotJson: error gives the line and column of the fault;
    /// NotALevel: error says which value is wrong ("GridData[2]: \"width\": ..."). A "GridData" key
    /// given more than once keeps the last list, as a JSON document does, and adds a warning.
    static Outcome ReadFile(const std::string& text, std::vector<GridData>& out, std::string& error,
                            std::vector<std::string>& warnings);
    /// Reads one grid from a document (the same rules as for a file's text).
    static bool ReadGrid(const engine::Json& json, GridData& out, std::string& error);

    std::vector<GridData>& Grids() { return grids_; }
    /// Empty when the events so far were well formed. For a file that ended without a grid list,
    /// says that the key is missing.
    std::string Error() const;

    bool null() override;
    bool boolean(bool value) override;
    bool number_integer(number_integer_t value) override;
    bool number_unsigned(number_unsigned_t value) override;
    bool number_float(number_float_t value, const string_t& text) override;
    bool string(string_t& value) override;
    bool binary(binary_t& value) override;
    bool start_object(std::size_t elements) override;
    bool key(string_t& value) override;
    bool end_object() override;
    bool start_array(std::size_t elements) override;
    bool end_array() override;
    bool parse_error(std::size_t position, const std::string& lastToken,
                     const nlohmann::detail::exception& ex) override;

  private:
    enum class Frame { FileObject, GridList, Grid, List, Vector, Skip };
    using ListTarget = std::variant<std::vector<float>*, std::vector<int>*, std::vector<engine::Vec3>*>;
    struct Level {
        Frame frame;
        std::string key;   // the key whose value comes next (objects)
        ListTarget list;   // the field being filled (lists)
        size_t count = 0;  // elements seen (lists)
        engine::Vec3* vector = nullptr;
        std::string where;  // key path for messages ("movePath[1]")

        explicit Level(Frame f) : frame(f) {}
        Level(Frame f, ListTarget target, std::string path)
            : frame(f), list(target), where(std::move(path)) {}
        Level(Frame f, engine::Vec3* target, std::string path)
            : frame(f), vector(target), where(std::move(path)) {}
    };

    bool Scalar(const engine::Json& value);
    bool Open(bool isObject);
    bool GridScalar(Level& grid, const engine::Json& value);
    bool ListScalar(Level& list, const engine::Json& value);
    bool Fail(const std::string& where, const char* expected, const std::string& got);
    std::string Prefix() const;
    GridData& Current() { return grids_.back(); }

    Root root_;
    std::vector<Level> stack_;
    std::vector<GridData> grids_;
    int gridLists_ = 0;
    std::string error_;
    bool syntaxError_ = false;
    size_t syntaxPosition_ = 0;
    std::string syntaxMessage_;
};

/// Writes every value in its JSON form as parse events (lets a document go through the same reader).
bool EmitSax(const engine::Json& json, nlohmann::json_sax<engine::Json>& sax);
