#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

namespace TestEnv {

// How often the thread of this process with that OS name has gone to sleep and woken since
// it started (its voluntary context switches), or -1 while no such thread exists.
inline long sleepsOf(const char* threadName)
{
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (!comm.open(QIODevice::ReadOnly) || comm.readAll().trimmed() != threadName)
            continue;
        QFile status(tasks.filePath(task + QStringLiteral("/status")));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("voluntary_ctxt_switches:"))
                return line.mid(line.indexOf(':') + 1).trimmed().toLong();
    }
    return -1;
}

} // namespace TestEnv
