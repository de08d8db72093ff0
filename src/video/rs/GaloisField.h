#pragma once

#include <cstdint>
#include <string>

namespace Core::Video::RS {

// GF(2^8) with the polynomial 0x11D and generator 2: the lookup tables and the
// multiply-accumulate kernels of the erasure code. The kernel is picked once per process
// from what the CPU offers, or from VTRL_GF_KERNEL; every kernel gives the same bytes as
// the scalar one.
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
        // Multiplication by each coefficient as the 8×8 bit matrix of an affine transform, and
        // the same twice over, which 16-byte instructions take straight from memory.
        std::uint64_t affine[256];
        alignas(16) std::uint64_t affinePairs[256][2];
    };

    // What a dot product does with what the outputs held: adds to it or replaces it.
    enum class Mode { Accumulate, Overwrite };

    // outputs[r] ^= (or =) sum over c of matrix[r * inputCount + c] * inputs[c], byte by byte.
    // Outputs must not overlap inputs or each other. Nothing to do writes nothing.
    using DotProduct = void (*)(const std::uint8_t* matrix, const std::uint8_t* const* inputs,
                                std::uint8_t* const* outputs, int inputCount, int outputCount, int byteCount,
                                Mode mode);

    // Byte shuffles of 16, 32 and 64 bytes, then affine transforms of the same widths.
    enum class Kernel {
        Scalar,
        Ssse3,
        Avx2,
        Avx512,
        Gfni128,
        Gfni256,
        Gfni512,
    };
    static constexpr int cKernelCount = 7;

    // Built on first use, read-only afterwards, so any number of code objects may share them.
    static const Tables& tables();

    static bool supported(Kernel kernel);
    static DotProduct dotProduct(Kernel kernel);
    // The fastest kernel the CPU offers.
    static Kernel best();
    // What a VTRL_GF_KERNEL value asks for: unset or empty for best(), a name() or "gfni" for
    // the widest affine kernel. A value that names no kernel, or one the CPU lacks, gives best()
    // and the reason in *refusal (cleared otherwise).
    static Kernel choose(const char* setting, std::string* refusal);
    // The kernel of this process, chosen from VTRL_GF_KERNEL once, with one warning when the
    // value is refused.
    static Kernel chosen();
    static DotProduct chosenDotProduct();
    // Also the VTRL_GF_KERNEL value that forces the kernel.
    static const char* name(Kernel kernel);
};

} // namespace Core::Video::RS
