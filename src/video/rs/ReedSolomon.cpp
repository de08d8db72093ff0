/*
 * Computes parity shards and rebuilds lost data shards by multiplying coefficient matrices with
 * the shards over GF(2^8). Creating a code object works out the parity rows once, and encoding
 * applies them directly. Rebuilding takes as many surviving parity rows as data shards are lost,
 * inverts the square they form over the lost columns and derives coefficients for the surviving
 * shards. A GaloisField kernel does the bulk multiplication, overwriting or accumulating.
 * Rebuilding writes the object's scratch memory, so one object serves one rebuild at a time.
 */
#include "video/rs/ReedSolomon.h"

#include "video/rs/GaloisField.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

using Core::Video::RS::GaloisField;

namespace {

// The parity rows need a distinct field element for each shard of a group, and GF(2^8) has 256.
constexpr int cMaxShards = 256;

int fail(int error)
{
    std::fprintf(stderr, "err=%d\n", error);
    return error;
}

} // namespace

std::uint8_t gf_mul(std::uint8_t a, std::uint8_t b)
{
    return GaloisField::tables().mul[a][b];
}

std::uint8_t gf_inverse(std::uint8_t a)
{
    return GaloisField::tables().inverse[a];
}

int reed_solomon_init()
{
    GaloisField::tables();
    GaloisField::chosenDotProduct();
    return 0;
}

