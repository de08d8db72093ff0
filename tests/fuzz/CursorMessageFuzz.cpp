// Cursor images as a stream host sends them, through the controller's cursor message: the
// Base64, the zlib stream, the bounds, the cursor reader and the cursor commander. The
// first byte chooses how the rest travels: 0 the file as it is, 1 the file compressed as
// the host compresses it, 2 the rest as the compressed stream itself. Each input is a
// cursor of its own name, so every one is read.

#include "ControllerRig.h"

#include "base/Gzip.h"

#include <cstdint>

namespace {

int gCursors = 0;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const int mode = data[0] % 3;
    const QByteArray file(reinterpret_cast<const char*>(data + 1), static_cast<int>(size - 1));
    const QByteArray sent = mode == 1 ? Core::Gzip::compress(file, 0) : file;
    const QByteArray message = R"({"type":"cursor","isVisible":true,"name":"fuzz-)" + QByteArray::number(++gCursors) +
                               R"(","zipped":)" + (mode == 0 ? "false" : "true") + R"(,"resource":")" +
                               sent.toBase64() + "\"}";
    ControllerRig& rig = ControllerRig::instance();
    rig.deliver(ControllerRig::Channel::Control, message);
    rig.settle();
    return 0;
}
