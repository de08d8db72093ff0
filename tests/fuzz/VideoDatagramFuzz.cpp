// Video datagrams as the stream host (or anyone who reaches the port) sends them, through
// the FEC receiver: headers, shards, repairs, decryption and the frames it queues, which
// are taken as the decode thread takes them. An input is a run of datagrams, each after its
// length (16 bits, little-endian); the receiver holds the session key of the corpus, and
// its clock moves a millisecond per datagram.

#include "FuzzEnv.h"

#include "video/rs/Decoder.h"

#include <cstdint>
#include <vector>

namespace {

// The key the corpus's datagrams were encrypted with.
const char cKey[] = "000102030405060708090a0b0c0d0e0f";

Core::Video::RS::Decoder* gReceiver = nullptr;
std::int64_t gNow = 0;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzEnv::start(argc, argv, FuzzEnv::App::Core);
    gReceiver = new Core::Video::RS::Decoder(nullptr);
    gReceiver->setClock([] { return gNow; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    gReceiver->setEncKey(cKey);
    std::size_t at = 0;
    while (at + 2 <= size) {
        const std::size_t length = std::min<std::size_t>(data[at] | data[at + 1] << 8, size - at - 2);
        at += 2;
        // A datagram of its own, so a read past the end is a read past the allocation.
        const std::vector<std::uint8_t> datagram(data + at, data + at + length);
        at += length;
        gNow += 1000000;
        gReceiver->decodePacket(datagram.data(), static_cast<unsigned>(datagram.size()));
        while (gReceiver->hasFrames() > 0) {
            const QByteArray& frame = gReceiver->nextFrame();
            (void)frame.size();
        }
    }
    gReceiver->reset();
    return 0;
}
