#include "organizer/league_plan.h"

#include <algorithm>
#include <bit>
#include <initializer_list>
#include <limits>

// The days are grown one participant at a time. Before participant m is
// placed, each day holds its groups cut down to the participants below m;
// every such part S is held, over all days, exactly C(n - m, k - |S|) times,
// and a day never has more places left than participants still to come.
// Placing m is a flow problem: each day may take m into one of its parts,
// must do so when its places left equal the participants to come, and each
// part S must be taken C(n - m - 1, k - |S| - 1) times. Giving every part
// the share (k - |S|) / (n - m) solves it in fractions, so a flow in whole
// numbers exists too, and the max-flow finds one.

namespace {

int64_t Choose(int n, int k) {
    if (k < 0 || n < k)
        return 0;
    int64_t c = 1;
    for (int i = 1; i <= k; ++i) c = c * (n - k + i) / i;
    return c;
}

// Dinic's max-flow. The edges lie in one list, each beside its reverse
// (edge e ^ 1), and every node's edges are chained from its head.
class FlowGraph {
public:
    FlowGraph(int nodes, size_t edges)
        : head_(size_t(nodes), -1), level_(size_t(nodes)), current_(size_t(nodes)) {
        edges_.reserve(2 * edges);
    }

    int AddEdge(int from, int to, int64_t capacity) {
        edges_.push_back({to, capacity, head_[size_t(from)]});
        head_[size_t(from)] = int(edges_.size()) - 1;
        edges_.push_back({from, 0, head_[size_t(to)]});
        head_[size_t(to)] = int(edges_.size()) - 1;
        return int(edges_.size()) - 2;
    }
    void SetCapacity(int edge, int64_t capacity) { edges_[size_t(edge)].capacity = capacity; }
    int64_t Flow(int edge) const { return edges_[size_t(edge ^ 1)].capacity; }
    int Head(int node) const { return head_[size_t(node)]; }
    int Next(int edge) const { return edges_[size_t(edge)].next; }
    int To(int edge) const { return edges_[size_t(edge)].to; }

    // Sends one unit along the edges when each has room for it.
    bool PushUnit(std::initializer_list<int> path) {
        for (int e : path)
            if (edges_[size_t(e)].capacity < 1)
                return false;
        for (int e : path) {
            edges_[size_t(e)].capacity -= 1;
            edges_[size_t(e ^ 1)].capacity += 1;
        }
        return true;
    }

    int64_t MaxFlow(int source, int sink) {
        int64_t total = 0;
        while (Levels(source, sink)) {
            current_ = head_;
            while (int64_t pushed = Push(source, sink, std::numeric_limits<int64_t>::max()))
                total += pushed;
        }
        return total;
    }

private:
    struct Edge {
        int to;
        int64_t capacity;  // what is left
        int next;          // the node's next edge, -1 after its last
    };

    bool Levels(int source, int sink) {
        std::fill(level_.begin(), level_.end(), -1);
        queue_.clear();
        level_[size_t(source)] = 0;
        queue_.push_back(source);
        for (size_t i = 0; i < queue_.size(); ++i) {
            const int node = queue_[i];
            for (int e = head_[size_t(node)]; e >= 0; e = edges_[size_t(e)].next) {
                const int to = edges_[size_t(e)].to;
                if (edges_[size_t(e)].capacity > 0 && level_[size_t(to)] < 0) {
                    level_[size_t(to)] = level_[size_t(node)] + 1;
                    queue_.push_back(to);
                }
            }
        }
        return level_[size_t(sink)] >= 0;
    }

    // The graph has four levels, so the recursion stays shallow.
    int64_t Push(int node, int sink, int64_t limit) {
        if (node == sink)
            return limit;
        for (int& e = current_[size_t(node)]; e >= 0; e = edges_[size_t(e)].next) {
            Edge& edge = edges_[size_t(e)];
            if (edge.capacity <= 0 || level_[size_t(edge.to)] != level_[size_t(node)] + 1)
                continue;
            if (int64_t pushed = Push(edge.to, sink, std::min(limit, edge.capacity))) {
                edge.capacity -= pushed;
                edges_[size_t(e ^ 1)].capacity += pushed;
                return pushed;
            }
        }
        return 0;
    }

    std::vector<Edge> edges_;
    std::vector<int> head_;
    std::vector<int> level_;
    std::vector<int> current_;
    std::vector<int> queue_;
};

}  // namespace

