/*
 * Takes over Qt's message handler and category filter for the lifetime of an object and keeps each
 * message as a line of text. Both hooks are plain functions without an object, so the state is
 * static and only one capture may exist at a time: a second would clear the lines and overwrite
 * the saved handler.
 */
#pragma once

#include <QLoggingCategory>
#include <QStringList>

#include <mutex>

namespace AudioTest {

// Every message of every category, from every thread, while it lives.
class LogCapture
{
public:
    LogCapture()
    {
        // A message from another thread waits in handle() until the setup is done. Nothing may log
        // on this thread meanwhile, as the mutex is not recursive.
        std::lock_guard<std::mutex> guard(sLock);
        sLines.clear();
        sPrevious = qInstallMessageHandler(&handle);
        sPreviousFilter = QLoggingCategory::installFilter(&enableAll);
    }
    ~LogCapture()
    {
        QLoggingCategory::installFilter(sPreviousFilter);
        qInstallMessageHandler(sPrevious);
    }
    QStringList lines() const
    {
        // The copy lets callers walk the lines while other threads go on logging.
        std::lock_guard<std::mutex> guard(sLock);
        return sLines;
    }
    // Lines that begin with the text (a category, ": ", then the message).
    int count(const QString& start) const
    {
        int n = 0;
        for (const QString& line : lines())
            n += line.startsWith(start);
        return n;
    }
    bool has(const QString& start) const { return count(start) > 0; }

private:
    static void handle(QtMsgType, const QMessageLogContext& context, const QString& message)
    {
        std::lock_guard<std::mutex> guard(sLock);
        // The previous handler is not called, so captured messages do not reach the usual output.
        sLines << QString::fromUtf8(context.category ? context.category : "") + QStringLiteral(": ") + message;
    }
    static void enableAll(QLoggingCategory* category)
    {
        // Fatal messages are left out because Qt keeps them enabled regardless.
        for (QtMsgType type : {QtDebugMsg, QtInfoMsg, QtWarningMsg, QtCriticalMsg})
            category->setEnabled(type, true);
    }

    static inline std::mutex sLock;
    static inline QStringList sLines;
    static inline QtMessageHandler sPrevious = nullptr;
    static inline QLoggingCategory::CategoryFilter sPreviousFilter = nullptr;
};

} // namespace AudioTest
