#pragma once

// Registers in the ViewCatalog the pages and dialogs that controllers open by name, and gives the
// page frame's drawer and header what they take from above the kit (PageFrameHooks). Runs at
// start-up, before the first page is built (and again harmlessly: each is replaced).
class AppViews {
public:
    static void install();
};
