// Stands in for the system's TCP sockets as the HTTP client uses them.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace platform {

// What a wait on a socket found.
enum class SocketWait {
  Ready,  // the socket can be read or written as asked (or has failed: the call will say)
  NotYet, // the time ran out first
  Failed  // the wait itself failed or the socket is in an error state
};

// One non-blocking IPv4 TCP socket that connects to one host. Calls never raise signals
// (a write to a closed connection is an error result, not SIGPIPE).
class TcpSocket {
public:
  virtual ~TcpSocket() = default;
  // Finds the first IPv4 address of host (dotted form or a name); false when it has none.
  virtual bool Resolve(const std::string& host, int port) = 0;
  // Starts connecting to the resolved address; false when the attempt failed at once.
  virtual bool StartConnect() = 0;
  // After StartConnect and a writable wait: true when the connection was made.
  virtual bool Connected() = 0;
  // Waits up to timeoutMs for the socket to become readable and/or writable. A socket whose
  // peer closed counts as readable (the next Receive returns 0).
  virtual SocketWait Wait(bool read, bool write, int timeoutMs) = 0;
  // Bytes accepted (0 when the socket would block), or -1 on failure.
  virtual long Send(const char* data, size_t size) = 0;
  // Bytes received, 0 when the peer closed, -1 on failure, -2 when nothing is there yet.
  virtual long Receive(char* data, size_t size) = 0;
};

// A new socket; nullptr when the system cannot make one.
std::unique_ptr<TcpSocket> CreateTcpSocket();

} // namespace platform
