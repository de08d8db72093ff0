#pragma once

#include <QElapsedTimer>
#include <QLoggingCategory>

#include <atomic>

Q_DECLARE_LOGGING_CATEGORY(lcVanstoreModels)

namespace Core::View::Vanstore {

// Brackets a reset of a list model: the model's mutex is held while its rows are replaced and
// the resetting flag makes readers see no half-built row. The mutex is released before
// endResetModel, because the views read the model again inside it.
template <typename T>
class ModelResetGuard
{
public:
    ModelResetGuard(T* model, std::atomic<bool>& resetting, const char* name)
        : _model(model),
          _resetting(resetting),
          _name(name)
    {
        _model->_mutex.lock();
        _resetting.exchange(true);
        _model->beginResetModel();
        if (_name)
            qCInfo(lcVanstoreModels, "[ %s ] beginResetModel", _name);
        _clock.start();
    }
    ~ModelResetGuard()
    {
        _resetting.exchange(false);
        if (_name)
            qCInfo(lcVanstoreModels, "[ %s ] reset end, rowCount: %d", _name, _model->rowCount());
        _model->_mutex.unlock();
        _model->endResetModel();
        if (_name)
            qCInfo(lcVanstoreModels, "[ %s ] endResetModel, time: %lld ms", _name, _clock.elapsed());
    }
    ModelResetGuard(const ModelResetGuard&) = delete;
    ModelResetGuard& operator=(const ModelResetGuard&) = delete;

private:
    T* _model;
    std::atomic<bool>& _resetting;
    const char* _name;
    QElapsedTimer _clock;
};

} // namespace Core::View::Vanstore
