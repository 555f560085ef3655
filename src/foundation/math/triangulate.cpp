#include "foundation/math/triangulate.h"

#include "foundation/check.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace {

/// On the cross product of two projected edges, in square centimetres.
constexpr double collinear_tolerance = 0.001;
/// In centimetres. Files round their coordinates, so a corner that lies on a long edge is never exactly on it.
constexpr double rounding_tolerance = 0.0001;
constexpr int none = -1;

struct Point {
    double u, v;

    friend bool operator==(Point, Point) = default;
};

/// Positive when the way from a through b to c turns left.
double turn(Point a, Point b, Point c) {
    return (b.u - a.u) * (c.v - b.v) - (b.v - a.v) * (c.u - b.u);
}

enum class Side { right, straight, left };

Side side_of(Point a, Point b, Point c) {
    const double extent = std::max(std::max({a.u, b.u, c.u}) - std::min({a.u, b.u, c.u}),
                                   std::max({a.v, b.v, c.v}) - std::min({a.v, b.v, c.v}));
    const double tolerance = std::max(collinear_tolerance, rounding_tolerance * extent);
    const double amount = turn(a, b, c);
    return amount > tolerance ? Side::left : amount < -tolerance ? Side::right : Side::straight;
}

bool left_or_straight(Point a, Point b, Point c) {
    return side_of(a, b, c) != Side::right;
}

/// The box of some points.
struct Bounds {
    Point lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};

    void add(Point point) {
        lo = {std::min(lo.u, point.u), std::min(lo.v, point.v)};
        hi = {std::max(hi.u, point.u), std::max(hi.v, point.v)};
    }
};

/// The largest turn(a, b, p) for any p in the box, with room for the rounding of each single turn.
double greatest_turn(Point a, Point b, const Bounds& box) {
    constexpr double rounding = 1e-9;
    const double du = b.u - a.u, dv = b.v - a.v;
    const Point corner{dv >= 0 ? box.lo.u : box.hi.u, du >= 0 ? box.hi.v : box.lo.v};
    const double magnitude = std::abs(du) * (std::max(std::abs(box.lo.v), std::abs(box.hi.v)) + std::abs(b.v)) +
                             std::abs(dv) * (std::max(std::abs(box.lo.u), std::abs(box.hi.u)) + std::abs(b.u));
    return turn(a, b, corner) + rounding * magnitude;
}

/// Whether every point of the box lies to the right of the line from a to b, as side_of sees it.
bool all_right(Point a, Point b, const Bounds& box) {
    Bounds all = box;
    all.add(a);
    all.add(b);
    const double extent = std::max(all.hi.u - all.lo.u, all.hi.v - all.lo.v);
    return greatest_turn(a, b, box) < -std::max(collinear_tolerance, rounding_tolerance * extent);
}

/// Twice the area, along the normal. Measured from the first vertex, which keeps its precision far from the origin.
Vec3 tri_newell_normal(const TriContour& contour, std::span<const Vec3> points) {
    Vec3 normal;
    for (std::size_t index = 2; index < contour.size(); ++index)
        normal += cross(points[contour[index - 1]] - points[contour[0]], points[contour[index]] - points[contour[0]]);
    return normal;
}

/// Drops the normal's largest component, and mirrors if need be so that the outline runs anticlockwise.
Point project(Vec3 point, Vec3 normal) {
    const double x = std::abs(normal.x), y = std::abs(normal.y), z = std::abs(normal.z);
    if (x > y && x > z)
        return {point.y, normal.x < 0 ? -point.z : point.z};
    if (y > z)
        return {point.x, normal.y > 0 ? -point.z : point.z};
    return {point.x, normal.z < 0 ? -point.y : point.y};
}

/// A tiny outline is enlarged before the tolerances apply. They would swallow the faces of a model that was drawn in
/// metres and read as centimetres.
double magnification_of(const TriContour& outline, std::span<const Vec3> points) {
    constexpr double smallest_extent = 10, greatest_magnification = 100;
    double extent = smallest_extent / greatest_magnification;
    for (const int vertex : outline)
        extent = std::max(extent, length(points[vertex] - points[outline.front()]));
    return std::max(smallest_extent / extent, 1.0);
}

/// A tree of boxes over the places of corners, which knows how many corners are left at each place, so that the
/// search for a corner in an ear looks only where corners are left and where they could be in the ear.
class PlaceTree {
public:
    struct Node {
        Bounds box;
        int first = 0, count = 0; ///< Of `order`; a leaf has no children.
        int children = -1;        ///< The first of two.
        int parent = -1;
        int live = 0; ///< Corners that are not gone.
        int least_place = 0;
    };

