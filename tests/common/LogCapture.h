#pragma once

#include <QLoggingCategory>
#include <QStringList>

#include <mutex>

namespace TestEnv {

// Every line logged while it lives, from every thread, with every level of every category
// on, as "category: message"; each is passed on to the handler before it.
class LogCapture
{
public:
    LogCapture()
    {
        std::lock_guard<std::mutex> guard(sLock);
        sLines.clear();
        sPreviousHandler = qInstallMessageHandler(&handle);
        sPreviousFilter = QLoggingCategory::installFilter(&enableAll);
    }
    ~LogCapture()
    {
        QLoggingCategory::installFilter(sPreviousFilter);
        qInstallMessageHandler(sPreviousHandler);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList lines() const
    {
        std::lock_guard<std::mutex> guard(sLock);
        return sLines;
    }
    bool has(const QString& line) const { return lines().contains(line); }
    bool contains(const QString& text) const { return !lines().filter(text).isEmpty(); }
    int count(const QString& text) const { return lines().filter(text).size(); }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        QtMessageHandler previous;
        {
            std::lock_guard<std::mutex> guard(sLock);
            sLines << QString::fromUtf8(context.category ? context.category : "") + QStringLiteral(": ") + message;
            previous = sPreviousHandler;
        }
        if (previous)
            previous(type, context, message);
    }
    static void enableAll(QLoggingCategory* category)
    {
        for (QtMsgType type : {QtDebugMsg, QtInfoMsg, QtWarningMsg, QtCriticalMsg})
            category->setEnabled(type, true);
    }

    static inline std::mutex sLock;
    static inline QStringList sLines;
    static inline QtMessageHandler sPreviousHandler = nullptr;
    static inline QLoggingCategory::CategoryFilter sPreviousFilter = nullptr;
};

} // namespace TestEnv
