#pragma once

// Included at the end of ZentikUtil.h.

namespace zentik {

/// The record a typed value is stored in: {"data": value}.
template <class T>
struct ZentikUtil::LocalStorageTypeData {
    T data{};

    template <class F>
    void Reflect(F& f) {
        f("data", data);
    }
};

}  // namespace zentik
