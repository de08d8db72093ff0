/*
 * Runs an external trace program on a worker thread and turns its text output into a list of hops.
 * start ends and joins the previous worker, then launches a new one, which checks the host, polls
 * the process, stores the hops and emits traceDone from its own thread. The running flag cancels
 * one run, while stopped bars later ones. startLock covers the settings and the worker, and
 * hopsLock only the result.
 */
#include "net/Tracert.h"

#include "base/ThreadName.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <utility>

Q_LOGGING_CATEGORY(tracert, "TraceRoute")

namespace Core::Net {

namespace {

// How often the worker looks at the cancel flag and the time limit while the program runs.
constexpr int cPollMs = 50;
// The cancel flag is not looked at during this wait, so a cancel can take this long to show.
constexpr int cStartWaitMs = 5000;
constexpr int cKillWaitMs = 1000;
constexpr std::size_t cMaxHostLength = 253;

// The host comes from the service and becomes the program's only argument: anything the
// program could take for an option, or that is not a host at all, never gets there.
bool isPlainHost(const std::string& host)
{
    if (host.empty() || host.size() > cMaxHostLength || host.front() == '-')
        return false;
    // Leaves plain ASCII only, so the Latin-1 conversion below is exact. An address with a zone
    // such as fe80::1%eth0 fails on the percent sign.
    for (const char c : host) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                             c == '-' || c == ':';
        if (!allowed)
            return false;
    }
    const QString text = QString::fromLatin1(host.data(), static_cast<int>(host.size()));
    // A colon is accepted only in an IPv6 literal, so example.com:80 is refused.
    if (text.contains(QLatin1Char(':'))) {
        const QHostAddress address(text);
        return address.protocol() == QAbstractSocket::IPv6Protocol;
    }
    // Dotted labels of letters, digits and inner hyphens; IPv4 addresses fit too.
    static const QRegularExpression name(QStringLiteral(
        "^[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?(\\.[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*\\.?$"));
    // A label has 1 to 63 characters (1 + 61 + 1). "example.com." passes; "a..b" and "a-.com" do
    // not.
    return name.match(text).hasMatch();
}

// Text that is not a number, such as "*", counts as 0.
float timeField(const QString& field)
{
    bool ok = false;
    const float value = field.toFloat(&ok);
    return ok ? value : 0.0f;
}

// Hop lines look like " 1  name (address)  t1 ms  t2 ms  t3 ms"; from hop 10 on the
// leading space is gone, which shifts every field by one.
std::vector<Tracert::Hop> parseHops(const QString& output)
{
    std::vector<Tracert::Hop> list;
    const QStringList lines = output.split(QLatin1Char('\n'));
    for (int i = 1; i < lines.size(); ++i) {
        const QStringList fields = lines.at(i).split(QLatin1Char(' '));
        int nameAt = 0;
        if (fields.size() == 13)
            nameAt = 2;
        else if (fields.size() == 14)
            nameAt = 3;
        else
            continue;
        Tracert::Hop hop;
        // Counted from 0 by line, so skipped lines use up a number: if the second of three hops is
        // silent, the list holds 0 and 2.
        hop.number = i - 1;
        hop.name = fields.at(nameAt).toStdString();
        QString address = fields.at(nameAt + 1);
        address.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
        hop.address = address.toStdString();
        // With 14 fields the name is at 3 and the times at 6, 9 and 12; with 13 each sits one
        // lower.
        const float first = timeField(fields.at(nameAt + 3));
        const float second = timeField(fields.at(nameAt + 6));
        const float third = timeField(fields.at(nameAt + 9));
        hop.rtt = (first + second + third) / 3.0f;
        list.push_back(std::move(hop));
    }
    return list;
}

} // namespace

Tracert::Tracert(QObject* parent)
    : QObject(parent)
{
}

Tracert::~Tracert()
{
    // Joining under startLock cannot deadlock on the worker's own code, because run takes only
    // hopsLock.
    std::lock_guard<std::mutex> guard(startLock);
    stopped = true;
    running = false;
    if (worker.joinable())
        worker.join();
}

