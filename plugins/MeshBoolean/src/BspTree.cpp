#include "BspTree.h"

#include <cstdlib>
#include <utility>

namespace morvex {

namespace {

void Append(BspTree::Polygons& to, BspTree::Polygons&& from) {
    if (to.empty()) {
        to = std::move(from);
        return;
    }
    to.reserve(to.size() + from.size());
    for (BspPolygon& polygon : from) {
        to.push_back(std::move(polygon));
    }
}

}  // namespace

BspTree::BspTree() : nodes_(1) {}

BspTree::BspTree(Polygons polygons) : nodes_(1) {
    Build(std::move(polygons));
}

size_t BspTree::ChooseSplitter(const Polygons& polygons) {
    // Scores a few evenly spread candidates against a small evenly spread
    // sample: cutting polygons multiplies the work below, an unbalanced split
    // deepens the tree. A constant amount of work per node keeps building
    // linear in the number of nodes.
    constexpr size_t Candidates = 6;
    constexpr size_t Samples = 24;
    constexpr long SplitCost = 4;
    const size_t count = polygons.size();
    if (count <= 2) {
        return 0;
    }
    const size_t candidates = count < Candidates ? count : Candidates;
    const size_t samples = count < Samples ? count : Samples;
    size_t best = 0;
    long bestScore = -1;
    for (size_t c = 0; c < candidates; ++c) {
        const size_t candidate = c * count / candidates;
        const BspPlane& plane = polygons[candidate].Plane();
        long front = 0;
        long back = 0;
        long spans = 0;
        for (size_t s = 0; s < samples; ++s) {
            int code = BspPlane::COPLANAR;
            for (const BspPolygonVertex& vertex : polygons[s * count / samples].Vertices()) {
                code |= plane.Classify(vertex.position);
            }
            if (code == BspPlane::FRONT) {
                ++front;
            } else if (code == BspPlane::BACK) {
                ++back;
            } else if (code == BspPlane::SPANNING) {
                ++spans;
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
    struct Task {
        int node;
        Polygons polygons;
    };
    std::vector<Task> stack;
    stack.push_back(Task{0, std::move(polygons)});
    while (!stack.empty()) {
        Task task = std::move(stack.back());
        stack.pop_back();
        if (task.polygons.empty()) {
            continue;
        }
        Polygons front;
        Polygons back;
        {
            Node& node = nodes_[task.node];
            size_t splitter = task.polygons.size();
            if (!node.plane.IsValid()) {
                splitter = ChooseSplitter(task.polygons);
                node.plane = task.polygons[splitter].Plane();
                // The splitter lies in its own plane by construction; filing it
                // here unconditionally guarantees every new node takes at least
                // one polygon, which bounds the depth by the polygon count.
                node.polygons.push_back(std::move(task.polygons[splitter]));
            }
            for (size_t i = 0; i < task.polygons.size(); ++i) {
                if (i != splitter) {
                    node.plane.SplitPolygon(std::move(task.polygons[i]), node.polygons, node.polygons, front, back);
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

BspTree::Polygons BspTree::ClipPolygons(Polygons polygons) const {
    struct Task {
        int node;
        Polygons polygons;
    };
    Polygons result;
    std::vector<Task> stack;
    stack.push_back(Task{0, std::move(polygons)});
    // Depth first, front before back, so the pieces come out in the order of
    // "front results, then back results" at every node.
    while (!stack.empty()) {
        Task task = std::move(stack.back());
        stack.pop_back();
        const Node& node = nodes_[task.node];
        if (!node.plane.IsValid()) {
            Append(result, std::move(task.polygons));
            continue;
        }
        Polygons front;
        Polygons back;
        for (BspPolygon& polygon : task.polygons) {
            node.plane.SplitPolygon(std::move(polygon), front, back, front, back);
        }
        if (node.back >= 0 && !back.empty()) {
            stack.push_back(Task{node.back, std::move(back)});
        }
        if (node.front < 0) {
            Append(result, std::move(front));
        } else if (!front.empty()) {
            stack.push_back(Task{node.front, std::move(front)});
        }
    }
    return result;
}

void BspTree::ClipTo(const BspTree& other) {
    for (Node& node : nodes_) {
        if (!node.polygons.empty()) {
            node.polygons = other.ClipPolygons(std::move(node.polygons));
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
        const Node& node = nodes_[stack.back()];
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
