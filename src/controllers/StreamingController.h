#pragma once

#include "view/StreamModel.h"

#include <QObject>

namespace Global {
class IController;
}
namespace VtrlUI {
class ModalDialogs;
class PageManager;
} // namespace VtrlUI

namespace Controllers {

// The stream start and stop flow ("streamingCtrl").
class StreamingController : public QObject
{
    Q_OBJECT
public:
    explicit StreamingController(Global::IController* controller, QObject* parent = nullptr);

    void setPageManager(VtrlUI::PageManager* pageManager) { _pageManager = pageManager; }
    VtrlUI::PageManager* pageManager() const { return _pageManager; }
    void setModals(VtrlUI::ModalDialogs* modals) { _modals = modals; }
    VtrlUI::ModalDialogs* modals() const { return _modals; }

    // The start progress of a connecting stream on the stream model. Any thread: the model
    // changes on the GUI thread.
    void setStreamStartProgress(VtrlUI::StreamModel::StreamStartState state, int current, int count);
    // Moves the current step, keeping the state and the step count.
    void setStreamStartProgress_Curr(int current);
    VtrlUI::StreamModel::StreamStartState streamStartState() const;
    int streamStartProgressCurr() const;

    // Flips the microphone's mute from the keyboard shortcut.
    void toggleMicByShortcut();
    bool micMuted() const { return _micMuted; }

signals:
    void micToggledByShortcut(bool muted);

private:
    VtrlUI::StreamModel* _streamModel() const;

    Global::IController* _controller;
    VtrlUI::PageManager* _pageManager = nullptr;
    VtrlUI::ModalDialogs* _modals = nullptr;
    bool _micMuted = false;
};

} // namespace Controllers
