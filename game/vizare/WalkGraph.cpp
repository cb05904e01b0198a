/*
 * Reads a walk graph of floor points and one-way connections from a paths file, checks it, and
 * keeps a table of edge lengths for shortest-path searches. Load walks the file's start elements
 * and collects nodes and connections into local lists. It refuses the file when a node lacks its
 * Point or some node cannot reach another, and only then moves the lists into mNodes and
 * mConnections and rebuilds mDistances. BuildDistances must follow every change to the nodes or
 * connections, because FindPath reads only the table and mNodes. Node ids in the file start at 0,
 * while the table and the search use id plus one, with 0 meaning no node.
 */
#include "game/vizare/WalkGraph.h"

#include "game/base/GameHost.h"
#include "game/data/AttributeReader.h"
#include "game/data/ConfigSource.h"
#include "game/data/DataError.h"
#include "game/data/DataFileWalk.h"
#include "game/data/GameData.h"

#include <cmath>
#include <cstdlib>

namespace {

// Node ids of a connection's "data": numbers separated by ",", a trailing "," allowed.
bool ParseIdList(const std::string& text, std::vector<int>& ids) {
  // Splits the text at each comma and skips a field of spaces as well as the empty field after a
  // trailing comma. For "3, 5," the fields "3" and " 5" give 3 and 5, and the loop ends once pos
  // passes the last comma.
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find(',', pos);
    if (end == std::string::npos)
      end = text.size();
    std::string field = text.substr(pos, end - pos);
    while (!field.empty() && field.front() == ' ')
      field.erase(field.begin());
    while (!field.empty() && field.back() == ' ')
      field.pop_back();
    if (!field.empty()) {
      char* stop = nullptr;
      long value = std::strtol(field.c_str(), &stop, 10);
      // stop must reach the end of the trimmed field, so "4a" or "1 2" fails, and so does any id
      // below 0 or above 100000. Ids past the node count are checked by the caller.
      if (*stop != '\0' || value < 0 || value > 100000)
        return false;
      ids.push_back(static_cast<int>(value));
    }
    pos = end + 1;
  }
  return true;
}

// Nodes reachable from one node along the connections.
std::vector<bool> Reachable(const std::vector<std::vector<int>>& connections, int from) {
  // Depth-first search with an explicit stack; from must be a valid index. Connections are
  // one-way, so the result holds the nodes this one reaches, not the nodes that reach it.
  std::vector<bool> seen(connections.size(), false);
  std::vector<int> stack{from};
  seen[from] = true;
  while (!stack.empty()) {
    int node = stack.back();
    stack.pop_back();
    for (int next : connections[node]) {
      if (!seen[next]) {
        seen[next] = true;
        stack.push_back(next);
      }
    }
  }
  return seen;
}

} // namespace

// Fills the table for an empty graph, so Distance reads defined values before any Load.
WalkGraph::WalkGraph() { BuildDistances(); }

bool WalkGraph::Load(const std::string& fileName) {
  GameHost* host = GetGameHost();
  GameData* data = host ? host->GetGameData() : nullptr;
  if (!data) {
    ReportDataError(DataErrorText(fileName, 0, "", "no game data to read the walk graph from"));
    return false;
  }
  std::string name = fileName.empty() ? data->GetCurrentSubLevel().mPathsFile : fileName;
  return Load(data->GetConfig(), name);
}

bool WalkGraph::Load(const ConfigSource& config, const std::string& fileName) {
  // Clearing first means any refusal below leaves an empty graph, whose FindPath returns no path.
  mNodes.clear();
  mConnections.clear();
  BuildDistances();

  int count = -1;
  std::vector<Lark::FPoint> nodes;
  std::vector<std::vector<int>> connections;
  std::vector<bool> placed;
  std::string error;
  // The callback hands reader.Ok() back to the walk and stores a failing item's text in error.
  // walked is therefore false both for the walk's own failures and for a refused item, and error
  // tells the two apart.
  bool walked = WalkStartElements(config, fileName, [&](const Lark::XMLItem& item, int line) {
    AttributeReader reader(fileName, line, item);
    if (item.section.empty() && item.value == "Nodes") {
      // Without a count the graph would be sized past what the table holds.
      count = reader.RequiredInt("count", 1, kMaxNodes);
    } else if (item.section == "Nodes" && item.value == "Point") {
      if (count < 0) {
        reader.Fail("a Point comes before the Nodes count");
      } else {
        // Ids are bounded by the count read before, so indexing nodes and placed after resizing
        // them to count stays in range. Resizing to the same count again keeps the points already
        // placed.
        int id = reader.RequiredInt("id", 0, count - 1);
        float x =
            static_cast<float>(reader.RequiredInt("x", -kMaxDataCoordinate, kMaxDataCoordinate));
        float y =
            static_cast<float>(reader.RequiredInt("y", -kMaxDataCoordinate, kMaxDataCoordinate));
        if (reader.Ok()) {
          nodes.resize(count);
          placed.resize(count, false);
          nodes[id] = Lark::FPoint{x, y};
          placed[id] = true;
        }
      }
    } else if (item.section == "Connections" && item.value == "Connection") {
      if (count < 0) {
        reader.Fail("a Connection comes before the Nodes count");
      } else {
        int id = reader.RequiredInt("id", 0, count - 1);
        std::vector<int> ids;
        // A Connection with the same id may appear more than once; its targets are appended to
        // those already read.
        if (!ParseIdList(reader.RequiredText("data"), ids))
          reader.Fail("attribute \"data\" is not a list of node ids");
        for (int target : ids) {
          // The list parser accepts ids up to 100000, so each target is checked against the count
          // here.
          if (target >= count) {
            reader.Fail("node " + std::to_string(target) + " is past the count of " +
                        std::to_string(count));
            break;
          }
        }
        if (reader.Ok()) {
          connections.resize(count);
          connections[id].insert(connections[id].end(), ids.begin(), ids.end());
        }
      }
    }
    if (!reader.Ok())
      error = reader.Error();
    return reader.Ok();
  });
  if (!walked && error.empty())
    return false; // missing file or syntax error, reported by the walk
  if (error.empty() && count < 0)
    error = DataErrorText(fileName, 0, "Nodes", "the file has no Nodes count");
  if (error.empty()) {
    // Sizes the lists even for a file with a count but no Points or Connections, so a node without
    // a Point is reported by the loop below rather than read out of range.
    nodes.resize(count);
    placed.resize(count, false);
    connections.resize(count);
    for (int id = 0; id < count && error.empty(); ++id) {
      if (!placed[id])
        error = DataErrorText(fileName, 0, "Point", "node " + std::to_string(id) + " has no Point");
    }
  }
  // Every node must be reachable from every other: the heroine is sent between any two
  // of them, and a goal she cannot reach would leave her walking for the rest of the day.
  for (int id = 0; id < count && error.empty(); ++id) {
    // One search runs from each node, because with one-way connections node 0 reaching all the
    // others does not prove the reverse. With at most 99 nodes this is at most 99 searches.
    std::vector<bool> seen = Reachable(connections, id);
    for (int other = 0; other < count; ++other) {
      if (!seen[other]) {
        error = DataErrorText(fileName, 0, "Connections",
                              "node " + std::to_string(other) + " cannot be reached from node " +
                                  std::to_string(id));
        break;
      }
    }
  }
  if (!error.empty()) {
    ReportDataRefusal(error);
    return false;
  }
  // Only a fully checked graph replaces the empty one, and the table is rebuilt from it last.
  mNodes = std::move(nodes);
  mConnections = std::move(connections);
  BuildDistances();
  return true;
}

