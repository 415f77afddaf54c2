#pragma once

namespace veka {

/// What skips a full-screen video: a tap (a release of the primary button or an ended touch) or Space,
/// Enter or Escape, in the current frame.
struct VideoSkip {
    static bool Requested();
};

}  // namespace veka
