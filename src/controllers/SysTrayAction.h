#pragma once

namespace Controllers {

// The tray-menu entry the user chose.
enum SysTrayAction : int { MyGames = 0, Library = 1, Install = 2, Profile = 3 };

} // namespace Controllers
