#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>
#include <string>
#include <string_view>

namespace spdlog {
class logger;
}

namespace Platform {

// Every Qt message of the process ends here: all of them on the colour console, all but
// debug in the rotating log file.
void vtrlMsgHandler(QtMsgType type, const QMessageLogContext& context, const QString& message);

namespace Log {

constexpr std::size_t cMaxFileSize = 15728640;
constexpr std::size_t cRotatedFiles = 3;
constexpr std::size_t cQueueSize = 16384;
constexpr std::size_t cWorkerThreads = 2;

// Asynchronous rotating "file_logger" with its shared thread pool and the 1 s flusher.
void createFileLogger(const std::string& path);
// The colour console logger "mac_dbg" on standard output (not registered).
void createConsoleLogger();
// Drops every logger from the registry; the handles keep theirs, so late lines still land.
void dropAll();
// Drains the queue and releases the file logger; registered for process exit.
void releaseFileLogger();

std::shared_ptr<spdlog::logger> fileLogger();
std::shared_ptr<spdlog::logger> consoleLogger();

} // namespace Log
} // namespace Platform

void vtrlPrintDebugMsg(int type, std::string_view text);
std::string qStringToNative(const QString& text);
