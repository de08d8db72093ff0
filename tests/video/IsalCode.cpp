/*
 * Runs Reed-Solomon style erasure coding over GF(2^8) through ISA-L, with the entry point for one
 * instruction set picked at construction. The constructor copies the parity matrix, expands it
 * into encode tables and sizes the work arrays; encode then only reads the tables. reconstruct
 * builds a decode matrix in those arrays for the shards lost this time and runs it through the
 * same entry point. Because it overwrites them, two threads must not call reconstruct on one
 * object at once.
 */
#include "IsalCode.h"

#include <isa-l/erasure_code.h>

#include <immintrin.h>

#include <algorithm>
#include <cstring>

// Exported by the library, but this release's header leaves it out.
extern "C" void ec_encode_data_avx512(int len, int k, int rows, unsigned char* gftbls, unsigned char** data,
                                      unsigned char** coding);

namespace VideoTests {

namespace {

decltype(&ec_encode_data) encoderOf(IsalCode::Path path)
{
    switch (path) {
    case IsalCode::Path::Dispatched:
        return ec_encode_data;
    case IsalCode::Path::Base:
        return ec_encode_data_base;
    case IsalCode::Path::Sse:
        return ec_encode_data_sse;
    case IsalCode::Path::Avx2:
        return ec_encode_data_avx2;
    case IsalCode::Path::Avx512:
        return ec_encode_data_avx512;
    }
    return ec_encode_data;
}

// ISA-L's AVX2 and AVX-512 code returns with the upper halves of the vector registers in use,
// and until they are cleared every legacy SSE instruction after it is slowed by a transition;
// compiled code clears them on return, so this does for ISA-L.
__attribute__((target("avx"))) void clearUpperHalves()
{
    _mm256_zeroupper();
}

bool hasAvx()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx");
}

} // namespace

// The constructor does not check this, so ask before building an object for a given path: running
// an instruction the CPU lacks ends the process.
bool IsalCode::supported(Path path)
{
    __builtin_cpu_init();
    switch (path) {
    case Path::Dispatched:
    case Path::Base:
        return true;
    case Path::Sse:
        return __builtin_cpu_supports("sse4.1");
    case Path::Avx2:
        return __builtin_cpu_supports("avx2");
    case Path::Avx512:
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
    }
    return false;
}

const char* IsalCode::name(Path path)
{
    switch (path) {
    case Path::Dispatched:
        return "isa-l";
    case Path::Base:
        return "isa-l base";
    case Path::Sse:
        return "isa-l sse";
    case Path::Avx2:
        return "isa-l avx2";
    case Path::Avx512:
        return "isa-l avx512";
    }
    return "?";
}

// The clearing instruction is itself AVX, hence the hasAvx() condition; Dispatched counts too,
// since ISA-L may pick an AVX routine there. Tables take 32 bytes per coefficient.
IsalCode::IsalCode(int k, int m, const std::uint8_t* parityMatrix, Path path)
    : m_encode(encoderOf(path)),
      m_clearsUpperHalves(path != Path::Base && path != Path::Sse && hasAvx()),
      m_k(k),
      m_m(m),
      m_parityMatrix(parityMatrix, parityMatrix + static_cast<std::size_t>(k) * m),
      m_encodeTables(32 * static_cast<std::size_t>(k) * m)
{
    // No more than min(k, m) shards can be rebuilt, which bounds the square system. m_missing
    // still needs k entries, as losses are listed before they are checked against the parity
    // present.
    const std::size_t most = static_cast<std::size_t>(std::min(k, m));
    m_system.resize(most * most);
    m_systemInverse.resize(most * most);
    m_known.resize(most * k);
    m_decode.resize(most * k);
    m_tables.resize(32 * most * k);
    m_missing.resize(k);
    m_present.resize(k);
    m_parity.resize(m);
    m_knownRows.resize(most);
    m_productRows.resize(most);
    m_inputs.resize(k);
    m_outputs.resize(most);
    ec_init_tables(k, m, m_parityMatrix.data(), m_encodeTables.data());
}

void IsalCode::encode(const std::uint8_t* const* data, std::uint8_t* const* parity, int size)
{
    m_encode(size, m_k, m_m, m_encodeTables.data(), const_cast<std::uint8_t**>(data),
             const_cast<std::uint8_t**>(parity));
    if (m_clearsUpperHalves)
        clearUpperHalves();
}

// Both -1 returns come before any shard is written. Example: k = 4, m = 2, shards 1 and 3 lost
// gives e = 2, p = 2, and inputs in the order 0, 2, 4, 5.
int IsalCode::reconstruct(std::uint8_t* const* shards, const std::uint8_t* marks, int size)
{
    const int k = m_k;
    int e = 0;
    int p = 0;
    for (int i = 0; i < k; ++i) {
        if (marks[i])
            m_missing[e++] = i;
        else
            m_present[p++] = i;
    }
    if (e == 0)
        return 0;
    int chosen = 0;
    for (int i = 0; i < m_m && chosen < e; ++i)
        if (!marks[k + i])
            m_parity[chosen++] = i;
    if (chosen < e)
        return -1;
    // Splits each chosen parity row into its missing columns, the system to invert, and its
    // present columns, which are packed p to a row.
    for (int j = 0; j < e; ++j) {
        const std::uint8_t* row = m_parityMatrix.data() + m_parity[j] * k;
        for (int i = 0; i < e; ++i)
            m_system[j * e + i] = row[m_missing[i]];
        for (int r = 0; r < p; ++r)
            m_known[j * p + r] = row[m_present[r]];
        m_knownRows[j] = m_known.data() + j * p;
    }
    if (gf_invert_matrix(m_system.data(), m_systemInverse.data(), e) != 0)
        return -1;
    // A decode row holds p coefficients for present data, then e for parity. The latter are the
    // inverse's row unchanged.
    for (int i = 0; i < e; ++i) {
        m_productRows[i] = m_decode.data() + i * k;
        std::memcpy(m_productRows[i] + p, m_systemInverse.data() + i * e, static_cast<std::size_t>(e));
    }
    // The first p coefficients are inverse times known, computed by encoding the coefficient rows
    // as if they were shards of p bytes. With all data lost there are none.
    if (p > 0) {
        ec_init_tables(e, e, m_systemInverse.data(), m_tables.data());
        m_encode(p, e, e, m_tables.data(), m_knownRows.data(), m_productRows.data());
    }
    // Inputs must follow the decode rows' column order: present data first, then the chosen
    // parity.
    for (int r = 0; r < p; ++r)
        m_inputs[r] = shards[m_present[r]];
    for (int j = 0; j < e; ++j)
        m_inputs[p + j] = shards[k + m_parity[j]];
    for (int i = 0; i < e; ++i)
        m_outputs[i] = shards[m_missing[i]];
    // Reuses m_tables, whose previous contents are spent by now.
    ec_init_tables(k, e, m_decode.data(), m_tables.data());
    m_encode(size, k, e, m_tables.data(), m_inputs.data(), m_outputs.data());
    if (m_clearsUpperHalves)
        clearUpperHalves();
    return 0;
}

int IsalCode::invert(const std::uint8_t* matrix, std::uint8_t* inverse, int k)
{
    // gf_invert_matrix overwrites its input, and the caller's matrix is const.
    std::vector<std::uint8_t> copy(matrix, matrix + static_cast<std::size_t>(k) * k);
    return gf_invert_matrix(copy.data(), inverse, k);
}

} // namespace VideoTests
