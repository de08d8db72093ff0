#pragma once

namespace VtrlUI {

// The page numbers; 3, 4 and 5 denote no page.
enum PageID : int {
    Login = 0,
    Home = 1,
    Streaming = 2,
    Game = 6,
    ConTest = 7,
    User = 8,
    NoConnection = 9,
    Terminate = 10,
    Maintenance = 11,
};

} // namespace VtrlUI
