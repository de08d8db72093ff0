#include "video/rs/ReedSolomon.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace {

constexpr int cMaxShards = 256;

struct Tables
{
    std::uint8_t exp[510];
    int log[256];
    std::uint8_t inverse[256];
    std::uint8_t mul[256][256];

    Tables()
    {
        unsigned x = 1;
        for (int i = 0; i < 255; ++i) {
            exp[i] = static_cast<std::uint8_t>(x);
            log[x] = i;
            x <<= 1;
            if (x & 0x100)
                x ^= 0x11D;
        }
        log[0] = 255;
        for (int i = 255; i < 510; ++i)
            exp[i] = exp[i - 255];
        inverse[0] = 0;
        inverse[1] = 1;
        for (int v = 2; v < 256; ++v)
            inverse[v] = exp[255 - log[v]];
        for (int a = 0; a < 256; ++a)
            for (int b = 0; b < 256; ++b)
                mul[a][b] = (a == 0 || b == 0) ? 0 : exp[(log[a] + log[b]) % 255];
    }
};

// Built once and read-only afterwards, so any number of receivers may share them.
const Tables& tables()
{
    static const Tables t;
    return t;
}

int fail(int error)
{
    std::fprintf(stderr, "err=%d\n", error);
    return error;
}

void mulAccumulate(std::uint8_t* out, const std::uint8_t* in, std::uint8_t coefficient, int bytes)
{
    if (coefficient == 0)
        return;
    const std::uint8_t* row = tables().mul[coefficient];
    for (int i = 0; i < bytes; ++i)
        out[i] ^= row[in[i]];
}

} // namespace

std::uint8_t gf_mul(std::uint8_t a, std::uint8_t b)
{
    return tables().mul[a][b];
}

std::uint8_t gf_inverse(std::uint8_t a)
{
    return tables().inverse[a];
}

int reed_solomon_init()
{
    tables();
    return 0;
}

int invert_mat(std::uint8_t* m, int k)
{
    std::vector<int> indxc(k), indxr(k), ipiv(k, 0);
    std::vector<std::uint8_t> unit(k, 0);
    for (int col = 0; col < k; ++col) {
        int irow = -1;
        int icol = -1;
        if (ipiv[col] == 0 && m[col * k + col] != 0) {
            irow = col;
            icol = col;
        } else {
            for (int row = 0; row < k && icol < 0; ++row) {
                if (ipiv[row] == 1)
                    continue;
                for (int ix = 0; ix < k; ++ix) {
                    if (ipiv[ix] == 0 && m[row * k + ix] != 0) {
                        irow = row;
                        icol = ix;
                        break;
                    }
                    if (ipiv[ix] > 1) {
                        std::fprintf(stderr, "singular matrix\n");
                        return -1;
                    }
                }
            }
            if (icol < 0) {
                std::fprintf(stderr, "XXX pivot not found!\n");
                return -1;
            }
        }
        ++ipiv[icol];
        if (irow != icol)
            for (int ix = 0; ix < k; ++ix)
                std::swap(m[irow * k + ix], m[icol * k + ix]);
        indxr[col] = irow;
        indxc[col] = icol;
        std::uint8_t* pivotRow = &m[icol * k];
        std::uint8_t c = pivotRow[icol];
        if (c == 0) {
            std::fprintf(stderr, "singular matrix 2\n");
            return -1;
        }
        if (c != 1) {
            const std::uint8_t inv = tables().inverse[c];
            pivotRow[icol] = 1;
            for (int ix = 0; ix < k; ++ix)
                pivotRow[ix] = tables().mul[inv][pivotRow[ix]];
        }
        unit[icol] = 1;
        if (std::memcmp(pivotRow, unit.data(), k) != 0) {
            for (int row = 0; row < k; ++row) {
                if (row == icol)
                    continue;
                std::uint8_t* r = &m[row * k];
                c = r[icol];
                r[icol] = 0;
                mulAccumulate(r, pivotRow, c, k);
            }
        }
        unit[icol] = 0;
    }
    for (int col = k - 1; col >= 0; --col) {
        if (indxr[col] < 0 || indxr[col] >= k) {
            std::fprintf(stderr, "AARGH, indxr[col] %d\n", indxr[col]);
            continue;
        }
        if (indxc[col] < 0 || indxc[col] >= k) {
            std::fprintf(stderr, "AARGH, indxc[col] %d\n", indxc[col]);
            continue;
        }
        if (indxr[col] != indxc[col])
            for (int row = 0; row < k; ++row)
                std::swap(m[row * k + indxr[col]], m[row * k + indxc[col]]);
    }
    return 0;
}

