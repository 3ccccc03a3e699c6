// The web client of a run without network: every post fails at the next poll as "no connection",
// which is what a requester sees when the device is offline. The engine starts with it; the
// programs put the network client in its place once the build settings are loaded.
#pragma once

#include "platform/net/HttpClient.h"

#include <vector>

namespace vortex {

class OfflineHttpClient : public HttpClient {
public:
    /// Fails the posts still waiting, so their requesters hear of it.
    ~OfflineHttpClient() override;

    HttpRequestHandle PostForm(const std::string& url, const HttpForm& form) override;
    void Poll() override;
    int PendingCount() const override { return static_cast<int>(pending_.size()); }

private:
    std::vector<HttpRequestHandle> pending_;
};

}  // namespace vortex
