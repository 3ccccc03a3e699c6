// The network web client against real sockets on 127.0.0.1: answers of any status arrive with their
// body, a connection that gives no answer or cannot be made ends as a transport failure, nothing
// completes outside the poll, and HTTPS refuses a certificate no trusted authority signed.
#include "platform/core/Log.h"
#include "platform/net/CurlHttpClient.h"
#include "support/BoardProcess.h"
#include "support/ScriptedHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace vortex {
namespace {

using test::ScriptedHttpServer;

/// Polls until the handle completes (15 s of wall time at most).
HttpResponse Await(HttpClient& client, const HttpRequestHandle& handle) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!handle->IsDone() && std::chrono::steady_clock::now() < end) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(handle->IsDone()) << "no completion";
    return handle->Response();
}

HttpForm SomeForm() {
    HttpForm form;
    form.Add("api_key", "k").Add("board_id", "7");
    return form;
}

TEST(CurlHttpClient, DeliversEveryAnswerWithItsStatusAndBodyAndANonAnswerAsTransportFailure) {
    struct Case {
        const char* name;
        ScriptedHttpServer::Reply reply;
        int status;
        bool transportFailure;
    };
    const Case cases[] = {
        {"ok", {200, R"({"status":{"code":0}})"}, 200, false},
        {"client mistake", {200, R"({"status":{"code":-3}})"}, 200, false},
        {"storage failure", {503, R"({"status":{"code":-30}})"}, 503, true},
        {"unknown path", {404, "nope"}, 404, true},
        {"dropped", {0, "", true}, 0, true},
    };
    Log log;
    log.SetSink({});
    CurlHttpClient client(log);
    ASSERT_TRUE(client.IsReady());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedHttpServer server({c.reply});
        ASSERT_NE(server.Port(), 0);
        const HttpRequestHandle handle = client.PostForm(server.BaseAddress() + "/api/v1/x", SomeForm());
        EXPECT_FALSE(handle->IsDone()) << "completes only in a poll";
        const HttpResponse response = Await(client, handle);
        EXPECT_EQ(response.status, c.status);
        EXPECT_EQ(response.IsTransportFailure(), c.transportFailure);
        if (c.reply.drop) {
            EXPECT_FALSE(response.error.empty());
        } else {
            EXPECT_EQ(response.body, c.reply.body);
        }
    }
    EXPECT_EQ(client.PendingCount(), 0);
}

TEST(CurlHttpClient, PostsTheFormUrlEncodedWithoutHeadersOfItsOwn) {
    Log log;
    CurlHttpClient client(log);
    ScriptedHttpServer server({{200, "{}"}});
    HttpForm form;
    form.Add("api_key", "k").Add("new_name", "Ana & Bo");
    Await(client, client.PostForm(server.BaseAddress() + "/api/v1/leaderboards/changeusername", form));
    ASSERT_EQ(server.RequestCount(), 1);
    const std::string request = server.Requests()[0];
    EXPECT_EQ(request.rfind("POST /api/v1/leaderboards/changeusername HTTP/1.1\r\n", 0), 0u) << request;
    EXPECT_NE(request.find("Content-Type: application/x-www-form-urlencoded\r\n"), std::string::npos) << request;
    EXPECT_EQ(request.find("Expect:"), std::string::npos) << request;
    EXPECT_EQ(ScriptedHttpServer::BodyOf(request), "api_key=k&new_name=Ana+%26+Bo");
}

TEST(CurlHttpClient, ANoOneListeningAndAClosedClientFailTheirHandles) {
    Log log;
    log.SetSink({});
    int closedPort = 0;
    {
        ScriptedHttpServer gone({});
        closedPort = gone.Port();
    }
    auto client = std::make_unique<CurlHttpClient>(log);
    const HttpResponse refused =
        Await(*client, client->PostForm("http://127.0.0.1:" + std::to_string(closedPort) + "/x", SomeForm()));
    EXPECT_EQ(refused.status, 0);
    EXPECT_FALSE(refused.error.empty());

    ScriptedHttpServer silent({{200, "{}"}});
    const HttpRequestHandle inFlight = client->PostForm(silent.BaseAddress() + "/x", SomeForm());
    client.reset();
    ASSERT_TRUE(inFlight->IsDone());
    EXPECT_TRUE(inFlight->Response().IsTransportFailure());
}

TEST(CurlHttpClient, HttpsRefusesASelfSignedCertificate) {
    if (!test::BoardProcess::kBuilt) GTEST_SKIP() << "vortex-board is not built";
    test::TempDir certs;
    const std::string cert = certs.File("cert.pem");
    const std::string key = certs.File("key.pem");
    const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 -addext "
                             "subjectAltName=IP:127.0.0.1 -days 1 -keyout " + key + " -out " + cert + " >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0) GTEST_SKIP() << "the openssl tool is not installed";
    test::BoardProcess board({"--tls-cert", cert, "--tls-key", key});
    ASSERT_TRUE(board.Started()) << board.Output();

    Log log;
    log.SetSink({});
    CurlHttpClient client(log);
    const HttpResponse response =
        Await(client, client.PostForm(board.BaseAddress("https") + "/api/v1/leaderboards/getallscores", SomeForm()));
    EXPECT_EQ(response.status, 0);
    EXPECT_NE(response.error.find("certificate"), std::string::npos) << response.error;
}

}  // namespace
}  // namespace vortex
