#pragma once

#include <thread>

namespace vantrel {

// Loads the desktop's font configuration (fontconfig's configuration files and font caches) on a
// thread of its own while the application object and the first controls are made. The first text
// any window shows waits for that configuration; loaded alongside, it is ready or nearly so by
// then (it takes about 10 ms here, a sixth of a start). Made first in main, before the
// application object.
//
// fontconfig's first load must not run on two threads at once (the losing thread's half-made
// configuration is torn down while the other still reads the shared caches), so nothing may ask
// for a font until finish() has returned: main calls it after making the application object,
// which asks for none, and before the first control.
class FontConfigurationPreload {
public:
    FontConfigurationPreload();
    ~FontConfigurationPreload();

    // Waits until the configuration is loaded. Calling it again does nothing.
    void finish();

    FontConfigurationPreload(const FontConfigurationPreload &) = delete;
    FontConfigurationPreload &operator=(const FontConfigurationPreload &) = delete;

private:
    std::thread loading_;
};

} // namespace vantrel
