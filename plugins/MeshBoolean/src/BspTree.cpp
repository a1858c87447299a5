#include "BspTree.h"

#include "BspFacePlanes.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <utility>

namespace morvex {

namespace {

// Sets of pieces up to this size are split by their own planes, so no
// chain of them is longer; larger sets by a guide plane across the middle.
constexpr size_t MiddleSplitMinimum = 128;

// A small deterministic generator: splitter candidates are drawn from the
// whole list rather than from its order, which for a tessellated surface is
// spatially coherent and would make chains that every outside point has to
// walk most of.
uint32_t NextRandom(uint32_t& seed) {
  seed = seed * 1664525u + 1013904223u;
  return seed >> 8;
}

// The solid angle the surface covers seen from the point, in whole turns:
// near 1 inside a closed outward surface, near 0 outside.
double WindingNumber(const std::vector<BspPolygon>& surface, const glm::dvec3& point) {
  double total = 0.0;
  for (const BspPolygon& polygon : surface) {
    const std::vector<BspPolygonVertex>& vertices = polygon.Vertices();
    const glm::dvec3 a = vertices[0].position - point;
    const double la = glm::length(a);
    for (size_t j = 2; j < vertices.size(); ++j) {
      const glm::dvec3 b = vertices[j - 1].position - point;
      const glm::dvec3 c = vertices[j].position - point;
      const double lb = glm::length(b);
      const double lc = glm::length(c);
      const double numerator = glm::dot(a, glm::cross(b, c));
      const double denominator = la * lb * lc + glm::dot(a, b) * lc + glm::dot(a, c) * lb + glm::dot(b, c) * la;
      total += 2.0 * std::atan2(numerator, denominator);
    }
  }
  return total / (4.0 * glm::pi<double>());
}

// A guide plane is no face of the surface, so facing means nothing there: a
// polygon lying in it goes by where its centre lies, the same way whichever
// way it faces.
BspPlane::Side GuideSide(const BspPlane& plane, const BspPolygon& polygon) {
  const BspPlane::Side side = plane.ClassifyPolygon(polygon);
  if (side != BspPlane::COPLANAR) {
    return side;
  }
  return glm::dot(plane.Normal(), polygon.Centre()) >= plane.W() ? BspPlane::FRONT : BspPlane::BACK;
}

// Drops the parts of the polygon beyond the box; false when nothing is left.
bool ClipToBox(BspPolygon polygon, const BspBox& box, BspTree::Polygons& kept, BspBudget& budget) {
  BspTree::Polygons inside;
  BspTree::Polygons beyond;
  for (int axis = 0; axis < 3; ++axis) {
    for (int side = 0; side < 2; ++side) {
      glm::dvec3 normal(0.0);
      normal[axis] = side == 0 ? 1.0 : -1.0;
      const BspPlane plane(normal, side == 0 ? box.max[axis] : -box.min[axis]);
      const BspPlane::Side code = plane.ClassifyPolygon(polygon);
      if (code == BspPlane::FRONT) {
        return false;
      }
      if (code != BspPlane::SPANNING) {
        continue;
      }
      budget.SpendCut();
      plane.SplitPolygon(std::move(polygon), inside, inside, beyond, inside);
      beyond.clear();
      if (inside.empty()) {
        return false;
      }
      polygon = std::move(inside.back());
      inside.clear();
    }
  }
  kept.push_back(std::move(polygon));
  return true;
}

}  // namespace

BspTree::BspTree(const Polygons& surface, const BspBox& region, BspBudget& budget) : region_(region) {
  if (region_.IsEmpty()) {
    return;
  }
  std::vector<const BspPolygon*> meeting;
  for (const BspPolygon& polygon : surface) {
    if (region_.MayMeet(polygon)) {
      meeting.push_back(&polygon);
    }
  }
  const std::vector<BspPlane> planes = SharedFacePlanes(meeting);
  Polygons pieces;
  for (size_t i = 0; i < meeting.size(); ++i) {
    BspPolygon piece = *meeting[i];
    piece.SetPlane(planes[i]);
    ClipToBox(std::move(piece), region_, pieces, budget);
  }
  // The region's own faces: beyond any of them is outside the surface's box.
  for (int axis = 0; axis < 3; ++axis) {
    for (int side = 0; side < 2; ++side) {
      glm::dvec3 normal(0.0);
      normal[axis] = side == 0 ? 1.0 : -1.0;
      Node node;
      node.plane = BspPlane(normal, side == 0 ? region_.max[axis] : -region_.min[axis]);
      node.back = static_cast<int>(nodes_.size()) + 1;
      node.guide = true;
      nodes_.push_back(node);
    }
  }
  const size_t lastFace = nodes_.size() - 1;
  int below = Outside;
  if (pieces.empty()) {
    // No surface crosses the region, so it lies wholly inside or outside.
    below = WindingNumber(surface, region_.Centre()) > 0.5 ? Inside : Outside;
  } else {
    below = BuildSurface(std::move(pieces), budget);
  }
  nodes_[lastFace].back = below;
  root_ = 0;
}

bool BspTree::ChooseMiddlePlane(const Polygons& pool, const std::vector<uint32_t>& members, BspPlane& plane) {
  glm::dvec3 low(std::numeric_limits<double>::infinity());
  glm::dvec3 high(-std::numeric_limits<double>::infinity());
  for (uint32_t member : members) {
    low = glm::min(low, pool[member].Centre());
    high = glm::max(high, pool[member].Centre());
  }
  const glm::dvec3 extent = high - low;
  int axis = 0;
  if (extent.y > extent[axis]) {
    axis = 1;
  }
  if (extent.z > extent[axis]) {
    axis = 2;
  }
  if (!(extent[axis] > 8.0 * BspPlane::Epsilon)) {
    return false;
  }
  std::vector<double> centres(members.size());
  for (size_t i = 0; i < members.size(); ++i) {
    centres[i] = pool[members[i]].Centre()[axis];
  }
  const auto middle = centres.begin() + static_cast<std::ptrdiff_t>(centres.size() / 2);
  std::nth_element(centres.begin(), middle, centres.end());
  // Halfway between the corners nearest the median on either side, so that
  // no piece comes within the tolerance of the plane without crossing it:
  // such a piece would be filed to one side only, and the other side would
  // cut the polygons beside it along its neighbours' planes instead.
  double below = -std::numeric_limits<double>::infinity();
  double above = std::numeric_limits<double>::infinity();
  for (uint32_t member : members) {
    for (const BspPolygonVertex& vertex : pool[member].Vertices()) {
      const double coordinate = vertex.position[axis];
      if (coordinate < *middle) {
        below = std::max(below, coordinate);
      } else {
        above = std::min(above, coordinate);
      }
    }
  }
  glm::dvec3 normal(0.0);
  normal[axis] = 1.0;
  const BspPlane candidate(normal, std::isfinite(below) && std::isfinite(above) ? 0.5 * (below + above) : *middle);

  // Cutting many pieces would multiply them level after level, and a side
  // that keeps (nearly) all of them would make no progress.
  size_t front = 0;
  size_t back = 0;
  size_t spans = 0;
  for (uint32_t member : members) {
    switch (GuideSide(candidate, pool[member])) {
      case BspPlane::FRONT:
        ++front;
        break;
      case BspPlane::BACK:
        ++back;
        break;
      default:
        ++spans;
        break;
    }
  }
  const size_t count = members.size();
  if (spans * 8 > count || std::min(front, back) * 8 < count) {
    return false;
  }
  plane = candidate;
  return true;
}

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

int BspTree::BuildSurface(Polygons pool, BspBudget& budget) {
  // Pieces stay in one pool and tasks pass indices, so filing a piece down
  // a long chain moves an integer, not the piece.
  struct Task {
    int node;
    std::vector<uint32_t> members;
  };
  const int root = static_cast<int>(nodes_.size());
  nodes_.emplace_back();
  std::vector<Task> stack;
  {
    Task task{root, std::vector<uint32_t>(pool.size())};
    for (size_t i = 0; i < pool.size(); ++i) {
      task.members[i] = static_cast<uint32_t>(i);
    }
    stack.push_back(std::move(task));
  }
  uint32_t seed = 12345u;
  Polygons frontPieces;
  Polygons backPieces;
  while (!stack.empty()) {
    Task task = std::move(stack.back());
    stack.pop_back();
    BspPlane plane;
    // A middle plane holds no piece, so it must have pieces, and thereby
    // children, on both sides: only a surface's own plane may end in a leaf.
    const bool middle = task.members.size() > MiddleSplitMinimum && ChooseMiddlePlane(pool, task.members, plane);
    size_t splitter = task.members.size();
    if (!middle) {
      splitter = ChooseSplitter(pool, task.members, seed);
      plane = pool[task.members[splitter]].Plane();
    }
    nodes_[static_cast<size_t>(task.node)].plane = plane;
    nodes_[static_cast<size_t>(task.node)].guide = middle;
    std::vector<uint32_t> front;
    std::vector<uint32_t> back;
    for (size_t i = 0; i < task.members.size(); ++i) {
      // The splitter lies in its own plane by construction; taking it here
      // unconditionally makes every such node consume at least one piece,
      // which bounds the depth by the piece count.
      if (i == splitter) {
        continue;
      }
      const uint32_t member = task.members[i];
      const BspPlane::Side side = plane.ClassifyPolygon(pool[member]);
      if (side == BspPlane::COPLANAR) {
        if (middle) {
          (GuideSide(plane, pool[member]) == BspPlane::FRONT ? front : back).push_back(member);
        }
        continue;
      }
      if (side == BspPlane::FRONT) {
        front.push_back(member);
        continue;
      }
      if (side == BspPlane::BACK) {
        back.push_back(member);
        continue;
      }
      budget.SpendCut();
      plane.SplitPolygon(std::move(pool[member]), frontPieces, backPieces, frontPieces, backPieces);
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
    }
    if (!front.empty()) {
      const int child = static_cast<int>(nodes_.size());
      nodes_.emplace_back();
      nodes_[static_cast<size_t>(task.node)].front = child;
      stack.push_back(Task{child, std::move(front)});
    }
    if (!back.empty()) {
      const int child = static_cast<int>(nodes_.size());
      nodes_.emplace_back();
      nodes_[static_cast<size_t>(task.node)].back = child;
      stack.push_back(Task{child, std::move(back)});
    }
  }
  return root;
}

bool BspTree::Restrict(BspPolygon& piece, const std::vector<Guide>& guides, BspBudget& budget) const {
  Polygons front;
  Polygons back;
  for (const Guide& guide : guides) {
    const BspPlane& plane = nodes_[static_cast<size_t>(guide.node)].plane;
    const BspPlane::Side side = GuideSide(plane, piece);
    if (side != BspPlane::SPANNING) {
      if ((side == BspPlane::FRONT) != guide.front) {
        return false;
      }
      continue;
    }
    budget.SpendCut();
    plane.SplitPolygon(std::move(piece), front, back, front, back);
    Polygons& kept = guide.front ? front : back;
    if (kept.empty()) {
      return false;
    }
    piece = std::move(kept.back());
    front.clear();
    back.clear();
  }
  return true;
}

BspPlane::Side BspTree::SideAt(const Node& node, const BspPolygon& polygon, bool& byFacing) {
  if (node.guide) {
    return GuideSide(node.plane, polygon);
  }
  const BspPlane::Side side = node.plane.ClassifyPolygon(polygon);
  if (side != BspPlane::COPLANAR) {
    return side;
  }
  byFacing = true;
  return glm::dot(node.plane.Normal(), polygon.Plane().Normal()) > 0.0 ? BspPlane::FRONT : BspPlane::BACK;
}

namespace {

bool SamePoint(const glm::dvec3& a, const glm::dvec3& b) {
  const glm::dvec3 d = a - b;
  const double scale = 1.0 + std::max(std::abs(a.x), std::max(std::abs(a.y), std::abs(a.z)));
  return glm::dot(d, d) <= 1e-24 * scale * scale;
}

// How the boundary turns at b between a and c, seen along the normal:
// positive for a convex corner, zero (within rounding) on a straight edge.
double Turn(const glm::dvec3& a, const glm::dvec3& b, const glm::dvec3& c, const glm::dvec3& normal, double& rounding) {
  const glm::dvec3 ab = b - a;
  const glm::dvec3 bc = c - b;
  rounding = 1e-10 * glm::length(ab) * glm::length(bc);
  return glm::dot(glm::cross(ab, bc), normal);
}

// The one convex polygon covering two pieces of a polygon that share an
// edge, without corners left on straight edges; false when their union is
// not convex.
bool Merge(const BspPolygon& first, const BspPolygon& second, std::vector<BspPolygonVertex>& merged) {
  const std::vector<BspPolygonVertex>& a = first.Vertices();
  const std::vector<BspPolygonVertex>& b = second.Vertices();
  const size_t n = a.size();
  const size_t m = b.size();
  for (size_t i = 0; i < n; ++i) {
    const size_t i1 = (i + 1) % n;
    for (size_t j = 0; j < m; ++j) {
      const size_t j1 = (j + 1) % m;
      if (!SamePoint(a[i].position, b[j1].position) || !SamePoint(a[i1].position, b[j].position)) {
        continue;
      }
      // a from the shared edge's far end round to its near end, then b's
      // corners off the shared edge.
      std::vector<BspPolygonVertex> joined;
      joined.reserve(n + m - 2);
      for (size_t k = 0; k < n; ++k) {
        joined.push_back(a[(i1 + k) % n]);
      }
      for (size_t k = 0; k + 2 < m; ++k) {
        joined.push_back(b[(j1 + 1 + k) % m]);
      }
      // Only the two corners where the pieces meet can lie on a straight
      // edge; every corner must turn the polygon's way.
      const glm::dvec3& normal = first.Plane().Normal();
      merged.clear();
      const size_t count = joined.size();
      for (size_t k = 0; k < count; ++k) {
        double rounding = 0.0;
        const double turn = Turn(joined[(k + count - 1) % count].position, joined[k].position,
                                 joined[(k + 1) % count].position, normal, rounding);
        if (turn < -rounding || (turn <= rounding && k != 0 && k != n - 1)) {
          return false;
        }
        if (turn > rounding) {
          merged.push_back(joined[k]);
        }
      }
      return merged.size() >= 3;
    }
  }
  return false;
}

}  // namespace

void BspTree::MergePieces(Polygons& pieces, size_t first) {
  // A polygon meets few planes, so its pieces are few.
  std::vector<BspPolygonVertex> merged;
  bool again = true;
  while (again) {
    again = false;
    for (size_t i = first; i < pieces.size() && !again; ++i) {
      for (size_t j = i + 1; j < pieces.size() && !again; ++j) {
        if (Merge(pieces[i], pieces[j], merged)) {
          pieces[i] = BspPolygon(std::move(merged), pieces[i].Plane());
          pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
          again = true;
        }
      }
    }
  }
}

BspTree::Clipped BspTree::ClipPolygon(const BspPolygon& polygon, Polygons& result, bool& byFacing,
                                      BspBudget& budget) const {
  if (root_ < 0 || !region_.MayMeet(polygon)) {
    return Keeps(Outside) ? Clipped::Whole : Clipped::Lost;
  }
  // Walk the polygon itself down while no plane cuts it, which is most of
  // the time; copies are made only once it has to be cut.
  int code = root_;
  while (code >= 0) {
    const Node& node = nodes_[static_cast<size_t>(code)];
    const BspPlane::Side side = SideAt(node, polygon, byFacing);
    if (side == BspPlane::SPANNING) {
      break;
    }
    code = side == BspPlane::FRONT ? node.front : node.back;
  }
  if (code < 0) {
    return Keeps(code) ? Clipped::Whole : Clipped::Lost;
  }

  // A guide plane (a face of the region or a plane across the middle) is
  // no face of the surface, so cutting there would only hand the surface's
  // planes smaller pieces to judge, and pieces a tolerance's width from a
  // plane are judged by their facing: judged piece by piece, a face both
  // operands share would come out with holes. A piece spanning a guide
  // walks both sides whole instead and is cut to the side it walked only
  // once a leaf has judged it.
  struct Piece {
    int code;
    BspPolygon polygon;
    std::vector<Guide> guides;
  };
  const size_t mark = result.size();
  bool keptSome = false;
  bool lostSome = false;
  std::vector<Piece> stack;
  Polygons frontPieces;
  Polygons backPieces;
  stack.push_back(Piece{code, polygon, {}});
  while (!stack.empty()) {
    Piece piece = std::move(stack.back());
    stack.pop_back();
    if (piece.code < 0) {
      if (!Restrict(piece.polygon, piece.guides, budget)) {
        continue;
      }
      if (Keeps(piece.code)) {
        keptSome = true;
        result.push_back(std::move(piece.polygon));
      } else {
        lostSome = true;
      }
      continue;
    }
    const Node& node = nodes_[static_cast<size_t>(piece.code)];
    const BspPlane::Side side = SideAt(node, piece.polygon, byFacing);
    if (side != BspPlane::SPANNING) {
      piece.code = side == BspPlane::FRONT ? node.front : node.back;
      stack.push_back(std::move(piece));
    } else if (node.guide) {
      Piece back{node.back, piece.polygon, piece.guides};
      back.guides.push_back(Guide{piece.code, false});
      piece.guides.push_back(Guide{piece.code, true});
      piece.code = node.front;
      stack.push_back(std::move(back));
      stack.push_back(std::move(piece));
    } else {
      budget.SpendCut();
      node.plane.SplitPolygon(std::move(piece.polygon), frontPieces, backPieces, frontPieces, backPieces);
      for (BspPolygon& back : backPieces) {
        stack.push_back(Piece{node.back, std::move(back), piece.guides});
      }
      for (BspPolygon& front : frontPieces) {
        stack.push_back(Piece{node.front, std::move(front), piece.guides});
      }
      frontPieces.clear();
      backPieces.clear();
    }
  }
  if (!lostSome) {
    result.erase(result.begin() + static_cast<std::ptrdiff_t>(mark), result.end());
    return Clipped::Whole;
  }
  if (!keptSome) {
    return Clipped::Lost;
  }
  MergePieces(result, mark);
  return Clipped::Pieces;
}

BspTree::Polygons BspTree::ClipPolygons(Polygons polygons, BspBudget& budget, Polygons* inFaces) const {
  if (root_ < 0) {
    return Keeps(Outside) ? std::move(polygons) : Polygons();
  }
  Polygons result;
  result.reserve(polygons.size());
  Polygons pieces;
  for (BspPolygon& polygon : polygons) {
    bool byFacing = false;
    const Clipped clipped = ClipPolygon(polygon, pieces, byFacing, budget);
    Polygons& into = byFacing && inFaces ? *inFaces : result;
    if (clipped == Clipped::Whole) {
      into.push_back(std::move(polygon));
    } else {
      into.insert(into.end(), std::make_move_iterator(pieces.begin()), std::make_move_iterator(pieces.end()));
    }
    pieces.clear();
  }
  return result;
}

}  // namespace morvex
