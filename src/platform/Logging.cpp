#include "platform/Logging.h"

#include "base/ThreadName.h"

#include <spdlog/async.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <fmt/format.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace {

using LoggerPtr = std::shared_ptr<spdlog::logger>;

// Set once at start and read by every logging thread.
LoggerPtr logFiles;
LoggerPtr macLogger;

// Indexed by QtMsgType: debug, warning, critical, fatal, info.
constexpr std::array<spdlog::level::level_enum, 5> cQtToSpdLog = {
    spdlog::level::debug, spdlog::level::warn, spdlog::level::err, spdlog::level::critical, spdlog::level::info};

spdlog::level::level_enum toSpdLevel(int type)
{
    if (type < 0 || type >= static_cast<int>(cQtToSpdLog.size()))
        return spdlog::level::info;
    return cQtToSpdLog[static_cast<size_t>(type)];
}

// A fatal line is the last before the process aborts: let the queue drain (bounded), then
// write it straight through the file sink and flush. Only there may the caller wait.
void writeThrough(const LoggerPtr& file, spdlog::level::level_enum level, const std::string& text)
{
    if (auto pool = spdlog::thread_pool()) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
        while (pool->queue_size() > 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const spdlog::details::log_msg msg(spdlog::source_loc{}, file->name(), level, text);
    for (const auto& sink : file->sinks()) {
        sink->log(msg);
        sink->flush();
    }
}

} // namespace

namespace Platform {

void vtrlMsgHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    try {
        const char* category = context.category ? context.category : "";
        const std::string text = fmt::format("[{0:>20}]: {1}", category, message.toStdString());
        vtrlPrintDebugMsg(type, text);
        if (type == QtDebugMsg)
            return;
        const LoggerPtr file = std::atomic_load(&logFiles);
        if (!file)
            return;
        if (type == QtFatalMsg) {
            writeThrough(file, toSpdLevel(type), text);
            return;
        }
        // Queued like every other line, whatever thread logs it (the UDP receive thread
        // among them): the writers put it on disk, a critical one with a flush at once.
        file->log(toSpdLevel(type), text);
        if (type == QtCriticalMsg)
            file->flush();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s, %d: Error: %s\n", __FILE__, __LINE__, e.what());
    } catch (...) {
        std::fprintf(stderr, "%s, %d: Unknown spdlog error\n", __FILE__, __LINE__);
    }
}

namespace Log {

void createFileLogger(const std::string& path)
{
    spdlog::init_thread_pool(cQueueSize, cWorkerThreads, [] { setCurrentThreadName("vtrl-log"); });
    // Registered once the registry exists, so it runs before the registry is torn down.
    static const int cReleaseAtExit = std::atexit(&releaseFileLogger);
    (void)cReleaseAtExit;
    try {
        auto logger =
            spdlog::rotating_logger_mt<spdlog::async_factory>("file_logger", path, cMaxFileSize, cRotatedFiles, false);
        logger->set_level(spdlog::level::debug);
        std::atomic_store(&logFiles, logger);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Log file %s is unavailable: %s\n", path.c_str(), e.what());
    }
    spdlog::flush_every(std::chrono::seconds(1));
}

void createConsoleLogger()
{
    auto sink = std::make_shared<spdlog::sinks::stdout_color_sink_mt>(spdlog::color_mode::automatic);
    auto logger = std::make_shared<spdlog::logger>("mac_dbg", std::move(sink));
    logger->set_level(spdlog::level::debug);
    std::atomic_store(&macLogger, logger);
}

void dropAll()
{
    releaseFileLogger();
}

// Also stops the periodic flusher: left running, it would flush loggers that static
// destruction is already taking apart. Lines logged afterwards reach the console only.
void releaseFileLogger()
{
    if (LoggerPtr file = std::atomic_exchange(&logFiles, LoggerPtr{})) {
        try {
            file->flush();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s, %d: Error: %s\n", __FILE__, __LINE__, e.what());
        }
    }
    spdlog::shutdown();
}

LoggerPtr fileLogger()
{
    return std::atomic_load(&logFiles);
}

LoggerPtr consoleLogger()
{
    return std::atomic_load(&macLogger);
}

} // namespace Log
} // namespace Platform

void vtrlPrintDebugMsg(int type, std::string_view text)
{
    try {
        if (const LoggerPtr console = std::atomic_load(&macLogger))
            console->log(toSpdLevel(type), text);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s, %d: Error: %s\n", __FILE__, __LINE__, e.what());
    } catch (...) {
        std::fprintf(stderr, "%s, %d: Unknown spdlog error\n", __FILE__, __LINE__);
    }
}

std::string qStringToNative(const QString& text)
{
    return text.toStdString();
}
