#pragma once

// The application-wide registrations made before the first page: the session store, then the
// point-of-sale controller, both kept for the whole run.
class AppBinding {
public:
    void dependencies();
};
