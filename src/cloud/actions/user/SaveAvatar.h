#pragma once

#include "cloud/actions/Action.h"

#include <string>

namespace Cloud::Actions::User {

// Uploads the avatar crop: the picture and its square's size and margins.
class SaveAvatar : public Action<Messages::Method::POST_MFD>
{
public:
    // Only a file the user picked on this machine is read and uploaded; any other text (the
    // service's own picture address above all) goes as the address, whatever it names.
    enum class Source { PickedFile, Address };

    SaveAvatar(const std::string& picture, int width, int height, int paddingX, int paddingY, Source source);
};

} // namespace Cloud::Actions::User
