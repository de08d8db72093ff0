#pragma once

// Where game-controller events go: Controllers::Server or Controllers::Navigation.
#include "events/Controllers.h"
