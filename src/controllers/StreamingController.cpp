#include "controllers/StreamingController.h"

#include "base/CrossThread.h"
#include "controllers/IController.h"
#include "view/UIModel.h"

namespace Controllers {

StreamingController::StreamingController(Global::IController* controller, QObject* parent)
    : QObject(parent),
      _controller(controller)
{
}

VtrlUI::StreamModel* StreamingController::_streamModel() const
{
    VtrlUI::UIModel* model = _controller ? _controller->uiModel() : nullptr;
    return model ? model->streamModel() : nullptr;
}

void StreamingController::setStreamStartProgress(VtrlUI::StreamModel::StreamStartState state, int current, int count)
{
    CrossThread::post(this, [this, state, current, count] {
        if (VtrlUI::StreamModel* stream = _streamModel())
            stream->setStreamStartProgress(VtrlUI::StreamModel::packStartProgress(state, current, count));
    });
}

void StreamingController::setStreamStartProgress_Curr(int current)
{
    CrossThread::post(this, [this, current] {
        VtrlUI::StreamModel* stream = _streamModel();
        if (!stream)
            return;
        const long progress = stream->streamStartProgress();
        stream->setStreamStartProgress(
            VtrlUI::StreamModel::packStartProgress(VtrlUI::StreamModel::startProgressState(progress), current,
                                                   VtrlUI::StreamModel::startProgressCount(progress)));
    });
}

VtrlUI::StreamModel::StreamStartState StreamingController::streamStartState() const
{
    const VtrlUI::StreamModel* stream = _streamModel();
    return stream ? VtrlUI::StreamModel::startProgressState(stream->streamStartProgress()) : VtrlUI::StreamModel::Idle;
}

int StreamingController::streamStartProgressCurr() const
{
    const VtrlUI::StreamModel* stream = _streamModel();
    return stream ? VtrlUI::StreamModel::startProgressCurrent(stream->streamStartProgress()) : 0;
}

void StreamingController::toggleMicByShortcut()
{
    _micMuted = !_micMuted;
    emit micToggledByShortcut(_micMuted);
}

} // namespace Controllers
