/*
 * Hands changelog lines over to the model's thread: update stores them and signals, and the queued
 * _swap puts them into the rows that views read. Unlike a model that compares first, each update
 * leads to a reset, even with equal lines.
 */
#include "view/CLModel.h"

namespace VtrlUI {

CLModel::CLModel(QObject* parent)
    : QAbstractListModel(parent)
{
    connect(this, &CLModel::needUpdateData, this, &CLModel::_swap, Qt::QueuedConnection);
}

int CLModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || _resetting.load())
        return 0;
    return static_cast<int>(_shown.size());
}

QVariant CLModel::data(const QModelIndex& index, int role) const
{
    if (_resetting.load() || !index.isValid() || index.row() < 0 || index.row() >= static_cast<int>(_shown.size()))
        return {};
    const CLItem& line = _shown[static_cast<size_t>(index.row())];
    switch (role) {
    case TextRole:
        return line.text;
    case IsTitleRole:
        return line.isTitle;
    default:
        return {};
    }
}

QHash<int, QByteArray> CLModel::roleNames() const
{
    return {{TextRole, "text"}, {IsTitleRole, "isTitle"}};
}

void CLModel::update(const std::vector<CLItem>& lines)
{
    {
        std::lock_guard<std::mutex> guard(_mutex);
        if (&lines != &_pending)
            _pending = lines;
    }
    emit needUpdateData();
}

void CLModel::_swap()
{
    Core::View::Vanstore::ModelResetGuard<CLModel> guard(this, _resetting, "CLModel");
    // A copy, so that _pending keeps its lines. Two updates before the event loop runs queue two
    // swaps; after a move the second would show an empty list.
    _shown = _pending;
}

} // namespace VtrlUI
