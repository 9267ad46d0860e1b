#pragma once
// A uniform grid of square cells over the ground plane (x, z): the battlefield is flat, so height
// only costs a bounds test. Filled by counting sort in body order, so a cell lists its bodies in
// ascending order. Where the bodies' cells span a compact area the cells are a dense array;
// otherwise they are hashed into buckets, and different cells may share a bucket (readers check
// bounds themselves). A body goes into every cell its bounds touch; bodies touching more than
// kMaxCells cells are kept in a separate list instead.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/internal/Geometry.h"

namespace engine::physics_detail {

struct CellRange {
    int x0, z0, x1, z1;
    int64_t Count() const { return int64_t(x1 - x0 + 1) * (z1 - z0 + 1); }
};

class UniformGrid {
public:
    static constexpr int64_t kMaxCells = 64;

    void SetCellSize(float size) {
        cellSize = size;
        inverseCell = 1.0f / size;
    }
    float CellSize() const { return cellSize; }
    float InverseCell() const { return inverseCell; }

    int CellOf(float v) const {
        const float c = std::floor(v * inverseCell);
        return c < float(INT_MIN / 2) ? INT_MIN / 2 : c > float(INT_MAX / 2) ? INT_MAX / 2 : int(c);
    }
    CellRange RangeOf(const Aabb& b) const {
        return {CellOf(b.min.x), CellOf(b.min.z), CellOf(b.max.x), CellOf(b.max.z)};
    }
    uint32_t Bucket(int x, int z) const {
        if (dense) {
            const int dx = x - denseX0, dz = z - denseZ0;
            if (dx < 0 || dz < 0 || dx >= denseNx || dz >= denseNz) return emptyBucket;
            return uint32_t(dx + dz * denseNx);
        }
        return (uint32_t(x) * 73856093u ^ uint32_t(z) * 19349663u) & mask;
    }

    // bodies: indices into bounds, ascending.
    void Build(std::span<const uint32_t> bodies, const Aabb* bounds) {
        oversized.clear();
        ranges.resize(bodies.size());
        size_t entryCount = 0;
        int gx0 = INT_MAX, gz0 = INT_MAX, gx1 = INT_MIN, gz1 = INT_MIN;
        for (size_t i = 0; i < bodies.size(); ++i) {
            const CellRange r = RangeOf(bounds[bodies[i]]);
            ranges[i] = r;
            const int64_t cells = r.Count();
            if (cells > kMaxCells || cells <= 0) {
                oversized.push_back(bodies[i]);
                ranges[i].x1 = r.x0 - 1;  // no cells
                continue;
            }
            entryCount += size_t(cells);
            gx0 = std::min(gx0, r.x0);
            gz0 = std::min(gz0, r.z0);
            gx1 = std::max(gx1, r.x1);
            gz1 = std::max(gz1, r.z1);
        }
        uint32_t buckets = 64;
        const int64_t area = gx0 > gx1 ? 0 : int64_t(gx1 - gx0 + 1) * (gz1 - gz0 + 1);
        dense = area > 0 && area <= std::max<int64_t>(4096, 4 * int64_t(bodies.size()));
        if (dense) {
            denseX0 = gx0;
            denseZ0 = gz0;
            denseNx = gx1 - gx0 + 1;
            denseNz = gz1 - gz0 + 1;
            buckets = uint32_t(area);
        } else {
            while (buckets < entryCount) buckets <<= 1;
            mask = buckets - 1;
        }
        emptyBucket = buckets;  // stays empty: cells outside the dense area
        start.assign(size_t(buckets) + 2, 0);
        for (size_t i = 0; i < bodies.size(); ++i) ForCells(ranges[i], [&](uint32_t b) { ++start[b + 1]; });
        for (uint32_t b = 0; b <= buckets; ++b) start[b + 1] += start[b];
        entries.resize(entryCount);
        fill.assign(start.begin(), start.end() - 1);
        for (size_t i = 0; i < bodies.size(); ++i) {
            const uint32_t body = bodies[i];
            ForCells(ranges[i], [&](uint32_t b) { entries[fill[b]++] = body; });
        }
    }

    std::span<const uint32_t> BucketEntries(uint32_t bucket) const {
        return {entries.data() + start[bucket], entries.data() + start[bucket + 1]};
    }
    std::span<const uint32_t> Oversized() const { return oversized; }
    bool Empty() const { return entries.empty() && oversized.empty(); }
    size_t MemoryBytes() const {
        return (start.capacity() + fill.capacity() + entries.capacity() + oversized.capacity()) * sizeof(uint32_t) +
               ranges.capacity() * sizeof(CellRange);
    }

private:
    template <class F>
    void ForCells(const CellRange& r, F&& fn) const {
        for (int z = r.z0; z <= r.z1; ++z)
            for (int x = r.x0; x <= r.x1; ++x) fn(Bucket(x, z));
    }

    float cellSize = 2.0f;
    float inverseCell = 0.5f;
    bool dense = false;
    int denseX0 = 0, denseZ0 = 0, denseNx = 0, denseNz = 0;
    uint32_t mask = 63;
    uint32_t emptyBucket = 64;
    std::vector<uint32_t> start;
    std::vector<uint32_t> fill;
    std::vector<uint32_t> entries;
    std::vector<uint32_t> oversized;
    std::vector<CellRange> ranges;
};

}  // namespace engine::physics_detail
