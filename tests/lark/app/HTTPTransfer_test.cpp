#include "lark/app/HTTPTransfer.h"

#include "platform/null/FakeClock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Lark {
namespace {

using namespace std::chrono_literals;

// Real time only bounds the waits below, so a broken transfer fails instead of hanging.
constexpr int kWaitSteps = 2000; // x 5 ms

// Binding port 0 lets the system pick a free port, which getsockname reads back. The socket is
// left unlistening, so the refusal test can use it as it is. Returns -1 if socket or bind fails.
int OpenLoopbackListener(int* port) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
    return -1;
  socklen_t length = sizeof(address);
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  *port = ntohs(address.sin_port);
  return fd;
}

// Serves one connection on 127.0.0.1: reads the request (until its blank line, or
// requestBytes bytes when given), sends the canned response once released and closes,
// or with holdOpen keeps the connection silent until the server goes away.
class LoopbackServer {
public:
  // The listener is bound and listening before the serving thread starts, so a connection made
  // right after construction is queued rather than refused.
  explicit LoopbackServer(std::string response, bool holdOpen = false, size_t requestBytes = 0,
                          bool released = true)
      : mResponse(std::move(response)), mHoldOpen(holdOpen), mRequestBytes(requestBytes),
        mReleased(released) {
    mListener = OpenLoopbackListener(&mPort);
    listen(mListener, 1);
    mThread = std::thread([this] { Serve(); });
  }
  // Setting mStop ends Serve's waits and its hold-open loop, so join returns. The listener is
  // closed only after the thread is done with it.
  ~LoopbackServer() {
    mStop = true;
    mThread.join();
    close(mListener);
  }

  std::string Url(const std::string& path = "/") const {
    return "http://127.0.0.1:" + std::to_string(mPort) + path;
  }
  void Release() { mReleased = true; }
  bool Accepted() const { return mAccepted; }
  // The request as received; complete once the response has been sent.
  std::string Request() {
    mThread.join();
    mThread = std::thread([] {});
    return mRequest;
  }

private:
  // Polls in 5 ms slices so that a stop is noticed within one slice, and gives up after kWaitSteps
  // slices.
  bool WaitReadable(int fd) {
    for (int i = 0; i < kWaitSteps && !mStop; ++i) {
      pollfd entry{fd, POLLIN, 0};
      if (poll(&entry, 1, 5) > 0)
        return true;
    }
    return false;
  }

  void Serve() {
    if (!WaitReadable(mListener))
      return;
    int connection = accept(mListener, nullptr, nullptr);
    mAccepted = true;
    while (WaitReadable(connection)) {
      char data[4096];
      ssize_t received = recv(connection, data, sizeof(data), 0);
      if (received <= 0)
        break;
      mRequest.append(data, size_t(received));
      // With requestBytes set, reads until that many bytes, body included, have arrived. Otherwise
      // it stops at the blank line that ends the headers.
      if (mRequestBytes ? mRequest.size() >= mRequestBytes
                        : mRequest.find("\r\n\r\n") != std::string::npos)
        break;
    }
    // A server built unreleased holds its response until Release is called or the wait bound runs
    // out.
    for (int i = 0; i < kWaitSteps && !mReleased && !mStop; ++i)
      std::this_thread::sleep_for(5ms);
    // MSG_NOSIGNAL stops a client that has already hung up from raising SIGPIPE in the test
    // process.
    send(connection, mResponse.data(), mResponse.size(), MSG_NOSIGNAL);
    // A hold-open server sends nothing more and keeps the connection open until it is destroyed.
    while (mHoldOpen && !mStop)
      std::this_thread::sleep_for(5ms);
    close(connection);
  }

  std::string mResponse;
  bool mHoldOpen;
  size_t mRequestBytes;
  std::atomic<bool> mReleased;
  std::atomic<bool> mStop{false};
  std::atomic<bool> mAccepted{false};
  int mListener = -1;
  int mPort = 0;
  std::string mRequest;
  std::thread mThread;
};

