#pragma once

// Registers in the ViewCatalog the pages and dialogs that controllers open by name. Runs at
// start-up, before the first page is built (and again harmlessly: a name's builder is replaced).
class AppViews {
public:
    static void install();
};
