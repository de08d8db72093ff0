#include "IsalCode.h"

#include <isa-l/erasure_code.h>

#include <algorithm>
#include <cstring>

namespace VideoTests {

IsalCode::IsalCode(int k, int m, const std::uint8_t* parityMatrix)
    : m_k(k)
    , m_m(m)
    , m_parityMatrix(parityMatrix, parityMatrix + static_cast<std::size_t>(k) * m)
    , m_encodeTables(32 * static_cast<std::size_t>(k) * m)
{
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
    ec_encode_data(size, m_k, m_m, m_encodeTables.data(), const_cast<std::uint8_t**>(data),
                   const_cast<std::uint8_t**>(parity));
}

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
    for (int i = 0; i < e; ++i) {
        m_productRows[i] = m_decode.data() + i * k;
        std::memcpy(m_productRows[i] + p, m_systemInverse.data() + i * e, static_cast<std::size_t>(e));
    }
    if (p > 0) {
        ec_init_tables(e, e, m_systemInverse.data(), m_tables.data());
        ec_encode_data(p, e, e, m_tables.data(), m_knownRows.data(), m_productRows.data());
    }
    for (int r = 0; r < p; ++r)
        m_inputs[r] = shards[m_present[r]];
    for (int j = 0; j < e; ++j)
        m_inputs[p + j] = shards[k + m_parity[j]];
    for (int i = 0; i < e; ++i)
        m_outputs[i] = shards[m_missing[i]];
    ec_init_tables(k, e, m_decode.data(), m_tables.data());
    ec_encode_data(size, k, e, m_tables.data(), m_inputs.data(), m_outputs.data());
    return 0;
}

int IsalCode::invert(const std::uint8_t* matrix, std::uint8_t* inverse, int k)
{
    std::vector<std::uint8_t> copy(matrix, matrix + static_cast<std::size_t>(k) * k);
    return gf_invert_matrix(copy.data(), inverse, k);
}

} // namespace VideoTests
