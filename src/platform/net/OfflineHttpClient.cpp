#include "platform/net/OfflineHttpClient.h"

#include <memory>

namespace vortex {

namespace {
HttpResponse NoConnection() { return {0, {}, "no network in this run"}; }
}  // namespace

OfflineHttpClient::~OfflineHttpClient() {
    for (const HttpRequestHandle& h : pending_) h->Complete(NoConnection());
}

HttpRequestHandle OfflineHttpClient::PostForm(const std::string&, const HttpForm&) {
    pending_.push_back(std::make_shared<HttpExchange>());
    return pending_.back();
}

void OfflineHttpClient::Poll() {
    // Taken out first: a requester never posts from inside Complete, but stay safe if one does.
    std::vector<HttpRequestHandle> finished;
    finished.swap(pending_);
    for (const HttpRequestHandle& h : finished) h->Complete(NoConnection());
}

}  // namespace vortex
