// HTTPS: given a certificate and key the service speaks TLS only. The certificate is made fresh
// for the test and trusted by the test's own GnuTLS client, which also checks the name in it.
#ifdef VORTEX_BOARD_TEST_TLS

#include "BoardTestSupport.h"

#include <gnutls/gnutls.h>
#include <gnutls/x509.h>
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vortex {
namespace {

// Checks that a service given a certificate and key answers over TLS and not in the clear.
// MakeCertificate signs a certificate with its own key, so the same PEM text serves as the
// server's certificate and as the client's trust anchor. The test writes both texts to files,
// points the service's options at them and talks to it through SendOverTls. That function returns
// an empty string when the connection, the handshake or the certificate check fails, which is how
// the last check sees a refusal.
struct Pem {
    std::string certificate;
    std::string key;
};

std::string Export(gnutls_datum_t datum) {
    std::string text(reinterpret_cast<const char*>(datum.data), datum.size);
    // GnuTLS allocated the data, so it is copied first and then released with the library's own
    // gnutls_free. The caller's datum points to freed memory afterwards and must be filled again
    // before use.
    gnutls_free(datum.data);
    return text;
}

// A self-signed certificate for "localhost" and its key, valid for an hour.
Pem MakeCertificate() {
    Pem pem;
    gnutls_x509_privkey_t key = nullptr;
    gnutls_x509_crt_t crt = nullptr;
    gnutls_x509_privkey_init(&key);
    gnutls_x509_crt_init(&crt);
    // GNUTLS_CURVE_TO_BITS packs the curve into the argument that otherwise holds a key size, so
    // this asks for P-256 by name.
    gnutls_x509_privkey_generate(key, GNUTLS_PK_ECDSA, GNUTLS_CURVE_TO_BITS(GNUTLS_ECC_CURVE_SECP256R1), 0);
    // Extensions, such as the alternative name set below, exist only in version 3 certificates.
    gnutls_x509_crt_set_version(crt, 3);
    const unsigned char serial[] = {1, 2, 3, 4};
    gnutls_x509_crt_set_serial(crt, serial, sizeof serial);
    // Starting a minute in the past keeps the certificate from counting as not yet valid.
    gnutls_x509_crt_set_activation_time(crt, std::time(nullptr) - 60);
    gnutls_x509_crt_set_expiration_time(crt, std::time(nullptr) + 3600);
    gnutls_x509_crt_set_dn(crt, "CN=localhost", nullptr);
    // 9 is the length of "localhost" without the closing NUL. The client's name check looks for
    // this entry.
    gnutls_x509_crt_set_subject_alt_name(crt, GNUTLS_SAN_DNSNAME, "localhost", 9, GNUTLS_FSAN_SET);
    gnutls_x509_crt_set_key(crt, key);
    // Passing crt as its own issuer makes it self-signed. It comes last because the signature
    // covers the fields set above, the public key included.
    gnutls_x509_crt_sign2(crt, crt, key, GNUTLS_DIG_SHA256, 0);
    gnutls_datum_t out {};
    // A failed export leaves its text empty, which the test asserts on before it starts a service.
    if (gnutls_x509_crt_export2(crt, GNUTLS_X509_FMT_PEM, &out) == 0) pem.certificate = Export(out);
    if (gnutls_x509_privkey_export2(key, GNUTLS_X509_FMT_PEM, &out) == 0) pem.key = Export(out);
    gnutls_x509_crt_deinit(crt);
    gnutls_x509_privkey_deinit(key);
    return pem;
}

// Sends request over TLS to 127.0.0.1:port, trusting only certificate for "localhost"; the
// whole answer, or empty when the handshake or the check of the certificate failed.
std::string SendOverTls(int port, const std::string& certificate, const std::string& request) {
    gnutls_certificate_credentials_t credentials = nullptr;
    gnutls_certificate_allocate_credentials(&credentials);
    // The datum's pointer is not const, hence the cast; the call below takes it as const input. It
    // refers to certificate's bytes without copying them.
    gnutls_datum_t trusted{reinterpret_cast<unsigned char*>(const_cast<char*>(certificate.data())),
                           static_cast<unsigned>(certificate.size())};
    gnutls_certificate_set_x509_trust_mem(credentials, &trusted, GNUTLS_X509_FMT_PEM);
    gnutls_session_t session = nullptr;
    gnutls_init(&session, GNUTLS_CLIENT);
    gnutls_set_default_priority(session);
    gnutls_credentials_set(session, GNUTLS_CRD_CERTIFICATE, credentials);
    gnutls_server_name_set(session, GNUTLS_NAME_DNS, "localhost", 9);
    // Makes the handshake itself check the chain and the name. Without it GnuTLS would complete
    // the handshake with a certificate nobody verified; the line above only tells the server which
    // name is wanted.
    gnutls_session_set_verify_cert(session, "localhost", 0);

    std::string answer;
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    timeval timeout{10, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        gnutls_transport_set_int(session, fd);
        int rc = 0;
        // Errors that are not fatal, such as an interrupted call or a warning alert, call for
        // another try. A certificate that fails the check is fatal and ends the loop.
        do {
            rc = gnutls_handshake(session);
        } while (rc < 0 && gnutls_error_is_fatal(rc) == 0);
        // One call sends at most one TLS record, so a request larger than that counts as not sent
        // and the answer stays empty.
        if (rc >= 0 && gnutls_record_send(session, request.data(), request.size()) == static_cast<ssize_t>(request.size())) {
            char buffer[4096];
            for (;;) {
                const ssize_t n = gnutls_record_recv(session, buffer, sizeof buffer);
                if (n == GNUTLS_E_AGAIN || n == GNUTLS_E_INTERRUPTED) continue;
                // 0 is an orderly end of the TLS session and a negative value an abrupt one;
                // either way the text received so far is kept.
                if (n <= 0) break;
                answer.append(buffer, static_cast<std::size_t>(n));
            }
        }
    }
    close(fd);
    // The session refers to the credentials, so it has to go before they are freed.
    gnutls_deinit(session);
    gnutls_certificate_free_credentials(credentials);
    return answer;
}

// "Connection: close" is what ends the read loop in SendOverTls.
std::string FormPost(const std::string& path, const std::string& body) {
    return "POST " + path + " HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n"
           "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\n\r\n" + body;
}

TEST(BoardTls, ServesTheProtocolOverHttpsOnly) {
    test::TempFolder files;
    const Pem pem = MakeCertificate();
    ASSERT_FALSE(pem.certificate.empty());
    ASSERT_FALSE(pem.key.empty());
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the service reads it.
    std::ofstream(files.File("cert.pem")) << pem.certificate;
    std::ofstream(files.File("key.pem")) << pem.key;
    // RunningBoard takes a plain function pointer, so the lambda cannot capture; static variables
    // can be used without capturing.
    static std::string certPath, keyPath;
    certPath = files.File("cert.pem");
    keyPath = files.File("key.pem");
    test::RunningBoard board([](BoardOptions& o) {
        o.tlsCert = certPath;
        o.tlsKey = keyPath;
    });

    const std::string stored = SendOverTls(
        board.Port(), pem.certificate,
        FormPost("/api/v1/leaderboards/storescore",
                 test::EncodeForm({{"api_key", test::kTestKey}, {"score", "77"}, {"username", "Ana"}, {"board_id", "1"}})));
    // rfind with position 0 matches only at the start, so this tests for a prefix.
    EXPECT_EQ(stored.rfind("HTTP/1.1 200", 0), 0u) << stored;
    EXPECT_NE(stored.find(R"({"status":{"code":0,"msg":"OK"}})"), std::string::npos) << stored;

    const std::string fetched = SendOverTls(
        board.Port(), pem.certificate,
        FormPost("/api/v1/leaderboards/getallscores", test::EncodeForm({{"api_key", test::kTestKey}, {"board_id", "1"}})));
    // Compares the raw text, so the order of the fields and the absence of spaces are checked as
    // well.
    EXPECT_NE(fetched.find(R"("entries":[{"rank":1,"name":"Ana","points":77}])"), std::string::npos) << fetched;

    // Plain HTTP on the TLS port gets no HTTP answer.
    EXPECT_EQ(test::Post(board.Port(), "/api/v1/leaderboards/getallscores", "board_id=1").status, 0);
    // A client that does not trust the certificate does not get through.
    const Pem other = MakeCertificate();
    // The other certificate has the same name and serial number and differs by its key, so the
    // refusal rests on the signature and not on the name.
    EXPECT_TRUE(SendOverTls(board.Port(), other.certificate, FormPost("/api/v1/leaderboards/getallscores", "")).empty());
}

}  // namespace
}  // namespace vortex

#endif  // VORTEX_BOARD_TEST_TLS
