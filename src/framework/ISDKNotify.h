/*
 * Reports each result as one plain string. The interface fixes no format and has no separate call
 * for failure, so a failure has to be told through the string.
 */
#pragma once

#include <string>

namespace zentik::sdk {

/// Results a service adapter reports back.
class ISDKNotify {
  public:
    virtual ~ISDKNotify() = default;
    virtual void NotifyLogin(const std::string& _in_data) = 0;
    virtual void NotifyLogout(const std::string& _in_data) = 0;
    virtual void NotifyPayResult(const std::string& _in_data) = 0;
    virtual void NotifyInitFinish(const std::string& _in_data) = 0;
    virtual void NotifyExtraFunction(const std::string& _json_string) = 0;
};

}  // namespace zentik::sdk
