#pragma once

#include "view/AudioModel.h"
#include "view/SettingsModel.h"
#include "view/SpeedtestModel.h"
#include "view/StreamModel.h"
#include "view/UIModel.h"
#include "view/UpdaterModel.h"

namespace TestEnv {

// The root view model with the models the controllers write; for a session also those its
// speed test and its sound reach.
inline VtrlUI::UIModel* makeViewModel(QObject* owner, bool session = false)
{
    auto* model = new VtrlUI::UIModel(owner);
    model->setSettingsModel(new VtrlUI::SettingsModel(model));
    model->setStreamModel(new VtrlUI::StreamModel(model));
    model->setUpdModel(new VtrlUI::UpdaterModel(model));
    if (session) {
        model->setSpeedtestModel(new VtrlUI::SpeedtestModel(model));
        model->setAudioModel(new VtrlUI::AudioModel(model));
    }
    return model;
}

} // namespace TestEnv
