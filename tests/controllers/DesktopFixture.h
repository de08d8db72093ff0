#pragma once

#include "base/Settings.h"
#include "common/TestMain.h"
#include "controllers/IController.h"
#include "controllers/ModalsController.h"
#include "platform/IPlatform.h"
#include "view/ChangelogModel.h"
#include "view/QueueModel.h"
#include "view/StreamModel.h"
#include "view/UIModel.h"

#include <QSettings>

#include <memory>

namespace DesktopTest {

// The application controller's part the desktop controllers reach, over real parts: the
// store, the root model with the changelog, stream and queue models, the dialog queue
// and the platform.
class Host : public Global::IController
{
public:
    Host()
        : _settings(TestEnv::platform())
    {
        _model.setChangelogModel(new VtrlUI::ChangelogModel(&_model));
        _model.setStreamModel(new VtrlUI::StreamModel(&_model));
        _model.setQueueModel(new VtrlUI::QueueModel(&_model));
        _modals = std::make_unique<Global::ModalsController>(this);
    }

    Global::Settings* settings() const override { return &_settings; }
    Platform::IPlatform* platform() const override { return TestEnv::platform(); }
    VtrlUI::UIModel* uiModel() const override { return &_model; }
    Global::ModalsController* modalsCtrl() const override { return _modals.get(); }
    void redirectCursorToOverlay(bool) override {}

private:
    mutable Global::Settings _settings;
    mutable VtrlUI::UIModel _model;
    std::unique_ptr<Global::ModalsController> _modals;
};

// A value of the store's "Service" group for as long as it lives.
class ServiceSetting
{
public:
    ServiceSetting(const QString& key, const QString& value)
        : _key(QStringLiteral("Service/") + key)
    {
        QSettings().setValue(_key, value);
    }
    ~ServiceSetting() { QSettings().remove(_key); }
    ServiceSetting(const ServiceSetting&) = delete;
    ServiceSetting& operator=(const ServiceSetting&) = delete;

private:
    QString _key;
};

} // namespace DesktopTest
