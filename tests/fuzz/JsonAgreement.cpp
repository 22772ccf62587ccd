/*
 * Reads one JSON text with the cursor, the quick reader and the library parser, and aborts the
 * process if they disagree, so that the offending input stops the run.
 */
#include "JsonAgreement.h"

#include <cstdio>
#include <cstdlib>

#include "engine/data/JsonCursor.h"
#include "engine/data/JsonReader.h"

namespace fuzz {

namespace {

bool SameTree(const engine::Json& a, const engine::Json& b) {
    // Types are compared first because the library's == treats 1 and 1.0 as equal. Equal sizes let
    // both iterators below advance together.
    if (a.type() != b.type() || a.size() != b.size()) {
        return false;
    }
    if (a.is_object()) {
        for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y) {
            if (x.key() != y.key() || !SameTree(x.value(), y.value())) {
                return false;
            }
        }
        return true;
    }
    if (a.is_array()) {
        for (size_t i = 0; i < a.size(); ++i) {
            if (!SameTree(a[i], b[i])) {
                return false;
            }
        }
        return true;
    }
    return a == b;
}

}  // namespace

void JsonAgreement::Check(const std::string& text) {
    engine::Json quick;
    bool taken = engine::JsonReader::Read(text, quick);
    if (engine::JsonCursor::Takes(text) != taken) {
        std::fprintf(stderr, "the JSON cursor and the quick reader disagree on this text\n");
        std::abort();
    }
    if (!taken) {
        // A text the quick reader refuses is not checked against the library, which may accept it.
        return;
    }
    engine::Json library = engine::Json::parse(text, nullptr, false);
    if (library.is_discarded() || !SameTree(quick, library)) {
        std::fprintf(stderr, "the quick JSON reader and the library disagree on this text\n");
        std::abort();
    }
}

}  // namespace fuzz
