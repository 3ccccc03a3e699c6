/*
 * Sends form posts through libcurl without blocking and reports each outcome through the handle
 * given to the requester. PostForm sets up a transfer and hands it to the shared multi handle;
 * Poll then moves the transfers on, collects the finished ones and completes their handles. A post
 * that cannot start waits in a second list, so its failure also arrives by way of Poll. Poll has
 * to be called repeatedly, since nothing advances between calls. Destroying the client completes
 * whatever is still waiting as failed.
 */
#include "platform/net/CurlHttpClient.h"

#include "platform/core/Log.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vortex {

namespace {

// curl_global_init is not thread-safe and must run once per process before any other call.
bool InitialiseCurlOnce() {
    static std::once_flag once;
    static bool ok = false;
    // Later callers get the first result, so a failed setup is not tried again.
    std::call_once(once, [] { ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    return ok;
}

// One post in flight. libcurl holds raw pointers to this object and its error buffer, so it must
// stay at one address until its easy handle is cleaned up; that is why it lives behind a
// unique_ptr.
struct Transfer {
    HttpRequestHandle handle;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    bool bodyTooLong = false;
    char errorText[CURL_ERROR_SIZE] = {};
};

// Called by libcurl for each piece of the answer as it arrives. A piece that would take the body
// past the limit is dropped whole: with 1,048,000 bytes kept, another 1,000 would pass 1,048,576
// and end the transfer.
std::size_t KeepBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (t->body.size() + bytes > CurlHttpClient::kMaxBodyBytes) {
        t->bodyTooLong = true;
        return 0;  // a short count makes libcurl end the transfer with a write error
    }
    t->body.append(data, bytes);
    return bytes;
}

}  // namespace

struct CurlHttpClient::State {
    Log* log = nullptr;
    CURLM* multi = nullptr;
    // Owned here; each easy handle's CURLOPT_PRIVATE points back at its transfer.
    std::vector<std::unique_ptr<Transfer>> transfers;
    // Posts that could not even be started; failed at the next poll like any other failure.
    std::vector<std::pair<HttpRequestHandle, std::string>> refused;

    // The easy handle leaves the multi handle before it is cleaned up, and the header list is
    // freed only after the handle that refers to it. Clearing the pointers makes a second call
    // harmless.
    void Release(Transfer& t) {
        if (t.easy) {
            curl_multi_remove_handle(multi, t.easy);
            curl_easy_cleanup(t.easy);
            t.easy = nullptr;
        }
        if (t.headers) {
            curl_slist_free_all(t.headers);
            t.headers = nullptr;
        }
    }
};

CurlHttpClient::CurlHttpClient(Log& log) : state_(std::make_unique<State>()) {
    state_->log = &log;
    if (!InitialiseCurlOnce()) {
        log.Write(LogSeverity::Warning, "web client", "libcurl could not be set up; online features are off");
        return;
    }
    state_->multi = curl_multi_init();
    if (!state_->multi)
        log.Write(LogSeverity::Warning, "web client", "libcurl could not be set up; online features are off");
}

CurlHttpClient::~CurlHttpClient() {
    for (auto& t : state_->transfers) {
        state_->Release(*t);
        t->handle->Complete({0, {}, "the web client was closed"});
    }
    // Refused posts own no libcurl objects, so completing their handles is enough.
    for (auto& [handle, why] : state_->refused) handle->Complete({0, {}, why});
    // Comes last, once every easy handle has been removed from it.
    if (state_->multi) curl_multi_cleanup(state_->multi);
}

bool CurlHttpClient::IsReady() const { return state_->multi != nullptr; }

int CurlHttpClient::PendingCount() const {
    // Refused posts count as pending until Poll or the destructor completes them.
    return static_cast<int>(state_->transfers.size() + state_->refused.size());
}

// Always returns a handle, even when the post cannot start; the reason is then queued and not
// reported from inside this call.
HttpRequestHandle CurlHttpClient::PostForm(const std::string& url, const HttpForm& form) {
    auto handle = std::make_shared<HttpExchange>();
    if (!state_->multi) {
        state_->refused.emplace_back(handle, "libcurl is not set up");
        return handle;
    }
    auto transfer = std::make_unique<Transfer>();
    Transfer& t = *transfer;
    t.handle = handle;
    t.easy = curl_easy_init();
    if (!t.easy) {
        state_->refused.emplace_back(handle, "libcurl could not make a transfer");
        return handle;
    }
    const std::string body = form.Encode();
    curl_easy_setopt(t.easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(t.easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // The size must be set before the copy is made, because libcurl uses it to know how many bytes
    // to copy. The copy is needed since body ends with this function.
    curl_easy_setopt(t.easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(t.easy, CURLOPT_COPYPOSTFIELDS, body.c_str());
    // libcurl would otherwise ask for "100 Continue" before a longer form and wait for it.
    t.headers = curl_slist_append(nullptr, "Expect:");
    // libcurl does not copy the list, so the transfer keeps it until Release.
    curl_easy_setopt(t.easy, CURLOPT_HTTPHEADER, t.headers);
    curl_easy_setopt(t.easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(t.easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(t.easy, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    // Together with the next option: a transfer averaging under 1 byte a second for kStallSeconds
    // is given up.
    curl_easy_setopt(t.easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(t.easy, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    curl_easy_setopt(t.easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(t.easy, CURLOPT_WRITEFUNCTION, &KeepBody);
    curl_easy_setopt(t.easy, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(t.easy, CURLOPT_ERRORBUFFER, t.errorText);
    // Lets Poll get from a finished easy handle back to its transfer.
    curl_easy_setopt(t.easy, CURLOPT_PRIVATE, &t);
    if (curl_multi_add_handle(state_->multi, t.easy) != CURLM_OK) {
        state_->Release(t);
        state_->refused.emplace_back(handle, "libcurl refused the transfer");
        return handle;
    }
    // Moving the unique_ptr, or growing the vector later, leaves the Transfer itself in place, so
    // the pointers given to libcurl stay valid.
    state_->transfers.push_back(std::move(transfer));
    return handle;
}

void CurlHttpClient::Poll() {
    std::vector<std::pair<HttpRequestHandle, std::string>> refused;
    // The list is emptied before any handle completes, so a post refused during a completion joins
    // the fresh list and cannot disturb this loop.
    refused.swap(state_->refused);
    for (auto& [handle, why] : refused) handle->Complete({0, {}, why});
    if (!state_->multi || state_->transfers.empty()) return;

    int running = 0;
    curl_multi_perform(state_->multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(state_->multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &t);
        if (!t) continue;
        HttpResponse response;
        // Copied out now because the message is no longer valid once Release removes the easy
        // handle.
        const CURLcode result = message->data.result;
        // This means the exchange itself worked; an HTTP status such as 404 also arrives here,
        // with its body.
        if (result == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
            response.status = static_cast<int>(status);
            response.body = std::move(t->body);
        } else if (t->bodyTooLong) {
            // Checked before the general case, where this would show only as a write error.
            response.error = "the answer is longer than " + std::to_string(kMaxBodyBytes) + " bytes";
        } else {
            response.error = t->errorText[0] != '\0' ? std::string(t->errorText) : curl_easy_strerror(result);
        }
        state_->Release(*t);
        // Erasing the transfer destroys its copy of the handle and leaves t dangling, so the
        // handle is saved first. Completing it comes last, when the list is already consistent.
        HttpRequestHandle handle = t->handle;
        std::erase_if(state_->transfers, [t](const std::unique_ptr<Transfer>& owned) { return owned.get() == t; });
        handle->Complete(std::move(response));
    }
}

}  // namespace vortex
