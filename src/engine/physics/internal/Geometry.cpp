/*
 * Answers shape queries: the gap and closest points between two placed shapes, bounds, ray hits
 * and the moment a moving pair touches. A shape is either round, a segment from p0 to p1 with a
 * radius (a sphere when the ends agree), or a box with centre p0, half extents and a rotation.
 * Closest chooses a routine by the two kinds; its normal runs from the first shape to the second,
 * and a negative distance is the depth of overlap. SweptContact calls it for poses along the
 * motion, and no state is kept between calls.
 */
#include "engine/physics/internal/Geometry.h"

#include <cfloat>

namespace engine::physics_detail {

namespace {

// Mostly compared with squared lengths, so a segment up to 1e-4 long counts as a point.
constexpr float kEpsilon = 1e-8f;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Closest points of segments p1q1 and p2q2 (parameters s, t).
void ClosestSegmentSegment(glm::vec3 p1, glm::vec3 q1, glm::vec3 p2, glm::vec3 q2, glm::vec3& c1, glm::vec3& c2) {
    const glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0.0f, t = 0.0f;
    // Both segments are points: s and t stay 0 and the start points are the answer.
    if (a <= kEpsilon && e <= kEpsilon) {
    } else if (a <= kEpsilon) {
        t = Clamp01(f / e);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kEpsilon) {
            s = Clamp01(-c / a);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            // For nearly parallel segments the denominator vanishes and many pairs are equally
            // near, so s is set to 0 and t follows from it. The threshold scales with a * e, which
            // makes it depend on the angle and not on the lengths.
            s = denom > kEpsilon * a * e ? Clamp01((b * f - c * e) / denom) : 0.0f;
            t = (b * s + f) / e;
            // Once t is held at an end, s has to be solved again for that end. For (0,0,0)-(4,0,0)
            // and (1,1,0)-(2,2,0), s is first 0 and t is -1; with t held at 0, s becomes 4/16, and
            // the nearest points are (1,0,0) and (1,1,0).
            if (t < 0.0f) {
                t = 0.0f;
                s = Clamp01(-c / a);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = Clamp01((b - c) / a);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

glm::vec3 ClosestOnSegment(glm::vec3 a, glm::vec3 b, glm::vec3 p) {
    const glm::vec3 d = b - a;
    const float len2 = glm::dot(d, d);
    if (len2 <= kEpsilon) return a;
    return a + d * Clamp01(glm::dot(p - a, d) / len2);
}

// Finds the nearest points of the core segments, then takes off both radii: spheres of radius 1
// and 2 with centres 5 apart have distance 2, and at 2.5 apart -0.5.
Proximity RoundRound(const Placed& a, const Placed& b) {
    glm::vec3 ca, cb;
    ClosestSegmentSegment(a.p0, a.p1, b.p0, b.p1, ca, cb);
    const glm::vec3 diff = cb - ca;
    const float len = glm::length(diff);
    Proximity out;
    if (len > 1e-6f) {
        out.normal = diff / len;
    } else {
        // Axes crossing: any direction across both; straight up when the shapes are spheres.
        glm::vec3 n = glm::cross(a.p1 - a.p0, b.p1 - b.p0);
        const float nl = glm::length(n);
        out.normal = nl > 1e-6f ? n / nl : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    out.distance = len - a.radius - b.radius;
    out.pointA = ca + out.normal * a.radius;
    out.pointB = cb - out.normal * b.radius;
    return out;
}

float DistanceSquaredToBox(glm::vec3 p, glm::vec3 half) {
    const glm::vec3 q = glm::clamp(p, -half, half);
    const glm::vec3 d = p - q;
    return glm::dot(d, d);
}

// Round A against box B.
Proximity RoundBox(const Placed& a, const Placed& b) {
    // Moves the segment into the box's frame, where the box is centred and axis-aligned and
    // clamping gives its nearest point. The conjugate undoes the rotation only for a unit
    // quaternion.
    const glm::quat inv = glm::conjugate(b.rotation);
    const glm::vec3 l0 = inv * (a.p0 - b.p0), l1 = inv * (a.p1 - b.p0);
    glm::vec3 s = l0;
    if (glm::dot(l1 - l0, l1 - l0) > kEpsilon) {
        // The distance from a point of the segment to the box is convex along the segment.
        float lo = 0.0f, hi = 1.0f;
        // Each round keeps two thirds of the range, so 24 rounds narrow it to about 0.00006 of the
        // segment.
        for (int i = 0; i < 24; ++i) {
            const float m1 = lo + (hi - lo) / 3.0f, m2 = hi - (hi - lo) / 3.0f;
            if (DistanceSquaredToBox(l0 + (l1 - l0) * m1, b.half) <= DistanceSquaredToBox(l0 + (l1 - l0) * m2, b.half))
                hi = m2;
            else
                lo = m1;
        }
        s = l0 + (l1 - l0) * (0.5f * (lo + hi));
    }
    const glm::vec3 q = glm::clamp(s, -b.half, b.half);
    // Runs from the round shape toward the box, the direction the normal must have.
    const glm::vec3 d = q - s;
    const float len2 = glm::dot(d, d);
    Proximity out;
    glm::vec3 nLocal, pointB;
    if (len2 > 1e-12f) {
        const float len = std::sqrt(len2);
        nLocal = d / len;
        out.distance = len - a.radius;
        pointB = q;
    } else {
        // Inside: leave through the nearest face.
        int axis = 0;
        float best = FLT_MAX;
        // With half extents of 1, s at (0.7, 0, 0) and radius 0.5, the x face is nearest at 0.3.
        // The normal is -x, the distance -0.8 and pointB lies at x = 1.
        for (int k = 0; k < 3; ++k) {
            const float pen = b.half[k] - std::abs(s[k]);
            if (pen < best) {
                best = pen;
                axis = k;
            }
        }
        const float sign = s[axis] >= 0.0f ? 1.0f : -1.0f;
        nLocal = glm::vec3(0.0f);
        nLocal[axis] = -sign;
        out.distance = -best - a.radius;
        pointB = s;
        pointB[axis] = sign * b.half[axis];
    }
    out.normal = b.rotation * nLocal;
    out.pointB = b.p0 + b.rotation * pointB;
    // The core point pushed out by the radius, so pointA and pointB lie exactly the distance apart
    // along the normal.
    out.pointA = b.p0 + b.rotation * (s + nLocal * a.radius);
    return out;
}

void BoxAxes(const Placed& b, glm::vec3 axes[3]) {
    axes[0] = b.rotation * glm::vec3(1.0f, 0.0f, 0.0f);
    axes[1] = b.rotation * glm::vec3(0.0f, 1.0f, 0.0f);
    axes[2] = b.rotation * glm::vec3(0.0f, 0.0f, 1.0f);
}

// Half the length of the box's shadow on l, which must be a unit vector.
float ProjectedRadius(const glm::vec3 axes[3], glm::vec3 half, glm::vec3 l) {
    return half.x * std::abs(glm::dot(axes[0], l)) + half.y * std::abs(glm::dot(axes[1], l)) +
           half.z * std::abs(glm::dot(axes[2], l));
}

glm::vec3 ClosestOnBox(const Placed& b, glm::vec3 p) {
    const glm::vec3 local = glm::conjugate(b.rotation) * (p - b.p0);
    return b.p0 + b.rotation * glm::clamp(local, -b.half, b.half);
}

// Separating axes; the distance is exact for face contacts and a close estimate otherwise.
Proximity BoxBox(const Placed& a, const Placed& b) {
    glm::vec3 ax[3], bx[3];
    BoxAxes(a, ax);
    BoxAxes(b, bx);
    const glm::vec3 d = b.p0 - a.p0;
    float best = -FLT_MAX;
    glm::vec3 bestAxis(0.0f, 1.0f, 0.0f);
    // Measures the gap along one axis and keeps the largest. For cubes of half extent 1 placed 1.5
    // apart along x, x gives 1.5 - 1 - 1 = -0.5 and y gives -2, so x wins as the shallowest way
    // out.
    auto test = [&](glm::vec3 l, float bias) {
        const float len = glm::length(l);
        // Parallel edges have a cross product near zero, which is no axis to test.
        if (len < 1e-5f) return;
        l /= len;
        const float dl = glm::dot(d, l);
        const float sep = std::abs(dl) - ProjectedRadius(ax, a.half, l) - ProjectedRadius(bx, b.half, l);
        if (sep > best + bias) {
            best = sep;
            // Turned to point from A toward B, whichever way the axis ran.
            bestAxis = dl >= 0.0f ? l : -l;
        }
    };
    for (int i = 0; i < 3; ++i) test(ax[i], 0.0f);
    for (int i = 0; i < 3; ++i) test(bx[i], 0.0f);
    // Edge axes must beat the best so far by 0.001, so that near ties stay with a face axis and
    // the normal doesn't flicker between the two.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) test(glm::cross(ax[i], bx[j]), 1e-3f);
    Proximity out;
    out.normal = bestAxis;
    out.distance = best;
    // B's corners deepest against the normal, averaged, then the nearest point of A to them.
    float minDot = FLT_MAX;
    glm::vec3 corners[8];
    for (int c = 0; c < 8; ++c) {
        const glm::vec3 sgn((c & 1) ? 1.0f : -1.0f, (c & 2) ? 1.0f : -1.0f, (c & 4) ? 1.0f : -1.0f);
        corners[c] = b.p0 + bx[0] * (sgn.x * b.half.x) + bx[1] * (sgn.y * b.half.y) + bx[2] * (sgn.z * b.half.z);
        minDot = std::min(minDot, glm::dot(corners[c], bestAxis));
    }
    // Corners almost as deep as the deepest are averaged too, which puts a face contact near the
    // middle of the face. For half extents of 1 the tolerance is 0.0601.
    const float tolerance = 0.02f * (b.half.x + b.half.y + b.half.z) + 1e-4f;
    glm::vec3 sum(0.0f);
    int count = 0;
    for (const glm::vec3& c : corners)
        if (glm::dot(c, bestAxis) <= minDot + tolerance) {
            sum += ClosestOnBox(a, c);
            ++count;
        }
    // The deepest corner always passes its own test, so count is at least 1.
    const glm::vec3 onA = sum / float(count);
    out.pointA = onA;
    out.pointB = onA + bestAxis * best;
    return out;
}

Proximity Flipped(Proximity p) {
    p.normal = -p.normal;
    std::swap(p.pointA, p.pointB);
    return p;
}

}  // namespace

Aabb BoundsOf(const Placed& s) {
    if (!s.box) {
        const glm::vec3 r(s.radius);
        return {glm::min(s.p0, s.p1) - r, glm::max(s.p0, s.p1) + r};
    }
    glm::vec3 ax[3];
    BoxAxes(s, ax);
    // Sums what each axis contributes to each direction: a box of half extents 1 turned 45 degrees
    // about z reaches 0.707 + 0.707 = 1.414 along x.
    const glm::vec3 extent = glm::abs(ax[0]) * s.half.x + glm::abs(ax[1]) * s.half.y + glm::abs(ax[2]) * s.half.z;
    return {s.p0 - extent, s.p0 + extent};
}

Proximity Closest(const Placed& a, const Placed& b) {
    if (!a.box && !b.box) return RoundRound(a, b);
    if (!a.box) return RoundBox(a, b);
    // RoundBox wants the round shape first. Swapping the arguments and flipping the result keeps
    // the normal running from a to b.
    if (!b.box) return Flipped(RoundBox(b, a));
    return BoxBox(a, b);
}

Proximity PointProximity(const Placed& s, glm::vec3 point) {
    // A point is a sphere of no radius; seen from the shape.
    Placed p;
    p.p0 = p.p1 = point;
    return Flipped(Closest(p, s));
}

namespace {

// Solves for the ray parameter in units of d, which need not be a unit vector. With d = (10, 0, 0)
// and a sphere of radius 1 centred 5 ahead, t = (50 - 10) / 100 = 0.4, so the hit lies 4 along.
bool RaySphere(glm::vec3 c, float r, glm::vec3 o, glm::vec3 d, float& t) {
    const glm::vec3 m = o - c;
    const float a = glm::dot(d, d);
    const float b = glm::dot(m, d);
    const float cc = glm::dot(m, m) - r * r;
    // Starting outside and heading away, the ray can't hit.
    if (cc > 0.0f && b > 0.0f) return false;
    const float disc = b * b - a * cc;
    if (disc < 0.0f || a <= kEpsilon) return false;
    // The nearer root; it is negative when the ray starts inside, so callers check its sign.
    t = (-b - std::sqrt(disc)) / a;
    return true;
}

}  // namespace

// The ray ends at o + d, and t is the fraction of d travelled, from 0 to 1. A ray of no length
// hits nothing, and t and normal mean something only when the result is true.
bool RayCast(const Placed& s, glm::vec3 o, glm::vec3 d, float& t, glm::vec3& normal) {
    const float dLen = glm::length(d);
    if (dLen <= 1e-9f) return false;
    const glm::vec3 dir = d / dLen;
    if (!s.box) {
        // Inside: hit at once.
        if (glm::length(o - ClosestOnSegment(s.p0, s.p1, o)) <= s.radius) {
            t = 0.0f;
            normal = -dir;
            return true;
        }
        // The nearest of up to three hits wins: the sphere at each end and the cylinder between
        // them.
        float best = FLT_MAX;
        float ts;
        if (RaySphere(s.p0, s.radius, o, d, ts) && ts >= 0.0f) best = std::min(best, ts);
        if (s.p1 != s.p0 && RaySphere(s.p1, s.radius, o, d, ts) && ts >= 0.0f) best = std::min(best, ts);
        const glm::vec3 axis = s.p1 - s.p0;
        const float axisLen = glm::length(axis);
        if (axisLen > 1e-6f) {
            const glm::vec3 u = axis / axisLen;
            const glm::vec3 w = o - s.p0;
            // With the parts along the axis removed, the cylinder becomes a circle and the same
            // quadratic applies.
            const glm::vec3 dp = d - u * glm::dot(d, u);
            const glm::vec3 wp = w - u * glm::dot(w, u);
            const float a = glm::dot(dp, dp);
            // A ray along the axis can't cross the side; only the end spheres can be hit.
            if (a > kEpsilon) {
                const float b = glm::dot(wp, dp);
                const float c = glm::dot(wp, wp) - s.radius * s.radius;
                const float disc = b * b - a * c;
                if (disc >= 0.0f) {
                    const float tc = (-b - std::sqrt(disc)) / a;
                    const float h = glm::dot(w + d * tc, u);
                    // The quadratic treats the cylinder as endless, so a hit beyond either end is
                    // left to the spheres.
                    if (tc >= 0.0f && h >= 0.0f && h <= axisLen) best = std::min(best, tc);
                }
            }
        }
        // Rejects both a hit past the ray's end and the FLT_MAX left by no hit at all.
        if (best > 1.0f) return false;
        t = best;
        const glm::vec3 hit = o + d * t;
        const glm::vec3 n = hit - ClosestOnSegment(s.p0, s.p1, hit);
        const float nl = glm::length(n);
        normal = nl > 1e-6f ? n / nl : -dir;
        return true;
    }
    const glm::quat inv = glm::conjugate(s.rotation);
    const glm::vec3 lo = inv * (o - s.p0), ld = inv * d;
    // Clips the ray against one pair of faces per axis; what lies between tEnter and tExit is
    // inside all the pairs so far. With half 1, start x = -3 and direction x = 4, it enters at 0.5
    // through the -x face.
    float tEnter = 0.0f, tExit = 1.0f;
    int axis = -1;
    float sign = 0.0f;
    for (int k = 0; k < 3; ++k) {
        // A ray parallel to these faces would divide by zero: it misses if it starts outside them,
        // and otherwise they set no limit.
        if (std::abs(ld[k]) < 1e-12f) {
            if (lo[k] < -s.half[k] || lo[k] > s.half[k]) return false;
            continue;
        }
        float t0 = (-s.half[k] - lo[k]) / ld[k], t1 = (s.half[k] - lo[k]) / ld[k];
        float sg = -1.0f;
        // A swap means the ray travels toward negative k and enters by the positive face, so the
        // normal's sign turns too.
        if (t0 > t1) {
            std::swap(t0, t1);
            sg = 1.0f;
        }
        // The strict comparison with a start of 0 leaves axis at -1 when the ray begins inside.
        if (t0 > tEnter) {
            tEnter = t0;
            axis = k;
            sign = sg;
        }
        tExit = std::min(tExit, t1);
        if (tEnter > tExit) return false;
    }
    t = tEnter;
    if (axis < 0) {
        normal = -dir;  // started inside
        return true;
    }
    glm::vec3 nLocal(0.0f);
    nLocal[axis] = sign;
    normal = s.rotation * nLocal;
    return true;
}

// inv holds the reciprocal of each direction component, infinite where the component is 0. A start
// inside the box gives tEnter 0, and a box entered beyond tMax is a miss.
bool RayAabb(const Aabb& box, glm::vec3 o, glm::vec3 inv, float tMax, float& tEnter) {
    float t0 = 0.0f, t1 = tMax;
    for (int k = 0; k < 3; ++k) {
        float a = (box.min[k] - o[k]) * inv[k], b = (box.max[k] - o[k]) * inv[k];
        if (a > b) std::swap(a, b);
        // NaN from 0 * inf (the ray on a slab's plane) falls through the comparisons: kept in.
        if (a > t0) t0 = a;
        if (b < t1) t1 = b;
        if (t0 > t1) return false;
    }
    tEnter = t0;
    return true;
}

// Both shapes come in at their end poses, and motion is A's travel relative to B. toi is the
// fraction of it at which the returned contact holds; 1 means the end pose.
Proximity SweptContact(const Placed& a, const Placed& b, glm::vec3 motion, float& toi) {
    toi = 1.0f;
    const float length = glm::length(motion);
    const float thickness = std::min(a.Thickness(), b.Thickness());
    const Proximity atEnd = Closest(a, b);
    // A move of at most a quarter of the thinner shape can't carry one through the other, so the
    // end pose is enough.
    if (length <= 0.25f * thickness) return atEnd;
    // Touching when the motion began: the contact goes on only if they still touch at its end
    // (a pair that parted during the step is not touching in it).
    if (Closest(a.Moved(-motion), b).distance <= 0.0f) return atEnd;
    // Cheap rejection for the common sphere case: the whole swept volume misses.
    bool exactOverlap = false;
    if (a.IsSphere()) {
        Placed swept = a;
        // A sphere swept along a line is a capsule from its start to its end, so one exact query
        // covers the whole path.
        swept.p0 = a.p0 - motion;
        if (Closest(swept, b).distance > 0.0f) return atEnd;
        exactOverlap = true;
    } else if (b.IsSphere()) {
        Placed swept = b;
        // Seen from A at its end pose, B began at +motion, hence the opposite sign.
        swept.p1 = b.p0 + motion;
        if (Closest(a, swept).distance > 0.0f) return atEnd;
        exactOverlap = true;
    }
    // Samples close enough that neither shape can slip through between two of them.
    const int n = std::clamp(int(std::ceil(length / (0.5f * std::max(thickness, 1e-4f)))), 1, 64);
    // f is 0 at the start of the motion and 1 at the end.
    auto at = [&](float f) { return Closest(a.Moved(-motion * (1.0f - f)), b); };
    float prevF = 0.0f;
    float bestF = 1.0f, bestDistance = atEnd.distance;
    for (int k = 1; k <= n; ++k) {
        const float f = float(k) / float(n);
        const Proximity p = at(f);
        if (p.distance <= 0.0f) {
            float lo = prevF, hi = f;
            Proximity hit = p;
            // Halves the gap between the last separate pose and the first touching one. hi is
            // touching throughout and hit belongs to it, so the result never has a positive
            // distance.
            for (int i = 0; i < 8; ++i) {
                const float mid = 0.5f * (lo + hi);
                const Proximity pm = at(mid);
                if (pm.distance <= 0.0f) {
                    hi = mid;
                    hit = pm;
                } else {
                    lo = mid;
                }
            }
            toi = hi;
            return hit;
        }
        if (p.distance < bestDistance) {
            bestDistance = p.distance;
            bestF = f;
        }
        prevF = f;
    }
    // Without the exact sweep there is no proof of a touch between samples, so the end pose
    // answers.
    if (!exactOverlap) return atEnd;
    // The exact sweep touched between two samples: the nearest pose around the best sample.
    float lo = std::max(0.0f, bestF - 1.0f / float(n)), hi = std::min(1.0f, bestF + 1.0f / float(n));
    // Narrows the window of one sample on each side by a third per round, to about 0.0003 of its
    // width.
    for (int i = 0; i < 20; ++i) {
        const float m1 = lo + (hi - lo) / 3.0f, m2 = hi - (hi - lo) / 3.0f;
        if (at(m1).distance <= at(m2).distance)
            hi = m2;
        else
            lo = m1;
    }
    toi = 0.5f * (lo + hi);
    Proximity p = at(toi);
    // The sweep has already shown a touch, so a small positive remainder from the search is cut to
    // 0 and still counts as contact.
    p.distance = std::min(p.distance, 0.0f);
    return p;
}

}  // namespace engine::physics_detail
