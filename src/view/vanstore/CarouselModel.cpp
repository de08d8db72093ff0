/*
 * Serves carousel banners to QML as a flat list with one role per field. New JSON is parked in
 * _pending by the caller and a signal then moves the work to the model's thread, where the rows
 * are rebuilt. While _resetting is set, the model reports no rows and no data.
 */
#include "view/vanstore/CarouselModel.h"

Q_LOGGING_CATEGORY(lcVanstoreModels, "View.Vanstore")

namespace Core::View::Vanstore {

CarouselModel::CarouselModel(QObject* parent)
    : QAbstractListModel(parent)
{
    // The model listens to its own signals: emitted from another thread they are queued to the
    // model's, and on its own thread the slot runs directly.
    connect(this, &CarouselModel::needUpdateData, this, &CarouselModel::_onUpdateData);
    connect(this, &CarouselModel::needClear, this, &CarouselModel::_onClear);
}

int CarouselModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent asks for the children of a row, and a flat list has none.
    if (parent.isValid() || _resetting.load())
        return 0;
    return static_cast<int>(_items.size());
}

QVariant CarouselModel::data(const QModelIndex& index, int role) const
{
    // Views may hold an index from before a reset, so the row is checked against the present size.
    if (_resetting.load() || !index.isValid() || index.row() < 0 || index.row() >= static_cast<int>(_items.size()))
        return {};
    const CarouselItem& item = _items[static_cast<size_t>(index.row())];
    switch (role) {
    case IdRole:
        return item.id;
    case TitleRole:
        return item.title;
    case SubtitleRole:
        return item.subtitle;
    case SubtitleColorRole:
        return item.subtitleColor;
    case BackgroundImageRole:
        return item.backgroundImage;
    case BackgroundColorRole:
        return item.backgroundColor;
    case LogoRole:
        return item.logo;
    case MobileImageRole:
        return item.mobileImage;
    case ButtonTextRole:
        return item.buttonText;
    case ExternalRole:
        return item.external;
    case UrlRole:
        return item.url;
    case AppIdRole:
        return item.appId;
    default:
        return {};
    }
}

QHash<int, QByteArray> CarouselModel::roleNames() const
{
    // These are the names delegates bind to, so renaming one breaks the QML that uses it.
    return {
        {IdRole, "id"},
        {TitleRole, "title"},
        {SubtitleRole, "subtitle"},
        {SubtitleColorRole, "subtitleColor"},
        {BackgroundImageRole, "backgroundImage"},
        {BackgroundColorRole, "backgroundColor"},
        {LogoRole, "logo"},
        {MobileImageRole, "mobileImage"},
        {ButtonTextRole, "buttonText"},
        {ExternalRole, "external"},
        {UrlRole, "url"},
        {AppIdRole, "appId"},
    };
}

void CarouselModel::updateFrom(const nlohmann::json& json)
{
    // Both refusals return before _pending is touched, so the present banners stay.
    if (json.is_null()) {
        qCWarning(lcVanstoreModels) << "CarouselModel: empty json";
        return;
    }
    if (!json.is_array()) {
        qCWarning(lcVanstoreModels) << "CarouselModel: not an array";
        return;
    }
    {
        std::lock_guard<std::mutex> guard(_mutex);
        // Replaces rather than queues: if two updates come before the slot runs, both runs build
        // from the second.
        _pending = json;
    }
    emit needUpdateData();
}

void CarouselModel::clear()
{
    emit needClear();
}

void CarouselModel::_onUpdateData()
{
    // Lives to the end of the function, so that clearing and refilling fall within one guard.
    ModelResetGuard<CarouselModel> guard(this, _resetting, "CarouselModel");
    _items.clear();
    for (const nlohmann::json& record : _pending)
        _items.emplace_back(record);
}

void CarouselModel::_onClear()
{
    ModelResetGuard<CarouselModel> guard(this, _resetting, "CarouselModel");
    _items.clear();
}

} // namespace Core::View::Vanstore
