// The floor points the heroine walks along and their one-way connections, read from the
// level's paths file, with shortest paths between any two points.
#pragma once

#include "lark/graphics/Rect.h"

#include <string>
#include <vector>

class ConfigSource;

class WalkGraph {
public:
  // The distance table is addressed with 1-based node numbers, so it holds at most 99 nodes.
  static constexpr int kMaxNodes = 99;
  // Entry of the distance table between two nodes without an edge; compared exactly.
  static constexpr float kNoEdge = 1e15f;

  WalkGraph();

  // Reads the graph from the paths file (an empty name: the current sub-level's paths file),
  // through the configuration pack first, then the loose file. A file that cannot be read,
  // or whose graph could strand the heroine, is reported and leaves the graph empty.
  bool Load(const std::string& fileName);
  bool Load(const ConfigSource& config, const std::string& fileName);

  // Fills the distance table from the nodes and their connections.
  void BuildDistances();

  // The shortest path between the nodes at start and goal, goal first and start last; empty
  // when both are the same node. A point that is no node stands for the nearest node.
  std::vector<Lark::FPoint> FindPath(Lark::FPoint start, Lark::FPoint goal) const;

  const std::vector<Lark::FPoint>& Nodes() const { return mNodes; }
  const std::vector<std::vector<int>>& Connections() const { return mConnections; }
  // Edge length between node ids a and b, kNoEdge without an edge.
  float Distance(int a, int b) const { return mDistances[a + 1][b + 1]; }

private:
  int NodeNumberAt(Lark::FPoint point) const;

  std::vector<Lark::FPoint> mNodes;
  std::vector<std::vector<int>> mConnections;
  float mDistances[kMaxNodes + 1][kMaxNodes + 1];
};
