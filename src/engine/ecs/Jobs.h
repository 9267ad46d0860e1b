#pragma once
// Jobs over chunks. A chunk job writes only its own chunk's data; anything it produces for others
// goes into its chunk's slot of a ChunkOrderedLists and is merged in chunk order afterwards, so the
// result is the same as running the chunks one after another. Command buffers are not shared
// between jobs either: one EntityCommandBuffer per chunk, Append-ed in chunk order afterwards.
#include <cstddef>
#include <vector>

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include "engine/ecs/World.h"

namespace engine {

enum class JobMode { Parallel, Sequential };

// fn(const ChunkView&): called once per chunk of the query, on worker threads in Parallel mode.
// Returns when every chunk is done. Structural changes are refused meanwhile.
template <class F>
void ParallelForChunks(EntityQuery& query, F&& fn, JobMode mode = JobMode::Parallel) {
    const std::vector<ChunkView>& chunks = query.Chunks();
    IterationScope scope(query.GetWorld());
    if (mode == JobMode::Sequential || chunks.size() < 2) {
        for (const ChunkView& c : chunks) fn(c);
        return;
    }
    tbb::parallel_for(tbb::blocked_range<size_t>(0, chunks.size(), 1), [&](const tbb::blocked_range<size_t>& r) {
        for (size_t i = r.begin(); i != r.end(); ++i) fn(chunks[i]);
    });
}

// One list per chunk, merged in chunk order.
template <class T>
class ChunkOrderedLists {
public:
    void Reset(size_t chunkCount) {
        lists.resize(chunkCount);
        for (auto& l : lists) l.clear();
    }
    std::vector<T>& For(const ChunkView& chunk) { return lists[chunk.Index()]; }
    template <class Out>
    void MergeInto(Out& out) const {
        for (const auto& l : lists) out.insert(out.end(), l.begin(), l.end());
    }

private:
    std::vector<std::vector<T>> lists;
};

}  // namespace engine
