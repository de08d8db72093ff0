#pragma once

#include <QObject>

namespace VtrlUI {

class SettingsModel;

// The root QML model: points to the property-set models and carries window flags.
class UIModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(VtrlUI::SettingsModel* settingsModel READ settingsModel WRITE setSettingsModel NOTIFY settingsModelChanged)
    Q_PROPERTY(bool isTablet READ isTablet WRITE setIsTablet NOTIFY isTabletChanged)
public:
    explicit UIModel(QObject* parent = nullptr);

    SettingsModel* settingsModel() const { return _settingsModel; }
    void setSettingsModel(SettingsModel* model);

    bool isTablet() const { return _isTablet; }
    void setIsTablet(bool value);

signals:
    void settingsModelChanged();
    void isTabletChanged(bool value);

private:
    SettingsModel* _settingsModel = nullptr;
    bool _isTablet = false;
};

} // namespace VtrlUI
