// The online high-score service as the high-score client sees it: settings, a connection,
// a status, four lists (day, week, month, all time) and score submission. Every call
// reports success or failure; a failure anywhere makes the client show the local list.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// One list of the service; entries are numbered from 1.
class OnlineScoreList {
public:
  virtual ~OnlineScoreList() = default;
  virtual bool GetCount(int& count) = 0;
  virtual bool GetItem(int index, std::string& name, int64_t& score) = 0;
};

class OnlineScoreService {
public:
  // Settings the service is given; absent until the settings file names them.
  using Text = std::optional<std::string>;

  virtual ~OnlineScoreService() = default;
  virtual bool SetGameFolder(const Text& folder) = 0;
  virtual bool SetCompanyName(const Text& name) = 0;
  virtual bool Connect(const Text& certificate, int gameId, int option, const Text& login,
                       const Text& password) = 0;
  // 0 or less: connected, the lists may be read; more than 0: a failure.
  virtual bool GetStatus(int& status) = 0;
  virtual bool GetErrorText(std::string& text) = 0;
  // period 1 day, 2 week, 3 month, 4 all time.
  virtual bool GetScores(int period, std::unique_ptr<OnlineScoreList>& list) = 0;
  virtual bool SubmitScore(const Text& certificate, int gameId, int flags, const Text& name,
                           int64_t score, const Text& text, const Text& login,
                           const Text& password) = 0;
};

// Makes a connection to the service; null when the service cannot be reached.
using OnlineScoreServiceFactory = std::function<std::unique_ptr<OnlineScoreService>()>;

// The service component does not exist on this system: every attempt to create it reports
// it unavailable, so fetches show the local list and submissions stay local.
std::unique_ptr<OnlineScoreService> CreateUnavailableScoreService();
