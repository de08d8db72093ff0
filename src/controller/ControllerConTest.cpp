/*
 * Tests the connection in stages: fetch the gateway list, ping the gateways, then measure
 * bandwidth on one gateway at a time until a figure arrives. runSpeedTest creates the run record
 * with its pinger, tester and watchdog, and a background task posts the list back to this object's
 * thread. The ping averages then pick the hosts for the tester. The handlers share the run, and
 * once it is marked finished they ignore late results. Each ending goes through _finishConTest and
 * also drops the pinger and the tester, which frees them for deletion.
 */
#include "controller/Controller.h"

#include "base/CrossThread.h"
#include "controllers/StreamingController.h"
#include "net/NetManager.h"
#include "net/SpeedTester.h"
#include "net/WSPinger.h"
#include "view/PingsModel.h"
#include "view/SpeedtestModel.h"
#include "view/UIModel.h"
#include "view/User.h"

#include <QTimer>

#include <cmath>
#include <set>

namespace Global {

// One run of the connection test, shared by its handlers only: a later run has its own, so
// late signals of an old run change nothing of the new one.
struct Controller::ConTestRun
{
    nlohmann::json gateways;
    Core::Net::WSPinger::Results averages;
    // Index in averages of the next host to measure. It moves together with attempts in
    // _conTestNextHost; the fallback host changes neither.
    int cursor = 0;
    int attempts = 0;
    // Set by the first bandwidth figure, partial or final; from then on no further gateway is
    // tried.
    bool measured = false;
    bool finished = false;
    // Guarded pointers, because the objects are removed with deleteLater: each handler must test
    // them for null before use.
    QPointer<Core::Net::WSPinger> pinger;
    QPointer<Core::Net::SpeedTester> tester;
    QPointer<QTimer> watchdog;
};

namespace {

constexpr int cMaxConTestAttempts = 3;
constexpr unsigned cFullBarPingMs = 80;

// A missing member, a member that is no string and an entry that is no object all give nullopt, so
// malformed list data does not throw.
std::optional<std::string> textMember(const nlohmann::json& entry, const char* name)
{
    if (!entry.is_object())
        return std::nullopt;
    const auto it = entry.find(name);
    if (it == entry.end() || !it->is_string())
        return std::nullopt;
    return it->get<std::string>();
}

bool isPriority(const nlohmann::json& entry)
{
    if (!entry.is_object())
        return false;
    const auto it = entry.find("priority");
    return it != entry.end() && it->is_boolean() && it->get<bool>();
}

// The gateway's city, else the address itself.
QString placeOf(const nlohmann::json& gateways, const QString& address)
{
    if (gateways.is_array()) {
        const std::string wanted = address.toStdString();
        for (const nlohmann::json& entry : gateways) {
            // An entry without an address yields nullopt, which is unequal to any string, so it is
            // passed over.
            if (textMember(entry, "address") != wanted)
                continue;
            const auto location = entry.find("location");
            if (location != entry.end())
                if (const auto city = textMember(*location, "city"))
                    return QString::fromStdString(*city);
            break;
        }
    }
    return address;
}

// The first priority gateway's address, else the first gateway's.
std::optional<std::string> fallbackHost(const nlohmann::json& gateways)
{
    if (!gateways.is_array() || gateways.empty())
        return std::nullopt;
    for (const nlohmann::json& entry : gateways)
        if (isPriority(entry))
            return textMember(entry, "address");
    return textMember(gateways.front(), "address");
}

} // namespace

float Controller::conTestBar(unsigned pingMs)
{
    // The bar is a fraction of 80 ms: a ping of 40 gives 0.5, and 80 or more gives 1.0.
    return pingMs <= cFullBarPingMs ? float(pingMs) / float(cFullBarPingMs) : 1.0f;
}

QString Controller::conTestPingText(float ms)
{
    // Under one millisecond two decimals are kept, so 0.456 becomes "0.46", while 23.6 is rounded
    // to "24".
    return ms < 1.0f ? QString::number(double(ms), 'f', 2) : QString::number(std::lround(double(ms)));
}

QString Controller::conTestBandwidthText(float bitsPerSecond)
{
    // A megabit here is 1024 * 1024 bits: 52428800 becomes "50" and 524288 becomes "0.50".
    const double mbits = double(bitsPerSecond) / (1024.0 * 1024.0);
    return QString::number(mbits, 'f', mbits > 1.0 ? 0 : 2);
}

// Keeps the list's order but leaves out a priority gateway whose address is the twin of an earlier
// priority one. If A comes first and its twin is B, a later priority entry B is dropped; entries
// without priority stay.
nlohmann::json Controller::conTestPingList(const nlohmann::json& gateways)
{
    nlohmann::json list = nlohmann::json::array();
    if (!gateways.is_array())
        return list;
    std::set<std::string> twins;
    for (const nlohmann::json& entry : gateways) {
        const auto address = textMember(entry, "address");
        if (isPriority(entry) && address) {
            if (twins.count(*address))
                continue;
            twins.insert(Core::Net::NetManager::getTwin(*address));
        }
        list.push_back(entry);
    }
    return list;
}

void Controller::runSpeedTest()
{
    VtrlUI::SpeedtestModel* speed = _model ? _model->speedtestModel() : nullptr;
    // The model's running flag also serves as the lock against a second run; _finishConTest
    // releases it.
    if (!speed || speed->conTestRunning())
        return;
    speed->setConTestRunning(true);

    auto run = std::make_shared<ConTestRun>();
    run->pinger = _netManager->createPinger();
    run->pinger->useNdt.store(true);
    run->tester = _netManager->createSpeedTester();
    _conTestPinger = run->pinger;
    _conTestTester = run->tester;

    // The ping text stays "-1" when the fallback host is measured, since only _conTestNextHost
    // replaces it.
    speed->setConTestPing(QStringLiteral("-1"));
    speed->setConTestBandwidth(QStringLiteral("-1"));
    speed->pingsModel()->clear();

    // Started before the list is fetched, so its limit covers the whole run and not just the
    // measuring.
    auto* watchdog = new QTimer(this);
    watchdog->setSingleShot(true);
    watchdog->setInterval(_intervals.conTestWatchdogMs);
    run->watchdog = watchdog;
    connect(watchdog, &QTimer::timeout, this, [this, run] {
        qCWarning(controller) << "Connection test did not finish in time";
        _finishConTest(run, "watchdog");
        // A re-check must not meet this run's objects still measuring.
        if (run->pinger)
            run->pinger->stop();
        if (run->tester)
            run->tester->stop();
        _dropConTestPinger(run);
        _dropConTestTester(run);
    });
    watchdog->start();

    // Queued delivery means a signal may arrive after the run has ended, which is why the handlers
    // check the finished flag.
    connect(
        run->pinger, &Core::Net::WSPinger::hostPingReady, this,
        [this, run](const QString& address, float ping) { _onConTestPing(run, address, ping); }, Qt::QueuedConnection);
    connect(
        run->pinger, &Core::Net::WSPinger::pingsReady, this, [this, run] { _onConTestPingsReady(run); },
        Qt::QueuedConnection);
    // Samples and the final result share one handler, so the shown bandwidth changes while the
    // measurement is still going on.
    const auto figure = [this, run](const QString&, float bitsPerSecond) { _onConTestFigure(run, bitsPerSecond); };
    connect(run->tester, &Core::Net::SpeedTester::hostReady, this, figure, Qt::QueuedConnection);
    connect(run->tester, &Core::Net::SpeedTester::sampleReady, this, figure, Qt::QueuedConnection);
    connect(
        run->tester, &Core::Net::SpeedTester::hostFailed, this,
        [](const QString& host) { qCWarning(controller) << "Speed test failed for host:" << host; },
        Qt::QueuedConnection);
    connect(
        run->tester, &Core::Net::SpeedTester::finished, this, [this, run] { _onConTestHostOver(run); },
        Qt::QueuedConnection);

    Controllers::StreamingController* streaming = _streaming;
    _startTask([this, run, streaming] {
        const bool fetched = streaming && streaming->fetchGatewayList();
        if (streaming)
            _lastActionResultCode.store(streaming->resultCode());
        const nlohmann::json gateways = fetched ? streaming->gatewayList() : nlohmann::json::array();
        const nlohmann::json toPing = conTestPingList(gateways);
        CrossThread::post(this, [this, run, gateways, toPing] { _onConTestGateways(run, gateways, toPing); });
    });
}

void Controller::_onConTestGateways(const ConTestRunPtr& run, const nlohmann::json& gateways,
                                    const nlohmann::json& toPing)
{
    // The watchdog or a shutdown may have come while the list was being fetched.
    if (_shuttingDown.load() || run->finished)
        return;
    if (toPing.empty()) {
        qCWarning(controller) << "Connection test got no gateway list";
        _finishConTest(run, "no gateway list");
        _dropConTestPinger(run);
        _dropConTestTester(run);
        return;
    }
    // The unfiltered list is kept, so that city names and the fallback host can also be found
    // among the entries that were not pinged.
    run->gateways = gateways;
    if (run->pinger)
        _netManager->pingGateways(toPing, QString::fromStdString(theUser()->queryString()), true, run->pinger);
}

void Controller::_onConTestPing(const ConTestRunPtr& run, const QString& address, float ping)
{
    // Rounding comes before the test: 0.4 becomes 0 and is dropped, as negative values are, while
    // 0.5 counts as 1 ms.
    const long rounded = std::lround(double(ping));
    if (run->finished || rounded <= 0)
        return;
    const auto ms = static_cast<unsigned>(rounded);
    if (VtrlUI::SpeedtestModel* speed = _model ? _model->speedtestModel() : nullptr)
        speed->pingsModel()->addPing(placeOf(run->gateways, address), ms, conTestBar(ms));
}

void Controller::_onConTestPingsReady(const ConTestRunPtr& run)
{
    // The averages must be copied before the pinger is dropped, because _conTestNextHost reads
    // them again after each failed host.
    if (run->pinger)
        run->averages = run->pinger->averages();
    _dropConTestPinger(run);
    if (_shuttingDown.load()) {
        qCDebug(controller) << "\tIgnoring a queued pingsReady: shutting down";
    } else if (!run->finished) {
        if (_conTestNextHost(run))
            return;
        // If this host produces nothing either, _conTestNextHost refuses again for the same reason
        // as before, and the run ends there.
        const std::optional<std::string> host = fallbackHost(run->gateways);
        if (host && run->tester) {
            qCWarning(controller) << "No pings for gateways, measuring against:" << QString::fromStdString(*host);
            run->tester->start(QString::fromStdString(*host));
            return;
        }
        // The list's text comes from the service and names only gateways.
        qCWarning(controller).noquote() << "Failed to get pings for gateways"
                                        << QString::fromStdString(run->gateways.dump());
        _finishConTest(run, "no gateway to measure");
    }
    _dropConTestTester(run);
}

bool Controller::_conTestNextHost(const ConTestRunPtr& run)
{
    if (run->cursor >= run->averages.size() || run->attempts >= cMaxConTestAttempts || !run->tester)
        return false;
    const auto& [host, average] = run->averages.at(run->cursor);
    // A negative average ends the search instead of being skipped, so hosts behind it are not
    // looked at.
    if (average < 0.0f)
        return false;
    // Moved on before the start, so the next call takes the following host. With five usable
    // averages, indexes 0, 1 and 2 are tried and then the attempt limit stops the run.
    ++run->cursor;
    ++run->attempts;
    qCDebug(controller) << "Measuring bandwidth on" << host << "ping" << average;
    if (VtrlUI::SpeedtestModel* speed = _model ? _model->speedtestModel() : nullptr)
        speed->setConTestPing(conTestPingText(average));
    run->tester->start(host);
    return true;
}

void Controller::_onConTestFigure(const ConTestRunPtr& run, float bitsPerSecond)
{
    if (run->finished)
        return;
    run->measured = true;
    if (VtrlUI::SpeedtestModel* speed = _model ? _model->speedtestModel() : nullptr)
        speed->setConTestBandwidth(conTestBandwidthText(bitsPerSecond));
}

void Controller::_onConTestHostOver(const ConTestRunPtr& run)
{
    if (!run->finished && !run->measured && !_shuttingDown.load() && _conTestNextHost(run)) {
        qCWarning(controller) << "Speed test produced nothing, tried the next gateway";
        return;
    }
    _finishConTest(run, run->measured ? "measured" : "no bandwidth figure");
    _dropConTestTester(run);
}

void Controller::_finishConTest(const ConTestRunPtr& run, const char* reason)
{
    // Several endings can meet, such as the watchdog and a late finished signal; the first one
    // counts and gives the logged reason.
    if (run->finished)
        return;
    run->finished = true;
    if (run->watchdog) {
        run->watchdog->stop();
        // Deleted later and not at once, because this may be running inside the watchdog's own
        // timeout.
        run->watchdog->deleteLater();
    }
    qCDebug(controller) << "Connection test over:" << reason;
    if (VtrlUI::SpeedtestModel* speed = _model ? _model->speedtestModel() : nullptr)
        speed->setConTestRunning(false);
}

void Controller::_dropConTestPinger(const ConTestRunPtr& run)
{
    if (!run->pinger)
        return;
    // The member may already point to a newer run's pinger, which must stay registered.
    if (_conTestPinger == run->pinger)
        _conTestPinger.clear();
    run->pinger->deleteLater();
    run->pinger.clear();
}

void Controller::_dropConTestTester(const ConTestRunPtr& run)
{
    if (!run->tester)
        return;
    // As with the pinger, only this run's own tester is taken out of the member.
    if (_conTestTester == run->tester)
        _conTestTester.clear();
    run->tester->deleteLater();
    run->tester.clear();
}

} // namespace Global
