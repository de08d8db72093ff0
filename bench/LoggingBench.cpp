/*
 * Measures what the calling thread pays to pass one info message to the Qt message handler, alone
 * and with four threads logging at once.
 */
#include "platform/Logging.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <spdlog/logger.h>

// Cost to the caller of one info line into the asynchronous file logger.
static void BM_LogInfoLine(benchmark::State& state)
{
    static QTemporaryDir dir;
    // A static initialiser runs once even when four threads enter together, so all runs share one
    // logger. The directory comes first because the path needs it.
    static const bool ready = [] {
        Platform::Log::createFileLogger((dir.path() + QStringLiteral("/bench.log")).toStdString());
        return true;
    }();
    benchmark::DoNotOptimize(ready);
    const QMessageLogContext context(__FILE__, __LINE__, Q_FUNC_INFO, "Net.WSClient");
    const QString message = QStringLiteral("Connected to host port 443 in 12 ms");
    for (auto _ : state)
        Platform::vtrlMsgHandler(QtInfoMsg, context, message);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_LogInfoLine)->Threads(1)->Threads(4);