reed_solomon_code* reed_solomon_new(int data_shards, int parity_shards)
{
    if (data_shards < 1 || parity_shards < 1 || data_shards + parity_shards > cMaxShards) {
        fail(1);
        return nullptr;
    }
    const Tables& t = tables();
    const int k = data_shards;
    const int n = data_shards + parity_shards;
    auto* code = new (std::nothrow) reed_solomon_code;
    if (!code) {
        fail(2);
        return nullptr;
    }
    code->data_shards = k;
    code->parity_shards = parity_shards;
    code->total_shards = n;
    code->encoding_matrix = static_cast<std::uint8_t*>(std::calloc(static_cast<std::size_t>(n) * k, 1));
    code->parity_matrix = static_cast<std::uint8_t*>(std::malloc(static_cast<std::size_t>(parity_shards) * k));
    code->decode_scratch = static_cast<std::uint8_t*>(std::malloc(static_cast<std::size_t>(k) * k));
    if (!code->encoding_matrix || !code->parity_matrix || !code->decode_scratch) {
        fail(code->encoding_matrix ? 5 : 4);
        reed_solomon_release(code);
        return nullptr;
    }
    // The identity rows times the inverse of the identity square is the identity again.
    for (int r = 0; r < k; ++r)
        code->encoding_matrix[r * k + r] = 1;
    for (int i = 0; i < parity_shards; ++i)
        for (int j = 0; j < k; ++j)
            code->encoding_matrix[(k + i) * k + j] = t.inverse[(parity_shards + j) ^ i];
    std::memcpy(code->parity_matrix, code->encoding_matrix + static_cast<std::size_t>(k) * k,
                static_cast<std::size_t>(parity_shards) * k);
    return code;
}

void reed_solomon_release(reed_solomon_code* code)
{
    if (!code)
        return;
    std::free(code->encoding_matrix);
    std::free(code->parity_matrix);
    std::free(code->decode_scratch);
    delete code;
}

void code_some_shards(const std::uint8_t* matrix, const std::uint8_t* const* inputs, std::uint8_t* const* outputs,
                      int inputCount, int outputCount, int byteCount)
{
    if (inputCount <= 0 || outputCount <= 0 || byteCount <= 0)
        return;
    for (int r = 0; r < outputCount; ++r)
        for (int c = 0; c < inputCount; ++c)
            mulAccumulate(outputs[r], inputs[c], matrix[r * inputCount + c], byteCount);
}

int reed_solomon_encode(reed_solomon_code* code, std::uint8_t** shards, int nr_shards, int block_size)
{
    const int n = code->total_shards;
    const int k = code->data_shards;
    const int groups = nr_shards / n;
    for (int g = 0; g < groups; ++g) {
        const std::uint8_t* const* data = shards + g * k;
        std::uint8_t* const* parity = shards + groups * k + g * code->parity_shards;
        for (int i = 0; i < code->parity_shards; ++i)
            std::memset(parity[i], 0, static_cast<std::size_t>(block_size));
        code_some_shards(code->parity_matrix, data, parity, k, code->parity_shards, block_size);
    }
    return 0;
}

int reed_solomon_reconstruct(reed_solomon_code* code, std::uint8_t** shards, const std::uint8_t* marks, int nr_shards,
                             int block_size)
{
    const int n = code->total_shards;
    const int k = code->data_shards;
    int missing[cMaxShards];
    const std::uint8_t* inputs[cMaxShards];
    std::uint8_t* outputs[cMaxShards];
    int rows[cMaxShards];
    for (int base = 0; base + n <= nr_shards; base += n) {
        std::uint8_t** group = shards + base;
        const std::uint8_t* groupMarks = marks + base;
        int missingCount = 0;
        int present = 0;
        for (int i = 0; i < k; ++i) {
            if (groupMarks[i])
                missing[missingCount++] = i;
            else
                rows[present++] = i;
        }
        if (missingCount == 0)
            continue;
        for (int i = k; i < n && present < k; ++i)
            if (!groupMarks[i])
                rows[present++] = i;
        if (present < k)
            return -1;
        std::uint8_t* m = code->decode_scratch;
        for (int r = 0; r < k; ++r) {
            std::memcpy(m + r * k, code->encoding_matrix + rows[r] * k, static_cast<std::size_t>(k));
            inputs[r] = group[rows[r]];
        }
        if (invert_mat(m, k) != 0)
            return -1;
        for (int i = 0; i < missingCount; ++i)
            outputs[i] = group[missing[i]];
        // The decode row of a missing shard is the inverse's row at its position.
        for (int i = 0; i < missingCount; ++i)
            code_some_shards(m + missing[i] * k, inputs, outputs + i, k, 1, block_size);
    }
    return 0;
}
