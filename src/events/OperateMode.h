#pragma once

namespace Core::Events::Controllers {

// Where game-controller events go.
enum OperateMode : int {
    Server = 0,
    Navigation = 1,
};

} // namespace Core::Events::Controllers
