#pragma once

struct reed_solomon_code;

namespace Core::Video::RS {

// One erasure-code object, kept while groups keep the same shape, so repairs and
// encodings of a steady stream make no new matrices.
class CodeCache
{
public:
    CodeCache() = default;
    ~CodeCache();
    CodeCache(const CodeCache&) = delete;
    CodeCache& operator=(const CodeCache&) = delete;

    // Null when the shard counts cannot make a code.
    reed_solomon_code* get(int dataShards, int parityShards);

private:
    reed_solomon_code* _code = nullptr;
};

} // namespace Core::Video::RS
