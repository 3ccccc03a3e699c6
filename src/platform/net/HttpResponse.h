// What came back from one web request: the HTTP status and the body text, or, when no answer came
// at all (no network, refused connection, broken transfer), status 0 and the reason.
#pragma once

#include <string>

namespace vortex {

struct HttpResponse {
    /// HTTP status code of the answer; 0 when no answer came.
    int status = 0;
    /// The answer's body as text (empty when no answer came).
    std::string body;
    /// Why no answer came (empty when one did). Never holds the request's form.
    std::string error;

    /// No answer, or an answer the server marks as failed (status 400 or above): worth sending
    /// the request again later.
    bool IsTransportFailure() const { return status == 0 || status >= 400; }
};

}  // namespace vortex
