#pragma once

// Where a controller's read of a list (or a record) stands. A failed read keeps its message
// beside it for the views to show; whether it failed is this state, never whether a text is
// empty.
enum class LoadState {
    Idle,     // nothing read yet
    Loading,  // a read is on its way
    Ready,    // the last read came back
    Failed,   // the last read failed
};
