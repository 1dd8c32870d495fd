// FontWarmUp: reads the font configuration on a second thread while the main
// window's GTK window is made. The first label laid out would otherwise read
// it on the GUI thread, after the theme, in line.
#pragma once

#include <thread>

namespace quarvelo {

class FontWarmUp {
  public:
    // Starts the thread; without one, the fonts load when first needed.
    FontWarmUp();
    // Waits for the thread, if it still runs.
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

    // Waits until the configuration is read, so that the GUI thread does not
    // read it a second time alongside.
    void Wait();

  private:
    std::thread m_thread;
};

}  // namespace quarvelo