void Tracert::start(const std::string& target)
{
    std::lock_guard<std::mutex> guard(startLock);
    host = target;
    running = false;
    if (worker.joinable())
        worker.join();
    // Set before stopped is read, while stop() writes the two in the opposite order. Whichever
    // thread comes first, a stop during start leaves running false.
    running = true;
    if (stopped) {
        running = false;
        return;
    }
    // std::thread copies the arguments, so setters called during a run affect only the next start.
    worker = std::thread(&Tracert::run, this, host, programPath, limitMs);
}

// Final, unlike cancel(): start launches no worker once stopped is set. Neither call waits for the
// worker.
void Tracert::stop()
{
    stopped = true;
    running = false;
}

void Tracert::cancel()
{
    running = false;
}

std::vector<Tracert::Hop> Tracert::hops() const
{
    std::lock_guard<std::mutex> guard(hopsLock);
    return hopList;
}

void Tracert::setProgram(const QString& path)
{
    std::lock_guard<std::mutex> guard(startLock);
    programPath = path;
}

QString Tracert::program() const
{
    std::lock_guard<std::mutex> guard(startLock);
    return programPath;
}

void Tracert::setTimeLimitMs(int ms)
{
    std::lock_guard<std::mutex> guard(startLock);
    limitMs = ms;
}

int Tracert::timeLimitMs() const
{
    std::lock_guard<std::mutex> guard(startLock);
    return limitMs;
}

// Uses its own lock because start holds startLock while it joins this thread; taking that one here
// would deadlock.
void Tracert::storeHops(std::vector<Hop> list)
{
    std::lock_guard<std::mutex> guard(hopsLock);
    hopList = std::move(list);
}

void Tracert::run(const std::string& target, const QString& path, int limit)
{
    setCurrentThreadName("vtrl-tracert");
    const QString hostText = QString::fromLatin1(target.data(), static_cast<int>(target.size()));
    qCInfo(tracert) << "Trace route to" << hostText;

    if (!isPlainHost(target)) {
        qCWarning(tracert) << "Traceroute refused host:" << hostText;
        storeHops({});
        // A refused host still reports completion, with an empty list, so a listener is not left
        // waiting.
        if (running)
            emit traceDone();
        return;
    }

    QByteArray output;
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::SeparateChannels);
        if (running) {
            process.start(path, {hostText}, QIODevice::ReadWrite);
            if (process.waitForStarted(cStartWaitMs))
                process.closeWriteChannel();
            else
                qCWarning(tracert) << "Traceroute failed to start:" << process.errorString();
        }

        QElapsedTimer clock;
        clock.start();
        bool timedOut = false;
        // If the program failed to start, the state is already NotRunning and the empty output
        // gives no hops.
        while (running && process.state() != QProcess::NotRunning) {
            const qint64 left = limit - clock.elapsed();
            if (left <= 0) {
                timedOut = true;
                break;
            }
            // Waits in slices, cut to the time left: with 20 ms to go it waits 20, not 50.
            if (process.waitForFinished(static_cast<int>(std::min<qint64>(cPollMs, left))))
                break;
        }

        if (process.state() != QProcess::NotRunning) {
            if (timedOut)
                qCWarning(tracert) << "Traceroute time limit passed:" << limit << "ms";
            else
                qCInfo(tracert) << "Traceroute cancelled";
            // The process must be gone before its QProcess is destroyed. Output received so far is
            // still read and parsed.
            process.kill();
            process.waitForFinished(cKillWaitMs);
        }

        output = process.readAllStandardOutput();
        process.close();
    }

    const int nul = output.indexOf('\0');
    if (nul >= 0)
        output.truncate(nul);
    const QString text = QString::fromLatin1(output);
    qCInfo(tracert).noquote().nospace() << "Traceroute give: " << text;

    // Stored before the signal, so a slot that calls hops() gets this run's list. A cancelled run
    // stores its hops but emits nothing.
    storeHops(parseHops(text));
    if (running)
        emit traceDone();
}

} // namespace Core::Net