    /// Every place starts without a corner.
    void build(const std::vector<Point>& points) {
        order.resize(points.size());
        for (std::size_t place = 0; place < points.size(); ++place)
            order[place] = static_cast<int>(place);
        leaf_of_.assign(points.size(), 0);
        nodes.clear();
        nodes.push_back({.count = static_cast<int>(points.size())});
        for (std::size_t index = 0; index < nodes.size(); ++index)
            divide(static_cast<int>(index), points);
    }

    /// A corner more, or less, at the place.
    void change(int place, int by) {
        for (int node = leaf_of_[place]; node != -1; node = nodes[node].parent)
            nodes[node].live += by;
    }

    std::vector<Node> nodes;
    std::vector<int> order; ///< The places, leaf by leaf.

private:
    static constexpr int leaf_places = 8;

    void divide(int index, const std::vector<Point>& points) {
        Node& node = nodes[index];
        const auto begin = order.begin() + node.first, end = begin + node.count;
        node.least_place = node.count > 0 ? *std::min_element(begin, end) : 0;
        for (auto place = begin; place != end; ++place)
            node.box.add(points[*place]);
        if (node.count <= leaf_places) {
            for (auto place = begin; place != end; ++place)
                leaf_of_[*place] = index;
            return;
        }
        const bool along_u = node.box.hi.u - node.box.lo.u >= node.box.hi.v - node.box.lo.v;
        const auto middle = begin + node.count / 2;
        std::nth_element(begin, middle, end, [&](int a, int b) {
            return along_u ? std::pair(points[a].u, a) < std::pair(points[b].u, b)
                           : std::pair(points[a].v, a) < std::pair(points[b].v, b);
        });
        const int first = node.first, half = node.count / 2, rest = node.count - half;
        node.children = static_cast<int>(nodes.size());
        nodes.push_back({.first = first, .count = half, .parent = index});
        nodes.push_back({.first = first + half, .count = rest, .parent = index});
    }

    std::vector<int> leaf_of_;
};

/// What is still to be cut up, as rings of corners that have it on their left. Outline, holes and the pieces split
/// off are all just rings: one relinking splits a ring or bridges two.
class Region {
public:
    explicit Region(int max_triangles) : max_triangles_(max_triangles) {
        corners_.reserve(max_triangles + 2);
        triangles_.reserve(max_triangles);
    }

    void add_ring(const TriContour& contour, std::span<const Vec3> points, Vec3 normal, double magnification) {
        const int first = static_cast<int>(corners_.size()), count = static_cast<int>(contour.size());
        for (int index = 0; index < count; ++index)
            corners_.push_back({project(points[contour[index]] * magnification, normal), contour[index],
                                first + (index + count - 1) % count, first + (index + 1) % count});
    }

    std::vector<TriIndexTriple> cut_up() {
        sort_places();
        for (int corner = 0; corner < std::ssize(corners_); ++corner)
            tri_remove_collinear(corner);
        // A sound polygon needs fewer diagonals than it has triangles and holes; a tangled one might never end.
        int steps_left = 8 * static_cast<int>(corners_.size());
        while (steps_left-- > 0 && std::ssize(triangles_) < max_triangles_) {
            const int tip = leftmost_corner();
            if (tip == none)
                break;
            if (const int obstacle = nearest_obstacle(tip); obstacle != none)
                tri_split(tip, obstacle);
            else
                cut_ear(tip);
        }
        return std::move(triangles_);
    }

private:
    struct Corner {
        Point at;
        int vertex;
        int previous, next; ///< `next` is none once the corner is gone.
        int twin = none;    ///< Another corner at the same place.
        int place = none;   ///< Of `places_`.
    };

    /// A convex corner and its two neighbours.
    struct Ear {
        Point before, tip, after;
    };

    Point at(int corner) const { return corners_[corner].at; }
    Point before(int corner) const { return at(corners_[corner].previous); }
    Point after(int corner) const { return at(corners_[corner].next); }
    bool is_gone(int corner) const { return corners_[corner].next == none; }
    double turn_at(int corner) const { return turn(before(corner), at(corner), after(corner)); }

    void link(int from, int to) {
        corners_[from].next = to;
        corners_[to].previous = from;
    }