namespace {

// Each step picks a pivot, scales its row to make the pivot one and clears the pivot's column in
// the other rows, while the inverse takes the place of the columns already done. A singular matrix
// is left partly reduced.
int invert(std::uint8_t* m, int k, GaloisField::DotProduct mulAdd)
{
    if (k < 1 || k > cMaxShards)
        return -1;
    const GaloisField::Tables& t = GaloisField::tables();
    int indxc[cMaxShards];
    int indxr[cMaxShards];
    int ipiv[cMaxShards];
    std::uint8_t unit[cMaxShards];
    std::uint8_t factors[cMaxShards];
    std::uint8_t* targets[cMaxShards];
    std::fill(ipiv, ipiv + k, 0);
    std::fill(unit, unit + k, 0);
    for (int col = 0; col < k; ++col) {
        int irow = -1;
        int icol = -1;
        // A non-zero diagonal element needs no row exchange. Otherwise the search takes the first
        // non-zero element whose row and column have had no pivot yet: for {0 1; 1 0} the first
        // step finds row 0, column 1.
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
        const std::uint8_t c = pivotRow[icol];
        if (c == 0) {
            std::fprintf(stderr, "singular matrix 2\n");
            return -1;
        }
        if (c != 1) {
            const std::uint8_t* scale = t.mul[t.inverse[c]];
            // Set to one before scaling, so that this place ends up holding the inverse of c, its
            // entry in the matrix being built.
            pivotRow[icol] = 1;
            for (int ix = 0; ix < k; ++ix)
                pivotRow[ix] = scale[pivotRow[ix]];
        }
        unit[icol] = 1;
        // A pivot row that is already a unit row would leave the other rows as they are, so the
        // elimination is skipped.
        if (std::memcmp(pivotRow, unit, static_cast<std::size_t>(k)) != 0) {
            // All other rows at once, so the pivot row is read once per vector.
            int count = 0;
            for (int row = 0; row < k; ++row) {
                std::uint8_t* r = &m[row * k];
                if (row == icol || r[icol] == 0)
                    continue;
                factors[count] = r[icol];
                targets[count++] = r;
                // Cleared once its factor is saved, so that accumulating factor times the pivot
                // row leaves factor / c here. Subtraction is the same as addition in this field,
                // so no sign is needed.
                r[icol] = 0;
            }
            const std::uint8_t* source = pivotRow;
            mulAdd(factors, &source, targets, 1, count, k, GaloisField::Mode::Accumulate);
        }
        unit[icol] = 0;
    }
    // Exchanged rows in the input become exchanged columns in the inverse, undone last first. For
    // {0 1; 1 0} step 0 swapped the rows, so columns 0 and 1 are swapped here, giving {0 1; 1 0}
    // again, its own inverse.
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

} // namespace

int invert_mat(std::uint8_t* m, int k)
{
    return invert(m, k, GaloisField::chosenDotProduct());
}

reed_solomon_code* reed_solomon_new(int data_shards, int parity_shards)
{
    if (data_shards < 1 || parity_shards < 1 || data_shards + parity_shards > cMaxShards) {
        fail(1);
        return nullptr;
    }
    const GaloisField::Tables& t = GaloisField::tables();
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
    code->dot_product = GaloisField::chosenDotProduct();
    code->encoding_matrix = static_cast<std::uint8_t*>(std::calloc(static_cast<std::size_t>(n) * k, 1));
    code->parity_matrix = static_cast<std::uint8_t*>(std::malloc(static_cast<std::size_t>(parity_shards) * k));
    // At most min(k, parity) shards are rebuilt at once: their square system, the parity rows
    // over the present columns and the decode rows.
    code->decode_scratch =
        static_cast<std::uint8_t*>(std::malloc(2 * static_cast<std::size_t>(k) * std::min(k, parity_shards)));
    if (!code->encoding_matrix || !code->parity_matrix || !code->decode_scratch) {
        // 4 stands for the encoding matrix, 5 for either of the other blocks. Releasing a
        // half-built object works because freeing a null pointer does nothing.
        fail(code->encoding_matrix ? 5 : 4);
        reed_solomon_release(code);
        return nullptr;
    }
    // The identity rows times the inverse of the identity square is the identity again.
    for (int r = 0; r < k; ++r)
        code->encoding_matrix[r * k + r] = 1;
    // A Cauchy matrix: i is below parity_shards and parity_shards + j is not, so the XOR is never
    // zero. Every square part of it is invertible, so any e parity shards can stand in for any e
    // data shards. With 2 data and 2 parity shards the rows are inverse[2], inverse[3] and
    // inverse[3], inverse[2].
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
    GaloisField::chosenDotProduct()(matrix, inputs, outputs, inputCount, outputCount, byteCount,
                                    GaloisField::Mode::Overwrite);
}

int reed_solomon_encode(reed_solomon_code* code, std::uint8_t** shards, int nr_shards, int block_size)
{
    const int n = code->total_shards;
    const int k = code->data_shards;
    // A remainder that fills no group is ignored. With 4 data and 2 parity shards, 12 pointers
    // make 2 groups; group 1 reads from shard 4 and writes from shard 10.
    const int groups = nr_shards / n;
    for (int g = 0; g < groups; ++g) {
        const std::uint8_t* const* data = shards + g * k;
        std::uint8_t* const* parity = shards + groups * k + g * code->parity_shards;
        code->dot_product(code->parity_matrix, data, parity, k, code->parity_shards, block_size,
                          GaloisField::Mode::Overwrite);
    }
    return 0;
}

// Takes each group as n consecutive shards, its data followed by its parity, while encoding
// expects the data of all groups first. When it returns -1, groups before the failing one are
// already rebuilt.
int reed_solomon_reconstruct(reed_solomon_code* code, std::uint8_t** shards, const std::uint8_t* marks, int nr_shards,
                             int block_size)
{
    const int n = code->total_shards;
    const int k = code->data_shards;
    const GaloisField::DotProduct mulAdd = code->dot_product;
    int missing[cMaxShards];
    int present[cMaxShards];
    int parity[cMaxShards];
    const std::uint8_t* inputs[cMaxShards];
    std::uint8_t* outputs[cMaxShards];
    const std::uint8_t* knownRows[cMaxShards];
    std::uint8_t* decodeRows[cMaxShards];
    for (int base = 0; base + n <= nr_shards; base += n) {
        std::uint8_t** group = shards + base;
        const std::uint8_t* groupMarks = marks + base;
        int e = 0;
        int p = 0;
        for (int i = 0; i < k; ++i) {
            if (groupMarks[i])
                missing[e++] = i;
            else
                present[p++] = i;
        }
        // Missing parity alone needs no work, as parity shards are not rebuilt.
        if (e == 0)
            continue;
        int chosen = 0;
        for (int i = k; i < n && chosen < e; ++i)
            if (!groupMarks[i])
                parity[chosen++] = i - k;
        if (chosen < e)
            return -1;
        // The decode matrix holds unit rows for the present data shards, so its inverse follows
        // from the e × e system of the chosen parity rows over the missing columns: with S its
        // inverse and A the same rows over the present columns, the decode row of missing shard
        // i is (S A)_i for the present data shards and S_i for the parity shards. Field
        // arithmetic is exact, so these are the very rows of the full inverse.
        std::uint8_t* system = code->decode_scratch;
        // The three parts take e * e, e * p and e * k bytes, together 2 * k * e because e + p = k.
        // With 4 data and 2 parity shards and shards 1 and 3 lost, that is 4 + 4 + 8 = 16, the
        // whole scratch block.
        std::uint8_t* known = system + e * e;
        std::uint8_t* decode = known + e * p;
        for (int j = 0; j < e; ++j) {
            const std::uint8_t* row = code->parity_matrix + parity[j] * k;
            for (int i = 0; i < e; ++i)
                system[j * e + i] = row[missing[i]];
            for (int r = 0; r < p; ++r)
                known[j * p + r] = row[present[r]];
            knownRows[j] = known + j * p;
        }
        if (invert(system, e, mulAdd) != 0)
            return -1;
        for (int i = 0; i < e; ++i) {
            decodeRows[i] = decode + i * k;
            // S goes behind the p coefficients that the multiplication below fills in, which
            // completes a row of k.
            std::memcpy(decodeRows[i] + p, system + i * e, static_cast<std::size_t>(e));
        }
        mulAdd(system, knownRows, decodeRows, e, e, p, GaloisField::Mode::Overwrite);
        // The inputs must follow the column order of the decode rows: present data shards first,
        // then the chosen parity shards.
        for (int r = 0; r < p; ++r)
            inputs[r] = group[present[r]];
        for (int j = 0; j < e; ++j)
            inputs[p + j] = group[k + parity[j]];
        for (int i = 0; i < e; ++i)
            outputs[i] = group[missing[i]];
        mulAdd(decode, inputs, outputs, k, e, block_size, GaloisField::Mode::Overwrite);
    }
    return 0;
}
