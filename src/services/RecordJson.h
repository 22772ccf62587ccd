#pragma once

#include <charconv>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/data/Json.h"
#include "services/CompactJson.h"

namespace zentik {

/// A record value that does not fit its field; the message names the field path.
class RecordJsonError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// The JSON form of plain records: objects keyed by field name, keys in field order, compact text.
/// A record lists its fields once in a template `Reflect(f)`, so the same list serves the engine's
/// reflection and this reader. Reading is forgiving the way shipped and stored data needs: an absent
/// key keeps the field's initial value and an unknown key is ignored; a value of the wrong kind is an
/// error naming the field. Writing refuses what JSON cannot hold (a non-finite number, text that is not
/// UTF-8) with an error naming the field, so a record written is always a record that reads back.
class RecordJson {
  public:
    template <class T>
    static engine::Json Write(const T& record) {
        Writer writer;
        const_cast<T&>(record).Reflect(writer);
        return std::move(writer.json);
    }

    /// Throws RecordJsonError for a value JSON cannot hold.
    template <class T>
    static std::string ToText(const T& record) {
        return CompactJson::Dump(Write(record));
    }

    template <class T>
    static void Read(const engine::Json& json, T& record) {
        ReadValue(json, record);
    }

    /// Reads every value that fits its field; one that does not keeps the field's value and adds its
    /// fault with its path to faults ("iap[0].Price: expected a number, got \"cheap\"").
    template <class T>
    static void ReadReadable(const engine::Json& json, T& record, std::vector<std::string>& faults) {
        ReadReadableValue(json, record, "", faults);
    }

    /// Parses text into a new record; throws RecordJsonError on broken JSON or an ill-typed field.
    template <class T>
    static T FromText(const std::string& text) {
        T record{};
        Read(Parse(text), record);
        return record;
    }

    static engine::Json Parse(const std::string& text);

  private:
    class Reader;
    template <class T>
    static constexpr bool IsRecord = requires(T& t, Reader& r) {
        t.Reflect(r);
    };
    template <class T>
    struct IsList : std::false_type {};
    template <class U, class A>
    struct IsList<std::vector<U, A>> : std::true_type {};

    class Writer {
      public:
        template <class T>
        Writer& operator()(const char* name, const T& value) {
            try {
                json[name] = WriteValue(value);
            } catch (const RecordJsonError& e) {
                throw Within(name, e);
            }
            return *this;
        }
        engine::Json json = engine::Json::object();
    };

    class Reader {
      public:
        explicit Reader(const engine::Json& source) : source_(source) {}
        template <class T>
        Reader& operator()(const char* name, T& value) {
            auto it = source_.find(name);
            if (it == source_.end()) {
                return *this;
            }
            try {
                ReadValue(*it, value);
            } catch (const RecordJsonError& e) {
                throw Within(name, e);
            }
            return *this;
        }

      private:
        const engine::Json& source_;
    };

    class ReadableReader {
      public:
        ReadableReader(const engine::Json& source, const std::string& path, std::vector<std::string>& faults)
            : source_(source), path_(path), faults_(faults) {}
        template <class T>
        ReadableReader& operator()(const char* name, T& value) {
            auto it = source_.find(name);
            if (it != source_.end()) {
                ReadReadableValue(*it, value, path_.empty() ? name : path_ + "." + name, faults_);
            }
            return *this;
        }

      private:
        const engine::Json& source_;
        const std::string& path_;
        std::vector<std::string>& faults_;
    };

    template <class T>
    static void ReadReadableValue(const engine::Json& json, T& out, const std::string& path,
                                  std::vector<std::string>& faults) {
        try {
            if constexpr (IsList<T>::value) {
                Expect(json.is_array(), "an array", json);
                T list(json.size());
                for (size_t i = 0; i < json.size(); ++i) {
                    ReadReadableValue(json[i], list[i], path + "[" + std::to_string(i) + "]", faults);
                }
                out = std::move(list);
            } else if constexpr (IsRecord<T>) {
                Expect(json.is_object(), "an object", json);
                ReadableReader reader(json, path, faults);
                out.Reflect(reader);
            } else {
                ReadValue(json, out);
            }
        } catch (const RecordJsonError& e) {
            faults.push_back(path.empty() ? e.what() : path + ": " + e.what());
        }
    }

    template <class T>
    static engine::Json WriteValue(const T& value) {
        if constexpr (std::is_floating_point_v<T>) {
            ExpectFinite(static_cast<double>(value));
            if constexpr (std::is_same_v<T, float>) {
                return ShortestFloat(value);
            } else {
                return value;
            }
        } else if constexpr (std::is_arithmetic_v<T>) {
            return value;
        } else if constexpr (std::is_same_v<T, std::string>) {
            ExpectUtf8(value);
            return value;
        } else if constexpr (IsList<T>::value) {
            engine::Json list = engine::Json::array();
            for (size_t i = 0; i < value.size(); ++i) {
                try {
                    list.push_back(WriteValue(value[i]));
                } catch (const RecordJsonError& e) {
                    throw Within("[" + std::to_string(i) + "]", e);
                }
            }
            return list;
        } else {
            static_assert(IsRecord<T>, "field type not supported in records");
            return Write(value);
        }
    }

    template <class T>
    static void ReadValue(const engine::Json& json, T& out) {
        if constexpr (std::is_same_v<T, bool>) {
            Expect(json.is_boolean(), "true or false", json);
            out = json.get<bool>();
        } else if constexpr (std::is_integral_v<T>) {
            Expect(json.is_number_integer(), "an integer", json);
            out = InRange<T>(json);
        } else if constexpr (std::is_floating_point_v<T>) {
            Expect(json.is_number(), "a number", json);
            out = json.get<T>();
        } else if constexpr (std::is_same_v<T, std::string>) {
            Expect(json.is_string(), "a string", json);
            out = json.get<std::string>();
        } else if constexpr (IsList<T>::value) {
            Expect(json.is_array(), "an array", json);
            T list(json.size());
            for (size_t i = 0; i < json.size(); ++i) {
                try {
                    ReadValue(json[i], list[i]);
                } catch (const RecordJsonError& e) {
                    throw Within("[" + std::to_string(i) + "]", e);
                }
            }
            out = std::move(list);
        } else {
            static_assert(IsRecord<T>, "field type not supported in records");
            Expect(json.is_object(), "an object", json);
            Reader reader(json);
            out.Reflect(reader);
        }
    }

    template <class T>
    static T InRange(const engine::Json& json) {
        if (json.is_number_unsigned()) {
            auto v = json.get<uint64_t>();
            if (v > static_cast<uint64_t>(std::numeric_limits<T>::max())) {
                throw RecordJsonError("value " + json.dump() + " is out of range");
            }
            return static_cast<T>(v);
        }
        auto v = json.get<int64_t>();
        if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
            (v > 0 && static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<T>::max()))) {
            throw RecordJsonError("value " + json.dump() + " is out of range");
        }
        return static_cast<T>(v);
    }

    static void Expect(bool ok, const char* what, const engine::Json& got);
    static void ExpectFinite(double value);
    static void ExpectUtf8(const std::string& text);
    /// The error of a nested value with its place in front: "skins[2]: ...", "name: ...".
    static RecordJsonError Within(const std::string& place, const RecordJsonError& e);
    /// A float written with the fewest digits that read back to it (0.99, not 0.9900000095367432).
    static engine::Json ShortestFloat(float value);
};

}  // namespace zentik
