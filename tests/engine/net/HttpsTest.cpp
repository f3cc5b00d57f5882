// HttpClient over https against a local TLS server with a certificate made for the test:
// refused while the certificate is not trusted, answered once it is.
#include <gtest/gtest.h>
#include <unistd.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <thread>

#include "engine/net/HttpClient.h"
#include "tests/support/ProcessWait.h"
#include "tests/support/TestGame.h"

namespace hl {
namespace {

// A self-signed certificate for 127.0.0.1, valid for a day.
struct TestCertificate {
    // Made in the constructor and freed in the destructor. It stays null if key generation fails,
    // which the test checks before it starts a server.
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;

    TestCertificate() {
        key = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
        cert = X509_new();
        // The version field counts from zero, so 2 means X.509 v3, the version that may carry the
        // extensions added below.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // The start lies 60 seconds back, so a handshake in the same second already falls inside
        // the valid period; 86400 seconds ahead is one day.
        X509_gmtime_adj(X509_getm_notBefore(cert), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                                   0);
        // Issuer and subject are the same name, so the one certificate can be both what the server
        // shows and what the client loads as its CA.
        X509_set_issuer_name(cert, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
        // The client connects to an address, not a host name, so the certificate needs an IP entry
        // among its alternative names to match it.
        for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"}, std::pair{NID_basic_constraints, "CA:TRUE"}}) {
            X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
            // X509_add_ext stores a copy (-1 appends it), so the extension made here still has to
            // be freed.
            X509_add_ext(cert, ext, -1);
            X509_EXTENSION_free(ext);
        }
        // Signing comes last because the signature covers every field and extension set above.
        X509_sign(cert, key, EVP_sha256());
    }
    ~TestCertificate() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
    bool WritePem(const std::filesystem::path& file) const {
        FILE* f = std::fopen(file.c_str(), "w");
        if (!f) return false;
        bool ok = PEM_write_X509(f, cert) == 1;
        std::fclose(f);
        return ok;
    }
};

// One request from a client of its own, gone before the server stops (so no kept-alive
// connection holds the server up).
HttpResponse Fetch(const std::string& url, const std::string& caFile) {
    test::TestGame game;
    HttpClient& client = InstallHttpClient(game.engine());
    client.SetCaFile(caFile);
    auto req = client.Get(url);
    EXPECT_TRUE(game.RunUntil([&] { return req->IsDone(); }, 1e9, 120));
    return req->response();
}

TEST(HttpsTest, VerifiesThePeerAndAnswersOnceTrusted) {
    TestCertificate certificate;
    ASSERT_NE(certificate.key, nullptr);
    httplib::SSLServer server(certificate.cert, certificate.key);
    ASSERT_TRUE(server.is_valid());
    server.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("secure", "text/plain"); });
    // Bound before the thread starts, so the port the system picked is known here.
    int port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread listener([&] { server.listen_after_bind(); });
    if (!test::AwaitProgram(getpid(), "the HTTPS server to listen", [&] { return server.is_running(); })) {
        // Stopped and joined before returning, since destroying a thread that is still joinable
        // ends the program.
        server.stop();
        listener.join();
        return;
    }

    const std::string url = "https://127.0.0.1:" + std::to_string(port) + "/hello";
    auto untrusted = Fetch(url, "");
    EXPECT_FALSE(untrusted.error.empty());
    EXPECT_TRUE(untrusted.body.empty());

    test::TempDir dir;
    ASSERT_TRUE(certificate.WritePem(dir.path() / "ca.pem"));
    auto trusted = Fetch(url, (dir.path() / "ca.pem").string());
    EXPECT_TRUE(trusted.ok()) << trusted.error;
    EXPECT_EQ(trusted.body, "secure");

    server.stop();
    listener.join();
}

}  // namespace
}  // namespace hl
