// The local service on its own: the REST API and two stream gateways on loopback, until the
// process is interrupted. Prints what a client on this machine needs to reach it.
#include "peers/LocalService.h"
#include "peers/TestCa.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

#include <atomic>
#include <csignal>
#include <cstdio>

namespace {

// Set by the signal handler, which may do nothing else; the event loop looks at it.
std::atomic<bool> interrupted{false};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2;
    Peers::LocalService service(Peers::LocalService::defaultScript(count));
    if (!service.start()) {
        std::fprintf(stderr, "local-service: a server could not start (is 127.0.0.x:4443 taken?)\n");
        return 1;
    }
    const QString caPath = QDir::temp().filePath(QStringLiteral("vtrl-local-service-ca.pem"));
    QFile ca(caPath);
    if (ca.open(QIODevice::WriteOnly))
        ca.write(Peers::TestCa::instance().caCertificate().toPem());
    ca.close();
    std::printf("Client settings (QSettings of the client):\n");
    std::printf("  Network/extraCaFile=%s\n", qPrintable(caPath));
    std::printf("  Service/apiHost=localhost:%u\n", service.restPort());
    std::printf("Gateway names for /etc/hosts:\n");
    for (int i = 0; i < service.gatewayCount(); ++i) {
        const Peers::GatewayScript& gateway = service.gateway(i).script();
        std::printf("  %s %s    # %s\n", gateway.address.constData(), gateway.name.constData(),
                    service.gateway(i).url().constData());
    }
    std::printf("Ready; Ctrl-C ends the service.\n");
    std::fflush(stdout);
    std::signal(SIGINT, [](int) { interrupted.store(true); });
    std::signal(SIGTERM, [](int) { interrupted.store(true); });
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &app, [] {
        if (interrupted.load())
            QCoreApplication::quit();
    });
    poll.start(100);
    return app.exec();
}
