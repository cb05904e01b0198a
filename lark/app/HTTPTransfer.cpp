/*
 * Runs one HTTP request per object on a worker thread; the main thread polls the result through
 * atomics. StartTransfer calls ParseURL, which aborts any earlier transfer and resets the state,
 * then starts TransferThreadProc. That thread resolves, connects, sends the request and passes the
 * socket to ReceiveResponse, which decodes the body into mContent. Fail and RequestAbort stop the
 * worker through mStopRequested, and the worker sets the final result before clearing mInProgress
 * and mWorkerRunning. UpdateStatus connects the transfer to the process-wide demo link: it records
 * each change of result, or takes results from the records when no worker was started.
 */
#include "lark/app/HTTPTransfer.h"

#include "lark/base/Common.h"
#include "platform/Clock.h"
#include "platform/Sockets.h"

#include <algorithm>
#include <cstdlib>

namespace Lark {

namespace {

// Ids are shared by every transfer in the process and start at 1, so an id names one transfer in
// demo records.
std::atomic<int> gNextTransferId{1};
std::atomic<HTTPDemoLink*> gDemoLink{nullptr};

constexpr int kWaitStepMs = 100;
constexpr size_t kReceiveSize = 256;

bool StartsWith(const std::string& text, const char* prefix) {
  return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

// A chunk-size line: hexadecimal digits, surrounding blanks allowed. Sizes that do not fit a
// signed 32-bit count are refused, as is anything else after the digits (extensions).
bool ParseChunkSize(const std::string& line, unsigned* size) {
  // For example, "  1A " trims to "1A", which is 26. "80000000" is above the limit and is refused.
  const std::string digits = Trim(line);
  unsigned value = 0;
  if (digits.empty() || !HexStringToUInt(digits, &value) || value > 0x7FFFFFFFu)
    return false;
  *size = value;
  return true;
}

} // namespace

int HTTPTransfer::NextId() { return gNextTransferId.fetch_add(1); }

void HTTPTransfer::SetDemoLink(HTTPDemoLink* link) { gDemoLink.store(link); }

HTTPTransfer::HTTPTransfer() : mId(NextId()) {}

// The destructor polls until the worker clears mWorkerRunning as its very last step, then joins
// it.
HTTPTransfer::~HTTPTransfer() {
  mAborted = true;
  mStopRequested = true;
  while (mWorkerRunning.load())
    platform::GetClock().Sleep(20);
  if (mWorker.joinable())
    mWorker.join();
}

void HTTPTransfer::StartTransfer(const std::string& url, const std::string& request) {
  // ParseURL must come first: it runs Abort, which clears mRequest, so setting the request before
  // it would lose the request.
  ParseURL(url);
  mRequest = request;
  mInProgress = true;
  HTTPDemoLink* link = gDemoLink.load();
  if (link && link->IsPlayingDemo())
    return;
  // mStartTick starts the overall time limit that WaitForSocket checks.
  mStartTick = platform::GetClock().TickCount();
  mWorkerRunning = true;
  mWorker = std::thread(&HTTPTransfer::TransferThreadProc, this);
}

void HTTPTransfer::ParseURL(const std::string& url) {
  Abort();
  mId = NextId();
  mUrl = url;
  mStopRequested = false;
  mAborted = false;
  mResult = RESULT_PENDING;
  mContent.clear();
  mPort = 80;

  size_t hostStart = 0;
  const size_t slashes = url.find("//");
  if (slashes != std::string::npos)
    hostStart = slashes + 2;
  const size_t pathStart = url.find('/', hostStart);
  if (pathStart == std::string::npos) {
    mHost = url.substr(hostStart);
    mPath = "/";
  } else {
    mHost = url.substr(hostStart, pathStart - hostStart);
    mPath = url.substr(pathStart);
  }
  const size_t colon = mHost.find(':');
  if (colon != std::string::npos) {
    // A port that does not parse as a number becomes 0 through atoi.
    mPort = std::atoi(mHost.c_str() + colon + 1);
    mHost.erase(colon);
  }
}

void HTTPTransfer::Abort() {
  if (mWorkerRunning.load()) {
    mAborted = true;
    mStopRequested = true;
    WaitFor();
  }
  if (mWorker.joinable())
    mWorker.join();
  // A fresh id means demo records stamped with the old id no longer match this object.
  mId = NextId();
  mResult = RESULT_IDLE;
  mLastReported = RESULT_IDLE;
  mContent.clear();
  mUrl.clear();
  mRequest.clear();
  mPath.clear();
  mStopRequested = false;
  mAborted = false;
  mInProgress = false;
}

void HTTPTransfer::RequestAbort() {
  mAborted = true;
  mStopRequested = true;
}

void HTTPTransfer::UpdateStatus() {
  HTTPDemoLink* link = gDemoLink.load();
  if (!link)
    return;
  if (link->IsPlayingDemo()) {
    int result = 0;
    std::string content;
    // A record that is not yet due, or that belongs to another id, leaves the state untouched
    // until a later call.
    if (link->TakeTransferRecord(mId, &result, &content)) {
      mContent = content;
      mResult = result;
      mLastReported = result;
      // No worker runs during playback to end the transfer; the record does.
      if (result != RESULT_PENDING)
        mInProgress = false;
    }
  } else if (link->IsRecordingDemo()) {
    const int result = mResult.load();
    // Only changes are recorded. Going from pending to done writes one record carrying the
    // content; a pending record carries none.
    if (result != mLastReported) {
      link->WriteTransferRecord(mId, result, result == RESULT_PENDING ? std::string() : mContent);
      mLastReported = result;
    }
  }
}

void HTTPTransfer::WaitFor() {
  while (mInProgress.load()) {
    UpdateStatus();
    // During playback no worker runs and the demo does not advance while we wait here: one
    // look at the demo is all there is, so waiting on would never end.
    if (!mWorkerRunning.load())
      break;
    platform::GetClock().Sleep(20);
  }
}

void HTTPTransfer::Fail(int result) {
  // The result is set before the stop flag. The worker's final step turns only a pending result
  // into DONE, so the failure survives unless an abort overrides it.
  mResult = result;
  mStopRequested = true;
}

bool HTTPTransfer::WaitForSocket(platform::TcpSocket& socket, bool read, bool write) {
  while (!mStopRequested.load()) {
    // Unsigned subtraction keeps this right across tick wrap-around. The limit covers the whole
    // transfer, not each wait.
    if (platform::GetClock().TickCount() - mStartTick >= kTimeLimitMs) {
      Fail(RESULT_SOCKET_ERROR);
      return false;
    }
    switch (socket.Wait(read, write, kWaitStepMs)) {
    case platform::SocketWait::Ready:
      return true;
    case platform::SocketWait::Failed:
      Fail(RESULT_SOCKET_ERROR);
      return false;
    case platform::SocketWait::NotYet:
      break;
    }
  }
  // A requested stop returns true, so callers check mStopRequested themselves.
  return true;
}

void HTTPTransfer::TransferThreadProc() {
  {
    std::unique_ptr<platform::TcpSocket> socket = platform::CreateTcpSocket();
    if (!socket)
      Fail(RESULT_SOCKET_ERROR);
    // Each step tests mStopRequested before using the socket, so after a failed creation the null
    // socket is never touched.
    if (!mStopRequested && !socket->Resolve(mHost, mPort))
      Fail(RESULT_HOST_NOT_FOUND);
    if (!mStopRequested) {
      if (!socket->StartConnect())
        Fail(RESULT_CONNECT_FAILED);
      else if (!WaitForSocket(*socket, false, true))
        Fail(RESULT_CONNECT_FAILED);
      else if (!mStopRequested && !socket->Connected())
        Fail(RESULT_CONNECT_FAILED);
    }
    while (!mRequest.empty() && !mStopRequested) {
      if (!WaitForSocket(*socket, false, true) || mStopRequested)
        break;
      // A partial send leaves the rest for the next pass. For example, a 500-byte request with 200
      // sent leaves 300.
      const long sent = socket->Send(mRequest.data(), mRequest.size());
      if (sent < 0) {
        Fail(RESULT_SEND_FAILED);
        break;
      }
      mRequest.erase(0, size_t(sent));
    }
    if (!mStopRequested)
      ReceiveResponse(*socket);
  }
  // An abort outranks any failure, and a result still pending means success.
  if (mAborted)
    mResult = RESULT_ABORTED;
  else if (mResult == RESULT_PENDING)
    mResult = RESULT_DONE;
  mInProgress = false;
  // mWorkerRunning is cleared last, so waiters that see it false know the worker has written
  // everything.
  mWorkerRunning = false;
}

void HTTPTransfer::ReceiveResponse(platform::TcpSocket& socket) {
  std::string buffer;
  size_t position = 0;
  bool inHeaders = true;
  bool chunked = false;
  bool chunkEndPending = false;
  size_t chunkLeft = 0;
  int contentLength = 0;
  size_t lengthLeft = 0;
  bool consumed = false;

  // consumed means the last pass parsed something, so the next pass parses the buffer again before
  // receiving more.
  for (;;) {
    if (!consumed) {
      if (!WaitForSocket(socket, true, false) || mStopRequested)
        break;
      char data[kReceiveSize];
      const long received = socket.Receive(data, sizeof(data));
      if (received == -2)
        continue;
      // A return of 0, or a negative value other than -2, ends the response.
      if (received <= 0)
        break;
      buffer.append(data, size_t(received));
    }
    consumed = false;
    const size_t available = buffer.size() - position;

    if (inHeaders) {
      const size_t end = buffer.find("\r\n", position);
      // Without a complete line, consumed stays false and more data is received.
      if (end != std::string::npos) {
        const std::string line = buffer.substr(position, end - position);
        position = end + 2;
        consumed = true;
        if (StartsWith(line, "HTTP/1.")) {
          // For example, "HTTP/1.1 404 Not Found" gives "404" from characters 9 to 11.
          const std::string status = line.size() > 9 ? line.substr(9, 3) : std::string();
          if (status == "404")
            Fail(RESULT_NOT_FOUND);
          else if (status != "200")
            Fail(RESULT_HTTP_ERROR);
        } else if (line == "Transfer-Encoding: chunked") {
          chunked = true;
        } else if (StartsWith(line, "Transfer-Encoding: ")) {
          // Any encoding other than identity is decoded as chunked.
          if (line.substr(19) != "identity")
            chunked = true;
        } else if (StartsWith(line, "Content-Length: ")) {
          contentLength = std::atoi(line.c_str() + 16);
          // A zero, negative or unparsed length leaves contentLength at 0 or below, so the body is
          // read until the connection closes.
          lengthLeft = contentLength > 0 ? size_t(contentLength) : 0;
        } else if (line.empty()) {
          inHeaders = false;
        }
      }
    } else if (chunked) {
      if (chunkEndPending) {
        // The CRLF after the chunk data is skipped without being checked.
        if (available >= 2) {
          position += 2;
          chunkEndPending = false;
          consumed = true;
        }
      } else if (chunkLeft == 0) {
        const size_t end = buffer.find("\r\n", position);
        if (end != std::string::npos) {
          unsigned size = 0;
          const bool valid = ParseChunkSize(buffer.substr(position, end - position), &size);
          position = end + 2;
          consumed = true;
          // A zero-size chunk ends the body, and an unparsable size line ends it too. No trailers
          // are read.
          if (!valid || size == 0)
            break;
          chunkLeft = size;
        }
      } else if (available > 0) {
        // For example, with 180 bytes of a chunk left and 120 available, 120 are taken and 60
        // remain.
        const size_t take = std::min(chunkLeft, available);
        mContent.append(buffer, position, take);
        position += take;
        chunkLeft -= take;
        chunkEndPending = chunkLeft == 0;
        consumed = true;
      }
    } else if (contentLength > 0) {
      const size_t take = std::min(lengthLeft, available);
      mContent.append(buffer, position, take);
      position += take;
      lengthLeft -= take;
      // When nothing is available, consumed is false, so the next pass receives more data.
      consumed = take > 0;
      if (lengthLeft == 0)
        break;
    } else if (available > 0) {
      mContent.append(buffer, position, available);
      position += available;
      consumed = true;
    }

    if (mStopRequested)
      break;
    // Drop what has been parsed so the buffer holds only the unread tail.
    if (position > 4096) {
      buffer.erase(0, position);
      position = 0;
    }
  }
}

} // namespace Lark
