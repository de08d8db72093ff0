#pragma once

namespace Core::Events::Shortcuts {

// The four user-editable stream shortcuts; the number keys the stored sequence.
enum ShortcutID : int {
    FullScreen = 0,
    ReleaseCursor = 1,
    RecordClip = 2,
    Microphone = 3,
};

} // namespace Core::Events::Shortcuts
