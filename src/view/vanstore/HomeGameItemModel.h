#pragma once

#include "view/vanstore/HomeGameItem.h"
#include "view/vanstore/ModelResetGuard.h"

#include <nlohmann/json.hpp>

#include <QAbstractListModel>

#include <atomic>
#include <mutex>
#include <vector>

namespace Core::View::Vanstore {

// The paged list of game cards. The service pages it; every page after the first is
// appended with an insert notification. Any thread may call the mutators: the rows change
// only on the model's own thread, and readers elsewhere take the lock.
class HomeGameItemModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role {
        IconRole = Qt::UserRole + 1,
        InstalledRole,
        MaintenanceRole,
        MonetizationRole,
        NameRole,
        PublisherRole,
        DescriptionUrlRole,
        IdRole,
        PlatformRole,
        UnderEulaRole,
        LaunchLimitRole,
        StorePromoRole,
        UnavailableRole,
    };

    explicit HomeGameItemModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // The whole list reply: "data" with the games, "meta" with the paging record.
    void setFrom(const nlohmann::json& reply);
    void appendFrom(const nlohmann::json& reply);
    bool updateGame(const nlohmann::json& game);
    void addGame(const nlohmann::json& game);
    bool remove(int id);
    void clear();

    bool hasPlatform(int row, int platformId) const;
    bool hasGenre(int row, int genreId) const;
    bool isFree(int row) const;
    bool isInstalled(int row) const;

    int currentPage() const;
    int total() const;
    int loaded() const;

signals:
    void needClear();
    void needAddGame(const nlohmann::json& game);
    void needRemoveGame(int id);
    void needMore(int curr_page);

private:
    friend class ModelResetGuard<HomeGameItemModel>;

    bool _onOwnThread() const;
    int _rowOf(int id) const;
    void _updateRow(int id, const nlohmann::json& game);
    void _onClear();
    void _onAddGame(const nlohmann::json& game);
    void _onRemoveGame(int id);

    std::vector<HomeGameItem> _rows;
    int _currentPage = 0;
    int _total = 0;
    int _loaded = 0;
    bool _fetching = false;
    mutable std::recursive_mutex _mutex;
    std::atomic<bool> _resetting{false};
};

} // namespace Core::View::Vanstore
