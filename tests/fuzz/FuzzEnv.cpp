#include "FuzzEnv.h"

#include "common/PrivateHome.h"
#include "common/Wait.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace FuzzEnv {

namespace {

// The home goes at exit; the application object stays for the threads that may still run
// then (a target's peers and clients live as long as the process).
std::unique_ptr<QTemporaryDir> gHome;

} // namespace

void start(int* argc, char*** argv, App app)
{
    gHome = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/vtrl-fuzz-XXXXXX"));
    const QString root = gHome->path();
    TestEnv::usePrivateHome(root);
    qputenv("XDG_RUNTIME_DIR", (root + QStringLiteral("/runtime")).toLocal8Bit());
    // Thousands of inputs a second: the log lines of their rejections would be the run.
    if (!qEnvironmentVariableIsSet("QT_LOGGING_RULES"))
        qputenv("QT_LOGGING_RULES", "*.debug=false;*.info=false;*.warning=false");
    if (app != App::Core)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    switch (app) {
    case App::Core:
        new QCoreApplication(*argc, *argv);
        break;
    case App::Gui:
        new QGuiApplication(*argc, *argv);
        break;
    case App::Widgets:
        new QApplication(*argc, *argv);
        break;
    }
    QCoreApplication::setOrganizationName(QStringLiteral("Vantrelium Games"));
    QCoreApplication::setApplicationName(QStringLiteral("Vantrelium"));
}

QString home()
{
    return gHome ? gHome->path() : QString();
}

void fail(const char* what)
{
    std::fprintf(stderr, "fuzz target: %s\n", what);
    std::abort();
}

bool waitUntil(const std::function<bool()>& done, int timeoutMs)
{
    return TestEnv::waitUntil(done, timeoutMs);
}

} // namespace FuzzEnv
