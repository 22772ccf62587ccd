#pragma once

#include <string>

#include "framework/INotifier.h"

namespace zentik::framework {

/// A named holder of data registered with the model.
class IProxy : public virtual INotifier {
  public:
    virtual const std::string& proxyName() const = 0;
    virtual const Body& data() const = 0;
    virtual void SetData(Body data) = 0;
    virtual void OnRegister() = 0;
    virtual void OnRemove() = 0;
};

}  // namespace zentik::framework
