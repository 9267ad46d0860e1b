#pragma once
// A uniform grid of cubic cells hashed into a fixed number of buckets, filled by counting sort
// in body order, so a bucket lists its bodies in ascending order. A body goes into every cell its
// bounds touch; bodies touching more than kMaxCells cells are kept in a separate list instead.
// Different cells may share a bucket: readers check the bounds themselves.
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/internal/Geometry.h"

namespace engine::physics_detail {

struct CellRange {
    int x0, y0, z0, x1, y1, z1;
    int64_t Count() const { return int64_t(x1 - x0 + 1) * (y1 - y0 + 1) * (z1 - z0 + 1); }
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

    int CellOf(float v) const { return int(std::floor(v * inverseCell)); }
    CellRange RangeOf(const Aabb& b) const {
        return {CellOf(b.min.x), CellOf(b.min.y), CellOf(b.min.z), CellOf(b.max.x), CellOf(b.max.y), CellOf(b.max.z)};
    }
    uint32_t Bucket(int x, int y, int z) const {
        return (uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u ^ uint32_t(z) * 83492791u) & mask;
    }

    // bodies: indices into bounds, ascending.
    void Build(std::span<const uint32_t> bodies, const Aabb* bounds) {
        oversized.clear();
        size_t entryCount = 0;
        ranges.resize(bodies.size());
        for (size_t i = 0; i < bodies.size(); ++i) {
            ranges[i] = RangeOf(bounds[bodies[i]]);
            const int64_t cells = ranges[i].Count();
            if (cells > kMaxCells || cells <= 0)
                oversized.push_back(bodies[i]);
            else
                entryCount += size_t(cells);
        }
        uint32_t buckets = 64;
        while (buckets < entryCount * 2) buckets <<= 1;
        mask = buckets - 1;
        start.assign(buckets + 1, 0);
        for (size_t i = 0; i < bodies.size(); ++i) ForCells(i, [&](uint32_t b) { ++start[b + 1]; });
        for (uint32_t b = 0; b < buckets; ++b) start[b + 1] += start[b];
        entries.resize(entryCount);
        fill.assign(start.begin(), start.end() - 1);
        for (size_t i = 0; i < bodies.size(); ++i) {
            const uint32_t body = bodies[i];
            ForCells(i, [&](uint32_t b) { entries[fill[b]++] = body; });
        }
    }

    std::span<const uint32_t> BucketEntries(uint32_t bucket) const {
        return {entries.data() + start[bucket], entries.data() + start[bucket + 1]};
    }
    std::span<const uint32_t> Oversized() const { return oversized; }
    bool Empty() const { return entries.empty() && oversized.empty(); }

private:
    template <class F>
    void ForCells(size_t i, F&& fn) const {
        const CellRange& r = ranges[i];
        const int64_t cells = r.Count();
        if (cells > kMaxCells || cells <= 0) return;
        for (int z = r.z0; z <= r.z1; ++z)
            for (int y = r.y0; y <= r.y1; ++y)
                for (int x = r.x0; x <= r.x1; ++x) fn(Bucket(x, y, z));
    }

    float cellSize = 2.0f;
    float inverseCell = 0.5f;
    uint32_t mask = 63;
    std::vector<uint32_t> start;
    std::vector<uint32_t> fill;
    std::vector<uint32_t> entries;
    std::vector<uint32_t> oversized;
    std::vector<CellRange> ranges;
};

}  // namespace engine::physics_detail
