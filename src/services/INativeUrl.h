/*
 * Interface for opening a URL, deletable through a base pointer.
 */
#pragma once

#include <string>

namespace zentik {

class INativeUrl {
  public:
    virtual ~INativeUrl() = default;
    virtual void OpenURL(const std::string& url) = 0;
};

}  // namespace zentik
