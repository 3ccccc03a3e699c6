/*
 * Initialises the ads service first, then its two networks, which are both set up through that
 * service.
 */
#include "economy/AdInitialize.h"

#include "platform/core/Engine.h"
#include "platform/services/AdsService.h"

namespace vortex {

void AdInitialize::Start() {
    AdsService& ads = engine().ads();
    ads.Initialise();
    ads.InitialiseNetwork(AdNetworkName::PloverAds);
    ads.InitialiseNetwork(AdNetworkName::Kestrel);
}

}  // namespace vortex
