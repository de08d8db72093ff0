#pragma once

namespace Global {
class Conf;
class Controller;
} // namespace Global
namespace Platform {
class IPlatform;
}

namespace VtrlUI {

class ModalDialogs;

// What every page is given: copied into each page and into the factory.
struct PageData
{
    Global::Conf* conf = nullptr;
    Global::Controller* controller = nullptr;
    Platform::IPlatform* platform = nullptr;
    ModalDialogs* modalDialogs = nullptr;
};

} // namespace VtrlUI
