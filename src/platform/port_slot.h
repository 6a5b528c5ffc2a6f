#pragma once

#include <memory>
#include <utility>

// The one implementation of `Port` that the program installed at start-up, else a `Fallback`
// that shows nothing (programs and tests without a window).
template <class Port, class Fallback>
class PortSlot {
public:
    static Port& get() { return *slot(); }
    static void install(std::unique_ptr<Port> port) {
        slot() = port ? std::move(port) : std::make_unique<Fallback>();
    }

private:
    static std::unique_ptr<Port>& slot() {
        static std::unique_ptr<Port> port = std::make_unique<Fallback>();
        return port;
    }
};