int WaitForEnd(HTTPTransfer& transfer) {
  for (int i = 0; i < kWaitSteps && transfer.GetResult() == HTTPTransfer::RESULT_PENDING; ++i) {
    transfer.UpdateStatus();
    std::this_thread::sleep_for(5ms);
  }
  transfer.UpdateStatus();
  return transfer.GetResult();
}

const char kGet[] = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

struct ResponseCase {
  const char* name;
  std::string response;
  int result;
  std::string content;
};

TEST(HTTPTransferTest, DecodesResponsesFromALoopbackServer) {
  const std::string big(5000, 'b');
  // Content-Length 5 keeps "hello" and drops "EXTRA". 0x1388 is 5000. A chunk size with an
  // extension ends the body at once, so nothing is kept. 0x80000000 needs 32 bits, and 0x100000003
  // would read as 3 if cut to 32 bits; both stop the body after "abc". Header names are matched
  // case-sensitively, so a lower-case content-length is ignored and the body runs to the close.
  const ResponseCase cases[] = {
      {"length cuts the body", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhelloEXTRA", 0,
       "hello"},
      {"chunked",
       "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n6\r\n "
       "world\r\n0\r\n\r\n",
       0, "hello world"},
      {"chunk larger than a read",
       "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1388\r\n" + big + "\r\n0\r\n\r\n", 0,
       big},
      {"chunk extension ends the body",
       "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5;x=1\r\nhello\r\n0\r\n\r\n", 0, ""},
      {"chunk size beyond 31 bits is refused",
       "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n80000000\r\nxyz", 0,
       "abc"},
      {"chunk size of 33 bits is refused",
       "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n100000003\r\nxyz", 0,
       "abc"},
      {"gzip transfer encoding counts as chunked",
       "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\n\r\n2\r\nok\r\n0\r\n\r\n", 0, "ok"},
      {"identity is plain", "HTTP/1.1 200 OK\r\nTransfer-Encoding: identity\r\n\r\n2\r\nok", 0,
       "2\r\nok"},
      {"no length reads to the close", "HTTP/1.1 200 OK\r\n\r\n" + big, 0, big},
      {"lower-case header is not recognised",
       "HTTP/1.1 200 OK\r\ncontent-length: 5\r\n\r\nhello world", 0, "hello world"},
      {"404", "HTTP/1.0 404 Not Found\r\nContent-Length: 3\r\n\r\nnope", 3, ""},
      {"301", "HTTP/1.1 301 Moved Permanently\r\nLocation: /x\r\n\r\nmoved", 4, ""},
      {"not http", "SSH-2.0\r\n\r\n", 0, ""},
  };
  // Error statuses give result 3 for 404 and 4 for 301, with no content kept. A reply that is not
  // HTTP still ends with result 0 and nothing kept.
  for (const ResponseCase& c : cases) {
    LoopbackServer server(c.response);
    HTTPTransfer transfer;
    transfer.StartTransfer(server.Url(), kGet);
    EXPECT_EQ(WaitForEnd(transfer), c.result) << c.name;
    transfer.WaitFor();
    EXPECT_EQ(transfer.GetContent(), c.content) << c.name;
    EXPECT_FALSE(transfer.IsInProgress()) << c.name;
  }
}

// The headers end long before the body, so the server is told to read all 300000 bytes instead of
// stopping at the blank line.
TEST(HTTPTransferTest, SendsALargeRequestUnchanged) {
  std::string request = "POST /up HTTP/1.1\r\nContent-Length: 300000\r\n\r\n";
  for (int i = 0; request.size() < 300000; ++i)
    request += char('a' + i % 26);
  LoopbackServer server("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok", false, request.size());
  HTTPTransfer transfer;
  transfer.StartTransfer(server.Url("/up"), request);
  EXPECT_EQ(WaitForEnd(transfer), 0);
  EXPECT_EQ(transfer.GetContent(), "ok");
  EXPECT_EQ(server.Request(), request);
}