    void sort_places() {
        places_.resize(corners_.size());
        for (int corner = 0; corner < std::ssize(corners_); ++corner)
            places_[corner] = corner;
        std::sort(places_.begin(), places_.end(),
                  [&](int a, int b) { return std::tuple(at(a).u, at(a).v, a) < std::tuple(at(b).u, at(b).v, b); });
        const auto same_place = [&](int a, int b) { return at(a) == at(b); };
        for (std::size_t index = 1; index < places_.size(); ++index)
            if (same_place(places_[index - 1], places_[index]))
                corners_[places_[index - 1]].twin = places_[index];
        places_.erase(std::unique(places_.begin(), places_.end(), same_place), places_.end());

        std::vector<Point> points(places_.size());
        for (int place = 0; place < std::ssize(places_); ++place)
            points[place] = at(places_[place]);
        place_tree_.build(points);
        for (int place = 0; place < std::ssize(places_); ++place) {
            for (int corner = places_[place]; corner != none; corner = corners_[corner].twin) {
                corners_[corner].place = place;
                place_tree_.change(place, 1);
            }
        }
    }

    void unlink(int corner) {
        link(corners_[corner].previous, corners_[corner].next);
        corners_[corner].next = none;
        place_tree_.change(corners_[corner].place, -1);
    }

    /// Removes the corner when it is straight, a spike or a repeat, and then the neighbours that this makes so.
    void tri_remove_collinear(int corner) {
        for (;;) {
            if (!is_gone(corner) && side_of(before(corner), at(corner), after(corner)) == Side::straight) {
                suspects_.push_back(corners_[corner].next);
                suspects_.push_back(corners_[corner].previous);
                unlink(corner);
            }
            if (suspects_.empty())
                return;
            corner = suspects_.back();
            suspects_.pop_back();
        }
    }

    /// Always a convex one.
    int leftmost_corner() {
        for (; first_place_ < places_.size(); ++first_place_) {
            int reflex = none;
            for (int corner = places_[first_place_]; corner != none; corner = corners_[corner].twin) {
                if (is_gone(corner))
                    continue;
                if (turn_at(corner) > 0)
                    return corner;
                reflex = corner;
            }
            // A hole with nothing around it is a polygon of its own.
            if (reflex != none) {
                reverse_ring(reflex);
                return reflex;
            }
        }
        return none;
    }

    void reverse_ring(int start) {
        int corner = start;
        do {
            std::swap(corners_[corner].previous, corners_[corner].next);
            corner = corners_[corner].next;
        } while (corner != start);
    }

    /// Whether both edges of the corner stay on the left of the line.
    bool keeps_left(int corner, Point from, Point to) const {
        return left_or_straight(from, to, before(corner)) && left_or_straight(from, to, after(corner));
    }

    /// Whether the ear's tip is on the region's side of the corner. Of the corners at one place, one at most is.
    bool faces(int corner, const Ear& ear) const {
        const Point middle{(ear.before.u + ear.after.u) / 2, (ear.before.v + ear.after.v) / 2};
        const auto tip_is_left = [&](Point from, Point to) {
            return turn(from, to, side_of(from, to, ear.tip) == Side::straight ? middle : ear.tip) > 0;
        };
        const bool coming = tip_is_left(before(corner), at(corner)), going = tip_is_left(at(corner), after(corner));
        return turn_at(corner) > 0 ? coming && going : coming || going;
    }

    /// Whether the corner reaches into the ear, if only by touching one of its sides from within.
    bool tri_inside_ear(int corner, const Ear& ear) const {
        const Point point = at(corner);
        if (point == ear.before || point == ear.after || !left_or_straight(ear.after, ear.before, point))
            return false;
        for (const auto& [from, to] : {std::pair(ear.before, ear.tip), std::pair(ear.tip, ear.after)}) {
            const Side side = side_of(from, to, point);
            if (side == Side::right || (side == Side::straight && !keeps_left(corner, from, to)))
                return false;
        }
        return point == ear.tip ? turn_at(corner) < 0 : faces(corner, ear);
    }

