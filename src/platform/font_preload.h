#pragma once

#include <thread>

namespace vantrel {

// Loads the desktop's font configuration (fontconfig's configuration files and font caches) on a
// thread of its own while the application object and the first controls are made. The first text
// any window shows waits for that configuration; loaded alongside, it is ready or nearly so by
// then (it takes about 10 ms here, a sixth of a start). Made first in main, before the
// application object; it waits for the thread when it goes.
class FontConfigurationPreload {
public:
    FontConfigurationPreload();
    ~FontConfigurationPreload();

    FontConfigurationPreload(const FontConfigurationPreload &) = delete;
    FontConfigurationPreload &operator=(const FontConfigurationPreload &) = delete;

private:
    std::thread loading_;
};

} // namespace vantrel
