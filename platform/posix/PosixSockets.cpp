// TCP sockets over POSIX: getaddrinfo, a non-blocking connect checked through SO_ERROR,
// poll, and MSG_NOSIGNAL sends.
#include "platform/Sockets.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

// Owns one non-blocking IPv4 TCP descriptor, closed in the destructor; copying is deleted so it is
// closed exactly once. The methods suit the order Resolve, StartConnect, Wait for write,
// Connected, then Send and Receive.
class PosixTcpSocket final : public TcpSocket {
public:
  explicit PosixTcpSocket(int fd) : mFd(fd) {}
  ~PosixTcpSocket() override { close(mFd); }
  PosixTcpSocket(const PosixTcpSocket&) = delete;
  PosixTcpSocket& operator=(const PosixTcpSocket&) = delete;

  bool Resolve(const std::string& host, int port) override {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    addrinfo* found = nullptr;
    // Only IPv4 stream results are asked for and only the first is used; an empty host fails
    // without a lookup.
    if (host.empty() || getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found)
      return false;
    std::memcpy(&mAddress, found->ai_addr, sizeof(mAddress));
    freeaddrinfo(found);
    // getaddrinfo was given no service, so the port is written afterwards, in network byte order.
    mAddress.sin_port = htons(uint16_t(port));
    return true;
  }

  bool StartConnect() override {
    int rc;
    do {
      rc = connect(mFd, reinterpret_cast<const sockaddr*>(&mAddress), sizeof(mAddress));
    } while (rc == -1 && errno == EINTR);
    // The socket is non-blocking, so EINPROGRESS is the usual answer and means the connect goes on
    // in the background.
    return rc == 0 || errno == EINPROGRESS;
  }

  bool Connected() override {
    int error = 0;
    socklen_t length = sizeof(error);
    // SO_ERROR holds the outcome of the background connect, such as ECONNREFUSED once it has
    // failed.
    if (getsockopt(mFd, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0)
      return false;
    // A connect still under way has no error yet either: the peer's address says it is done.
    sockaddr_in peer{};
    socklen_t peerLength = sizeof(peer);
    return getpeername(mFd, reinterpret_cast<sockaddr*>(&peer), &peerLength) == 0;
  }

  SocketWait Wait(bool read, bool write, int timeoutMs) override {
    pollfd entry{mFd, short((read ? POLLIN : 0) | (write ? POLLOUT : 0)), 0};
    int rc = poll(&entry, 1, timeoutMs);
    // An interrupted poll counts as a timeout, so the caller simply waits again.
    if (rc < 0)
      return errno == EINTR ? SocketWait::NotYet : SocketWait::Failed;
    if (rc == 0)
      return SocketWait::NotYet;
    if (entry.revents & POLLNVAL)
      return SocketWait::Failed;
    // A failed connect reports POLLERR with POLLOUT; the caller asks Connected.
    if (write && (entry.revents & (POLLOUT | POLLERR | POLLHUP)))
      return SocketWait::Ready;
    if (read && (entry.revents & (POLLIN | POLLHUP)))
      return SocketWait::Ready;
    if (entry.revents & POLLERR)
      return SocketWait::Failed;
    return SocketWait::NotYet;
  }

  // MSG_NOSIGNAL makes a send to a closed peer fail with EPIPE instead of raising SIGPIPE; a full
  // send buffer returns 0 bytes sent, other errors -1.
  long Send(const char* data, size_t size) override {
    ssize_t sent;
    do {
      sent = send(mFd, data, size, MSG_NOSIGNAL);
    } while (sent == -1 && errno == EINTR);
    if (sent < 0)
      return (errno == EAGAIN || errno == EWOULDBLOCK) ? 0 : -1;
    return long(sent);
  }

  long Receive(char* data, size_t size) override {
    ssize_t received;
    do {
      received = recv(mFd, data, size, 0);
    } while (received == -1 && errno == EINTR);
    // Returns -2 when no data is waiting and -1 on an error; 0 comes from recv when the peer has
    // closed, so 0 and -2 must be kept apart.
    if (received < 0)
      return (errno == EAGAIN || errno == EWOULDBLOCK) ? -2 : -1;
    return long(received);
  }

private:
  int mFd;
  sockaddr_in mAddress{};
};

} // namespace

std::unique_ptr<TcpSocket> CreateTcpSocket() {
  // Created non-blocking so StartConnect, Send and Receive never stall; null when the socket
  // cannot be made.
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_TCP);
  if (fd < 0)
    return nullptr;
  return std::make_unique<PosixTcpSocket>(fd);
}

} // namespace platform
