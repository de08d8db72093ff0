#pragma once

#include <cstdint>
#include <vector>

namespace VideoTests {

// Intel's ISA-L doing the erasure code's work with the same matrix: the comparison peer of the
// tests and benchmarks. It lives in a file of its own because ISA-L declares a gf_mul of its own.
class IsalCode
{
public:
    // ISA-L's own pick for the CPU, or the entry point of one instruction set.
    enum class Path {
        Dispatched,
        Base,
        Sse,
        Avx2,
        Avx512,
    };

    // parityMatrix: m rows of k coefficients, as the code object holds them.
    IsalCode(int k, int m, const std::uint8_t* parityMatrix, Path path = Path::Dispatched);

    // Whether this CPU can run a path's instructions.
    static bool supported(Path path);
    static const char* name(Path path);

    void encode(const std::uint8_t* const* data, std::uint8_t* const* parity, int size);

    // Rebuilds the missing data shards (marks non-zero) of one group of k + m shards in place:
    // the square system of the first present parity rows over the missing columns inverted with
    // gf_invert_matrix, the rest of the decode rows and the shards computed with the path's
    // ec_encode_data.
    // -1 when too few parity shards are present. Allocates nothing.
    int reconstruct(std::uint8_t* const* shards, const std::uint8_t* marks, int size);

    // ISA-L's gf_invert_matrix on a copy of a k × k matrix; -1 when it is singular.
    static int invert(const std::uint8_t* matrix, std::uint8_t* inverse, int k);

private:
    using Encode = void (*)(int len, int k, int rows, unsigned char* tables, unsigned char** data,
                            unsigned char** coding);

    Encode m_encode;
    bool m_clearsUpperHalves;
    int m_k;
    int m_m;
    std::vector<std::uint8_t> m_parityMatrix;
    std::vector<std::uint8_t> m_encodeTables;
    std::vector<std::uint8_t> m_system;
    std::vector<std::uint8_t> m_systemInverse;
    std::vector<std::uint8_t> m_known;
    std::vector<std::uint8_t> m_decode;
    std::vector<std::uint8_t> m_tables;
    std::vector<int> m_missing;
    std::vector<int> m_present;
    std::vector<int> m_parity;
    std::vector<std::uint8_t*> m_knownRows;
    std::vector<std::uint8_t*> m_productRows;
    std::vector<std::uint8_t*> m_inputs;
    std::vector<std::uint8_t*> m_outputs;
};

} // namespace VideoTests
