// Starts the ads service and its two networks when its scene starts.
#pragma once

#include "platform/core/Component.h"

namespace vortex {

class AdInitialize : public Component {
public:
    void Start() override;
};

}  // namespace vortex
