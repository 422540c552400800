// The primary pointer of the small effects: the left mouse button, or the first finger on a
// touch screen.
#pragma once

namespace workshop {

/// The primary pointer went down this frame.
bool PrimaryPressed();
/// The primary pointer was let go this frame.
bool PrimaryReleased();

}  // namespace workshop
