#include <benchmark/benchmark.h>

#include <QGuiApplication>

int main(int argc, char** argv)
{
    // The input benchmarks need a window; without a display the others still run.
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
