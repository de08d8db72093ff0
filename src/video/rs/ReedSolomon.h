#pragma once

#include "video/rs/GaloisField.h"

#include <cstdint>

// Systematic Reed-Solomon erasure code over GF(2^8) (polynomial 0x11D, generator 2).
// The stream host encodes with the same matrix, so the construction of the parity rows
// is part of the video wire format.

struct reed_solomon_code
{
    int data_shards = 0;
    int parity_shards = 0;
    int total_shards = 0;
    std::uint8_t* encoding_matrix = nullptr; // total × data, row-major; identity on top
    std::uint8_t* parity_matrix = nullptr;   // parity × data
    // The decode system and rows while rebuilding (2 × data × min(data, parity) bytes), per
    // object so that receivers never share mutable state.
    std::uint8_t* decode_scratch = nullptr;
    // The multiply-accumulate of this object's encoding and repairs: the process's chosen
    // kernel unless a test or a benchmark sets another.
    Core::Video::RS::GaloisField::DotProduct dot_product = nullptr;
};

// Builds the field tables. They are built once per process; later calls return 0 at once.
int reed_solomon_init();

// Null (after "err=N" on standard error) for a bad shard count or a failed allocation.
reed_solomon_code* reed_solomon_new(int data_shards, int parity_shards);
void reed_solomon_release(reed_solomon_code* code);

// Shards of whole groups: data shards of all groups first, then their parity shards.
int reed_solomon_encode(reed_solomon_code* code, std::uint8_t** shards, int nr_shards, int block_size);

// outputs[r] = sum over c of matrix[r * inputCount + c] * inputs[c], byte by byte.
void code_some_shards(const std::uint8_t* matrix, const std::uint8_t* const* inputs, std::uint8_t* const* outputs,
                      int inputCount, int outputCount, int byteCount);

// Rebuilds missing data shards (marks non-zero) in place, whatever their blocks held.
// 0 on success or when nothing was missing, -1 when too few parity shards are present.
int reed_solomon_reconstruct(reed_solomon_code* code, std::uint8_t** shards, const std::uint8_t* marks, int nr_shards,
                             int block_size);

// In-place Gauss-Jordan inversion of a k × k matrix (k ≤ 256); -1 when it is singular.
int invert_mat(std::uint8_t* matrix, int k);

// Field arithmetic, for tests and the code itself.
std::uint8_t gf_mul(std::uint8_t a, std::uint8_t b);
std::uint8_t gf_inverse(std::uint8_t a);
