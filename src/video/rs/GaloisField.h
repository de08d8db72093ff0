#pragma once

#include <cstdint>

namespace Core::Video::RS {

// GF(2^8) with the polynomial 0x11D and generator 2: the lookup tables and the
// multiply-accumulate kernels of the erasure code. The kernel is picked once per process
// from what the CPU offers; every kernel gives the same bytes as the scalar one.
class GaloisField
{
public:
    struct Tables
    {
        std::uint8_t exp[510];     // 2^i, repeated so that exp[a + b] needs no reduction
        int log[256];              // log[0] = 255
        std::uint8_t inverse[256]; // inverse[0] = 0
        std::uint8_t mul[256][256];
        // Products of each coefficient with the low nibbles (0..15) and the high nibbles
        // (0x00, 0x10 .. 0xF0), for byte shuffles.
        alignas(16) std::uint8_t nibbles[256][32];
        // Multiplication by each coefficient as the 8×8 bit matrix of an affine transform.
        std::uint64_t affine[256];
    };

    // outputs[r] ^= sum over c of matrix[r * inputCount + c] * inputs[c], byte by byte.
    // Outputs must not overlap inputs or each other.
    using DotProduct = void (*)(const std::uint8_t* matrix, const std::uint8_t* const* inputs,
                                std::uint8_t* const* outputs, int inputCount, int outputCount, int byteCount);

    enum class Kernel
    {
        Scalar,
        Ssse3,
        Avx2,
        Avx512,
        Gfni,
        GfniAvx2,
        GfniAvx512,
    };
    static constexpr int cKernelCount = 7;

    // Built on first use, read-only afterwards, so any number of code objects may share them.
    static const Tables& tables();

    static bool supported(Kernel kernel);
    static DotProduct dotProduct(Kernel kernel);
    static Kernel best();
    // The kernel of best(), looked up once.
    static DotProduct bestDotProduct();
    static const char* name(Kernel kernel);
};

} // namespace Core::Video::RS
