// What the local Discord client (or whatever holds its socket) writes, through our client
// of its IPC socket: the frame heads and lengths, the JSON of each opcode, the handshake's
// answer and the presence sent after it. Each input is one connection: the socket's other
// end writes it and shuts the connection down, so every byte is read before the end.

#include "FuzzEnv.h"

#include "controllers/DiscordIpc.h"
#include "peers/DiscordIpcPeer.h"

#include <QThread>

#include <chrono>
#include <cstdint>

namespace {

Peers::DiscordIpcPeer* gPeer = nullptr;
std::string gDirectory;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzEnv::start(argc, argv, FuzzEnv::App::Core);
    gDirectory = (FuzzEnv::home() + QStringLiteral("/runtime")).toStdString();
    gPeer = new Peers::DiscordIpcPeer(QString::fromStdString(gDirectory + "/discord-ipc-0"));
    gPeer->setAnswerHandshake(false);
    if (!gPeer->listen())
        FuzzEnv::fail("the Discord peer does not listen");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    gPeer->clear();
    bool ended = false;
    Controllers::DiscordIpc::Handlers handlers;
    handlers.ready = [] {};
    handlers.error = [](int, const QString& message) { (void)message.size(); };
    handlers.disconnected = [&ended](int, const QString&) { ended = true; };
    Controllers::DiscordIpc ipc("1234567890", {gDirectory}, handlers);
    const int connections = gPeer->connections();
    ipc.runCallbacks();
    // The peer takes the connection on its own thread.
    for (int i = 0; i < 20000 && gPeer->connections() == connections; ++i)
        QThread::usleep(100);
    if (gPeer->connections() == connections)
        FuzzEnv::fail("the client did not connect");
    ipc.updatePresence({{"details", "Playing"}, {"state", "In a session"}});
    gPeer->sendRaw(QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(size)));
    gPeer->dropClient();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!ended) {
        if (std::chrono::steady_clock::now() > deadline)
            FuzzEnv::fail("the connection did not end within 20 s");
        ipc.runCallbacks();
        QThread::usleep(50);
    }
    return 0;
}
