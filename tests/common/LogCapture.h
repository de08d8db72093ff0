#pragma once

#include <QLoggingCategory>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace TestEnv {

// Every line logged while it lives, from every thread, as "category: message": of the given
// categories (all when none are given) and message types (all when none are given), which are
// switched on while it lives; each line is passed on to the handler before it. Captures may
// nest; each keeps its own lines.
class LogCapture
{
public:
    explicit LogCapture(std::set<std::string> categories = {}, std::set<QtMsgType> types = {})
        : _categories(std::move(categories)),
          _types(std::move(types))
    {
        bool first = false;
        {
            std::lock_guard<std::mutex> guard(sLock);
            first = sLive.empty();
            sLive.push_back(this);
            if (first)
                sPreviousHandler = qInstallMessageHandler(&_handle);
        }
        // Until installFilter returns, _enable cannot call the filter below; the categories'
        // states are then still that filter's work.
        if (first)
            sPreviousFilter = QLoggingCategory::installFilter(&_enable);
        else
            _refreshFilter();
    }
    ~LogCapture()
    {
        bool last = false;
        {
            std::lock_guard<std::mutex> guard(sLock);
            sLive.erase(std::find(sLive.begin(), sLive.end(), this));
            last = sLive.empty();
        }
        if (!last) {
            _refreshFilter();
            return;
        }
        QLoggingCategory::installFilter(sPreviousFilter.exchange(nullptr));
        std::lock_guard<std::mutex> guard(sLock);
        qInstallMessageHandler(sPreviousHandler);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList lines() const
    {
        std::lock_guard<std::mutex> guard(sLock);
        return _lines;
    }
    // Every line, one a line, for a failure's message.
    QString all() const { return lines().join(QLatin1Char('\n')); }
    // The line itself.
    bool has(const QString& line) const { return lines().contains(line); }
    // Lines that contain the text.
    QStringList matching(const QString& text) const { return lines().filter(text); }
    bool contains(const QString& text) const { return !matching(text).isEmpty(); }
    int count(const QString& text) const { return matching(text).size(); }
    // Lines that begin with the text.
    int countPrefix(const QString& start) const
    {
        const QStringList all = lines();
        return static_cast<int>(
            std::count_if(all.begin(), all.end(), [&](const QString& line) { return line.startsWith(start); }));
    }
    bool hasPrefix(const QString& start) const { return countPrefix(start) > 0; }

private:
    bool _wantsCategory(const char* category) const { return _categories.empty() || _categories.count(category); }
    bool _wants(QtMsgType type, const char* category) const
    {
        return (_types.empty() || _types.count(type)) && _wantsCategory(category);
    }

    static void _handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        const char* category = context.category ? context.category : "";
        QtMessageHandler previous;
        {
            std::lock_guard<std::mutex> guard(sLock);
            for (LogCapture* capture : sLive) {
                if (capture->_wants(type, category))
                    capture->_lines << QString::fromUtf8(category) + QStringLiteral(": ") + message;
            }
            previous = sPreviousHandler;
        }
        if (previous)
            previous(type, context, message);
    }
    // Runs with Qt's registry locked, for every category there is and every one made later.
    static void _enable(QLoggingCategory* category)
    {
        if (const QLoggingCategory::CategoryFilter previous = sPreviousFilter.load())
            previous(category);
        std::lock_guard<std::mutex> guard(sLock);
        for (const LogCapture* capture : sLive) {
            if (!capture->_wantsCategory(category->categoryName()))
                continue;
            for (QtMsgType type : {QtDebugMsg, QtInfoMsg, QtWarningMsg, QtCriticalMsg}) {
                if (capture->_types.empty() || capture->_types.count(type))
                    category->setEnabled(type, true);
            }
        }
    }
    // Installing a filter runs it over every category again; a filter installed above this
    // one stays on top.
    static void _refreshFilter()
    {
        const QLoggingCategory::CategoryFilter top = QLoggingCategory::installFilter(&_enable);
        if (top != &_enable)
            QLoggingCategory::installFilter(top);
    }

    const std::set<std::string> _categories;
    const std::set<QtMsgType> _types;
    QStringList _lines;

    static inline std::mutex sLock;
    static inline std::vector<LogCapture*> sLive;
    static inline QtMessageHandler sPreviousHandler = nullptr;
    static inline std::atomic<QLoggingCategory::CategoryFilter> sPreviousFilter{nullptr};
};

} // namespace TestEnv
