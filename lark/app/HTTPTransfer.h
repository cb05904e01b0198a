// One HTTP request sent on a worker thread; the main thread polls the result. The caller
// composes the whole request text; the transfer resolves, connects, sends it unchanged and
// decodes the response body (plain, length-delimited or chunked).
#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace platform {
class TcpSocket;
}

namespace Lark {

// The demo layer's side of transfers: while a demo is recorded every change of a result is
// written as a record (command 17), and while one plays back the results come from those
// records instead of the network. The application sets one link for the process.
class HTTPDemoLink {
public:
  virtual ~HTTPDemoLink() = default;
  virtual bool IsPlayingDemo() = 0;
  virtual bool IsRecordingDemo() = 0;
  // Recording: appends a record 17 at the current update (long form: id by WriteLong,
  // result by WriteByte, content by WriteString).
  virtual void WriteTransferRecord(int id, int result, const std::string& content) = 0;
  // Playback: when the pending record is due now, is a record 17 and carries this id, reads
  // its result and content and consumes it; otherwise leaves the stream as it was and
  // returns false (the record waits for the transfer it belongs to).
  virtual bool TakeTransferRecord(int id, int* result, std::string* content) = 0;
};

class HTTPTransfer {
public:
  // Result codes.
  enum {
    RESULT_DONE = 0,
    RESULT_IDLE = 1,
    RESULT_PENDING = 2,
    RESULT_NOT_FOUND = 3,
    RESULT_HTTP_ERROR = 4,
    RESULT_ABORTED = 5,
    RESULT_SOCKET_ERROR = 6,
    RESULT_HOST_NOT_FOUND = 7,
    RESULT_CONNECT_FAILED = 8,
    RESULT_SEND_FAILED = 9
  };
  // A transfer that has not ended after this long fails with RESULT_SOCKET_ERROR.
  static constexpr uint32_t kTimeLimitMs = 120000;

  HTTPTransfer();
  // Stops a running worker and waits for it.
  virtual ~HTTPTransfer();
  HTTPTransfer(const HTTPTransfer&) = delete;
  HTTPTransfer& operator=(const HTTPTransfer&) = delete;

  // Sends request (complete: request line, headers, body) to the host of url. A running
  // transfer is aborted first. During demo playback no worker starts.
  void StartTransfer(const std::string& url, const std::string& request);
  // Aborts a running transfer, waits for its worker and returns to idle with a new id.
  void Abort();
  // Asks the worker to stop as aborted, without waiting (the user's abort).
  void RequestAbort();
  // Hands results to and from the demo; call before reading the result.
  void UpdateStatus();
  // Waits until no worker runs (or, during playback, until the demo had its say).
  void WaitFor();

  int GetResult() const { return mResult.load(); }
  // The body received; complete once the result is no longer pending.
  const std::string& GetContent() const { return mContent; }
  int GetId() const { return mId; }
  const std::string& GetHost() const { return mHost; }
  int GetPort() const { return mPort; }
  const std::string& GetPath() const { return mPath; }
  bool IsInProgress() const { return mInProgress.load(); }

  // The demo link of the process (not owned; nullptr: no demo).
  static void SetDemoLink(HTTPDemoLink* link);

protected:
  // Parses url into host, port and path and prepares a new pending transfer.
  void ParseURL(const std::string& url);
  void TransferThreadProc();

private:
  static int NextId();
  // Records a failure and stops the worker.
  void Fail(int result);
  // Waits until the socket is ready as asked or a stop is requested (true), or fails (false).
  bool WaitForSocket(platform::TcpSocket& socket, bool read, bool write);
  void ReceiveResponse(platform::TcpSocket& socket);

  int mId;
  std::string mRequest;
  std::string mUrl;
  std::string mHost;
  int mPort = 80;
  std::string mPath;
  std::string mContent;
  std::atomic<bool> mInProgress{false};
  std::atomic<bool> mWorkerRunning{false};
  std::atomic<bool> mStopRequested{false};
  std::atomic<bool> mAborted{false};
  std::atomic<int> mResult{RESULT_IDLE};
  int mLastReported = RESULT_IDLE;
  uint32_t mStartTick = 0;
  std::thread mWorker;
};

} // namespace Lark
