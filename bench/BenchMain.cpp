#include "platform/mac/OpenGLChecker.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <mutex>

namespace {

// The code under measure logs as it does in the client; the run prints its figures only, so
// every Qt log line goes to a file in the temp folder (or nowhere when it cannot be opened).
std::mutex gLogLock;
QFile* gLogFile = nullptr;

void logToFile(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    const QByteArray line =
        (context.category ? QByteArray(context.category) + ": " : QByteArray()) + message.toUtf8() + '\n';
    std::lock_guard<std::mutex> guard(gLogLock);
    if (gLogFile)
        gLogFile->write(line);
}

} // namespace

int main(int argc, char** argv)
{
    // The input and painting benchmarks need a window (painting also OpenGL, so a display);
    // without a display the others still run.
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The client's render loop and OpenGL format, as its start sets them.
    Platform::Mac::OpenGLChecker checker;
    QGuiApplication app(argc, argv);
    // The client's names, so its settings are found where the client keeps them.
    QCoreApplication::setOrganizationName(QStringLiteral("Vantrelium Games"));
    QCoreApplication::setApplicationName(QStringLiteral("Vantrelium"));
    QFile log(QDir::temp().filePath(QStringLiteral("vtrl_bench.log")));
    if (log.open(QIODevice::WriteOnly | QIODevice::Truncate))
        gLogFile = &log;
    qInstallMessageHandler(&logToFile);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    qInstallMessageHandler(nullptr);
    std::lock_guard<std::mutex> guard(gLogLock);
    gLogFile = nullptr;
    return 0;
}
