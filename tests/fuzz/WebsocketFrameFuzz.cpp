// What a hostile TLS server writes after the upgrade, through the websocket's framing: the
// frame heads, lengths, control frames, fragments, limits and the UTF-8 check. Each input
// is one connection: the server writes it and ends TLS and TCP, so every byte is read
// before the end.

#include "FuzzEnv.h"

#include "net/LoopSocket.h"
#include "peers/TestCa.h"
#include "peers/WsPeer.h"

#include <atomic>
#include <cstdint>

namespace {

using Core::Net::Websocket::LoopSocket;

Peers::WsPeer* gPeer = nullptr;
LoopSocket* gSocket = nullptr;
QByteArray gUrl;
std::atomic<int> gOpens{0};
std::atomic<int> gCloses{0};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzEnv::start(argc, argv, FuzzEnv::App::Core);
    LoopSocket::addTrustedCaCertificates({Peers::TestCa::instance().caCertificate()});
    gPeer = new Peers::WsPeer;
    gPeer->setAnswerPings(false);
    if (!gPeer->listen())
        FuzzEnv::fail("the peer does not listen");
    gUrl = "wss://127.0.0.1:" + QByteArray::number(gPeer->port()) + "/native";
    gSocket = new LoopSocket(QStringLiteral("fuzz"));
    LoopSocket::Handlers handlers;
    handlers.open = [] { ++gOpens; };
    handlers.message = [](const std::string& message) { (void)message.size(); };
    handlers.close = [](int, const QString&) { ++gCloses; };
    gSocket->setHandlers(std::move(handlers));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const int opens = gOpens.load();
    const int closes = gCloses.load();
    LoopSocket::Timing timing;
    timing.keepAliveMs = 0;
    if (!gSocket->open(gUrl, timing) || !FuzzEnv::waitUntil([&] { return gOpens.load() > opens; }, 20000))
        FuzzEnv::fail("the connection did not open");
    gPeer->sendRaw(QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(size)));
    gPeer->endTcp();
    if (!FuzzEnv::waitUntil([&] { return gCloses.load() > closes; }, 20000))
        FuzzEnv::fail("the connection did not end within 20 s");
    return 0;
}
