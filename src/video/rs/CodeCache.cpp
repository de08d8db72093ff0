/*
 * Keeps one Reed-Solomon code and replaces it when the shard counts change.
 */
#include "video/rs/CodeCache.h"

#include "video/rs/ReedSolomon.h"

namespace Core::Video::RS {

CodeCache::~CodeCache()
{
    reed_solomon_release(_code);
}

reed_solomon_code* CodeCache::get(int dataShards, int parityShards)
{
    if (_code && _code->data_shards == dataShards && _code->parity_shards == parityShards)
        return _code;
    // A pointer returned by an earlier call must not be used after this.
    reed_solomon_release(_code);
    _code = reed_solomon_new(dataShards, parityShards);
    return _code;
}

} // namespace Core::Video::RS
