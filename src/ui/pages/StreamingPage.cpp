/*
 * Passes the choices made on the streaming page to the controllers and records whether the page is
 * on. Showing it sets a flag in the stream model; hiding it clears the flag and takes the page
 * manager out of streaming. The calls to controllers and models look them up afresh and do nothing
 * when one is null.
 */
#include "ui/pages/StreamingPage.h"

#include "controller/Controller.h"
#include "controllers/AudioController.h"
#include "ui/PageManager.h"
#include "video/GLUnderItem.h"
#include "view/StreamModel.h"
#include "view/UIModel.h"

namespace VtrlUI::Pages {

namespace {

constexpr int cBitsPerMbit = 1000000;

} // namespace

StreamingPage::StreamingPage(PageManager* manager, const PageData& data)
    : Page(manager, data,
           PageDescriptor(Streaming, QStringLiteral("Streaming Page"), QStringLiteral("streaming_Mac.qml"), false))
{
}

void StreamingPage::setStreamItem(Core::UI::GLUnderItem* item)
{
    if (controller())
        controller()->updateEventsTarget(item);
}

void StreamingPage::setMainWindow(QQuickWindow* window)
{
    // The pointer is weak: mainWindow() gives null once the window is destroyed.
    _mainWindow = window;
}

void StreamingPage::audioInputSelected(int device)
{
    if (Controllers::AudioController* audio = controller() ? controller()->audioCtrl() : nullptr)
        audio->changeAudioInput(static_cast<unsigned>(device));
}

void StreamingPage::audioOutputSelected(int device)
{
    if (Controllers::AudioController* audio = controller() ? controller()->audioCtrl() : nullptr)
        audio->changeAudioOutput(static_cast<unsigned>(device));
}

void StreamingPage::requestBitrate(int mbit)
{
    // The first argument picks the kind of request: 0 bitrate, 1 frame rate, 2 redundancy. Bitrate
    // goes out in bits per second, so 25 becomes 25000000.
    if (controller())
        controller()->sendRequest(0, static_cast<float>(mbit) * cBitsPerMbit);
}

void StreamingPage::requestFramerate(int fps)
{
    if (controller())
        controller()->sendRequest(1, static_cast<float>(fps));
}

void StreamingPage::requestRedundancy(float redundancy)
{
    if (controller())
        controller()->sendRequest(2, redundancy);
}

void StreamingPage::beforeShowImpl()
{
    VtrlUI::UIModel* model = controller() ? controller()->uiModel() : nullptr;
    if (VtrlUI::StreamModel* stream = model ? model->streamModel() : nullptr)
        stream->setStreamPageOn(true);
}

void StreamingPage::beforeHideImpl()
{
    // This stands before the null checks so that streaming ends even without a model.
    pageManager()->setStreaming(false);
    VtrlUI::UIModel* model = controller() ? controller()->uiModel() : nullptr;
    if (VtrlUI::StreamModel* stream = model ? model->streamModel() : nullptr)
        stream->setStreamPageOn(false);
}

} // namespace VtrlUI::Pages
