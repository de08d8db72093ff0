#pragma once

#include <QObject>
#include <QString>

namespace VtrlUI {

// QML properties of the update dialog. Setters store and emit, changed or not.
class UpdaterModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool forceUpdate READ forceUpdate WRITE setForceUpdate NOTIFY forceUpdateChanged)
    Q_PROPERTY(float updateProgress READ updateProgress WRITE setUpdateProgress NOTIFY updateProgressChanged)
    Q_PROPERTY(int errorCode READ errorCode WRITE setErrorCode NOTIFY errorCodeChanged)
    Q_PROPERTY(bool updateVisible READ updateVisible WRITE setUpdateVisible NOTIFY updateVisibleChanged)
    Q_PROPERTY(bool haveUpdate READ haveUpdate WRITE setHaveUpdate NOTIFY haveUpdateChanged)
    Q_PROPERTY(bool downloading READ downloading WRITE setDownloading NOTIFY downloadingChanged)
    Q_PROPERTY(bool installing READ installing WRITE setInstalling NOTIFY installingChanged)
    Q_PROPERTY(bool stableLatestSwitching READ stableLatestSwitching WRITE setStableLatestSwitching NOTIFY
                   stableLatestSwitchingChanged)
    Q_PROPERTY(QString changelogTitle READ changelogTitle WRITE setChangelogTitle NOTIFY changelogTitleChanged)
    Q_PROPERTY(QString changelogBody READ changelogBody WRITE setChangelogBody NOTIFY changelogBodyChanged)
public:
    explicit UpdaterModel(QObject* parent = nullptr);

    bool forceUpdate() const { return _forceUpdate; }
    void setForceUpdate(bool value);

    float updateProgress() const { return _updateProgress; }
    void setUpdateProgress(float value);
    int errorCode() const { return _errorCode; }
    void setErrorCode(int value);
    bool updateVisible() const { return _updateVisible; }
    void setUpdateVisible(bool value);
    bool haveUpdate() const { return _haveUpdate; }
    void setHaveUpdate(bool value);
    bool downloading() const { return _downloading; }
    void setDownloading(bool value);
    bool installing() const { return _installing; }
    void setInstalling(bool value);
    bool stableLatestSwitching() const { return _stableLatestSwitching; }
    void setStableLatestSwitching(bool value);
    QString changelogTitle() const { return _changelogTitle; }
    void setChangelogTitle(const QString& value);
    QString changelogBody() const { return _changelogBody; }
    void setChangelogBody(const QString& value);

signals:
    void updateProgressChanged(float value);
    void errorCodeChanged(int value);
    void updateVisibleChanged(bool value);
    void haveUpdateChanged(bool value);
    void downloadingChanged(bool value);
    void installingChanged(bool value);
    void stableLatestSwitchingChanged(bool value);
    void changelogTitleChanged(const QString& value);
    void changelogBodyChanged(const QString& value);
    void forceUpdateChanged(bool value);

private:
    float _updateProgress = 0.0f;
    int _errorCode = 0;
    bool _updateVisible = false;
    bool _haveUpdate = false;
    bool _downloading = false;
    bool _installing = false;
    bool _stableLatestSwitching = false;
    QString _changelogTitle;
    QString _changelogBody;
    bool _forceUpdate = false;
};

} // namespace VtrlUI
