/*
 * Carries the state of an update as eight separate properties: progress, error code, four flags
 * and the changelog text. Writers call the setters, and QML follows through the signals or reads
 * the getters, which return the fields as they are.
 */
#pragma once

#include <QObject>
#include <QString>

namespace VtrlUI {

// QML properties of the update dialog. Setters store and emit, changed or not.
class UpdaterModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(float updateProgress READ updateProgress WRITE setUpdateProgress NOTIFY updateProgressChanged)
    Q_PROPERTY(int errorCode READ errorCode WRITE setErrorCode NOTIFY errorCodeChanged)
    Q_PROPERTY(bool haveUpdate READ haveUpdate WRITE setHaveUpdate NOTIFY haveUpdateChanged)
    Q_PROPERTY(bool forceUpdate READ forceUpdate WRITE setForceUpdate NOTIFY forceUpdateChanged)
    Q_PROPERTY(bool downloading READ downloading WRITE setDownloading NOTIFY downloadingChanged)
    Q_PROPERTY(bool installing READ installing WRITE setInstalling NOTIFY installingChanged)
    Q_PROPERTY(QString changelogTitle READ changelogTitle WRITE setChangelogTitle NOTIFY changelogTitleChanged)
    Q_PROPERTY(QString changelogBody READ changelogBody WRITE setChangelogBody NOTIFY changelogBodyChanged)
public:
    explicit UpdaterModel(QObject* parent = nullptr);

    // No range is enforced: the setter stores what it is given, so writer and progress bar must
    // agree on the scale.
    float updateProgress() const { return _updateProgress; }
    void setUpdateProgress(float value);
    int errorCode() const { return _errorCode; }
    void setErrorCode(int value);
    bool haveUpdate() const { return _haveUpdate; }
    void setHaveUpdate(bool value);
    bool forceUpdate() const { return _forceUpdate; }
    void setForceUpdate(bool value);
    // Setting downloading does not clear installing, or the other way round. A writer that goes
    // from one phase to the next sets both, and QML may see both true or both false between the
    // two calls.
    bool downloading() const { return _downloading; }
    void setDownloading(bool value);
    bool installing() const { return _installing; }
    void setInstalling(bool value);
    QString changelogTitle() const { return _changelogTitle; }
    void setChangelogTitle(const QString& value);
    QString changelogBody() const { return _changelogBody; }
    void setChangelogBody(const QString& value);

signals:
    void updateProgressChanged(float value);
    void errorCodeChanged(int value);
    void haveUpdateChanged(bool value);
    void forceUpdateChanged(bool value);
    void downloadingChanged(bool value);
    void installingChanged(bool value);
    void changelogTitleChanged(const QString& value);
    void changelogBodyChanged(const QString& value);

private:
    float _updateProgress = 0;
    int _errorCode = 0;
    bool _haveUpdate = false;
    bool _forceUpdate = false;
    bool _downloading = false;
    bool _installing = false;
    // Title and body are null until set and change one after the other, so a view can briefly show
    // a new title above the old body.
    QString _changelogTitle;
    QString _changelogBody;
};

} // namespace VtrlUI
