#pragma once

#include "ViewModels.h"
#include "common/ConsentAsked.h"
#include "controller/Controller.h"
#include "platform/IPlatform.h"

#include <QSettings>

#include <gtest/gtest.h>

#include <memory>

// A real controller on a fresh settings file, initialised with a root model that has
// the models the controllers write.
class ControllerFixture : public testing::Test
{
public:
    static void SetUpTestSuite()
    {
        if (!platform)
            platform = Platform::IPlatform::makePlatform(nullptr);
    }
    static Platform::IPlatform* sharedPlatform() { return platform; }

protected:
    void SetUp() override
    {
        QSettings().clear();
        QSettings().sync();
        makeController();
    }

    // Past the first start unless a test is about it: asked about crash reports already.
    void makeController(bool consentAsked = true)
    {
        controller.reset();
        if (consentAsked)
            TestEnv::markConsentAsked();
        controller = std::make_unique<Global::Controller>(nullptr, nullptr, platform);
        model = TestEnv::makeViewModel(controller.get());
        addModels(model);
        controller->init(nullptr, model);
    }

    // Further models that the initialisation reads (it makes their controllers).
    virtual void addModels(VtrlUI::UIModel*) {}

    static inline Platform::IPlatform* platform = nullptr;
    std::unique_ptr<Global::Controller> controller;
    VtrlUI::UIModel* model = nullptr;
};
