/*
 * Downloads a text file below the settings' repository address and brings it to the changelog
 * dialog. fetchChangeLog runs download on a pool thread and takes the text back on this object's
 * thread, where _makeChangeLog splits it into lines, notes the version in the first title and
 * fills the view model. showChangelog then weighs that version against the one stored under the
 * user's e-mail before it queues the dialog. A null controller is tolerated: the steps that need
 * it are left out.
 */
#include "controllers/ChangelogController.h"

#include "base/AppInfo.h"
#include "base/Settings.h"
#include "cloud/http/Transfer.h"
#include "controllers/IController.h"
#include "controllers/ModalsController.h"
#include "view/CLModel.h"
#include "view/ChangelogModel.h"
#include "view/UIModel.h"

#include <QFutureWatcher>
#include <QPointer>
#include <QRegularExpression>
#include <QtConcurrent>

Q_LOGGING_CATEGORY(changelogController, "Changelog Controller")

namespace Controllers {

namespace {

const QString cUpdatesFileName = QStringLiteral("changelog.md");

// The pattern is not anchored, so a title may sit anywhere in its line: "## [1.4.2] - Spring"
// matches, and its first capture is 1.4.2.
const QRegularExpression& isTitle()
{
    static const QRegularExpression cIsTitle(QStringLiteral("\\[([^\\]]+)\\]\\s\\-\\s([^\\]]+)"));
    return cIsTitle;
}

// The first run of digits with up to two further numbers after dots; none gives 0.0.0.
Version versionIn(const QString& text)
{
    static const QRegularExpression numbers(QStringLiteral("(\\d+)(?:\\.(\\d+))?(?:\\.(\\d+))?"));
    const QRegularExpressionMatch match = numbers.match(text);
    if (!match.hasMatch())
        return {};
    // A group that did not match is an empty string, which toInt turns into 0: "v2.5" gives 2.5.0.
    return Version(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
}

QString userEmail(Global::IController* controller)
{
    VtrlUI::UIModel* model = controller ? controller->uiModel() : nullptr;
    return model ? model->user()->userEmail() : QString();
}

} // namespace

// The repository address is read once, here; a later change of the setting does not reach this
// object.
ChangelogController::ChangelogController(Global::IController* controller, QObject* parent)
    : QObject(parent),
      _controller(controller),
      _baseUrl(controller ? controller->settings()->updateRepository() : QString())
{
}

QString ChangelogController::address(bool stable) const
{
    return _baseUrl + (stable ? QString() : QStringLiteral("/latest")) + QLatin1Char('/') + cUpdatesFileName;
}

// Static and free of members, because it runs on a pool thread while the object may already be
// gone. A status other than 200 counts as a failure.
QString ChangelogController::download(const QString& url, std::chrono::milliseconds timeout)
{
    Cloud::Http::Request request;
    request.url = url.toStdString();
    request.headers["User-Agent"] = AppInfo::UserAgent(";");
    request.timeout = timeout;
    qCDebug(changelogController) << "Fetching changelog:" << url;
    const Cloud::Http::Response response = Cloud::Http::Transfer::perform(request);
    if (response.status == 200)
        return QString::fromUtf8(response.body.data(), static_cast<int>(response.body.size()));
    qCWarning(changelogController) << "Wrong status code: " << response.status
                                   << QString::fromStdString(response.error.message);
    return {};
}

void ChangelogController::fetchChangeLog(bool stable, bool parse, bool thenShow)
{
    auto* watcher = new QFutureWatcher<QString>(this);
    // Connected before the future is set, so that even a very quick download is reported. With
    // this as parent and context, nothing is called once the controller is destroyed.
    connect(watcher, &QFutureWatcher<QString>::finished, this, [this, watcher, parse, thenShow] {
        const QString text = watcher->result();
        watcher->deleteLater();
        // A failed download leaves the earlier lines and version in place, yet changelogFetched
        // still goes out below, with an empty text.
        if (parse && !text.isEmpty())
            _makeChangeLog(text);
        if (thenShow)
            showChangelog(false);
        emit changelogFetched(text);
    });
    // The task keeps copies: it may outlive this object.
    watcher->setFuture(QtConcurrent::run(&ChangelogController::download, address(stable), _timeout));
}

void ChangelogController::_makeChangeLog(const QString& text)
{
    QString plain = text;
    plain.remove(QLatin1Char('\r'));
    const QStringList lines = plain.split(QLatin1Char('\n'));
    _lines.clear();
    // The list starts with an empty line of its own, so a text of 120 lines ends as 1 + 99 + 1 =
    // 101 entries, the last being the dots.
    _lines.push_back({QString(), false});
    bool haveNewest = false;
    for (int i = 0; i < lines.size() && i < cMaxLines; ++i) {
        const QRegularExpressionMatch match = isTitle().match(lines[i]);
        _lines.push_back({lines[i], match.hasMatch()});
        // The first title gives the newest version, which relies on the file listing its newest
        // entry first. Without a title in the lines read, _newest keeps its value.
        if (match.hasMatch() && !haveNewest) {
            _newest = versionIn(match.captured(1));
            haveNewest = true;
        }
    }
    if (lines.size() > cMaxLines)
        _lines.push_back({QStringLiteral("..."), false});
    VtrlUI::UIModel* model = _controller ? _controller->uiModel() : nullptr;
    if (VtrlUI::ChangelogModel* changelog = model ? model->changelogModel() : nullptr)
        static_cast<VtrlUI::CLModel*>(changelog->CL_Model())->update(_lines);
    showChangelog(true);
}

void ChangelogController::showChangelog(bool onlyIfNew)
{
    Global::ModalsController* modals = _controller ? _controller->modalsCtrl() : nullptr;
    if (onlyIfNew) {
        const QString email = userEmail(_controller);
        Global::Settings* settings = _controller ? _controller->settings() : nullptr;
        const Version seen = settings ? versionIn(settings->getChangelogNotified(email)) : Version();
        // Without settings nothing is announced, since it could not be remembered. An equal
        // version counts as seen.
        if (!settings || seen >= _newest)
            return;
        settings->setChangelogNotified(email, QString::fromStdString(std::string(_newest)));
    }
    if (modals)
        modals->showDialog(Global::ModalsController::ChangelogDialog);
    emit changelogShown(onlyIfNew);
}

void ChangelogController::closeChangelog()
{
    Global::ModalsController* modals = _controller ? _controller->modalsCtrl() : nullptr;
    // Another dialog may be the current one, and dialogClosed must not be called on its behalf.
    if (modals && modals->current() == Global::ModalsController::ChangelogDialog)
        modals->dialogClosed();
    emit changelogClosed();
}

} // namespace Controllers