// Row and column 0 stand for no node, so the table is kMaxNodes + 1 square. The diagonal is 0, and
// every pair without a connection keeps kNoEdge. An edge from id 0 at (0,0) to id 2 at (3,4)
// stores 5 at [1][3]; only the listed direction is set.
void WalkGraph::BuildDistances() {
  for (int i = 0; i <= kMaxNodes; ++i) {
    for (int j = 0; j <= kMaxNodes; ++j)
      mDistances[i][j] = i == j ? 0.0f : kNoEdge;
  }
  for (size_t k = 0; k < mConnections.size(); ++k) {
    for (int j : mConnections[k]) {
      float dx = mNodes[j].mX - mNodes[k].mX;
      float dy = mNodes[j].mY - mNodes[k].mY;
      mDistances[k + 1][j + 1] = std::sqrt(dx * dx + dy * dy);
    }
  }
}

// Returns a 1-based node number, and 0 only for an empty graph. An exact match wins; otherwise the
// node with the smallest squared distance is taken, the first one in any tie.
int WalkGraph::NodeNumberAt(Lark::FPoint point) const {
  int exact = 0;
  for (size_t k = 0; k < mNodes.size(); ++k) {
    if (mNodes[k].mX == point.mX && mNodes[k].mY == point.mY)
      exact = static_cast<int>(k) + 1; // the last of several nodes on one point counts
  }
  if (exact != 0)
    return exact;
  int nearest = 0;
  float best = 0;
  for (size_t k = 0; k < mNodes.size(); ++k) {
    float dx = mNodes[k].mX - point.mX;
    float dy = mNodes[k].mY - point.mY;
    float d = dx * dx + dy * dy;
    if (nearest == 0 || d < best) {
      nearest = static_cast<int>(k) + 1;
      best = d;
    }
  }
  return nearest;
}

// Dijkstra's search over the 1-based table, run from s until g becomes the nearest unvisited node,
// at which point its distance is final. previous[s] stays 0, so following previous from g stops
// after s. For nodes 1→2→3 the path holds the points of 3, 2 and 1 in that order.
std::vector<Lark::FPoint> WalkGraph::FindPath(Lark::FPoint start, Lark::FPoint goal) const {
  std::vector<Lark::FPoint> path;
  int n = static_cast<int>(mNodes.size());
  int s = NodeNumberAt(start);
  int g = NodeNumberAt(goal);
  // A start and goal at, or nearest to, the same node give an empty path.
  if (n == 0 || s == g)
    return path;

  std::vector<float> distance(n + 1, kNoEdge);
  std::vector<int> previous(n + 1, 0);
  std::vector<bool> visited(n + 1, false);
  distance[s] = 0;
  int f = s;
  while (true) {
    visited[f] = true;
    for (int j = 1; j <= n; ++j) {
      // Skips pairs without an edge, which also covers the diagonal entry of the current node.
      if (mDistances[f][j] == kNoEdge || visited[j])
        continue;
      float m = distance[f] + mDistances[f][j];
      if (m < distance[j]) {
        distance[j] = m;
        previous[j] = f;
      }
    }
    int next = 0;
    // Picks the unvisited node with the smallest finite distance; 0 means none is left, and the
    // search stops.
    for (int j = 1; j <= n; ++j) {
      if (!visited[j] && distance[j] < kNoEdge && (next == 0 || distance[j] < distance[next]))
        next = j;
    }
    if (next == 0 || next == g)
      break;
    f = next;
  }
  if (previous[g] == 0)
    return path; // unreachable; the loader refuses such graphs
  for (int p = g; p != 0; p = previous[p])
    path.push_back(mNodes[p - 1]);
  return path;
}