std::vector<std::vector<uint64_t>> PlanLeagueDays(int n, int k) {
    const int perDay = k > 0 ? n / k : 0;
    if (perDay == 0 || n > 63)
        return {};
    const int64_t groups = Choose(n, k);
    const int days = int((groups + perDay - 1) / perDay);
    std::vector<std::vector<uint64_t>> plan(static_cast<size_t>(days));
    for (int d = 0; d < days; ++d)
        plan[size_t(d)].assign(size_t(std::min<int64_t>(perDay, groups - int64_t(d) * perDay)), 0);

    std::vector<uint64_t> parts;
    std::vector<int> held;
    for (int m = 0; m < n; ++m) {
        const int toCome = n - m;
        // The parts that still have places, in the order of their masks.
        parts.clear();
        for (const auto& day : plan)
            for (uint64_t part : day)
                if (std::popcount(part) < k)
                    parts.push_back(part);
        std::sort(parts.begin(), parts.end());
        parts.erase(std::unique(parts.begin(), parts.end()), parts.end());
        auto indexOf = [&](uint64_t part) {
            return int(std::lower_bound(parts.begin(), parts.end(), part) - parts.begin());
        };

        const int source = 0;
        const int firstDay = 1;
        const int firstPart = firstDay + days;
        const int sink = firstPart + int(parts.size());
        // Each day has an edge from the source and one per part it holds.
        FlowGraph graph{sink + 1, size_t(days) * size_t(perDay + 1) + parts.size()};
        std::vector<int> dayEdge(static_cast<size_t>(days));
        std::vector<uint8_t> mustTake(static_cast<size_t>(days)),
            mayTake(static_cast<size_t>(days));
        int mustCount = 0;
        for (int d = 0; d < days; ++d) {
            const auto& day = plan[size_t(d)];
            int placesLeft = int(day.size()) * k;
            held.clear();
            for (uint64_t part : day) {
                placesLeft -= std::popcount(part);
                if (std::popcount(part) < k)
                    held.push_back(indexOf(part));
            }
            mustTake[size_t(d)] = placesLeft == toCome ? 1 : 0;
            mayTake[size_t(d)] = placesLeft > 0 ? 1 : 0;
            mustCount += mustTake[size_t(d)];
            dayEdge[size_t(d)] = graph.AddEdge(source, firstDay + d, mustTake[size_t(d)]);
            // One edge per kind of part: the empty ones come several to a day.
            std::sort(held.begin(), held.end());
            for (size_t i = 0; i < held.size();) {
                size_t j = i;
                while (j < held.size() && held[j] == held[i]) ++j;
                graph.AddEdge(firstDay + d, firstPart + held[i], int64_t(j - i));
                i = j;
            }
        }
        std::vector<int> sinkEdge(parts.size());
        int64_t needed = 0;
        for (size_t p = 0; p < parts.size(); ++p) {
            const int64_t taken = Choose(toCome - 1, k - std::popcount(parts[p]) - 1);
            sinkEdge[p] = graph.AddEdge(firstPart + int(p), sink, taken);
            needed += taken;
        }

        // Most days are served straight away; the max-flow mends the rest.
        int64_t served = 0;
        auto serveDirectly = [&](bool must) {
            for (int d = 0; d < days; ++d) {
                if ((mustTake[size_t(d)] != 0) != must || mayTake[size_t(d)] == 0)
                    continue;
                for (int e = graph.Head(firstDay + d); e >= 0; e = graph.Next(e)) {
                    const int to = graph.To(e);
                    if (to >= firstPart && to < sink &&
                        graph.PushUnit({dayEdge[size_t(d)], e, sinkEdge[size_t(to - firstPart)]})) {
                        ++served;
                        break;
                    }
                }
            }
        };
        // The days that must take m first; a flow never gives back what
        // leaves the source, so they keep it while the others are added.
        serveDirectly(true);
        if (served < mustCount)
            served += graph.MaxFlow(source, sink);
        for (int d = 0; d < days; ++d)
            if (mustTake[size_t(d)] == 0 && mayTake[size_t(d)] != 0)
                graph.SetCapacity(dayEdge[size_t(d)], 1);
        serveDirectly(false);
        if (served < needed)
            graph.MaxFlow(source, sink);

        for (int d = 0; d < days; ++d) {
            if (graph.Flow(dayEdge[size_t(d)]) == 0)
                continue;
            // The part whose edge carries the day's flow takes m.
            for (int e = graph.Head(firstDay + d); e >= 0; e = graph.Next(e)) {
                const int to = graph.To(e);
                if (to < firstPart || to >= sink || (e & 1) != 0 || graph.Flow(e) == 0)
                    continue;
                auto& day = plan[size_t(d)];
                *std::find(day.begin(), day.end(), parts[size_t(to - firstPart)]) |= uint64_t(1)
                                                                                     << m;
                break;
            }
        }
    }
    return plan;
}
