/*
 * Hands the parent to QObject, which then owns the model.
 */
#include "ui/AudioModel.h"

namespace VtrlUI {

AudioModel::AudioModel(QObject* parent)
    : QObject(parent)
{
}

} // namespace VtrlUI
