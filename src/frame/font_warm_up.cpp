// Reading the font configuration ahead of the first label.
#include "frame/font_warm_up.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace quarvelo {

FontWarmUp::FontWarmUp() {
    try {
        // Fontconfig is thread-safe, and the configuration it reads is the
        // one process-wide default that GTK's text layout uses later.
        m_thread = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to be had: GTK reads the configuration when it needs it.
    }
}

FontWarmUp::~FontWarmUp() {
    Wait();
}

void FontWarmUp::Wait() {
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

}  // namespace quarvelo
