#include "font_preload.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace vantrel {

FontConfigurationPreload::FontConfigurationPreload()
{
    try {
        // fontconfig loads its configuration once per process, whichever thread asks first; the
        // text shown later finds it loaded.
        loading_ = std::thread([] { FcInit(); });
    } catch (const std::system_error &) {
        // No thread to spare: the first text loads the configuration itself, as it would anyway.
    }
}

FontConfigurationPreload::~FontConfigurationPreload() { finish(); }

void FontConfigurationPreload::finish()
{
    if (loading_.joinable())
        loading_.join();
}

} // namespace vantrel
