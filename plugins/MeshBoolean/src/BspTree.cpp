#include "BspTree.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <utility>

namespace morvex {

namespace {

// A small deterministic generator: splitter candidates are drawn from the
// whole list rather than from its order, which for a tessellated surface is
// spatially coherent and would make chains that every outside point has to
// walk most of.
uint32_t NextRandom(uint32_t& seed) {
  seed = seed * 1664525u + 1013904223u;
  return seed >> 8;
}

}  // namespace

BspTree::BspTree() : nodes_(1) {}

BspTree::BspTree(Polygons polygons) : nodes_(1) { Build(std::move(polygons)); }

size_t BspTree::ChooseSplitter(const Polygons& pool, const std::vector<uint32_t>& members, uint32_t& seed) {
  // Scores a few candidates against a small sample: cutting polygons
  // multiplies the work below, an unbalanced split deepens the tree. A
  // constant amount of work per node keeps the choice cheap.
  constexpr size_t Candidates = 8;
  constexpr size_t Samples = 32;
  constexpr long SplitCost = 4;
  const size_t count = members.size();
  if (count <= 2) {
    return 0;
  }
  const size_t candidates = count < Candidates ? count : Candidates;
  const size_t samples = count < Samples ? count : Samples;
  size_t best = 0;
  long bestScore = -1;
  for (size_t c = 0; c < candidates; ++c) {
    const size_t candidate = count <= Candidates ? c : NextRandom(seed) % count;
    const BspPlane& plane = pool[members[candidate]].Plane();
    long front = 0;
    long back = 0;
    long spans = 0;
    for (size_t s = 0; s < samples; ++s) {
      const size_t sample = count <= Samples ? s : NextRandom(seed) % count;
      switch (plane.ClassifyPolygon(pool[members[sample]])) {
        case BspPlane::FRONT:
          ++front;
          break;
        case BspPlane::BACK:
          ++back;
          break;
        case BspPlane::SPANNING:
          ++spans;
          break;
        default:
          break;
      }
    }
    const long score = SplitCost * spans + std::labs(front - back);
    if (bestScore < 0 || score < bestScore) {
      bestScore = score;
      best = candidate;
    }
  }
  return best;
}

void BspTree::Build(Polygons polygons) {
  // Polygons stay in one pool and tasks pass indices, so filing a polygon
  // down a long chain moves an integer, not the polygon.
  Polygons pool = std::move(polygons);
  struct Task {
    int node;
    std::vector<uint32_t> members;
  };
  std::vector<Task> stack;
  {
    Task root{0, std::vector<uint32_t>(pool.size())};
    for (size_t i = 0; i < pool.size(); ++i) {
      root.members[i] = static_cast<uint32_t>(i);
    }
    stack.push_back(std::move(root));
  }
  uint32_t seed = 12345u;
  Polygons coplanar;
  Polygons frontPieces;
  Polygons backPieces;
  while (!stack.empty()) {
    Task task = std::move(stack.back());
    stack.pop_back();
    if (task.members.empty()) {
      continue;
    }
    std::vector<uint32_t> front;
    std::vector<uint32_t> back;
    BspPlane plane = nodes_[task.node].plane;
    size_t splitter = task.members.size();
    if (!plane.IsValid()) {
      splitter = ChooseSplitter(pool, task.members, seed);
      plane = pool[task.members[splitter]].Plane();
      nodes_[task.node].plane = plane;
      // The splitter lies in its own plane by construction; filing it
      // here unconditionally guarantees every new node takes at least
      // one polygon, which bounds the depth by the polygon count.
      nodes_[task.node].polygons.push_back(std::move(pool[task.members[splitter]]));
    }
    for (size_t i = 0; i < task.members.size(); ++i) {
      if (i == splitter) {
        continue;
      }
      const uint32_t member = task.members[i];
      switch (plane.ClassifyPolygon(pool[member])) {
        case BspPlane::COPLANAR:
          nodes_[task.node].polygons.push_back(std::move(pool[member]));
          break;
        case BspPlane::FRONT:
          front.push_back(member);
          break;
        case BspPlane::BACK:
          back.push_back(member);
          break;
        case BspPlane::SPANNING: {
          plane.SplitPolygon(std::move(pool[member]), coplanar, coplanar, frontPieces, backPieces);
          for (BspPolygon& piece : frontPieces) {
            front.push_back(static_cast<uint32_t>(pool.size()));
            pool.push_back(std::move(piece));
          }
          for (BspPolygon& piece : backPieces) {
            back.push_back(static_cast<uint32_t>(pool.size()));
            pool.push_back(std::move(piece));
          }
          frontPieces.clear();
          backPieces.clear();
          break;
        }
      }
    }
    if (!front.empty()) {
      if (nodes_[task.node].front < 0) {
        nodes_[task.node].front = static_cast<int>(nodes_.size());
        nodes_.emplace_back();
      }
      stack.push_back(Task{nodes_[task.node].front, std::move(front)});
    }
    if (!back.empty()) {
      if (nodes_[task.node].back < 0) {
        nodes_[task.node].back = static_cast<int>(nodes_.size());
        nodes_.emplace_back();
      }
      stack.push_back(Task{nodes_[task.node].back, std::move(back)});
    }
  }
}

BspTree::Shortcuts BspTree::MakeShortcuts() const {
  Shortcuts shortcuts;
  shortcuts.radius.assign(nodes_.size(), -1.0);
  shortcuts.kept.assign(nodes_.size(), false);
  size_t count = 0;
  for (const Node& node : nodes_) {
    for (const BspPolygon& polygon : node.polygons) {
      for (const BspPolygonVertex& vertex : polygon.Vertices()) {
        shortcuts.centre += vertex.position;
        ++count;
      }
    }
  }
  if (count == 0) {
    return shortcuts;
  }
  shortcuts.centre /= static_cast<double>(count);
  // Children come after their parents in the array.
  for (size_t i = nodes_.size(); i-- > 0;) {
    const Node& node = nodes_[i];
    if (!node.plane.IsValid()) {
      continue;
    }
    const double distance = glm::dot(node.plane.Normal(), shortcuts.centre) - node.plane.W();
    const double clearance = std::abs(distance) - 2.0 * BspPlane::Epsilon;
    if (clearance <= 0.0) {
      continue;
    }
    const bool front = distance > 0.0;
    const int child = front ? node.front : node.back;
    if (child < 0) {
      shortcuts.radius[i] = clearance;
      shortcuts.kept[i] = front;
    } else if (shortcuts.radius[static_cast<size_t>(child)] > 0.0) {
      shortcuts.radius[i] = std::min(clearance, shortcuts.radius[static_cast<size_t>(child)]);
      shortcuts.kept[i] = shortcuts.kept[static_cast<size_t>(child)];
    }
  }
  return shortcuts;
}

BspTree::Clipped BspTree::ClipPolygon(const BspPolygon& polygon, const Shortcuts& shortcuts, Polygons& result) const {
  if (shortcuts.radius[0] > 0.0) {
    const double radius2 = shortcuts.radius[0] * shortcuts.radius[0];
    bool inside = true;
    for (const BspPolygonVertex& vertex : polygon.Vertices()) {
      const glm::dvec3 offset = vertex.position - shortcuts.centre;
      inside = inside && glm::dot(offset, offset) < radius2;
    }
    if (inside) {
      return shortcuts.kept[0] ? Clipped::Whole : Clipped::Lost;
    }
  }
  // Walk the polygon itself down while no plane cuts it, which is most of
  // the time; copies are made only once it has to be cut.
  int node = 0;
  while (true) {
    const Node& current = nodes_[static_cast<size_t>(node)];
    if (!current.plane.IsValid()) {
      return Clipped::Whole;
    }
    const BspPlane::Side side = current.plane.SideOf(polygon);
    if (side == BspPlane::SPANNING) {
      break;
    }
    const int next = side == BspPlane::FRONT ? current.front : current.back;
    if (next < 0) {
      return side == BspPlane::FRONT ? Clipped::Whole : Clipped::Lost;
    }
    node = next;
  }

  struct Piece {
    int node;
    BspPolygon polygon;
  };
  const size_t mark = result.size();
  bool lostSome = false;
  std::vector<Piece> stack;
  Polygons frontPieces;
  Polygons backPieces;
  auto split = [&](const Node& current, BspPolygon&& piece) {
    current.plane.SplitPolygon(std::move(piece), frontPieces, backPieces, frontPieces, backPieces);
    for (BspPolygon& back : backPieces) {
      if (current.back < 0) {
        lostSome = true;
      } else {
        stack.push_back(Piece{current.back, std::move(back)});
      }
    }
    for (BspPolygon& front : frontPieces) {
      if (current.front < 0) {
        result.push_back(std::move(front));
      } else {
        stack.push_back(Piece{current.front, std::move(front)});
      }
    }
    frontPieces.clear();
    backPieces.clear();
  };
  split(nodes_[static_cast<size_t>(node)], BspPolygon(polygon));
  while (!stack.empty()) {
    Piece piece = std::move(stack.back());
    stack.pop_back();
    const Node& current = nodes_[static_cast<size_t>(piece.node)];
    if (!current.plane.IsValid()) {
      result.push_back(std::move(piece.polygon));
      continue;
    }
    const BspPlane::Side side = current.plane.SideOf(piece.polygon);
    if (side == BspPlane::SPANNING) {
      split(current, std::move(piece.polygon));
      continue;
    }
    const int next = side == BspPlane::FRONT ? current.front : current.back;
    if (next >= 0) {
      stack.push_back(Piece{next, std::move(piece.polygon)});
    } else if (side == BspPlane::FRONT) {
      result.push_back(std::move(piece.polygon));
    } else {
      lostSome = true;
    }
  }
  if (!lostSome) {
    result.erase(result.begin() + static_cast<std::ptrdiff_t>(mark), result.end());
    return Clipped::Whole;
  }
  return Clipped::Pieces;
}

BspTree::Polygons BspTree::ClipPolygons(Polygons polygons) const {
  return ClipPolygons(std::move(polygons), MakeShortcuts());
}

BspTree::Polygons BspTree::ClipPolygons(Polygons polygons, const Shortcuts& shortcuts) const {
  Polygons result;
  result.reserve(polygons.size());
  for (BspPolygon& polygon : polygons) {
    if (ClipPolygon(polygon, shortcuts, result) == Clipped::Whole) {
      result.push_back(std::move(polygon));
    }
  }
  return result;
}

void BspTree::ClipTo(const BspTree& other) {
  const Shortcuts shortcuts = other.MakeShortcuts();
  for (Node& node : nodes_) {
    if (!node.polygons.empty()) {
      node.polygons = other.ClipPolygons(std::move(node.polygons), shortcuts);
    }
  }
}

void BspTree::Invert() {
  for (Node& node : nodes_) {
    for (BspPolygon& polygon : node.polygons) {
      polygon.Flip();
    }
    node.plane.Flip();
    std::swap(node.front, node.back);
  }
}

BspTree::Polygons BspTree::AllPolygons() const {
  Polygons result;
  std::vector<int> stack{0};
  while (!stack.empty()) {
    const Node& node = nodes_[static_cast<size_t>(stack.back())];
    stack.pop_back();
    result.insert(result.end(), node.polygons.begin(), node.polygons.end());
    if (node.back >= 0) {
      stack.push_back(node.back);
    }
    if (node.front >= 0) {
      stack.push_back(node.front);
    }
  }
  return result;
}

}  // namespace morvex
