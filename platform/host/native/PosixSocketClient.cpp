#include "platform/host/native/PosixSocketClient.h"

#include <netdb.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {
const char* eventFor(int error) {
    return error == EACCES || error == EPERM ? SocketClient::SECURITY_ERROR : SocketClient::IO_ERROR;
}
}  // namespace

PosixSocketClient::~PosixSocketClient() {
    close();
}

void PosixSocketClient::connect(const std::string& host, int port) {
    close();
    errorText_.clear();
    target_ = host + ":" + std::to_string(port);
    if (host.empty() || port < 1 || port > 65535) {
        fail(IO_ERROR, "no such address");
        return;
    }
    // Numeric addresses are parsed without a lookup; a host name is resolved by getaddrinfo, which
    // waits for the system's resolver (the hosts file, or DNS) and so holds up the loop meanwhile.
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const int lookup = ::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found);
    if (lookup != 0) {
        fail(IO_ERROR, ::gai_strerror(lookup));
        return;
    }
    for (const addrinfo* a = found; a; a = a->ai_next) {
        Address address{};
        std::memcpy(&address.storage, a->ai_addr, a->ai_addrlen);
        address.length = a->ai_addrlen;
        addresses_.push_back(address);
    }
    ::freeaddrinfo(found);
    deadline_ = loop_.now() + timeoutMs_;
    lastErrno_ = EADDRNOTAVAIL;  // for a lookup that found no address at all
    state_ = State::Connecting;
    if (!connectNext()) fail(eventFor(lastErrno_), std::strerror(lastErrno_));
}

bool PosixSocketClient::connectNext() {
    while (nextAddress_ < addresses_.size()) {
        const Address& address = addresses_[nextAddress_++];
        fd_ = ::socket(address.storage.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd_ < 0) {
            lastErrno_ = errno;
            continue;
        }
        if (::connect(fd_, reinterpret_cast<const sockaddr*>(&address.storage), address.length) == 0 ||
            errno == EINPROGRESS)
            return true;  // completion, even an immediate one, is seen by the next pump
        lastErrno_ = errno;
        ::close(fd_);
        fd_ = -1;
    }
    return false;
}

void PosixSocketClient::pump() {
    if (state_ == State::Connecting) checkConnect();
    if (state_ == State::Connected && outSent_ < out_.size()) flush();
    if (state_ == State::Failing) {
        state_ = State::Closed;
        dispatchEvent(Event(failType_));
    }
}

void PosixSocketClient::checkConnect() {
    pollfd p{fd_, POLLOUT, 0};
    if (::poll(&p, 1, 0) <= 0) {
        if (timeoutMs_ > 0 && loop_.now() >= deadline_)
            fail(IO_ERROR, "timed out after " + std::to_string(static_cast<long>(timeoutMs_)) + " ms");
        return;
    }
    int error = 0;
    socklen_t length = sizeof error;
    if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &length) != 0) error = errno;
    if (error == 0) {
        state_ = State::Connected;
        dispatchEvent(Event(CONNECT));
        return;
    }
    lastErrno_ = error;
    ::close(fd_);
    fd_ = -1;
    if (!connectNext()) fail(eventFor(lastErrno_), std::strerror(lastErrno_));
}

bool PosixSocketClient::send(std::string_view bytes) {
    if (state_ != State::Connected) return false;
    out_.append(bytes);
    flush();
    return state_ == State::Connected;
}

void PosixSocketClient::flush() {
    while (outSent_ < out_.size()) {
        // MSG_NOSIGNAL: a peer that went away must give an error, not a SIGPIPE that ends the program.
        const ssize_t n = ::send(fd_, out_.data() + outSent_, out_.size() - outSent_, MSG_NOSIGNAL);
        if (n > 0) {
            outSent_ += static_cast<size_t>(n);
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            break;  // the rest waits for the next pump
        } else if (errno != EINTR) {
            fail(IO_ERROR, std::strerror(errno));
            return;
        }
    }
    // Sent bytes are dropped once they are at least half the buffer, so appending stays cheap.
    if (outSent_ > 0 && outSent_ * 2 >= out_.size()) {
        out_.erase(0, outSent_);
        outSent_ = 0;
    }
}

void PosixSocketClient::fail(const char* type, const std::string& reason) {
    closeSocket();
    errorText_ = target_ + ": " + reason;
    failType_ = type;
    state_ = State::Failing;
}

void PosixSocketClient::close() {
    if (state_ == State::Connected && outSent_ < out_.size())
        ::send(fd_, out_.data() + outSent_, out_.size() - outSent_, MSG_NOSIGNAL);  // what fits, no wait
    closeSocket();
    state_ = State::Closed;
}

void PosixSocketClient::closeSocket() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    addresses_.clear();
    nextAddress_ = 0;
    out_.clear();
    outSent_ = 0;
}

}  // namespace platform