    /// Of the corners in the ear, the farthest from its base: no edge can pass between that one and the tip. Of two
    /// as far, the one at the place that comes first.
    int nearest_obstacle(int tip) {
        const Ear ear{before(tip), at(tip), after(tip)};
        const double right = std::max(ear.before.u, ear.after.u);
        const std::pair<double, double> span = std::minmax({ear.before.v, ear.tip.v, ear.after.v});
        const double bottom = span.first, top = span.second;
        int nearest = none, nearest_place = 0;
        double greatest_height = 0;
        // Nobody could be farther from the base, or as far and at an earlier place.
        const auto beaten = [&](double height, int place) {
            return nearest != none &&
                   (height < greatest_height || (height == greatest_height && place > nearest_place));
        };
        const auto outside = [&](const Bounds& box) {
            return box.lo.u > right || box.lo.v > top || box.hi.v < bottom || all_right(ear.after, ear.before, box) ||
                   all_right(ear.before, ear.tip, box) || all_right(ear.tip, ear.after, box);
        };
        std::vector<int>& pending = pending_nodes_;
        pending.assign(1, 0);
        while (!pending.empty()) {
            const PlaceTree::Node& node = place_tree_.nodes[pending.back()];
            pending.pop_back();
            ++places_tried_;
            if (node.live == 0 || outside(node.box) ||
                beaten(greatest_turn(ear.after, ear.before, node.box), node.least_place))
                continue;
            if (node.children != none) {
                // The child that may hold the farther corner is searched first.
                const int near = node.children, far = near + 1;
                const bool swap = greatest_turn(ear.after, ear.before, place_tree_.nodes[near].box) <
                                  greatest_turn(ear.after, ear.before, place_tree_.nodes[far].box);
                pending.push_back(swap ? near : far);
                pending.push_back(swap ? far : near);
                continue;
            }
            for (int entry = node.first; entry < node.first + node.count; ++entry) {
                const int place = place_tree_.order[entry];
                const Point point = at(places_[place]);
                ++places_tried_;
                if (point.u > right || point.v < bottom || point.v > top)
                    continue;
                const double height = turn(ear.after, ear.before, point);
                if (beaten(height, place))
                    continue;
                for (int corner = places_[place]; corner != none; corner = corners_[corner].twin) {
                    if (!is_gone(corner) && tri_inside_ear(corner, ear)) {
                        nearest = corner;
                        nearest_place = place;
                        greatest_height = height;
                        break;
                    }
                }
            }
        }
        return nearest;
    }

    void cut_ear(int tip) {
        const Corner ear = corners_[tip];
        triangles_.push_back({corners_[ear.previous].vertex, ear.vertex, corners_[ear.next].vertex});
        unlink(tip);
        tri_remove_collinear(ear.previous);
        tri_remove_collinear(ear.next);
    }

    int duplicate(int corner) {
        corners_.push_back(corners_[corner]);
        place_tree_.change(corners_[corner].place, 1);
        return corners_[corner].twin = static_cast<int>(corners_.size()) - 1;
    }

    /// Lays a diagonal, once in each direction. One along an edge, or of no length, vanishes again as collinear,
    /// which leaves the two rings spliced where they touch.
    void tri_split(int tip, int obstacle) {
        const int tip_copy = duplicate(tip), obstacle_copy = duplicate(obstacle);
        link(tip_copy, corners_[tip].next);
        link(corners_[obstacle].previous, obstacle_copy);
        link(obstacle_copy, tip_copy);
        link(tip, obstacle);
        for (const int corner : {tip, tip_copy, obstacle, obstacle_copy})
            tri_remove_collinear(corner);
    }

    const int max_triangles_;
    std::vector<Corner> corners_;
    std::vector<int> places_;     ///< The first corner of each place, from left to right.
    std::size_t first_place_ = 0; ///< All corners before it are gone.
    std::vector<int> suspects_;
    std::vector<TriIndexTriple> triangles_;
    PlaceTree place_tree_;
    std::vector<int> pending_nodes_;

public:
    long places_tried_ = 0; ///< Nodes and places that the searches for obstacles looked at.
};

} // namespace

int tri_count(std::span<const TriContour> contours) {
    int count = -4;
    for (const TriContour& contour : contours)
        count += static_cast<int>(contour.size()) + 2;
    return std::max(count, 0);
}

std::vector<TriIndexTriple> tri_triangulate(std::vector<TriContour> contours, std::span<const Vec3> points,
                                            long* places_tried) {
    for (const TriContour& contour : contours) {
        for (const int vertex : contour) {
            CHECK(vertex >= 0 && vertex < std::ssize(points));
            if (!std::isfinite(points[vertex].x + points[vertex].y + points[vertex].z))
                return {};
        }
    }
    if (contours.empty())
        return {};

    const Vec3 normal = tri_newell_normal(contours.front(), points);
    const double magnification = magnification_of(contours.front(), points);
    Region region(tri_count(contours));
    for (TriContour& contour : contours) {
        if (&contour != &contours.front() && dot(tri_newell_normal(contour, points), normal) > 0)
            std::reverse(contour.begin(), contour.end());
        region.add_ring(contour, points, normal, magnification);
    }
    std::vector<TriIndexTriple> triangles = region.cut_up();
    if (places_tried)
        *places_tried = region.places_tried_;
    return triangles;
}
