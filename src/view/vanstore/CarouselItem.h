/*
 * Plain value type for a carousel banner, filled from a JSON record or left at its defaults.
 */
#pragma once

#include <nlohmann/json.hpp>

#include <QString>

namespace Core::View::Vanstore {

// One banner of the home page carousel.
class CarouselItem
{
public:
    CarouselItem() = default;
    explicit CarouselItem(const nlohmann::json& record);

    QString title;
    QString subtitle;
    QString subtitleColor;
    QString backgroundImage;
    QString backgroundColor;
    QString logo;
    QString mobileImage;
    QString buttonText;
    QString url;
    // -1 stands for no id, which keeps 0 free as a real one.
    int id = -1;
    int appId = -1;
    bool external = false;
};

} // namespace Core::View::Vanstore
