#pragma once

#include "ui/PageData.h"
#include "ui/PageID.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace VtrlUI {

class Page;
class PageManager;

// Makes the page object of every page id; each page class is registered under its id.
class PageFactory
{
public:
    using Creator = std::function<std::unique_ptr<Page>(PageManager*, const PageData&)>;

    PageFactory(PageManager* manager, const PageData& data);

    bool canCreate(PageID id) const;
    // Ascending.
    std::vector<PageID> availablePages() const;
    // A new page, or null for an id without a class. onCreated runs once, when the page's
    // QML side exists; the QML side is requested before this returns.
    std::unique_ptr<Page> create(PageID id, const std::function<void(Page*)>& onCreated) const;

private:
    PageManager* _manager;
    PageData _data;
    std::map<PageID, Creator> _creators;
};

} // namespace VtrlUI
