// The local service for a person on this machine: the service's whole road on loopback and
// a client profile that points at it; with --client, the client on that profile too, and
// the service ends with it. Ctrl-C ends both.
// Usage: vtrl_local_service --profile FOLDER [--client PROGRAM [ARGUMENT...]]
#include "peers/DemoService.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <mutex>

namespace {

// Set by the signal handler, which may do nothing else; the event loop looks at it.
std::atomic<bool> interrupted{false};

// Lines come from the service's threads as well as this one.
void say(const QString& line)
{
    static std::mutex lock;
    std::lock_guard<std::mutex> guard(lock);
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

int usage()
{
    std::fprintf(stderr, "usage: vtrl_local_service --profile FOLDER [--client PROGRAM [ARGUMENT...]]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    QString profile;
    QString program;
    while (!arguments.isEmpty()) {
        const QString option = arguments.takeFirst();
        if (option == QLatin1String("--profile") && !arguments.isEmpty()) {
            profile = QDir(arguments.takeFirst()).absolutePath();
        } else if (option == QLatin1String("--client") && !arguments.isEmpty()) {
            program = arguments.takeFirst();
            break;
        } else {
            return usage();
        }
    }
    if (profile.isEmpty())
        return usage();
    std::signal(SIGINT, [](int) { interrupted.store(true); });
    std::signal(SIGTERM, [](int) { interrupted.store(true); });

    Peers::DemoService service([](const QString& line) { say(QStringLiteral("service: ") + line); });
    if (!service.start()) {
        std::fprintf(stderr,
                     "local-service: a server could not start: is another local service running? It needs "
                     "127.0.0.1:%u and %u, 127.0.0.70 and 127.0.0.72:%u\n",
                     Peers::DemoService::cRestPort, Peers::DemoService::cQueuePort, Peers::DemoService::cGatewayPort);
        return 1;
    }
    if (!service.writeProfile(profile)) {
        std::fprintf(stderr, "local-service: the profile %s could not be written\n", qPrintable(profile));
        return 1;
    }
    say(QStringLiteral("The local service runs on this machine:"));
    for (const QString& line : service.summary())
        say(QStringLiteral("  ") + line);
    say(QStringLiteral("The client's profile: %1").arg(profile));
    say(QStringLiteral("  store    %1").arg(Peers::DemoService::storePath(profile)));
    say(QStringLiteral("  log      %1/data/Vantrelium Games/vtrl_client.log").arg(profile));
    if (!program.isEmpty())
        say(QStringLiteral("  console  %1/console.log").arg(profile));
    say(QStringLiteral("Sign in with"));
    say(QStringLiteral("  e-mail    %1").arg(QLatin1String(Peers::DemoService::cEmail)));
    say(QStringLiteral("  password  %1").arg(QLatin1String(Peers::DemoService::cPassword)));

    const QMap<QString, QString> environment = Peers::DemoService::profileEnvironment(profile);
    QProcess client;
    if (program.isEmpty()) {
        QStringList assignments;
        for (auto it = environment.begin(); it != environment.end(); ++it)
            assignments << it.key() + QLatin1Char('=') + it.value();
        say(QStringLiteral("A client on the profile starts with: %1 vantrelium")
                .arg(assignments.join(QLatin1Char(' '))));
        say(QStringLiteral("Ctrl-C ends the service."));
    } else {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (auto it = environment.begin(); it != environment.end(); ++it)
            env.insert(it.key(), it.value());
        client.setProcessEnvironment(env);
        // The terminal keeps the service's lines; the client's console goes beside its store.
        client.setProcessChannelMode(QProcess::MergedChannels);
        client.setStandardOutputFile(profile + QStringLiteral("/console.log"));
        QObject::connect(&client, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), &app, [] {
            say(QStringLiteral("The client has ended, and so does the service."));
            QCoreApplication::quit();
        });
        client.start(program, arguments);
        if (!client.waitForStarted(10000)) {
            std::fprintf(stderr, "local-service: the client %s did not start\n", qPrintable(program));
            return 1;
        }
        say(QStringLiteral("Ctrl-C ends the client and the service."));
    }

    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &app, [&client] {
        if (!interrupted.load())
            return;
        // The terminal's Ctrl-C reaches the client too; a signal to the service alone ends it here.
        QObject::disconnect(&client, nullptr, nullptr, nullptr);
        if (client.state() != QProcess::NotRunning) {
            client.terminate();
            if (!client.waitForFinished(10000))
                client.kill();
            client.waitForFinished(5000);
        }
        QCoreApplication::quit();
    });
    poll.start(100);
    return app.exec();
}
