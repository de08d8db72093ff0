#pragma once

#include <QLoggingCategory>

// The audio engine's three log categories: playback, capture, and the rest.
Q_DECLARE_LOGGING_CATEGORY(audioRender_out)
Q_DECLARE_LOGGING_CATEGORY(audioRender_in)
Q_DECLARE_LOGGING_CATEGORY(audioRender_common)