// The port is bound but never listened on, so the connect is refused.
TEST(HTTPTransferTest, RefusedConnectionGivesConnectFailed) {
  int port = 0;
  int fd = OpenLoopbackListener(&port); // bound, never listening: connections are refused
  ASSERT_GE(fd, 0);
  HTTPTransfer transfer;
  transfer.StartTransfer("127.0.0.1:" + std::to_string(port), kGet);
  EXPECT_EQ(WaitForEnd(transfer), HTTPTransfer::RESULT_CONNECT_FAILED);
  close(fd);
}

TEST(HTTPTransferTest, EmptyHostDoesNotResolve) {
  HTTPTransfer transfer;
  transfer.StartTransfer("http:///path", kGet);
  EXPECT_EQ(WaitForEnd(transfer), HTTPTransfer::RESULT_HOST_NOT_FOUND);
}

// Waits for the accept so that the abort lands on an open, silent connection. RequestAbort makes
// the result RESULT_ABORTED. Abort then resets the transfer to idle with a new id and an empty
// path.
TEST(HTTPTransferTest, AbortGivesAbortedThenIdleWithANewId) {
  LoopbackServer server("", true);
  HTTPTransfer transfer;
  transfer.StartTransfer(server.Url(), kGet);
  const int id = transfer.GetId();
  for (int i = 0; i < kWaitSteps && !server.Accepted(); ++i)
    std::this_thread::sleep_for(5ms);
  transfer.RequestAbort();
  EXPECT_EQ(WaitForEnd(transfer), HTTPTransfer::RESULT_ABORTED);
  transfer.Abort();
  EXPECT_EQ(transfer.GetResult(), HTTPTransfer::RESULT_IDLE);
  EXPECT_NE(transfer.GetId(), id);
  EXPECT_EQ(transfer.GetPath(), "");
}

TEST(HTTPTransferTest, DestroyingARunningTransferStopsItsWorker) {
  LoopbackServer server("", true);
  auto transfer = std::make_unique<HTTPTransfer>();
  transfer->StartTransfer(server.Url(), kGet);
  for (int i = 0; i < kWaitSteps && !server.Accepted(); ++i)
    std::this_thread::sleep_for(5ms);
  transfer.reset(); // must return: the worker sees the stop inside its socket wait
  SUCCEED();
}

// The limit is measured on the platform clock. One ms short of kTimeLimitMs, with 50 ms of real
// time for the worker to look, the transfer still pends. The last ms makes it fail with
// RESULT_SOCKET_ERROR.
TEST(HTTPTransferTest, SilentServerFailsAfterTheTimeLimit) {
  platform::ScopedFakeClock fake;
  LoopbackServer server("", true);
  HTTPTransfer transfer;
  transfer.StartTransfer(server.Url(), kGet);
  for (int i = 0; i < kWaitSteps && !server.Accepted(); ++i)
    std::this_thread::sleep_for(5ms);
  fake.clock.AdvanceMs(HTTPTransfer::kTimeLimitMs - 1);
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(transfer.GetResult(), HTTPTransfer::RESULT_PENDING);
  fake.clock.AdvanceMs(1);
  EXPECT_EQ(WaitForEnd(transfer), HTTPTransfer::RESULT_SOCKET_ERROR);
}

// Four threads create 800 transfers at once. After sorting, no two neighbouring ids may be equal.
TEST(HTTPTransferTest, TransferIdsAreUniqueAcrossThreads) {
  std::vector<int> ids[4];
  std::vector<std::thread> threads;
  for (auto& list : ids)
    threads.emplace_back([&list] {
      for (int i = 0; i < 200; ++i)
        list.push_back(HTTPTransfer().GetId());
    });
  for (auto& t : threads)
    t.join();
  std::vector<int> all;
  for (auto& list : ids)
    all.insert(all.end(), list.begin(), list.end());
  std::sort(all.begin(), all.end());
  EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
}

