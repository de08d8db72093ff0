#include "view/AudioModel.h"

namespace VtrlUI {

AudioModel::AudioModel(QObject* parent)
    : QObject(parent)
{
}

} // namespace VtrlUI
