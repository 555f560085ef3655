#include "foundation/math/triangulate.h"

#include "foundation/check.h"

#include <algorithm>
#include <tuple>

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
    }

    void unlink(int corner) {
        link(corners_[corner].previous, corners_[corner].next);
        corners_[corner].next = none;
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

    /// Of the corners in the ear, the farthest from its base: no edge can pass between that one and the tip.
    int nearest_obstacle(int tip) const {
        const Ear ear{before(tip), at(tip), after(tip)};
        const double right = std::max(ear.before.u, ear.after.u);
        const auto [bottom, top] = std::minmax({ear.before.v, ear.tip.v, ear.after.v});
        int nearest = none;
        double greatest_height = 0;
        for (std::size_t place = first_place_; place < places_.size() && at(places_[place]).u <= right; ++place) {
            const Point point = at(places_[place]);
            const double height = turn(ear.after, ear.before, point);
            if (point.v < bottom || point.v > top || (nearest != none && height <= greatest_height))
                continue;
            for (int corner = places_[place]; corner != none; corner = corners_[corner].twin) {
                if (!is_gone(corner) && tri_inside_ear(corner, ear)) {
                    nearest = corner;
                    greatest_height = height;
                    break;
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
};

} // namespace

int tri_count(std::span<const TriContour> contours) {
    int count = -4;
    for (const TriContour& contour : contours)
        count += static_cast<int>(contour.size()) + 2;
    return std::max(count, 0);
}

std::vector<TriIndexTriple> tri_triangulate(std::vector<TriContour> contours, std::span<const Vec3> points) {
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
    return region.cut_up();
}