// A demo stream in memory: records written while recording, records due while playing.
struct FakeDemoLink : HTTPDemoLink {
  struct Record {
    int id, result;
    std::string content;
    bool operator==(const Record&) const = default;
  };
  bool playing = false;
  bool recording = false;
  std::vector<Record> written;
  std::deque<Record> due;

  bool IsPlayingDemo() override { return playing; }
  bool IsRecordingDemo() override { return recording; }
  void WriteTransferRecord(int id, int result, const std::string& content) override {
    written.push_back({id, result, content});
  }
  // Hands out only the front record, and only to the transfer whose id it names, so records are
  // taken in recorded order.
  bool TakeTransferRecord(int id, int* result, std::string* content) override {
    if (due.empty() || due.front().id != id)
      return false;
    *result = due.front().result;
    *content = due.front().content;
    due.pop_front();
    return true;
  }
};

class HTTPTransferDemoTest : public ::testing::Test {
protected:
  // The link is installed through a static call, so TearDown must clear it before link is
  // destroyed.
  void SetUp() override { HTTPTransfer::SetDemoLink(&link); }
  void TearDown() override { HTTPTransfer::SetDemoLink(nullptr); }
  FakeDemoLink link;
};

struct UrlCase {
  const char* url;
  const char* host;
  int port;
  const char* path;
};

TEST_F(HTTPTransferDemoTest, ParsesUrlsIntoHostPortAndPath) {
  link.playing = true; // no worker, no network
  // The scheme is optional. No port gives 80, and no path gives "/". A colon with nothing after it
  // gives port 0, and a query stays part of the path.
  const UrlCase cases[] = {
      {"example", "example", 80, "/"},
      {"http://h:81/a/b", "h", 81, "/a/b"},
      {"h/x?y=1", "h", 80, "/x?y=1"},
      {"//h:", "h", 0, "/"},
  };
  for (const UrlCase& c : cases) {
    HTTPTransfer transfer;
    transfer.StartTransfer(c.url, kGet);
    EXPECT_EQ(transfer.GetHost(), c.host) << c.url;
    EXPECT_EQ(transfer.GetPort(), c.port) << c.url;
    EXPECT_EQ(transfer.GetPath(), c.path) << c.url;
  }
}

TEST_F(HTTPTransferDemoTest, RecordingWritesEachChangeOfResult) {
  link.recording = true;
  LoopbackServer server("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", false, 0, false);
  HTTPTransfer transfer;
  transfer.StartTransfer(server.Url(), kGet);
  transfer.UpdateStatus();
  transfer.UpdateStatus(); // unchanged: nothing more
  server.Release();
  EXPECT_EQ(WaitForEnd(transfer), 0);
  transfer.UpdateStatus();
  const int id = transfer.GetId();
  // Two records are written: the held result 2 with no content, then 0 with "hello". The repeated
  // UpdateStatus calls add nothing while the result is unchanged.
  EXPECT_EQ(link.written, (std::vector<FakeDemoLink::Record>{{id, 2, ""}, {id, 0, "hello"}}));
}

// During playback a record for another id is left in place, and the transfer stays pending. Once
// the front record names this transfer, its result and content are taken and the transfer ends.
TEST_F(HTTPTransferDemoTest, PlaybackTakesResultsFromTheDemoOnly) {
  link.playing = true;
  HTTPTransfer transfer;
  // Port 1 on loopback: a live attempt would be refused at once and give 8.
  transfer.StartTransfer("127.0.0.1:1", kGet);
  const int id = transfer.GetId();
  link.due.push_back({id + 1000, 0, "other"});
  transfer.UpdateStatus();
  transfer.WaitFor(); // returns although nothing for this transfer is due
  EXPECT_EQ(transfer.GetResult(), HTTPTransfer::RESULT_PENDING);
  EXPECT_EQ(link.due.size(), 1u);

  link.due.front().id = id;
  transfer.UpdateStatus();
  EXPECT_EQ(transfer.GetResult(), 0);
  EXPECT_EQ(transfer.GetContent(), "other");
  EXPECT_FALSE(transfer.IsInProgress());
}

} // namespace
} // namespace Lark
