#pragma once

#include <QObject>

namespace Global {
class IController;
}
namespace VtrlUI {
class UpdaterModel;
}

namespace Controllers {

// The update dialog and the start of an update.
class UpdateController : public QObject
{
    Q_OBJECT
public:
    explicit UpdateController(Global::IController* controller, QObject* parent = nullptr);

    void setModel(VtrlUI::UpdaterModel* model) { _model = model; }
    VtrlUI::UpdaterModel* model() const { return _model; }

    // Stores force in the model; visible queues the update dialog.
    void showNeedUpdate(bool visible, bool force);
    void startUpdater(bool latest);

signals:
    void updaterStarted(bool latest);

private:
    Global::IController* _controller;
    VtrlUI::UpdaterModel* _model = nullptr;
};

} // namespace Controllers
