#pragma once

#include "PageFixture.h"

#include "app/GlobalHelper.h"
#include "controllers/ModalsController.h"
#include "view/ChangelogModel.h"
#include "view/INavigationController.h"
#include "view/NavigationManager.h"
#include "view/QueueModel.h"

#include <memory>

// The pages in the main window's page host under its dialog host, with the real dialog queue
// behind it, the GUI's helper object and the navigation manager a pad's actions come from.
class DialogHostFixture : public PageFixture
{
protected:
    void TearDown() override
    {
        PageFixture::TearDown();
        helper.reset();
    }

    QByteArray overlay() const override { return "  Desktop.DialogManager { anchors.fill: parent; z: 3 }\n"; }
    // The main window's page host, with its blur under the dialogs.
    QByteArray host() const override { return "Desktop.PageHost"; }

    void addContext(QQmlContext* context) override
    {
        model->setChangelogModel(new VtrlUI::ChangelogModel(model));
        model->setQueueModel(new VtrlUI::QueueModel(model));
        helper = std::make_unique<Global::GlobalHelper>(platform, controller.get(), model, nullptr, nullptr);
        controller->navigationController()->addNavigationSender(0, &navigation);
        context->setContextProperty(QStringLiteral("gHelper"), helper.get());
        context->setContextProperty(QStringLiteral("modalsCtrl"), controller->modalsCtrl());
        context->setContextProperty(QStringLiteral("streamModel"), model->streamModel());
        context->setContextProperty(QStringLiteral("queueModel"), model->queueModel());
        context->setContextProperty(QStringLiteral("changelogModel"), model->changelogModel());
        context->setContextProperty(QStringLiteral("cppNavManager"), &navigation);
    }

    VtrlUI::NavigationManager navigation;
    std::unique_ptr<Global::GlobalHelper> helper;
};
