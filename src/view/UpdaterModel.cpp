/*
 * Stores what the updater code reports and passes it on to QML by signal, one property per setter,
 * with no checks and no link between the properties.
 */
#include "view/UpdaterModel.h"

namespace VtrlUI {

UpdaterModel::UpdaterModel(QObject* parent)
    : QObject(parent)
{
}

void UpdaterModel::setUpdateProgress(float value)
{
    _updateProgress = value;
    // The signal carries the argument, not the field. If a slot sets the property again, slots
    // still waiting on the outer emission get the older value last, while the getter returns the
    // newer.
    emit updateProgressChanged(value);
}

void UpdaterModel::setErrorCode(int value)
{
    _errorCode = value;
    emit errorCodeChanged(value);
}

void UpdaterModel::setHaveUpdate(bool value)
{
    _haveUpdate = value;
    emit haveUpdateChanged(value);
}

void UpdaterModel::setForceUpdate(bool value)
{
    _forceUpdate = value;
    emit forceUpdateChanged(value);
}

void UpdaterModel::setDownloading(bool value)
{
    _downloading = value;
    emit downloadingChanged(value);
}

void UpdaterModel::setInstalling(bool value)
{
    _installing = value;
    emit installingChanged(value);
}

void UpdaterModel::setChangelogTitle(const QString& value)
{
    _changelogTitle = value;
    emit changelogTitleChanged(value);
}

void UpdaterModel::setChangelogBody(const QString& value)
{
    _changelogBody = value;
    emit changelogBodyChanged(value);
}

} // namespace VtrlUI
