/*
 * Ends TLS on one loopback port and relays each request head to a plain HTTP backend on another.
 * The constructor makes the certificate, opens the listener and starts one thread, which accepts a
 * connection, reads the head, fetches the backend's whole reply and writes it back encrypted. All
 * that the thread uses is ready before it starts, and the destructor stops and joins it before
 * releasing any of it.
 */
#include "LocalHttpsServer.h"

#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

namespace lmv::test {
namespace {

// Checked before each read, so a head can pass it by less than one buffer: at 65535 bytes, one
// more read of 4096 gives 69631.
constexpr std::size_t kMaxRequestHead = 64 * 1024;

void Check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("LocalHttpsServer: ") + what);
}

// A fresh key and a self-signed certificate for the address 127.0.0.1.
struct Credentials {
    EVP_PKEY* key = nullptr;
    X509* certificate = nullptr;
    std::string pem;

    Credentials() {
        key = EVP_EC_gen("P-256");
        certificate = X509_new();
        Check(key != nullptr && certificate != nullptr, "no key");
        // The version field counts from zero: 2 means X.509 v3, which extensions need.
        X509_set_version(certificate, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
        // Starting an hour back keeps the certificate valid on a clock that runs slightly behind;
        // it ends a day from now.
        X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 86400);
        X509_set_pubkey(certificate, key);
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        X509_set_issuer_name(certificate, name);
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
        for (const auto& [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                                         std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
            X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
            Check(extension != nullptr, "no extension");
            // X509_add_ext stores a copy, so the extension is still ours to free.
            X509_add_ext(certificate, extension, -1);
            X509_EXTENSION_free(extension);
        }
        // Signed last, because the signature covers every field and extension set above. X509_sign
        // gives the signature's length, 0 on failure.
        Check(X509_sign(certificate, key, EVP_sha256()) > 0, "cannot sign");
        BIO* bio = BIO_new(BIO_s_mem());
        PEM_write_bio_X509(bio, certificate);
        char* data = nullptr;
        // data points into the BIO's own memory, so pem copies it before BIO_free.
        const long size = BIO_get_mem_data(bio, &data);
        pem.assign(data, std::size_t(size));
        BIO_free(bio);
    }
    ~Credentials() {
        X509_free(certificate);
        EVP_PKEY_free(key);
    }
};

// The plain reply of the backend to one request head, read to its end.
std::string AskBackend(int port, const std::string& head) {
    const int fd = ConnectToLoopback(port);
    if (fd < 0) return {};
    std::string reply;
    // A short send counts as failure and leaves the reply empty. MSG_NOSIGNAL turns a closed peer
    // into an error instead of SIGPIPE.
    if (::send(fd, head.data(), head.size(), MSG_NOSIGNAL) == ssize_t(head.size())) {
        char buffer[4096];
        // The reply ends where the backend closes the connection; Content-Length is not looked at.
        for (ssize_t got; (got = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) reply.append(buffer, std::size_t(got));
    }
    ::close(fd);
    return reply;
}

}  // namespace

struct LocalHttpsServer::State {
    explicit State(LocalHttpServer::Handler handler) : backend(std::move(handler)) {}

    LocalHttpServer backend;
    Credentials credentials;
    SSL_CTX* context = nullptr;
    int listenFd = -1;
    int stopPipe[2] = {-1, -1};
    int port = 0;
    std::thread acceptor;

    // One connection at a time: the tests send one request after the other.
    void AcceptLoop() {
        for (;;) {
            pollfd fds[2] = {{listenFd, POLLIN, 0}, {stopPipe[0], POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0) continue;
            // Looked at before the listener, so a stop wins over a connection that waits at the
            // same moment.
            if (fds[1].revents & POLLIN) return;
            const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) Serve(fd);
        }
    }

    // Owns fd and closes it on every path, since SSL_free leaves a descriptor given by SSL_set_fd
    // open. A failed handshake or an unfinished head never reaches the backend.
    void Serve(int fd) {
        SSL* ssl = SSL_new(context);
        SSL_set_fd(ssl, fd);
        if (SSL_accept(ssl) == 1) {
            std::string head;
            char buffer[4096];
            while (head.find("\r\n\r\n") == std::string::npos && head.size() < kMaxRequestHead) {
                const int got = SSL_read(ssl, buffer, sizeof buffer);
                if (got <= 0) break;
                head.append(buffer, std::size_t(got));
            }
            if (head.find("\r\n\r\n") != std::string::npos) {
                const std::string reply = AskBackend(backend.Port(), head);
                if (!reply.empty()) SSL_write(ssl, reply.data(), int(reply.size()));
                // Sends close_notify, by which the client tells a finished reply from a cut
                // connection.
                SSL_shutdown(ssl);
            }
        }
        SSL_free(ssl);
        ::close(fd);
    }
};

LocalHttpsServer::LocalHttpsServer(LocalHttpServer::Handler handler)
    : state_(std::make_unique<State>(std::move(handler))) {
    State& s = *state_;
    s.context = SSL_CTX_new(TLS_server_method());
    Check(s.context != nullptr && SSL_CTX_use_certificate(s.context, s.credentials.certificate) == 1 &&
              SSL_CTX_use_PrivateKey(s.context, s.credentials.key) == 1,
          "no TLS context");
    s.listenFd = ListeningLoopbackSocket(16);
    s.port = PortOf(s.listenFd);
    Check(::pipe2(s.stopPipe, O_CLOEXEC) == 0, "no pipe");
    s.acceptor = std::thread([&s] { s.AcceptLoop(); });
}

LocalHttpsServer::~LocalHttpsServer() {
    const char stop = 1;
    (void)!::write(state_->stopPipe[1], &stop, 1);
    // The thread reads the listener, the pipe and the context, so it must end before they go.
    state_->acceptor.join();
    ::close(state_->listenFd);
    ::close(state_->stopPipe[0]);
    ::close(state_->stopPipe[1]);
    SSL_CTX_free(state_->context);
}

std::string LocalHttpsServer::Address() const { return "https://127.0.0.1:" + std::to_string(state_->port); }

const std::string& LocalHttpsServer::CertificatePem() const { return state_->credentials.pem; }

const LocalHttpServer& LocalHttpsServer::Backend() const { return state_->backend; }

}  // namespace lmv::test
