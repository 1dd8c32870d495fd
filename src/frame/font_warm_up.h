// FontWarmUp: loads the fonts on a second thread while the main window's GTK
// window is made. The first label laid out would otherwise read the font
// configuration and load its font on the GUI thread, in line, after the
// theme: together the largest cost of showing the window after those every
// wx program has.
#pragma once

#include <memory>
#include <thread>

namespace quarvelo {

class FontWarmUp {
  public:
    // Starts the thread, which reads the font configuration; without a
    // thread, GTK does all of it when first needed.
    FontWarmUp();
    // Waits for the thread; what it loaded and was not handed over is
    // dropped.
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

    // Tells the thread which font GTK's widgets use, so that it loads it as
    // well. GUI thread only, once GTK is up: it reads GTK's settings, which
    // loads the theme the first window would load anyway.
    void LoadWidgetFont();

    // Waits for the thread, then gives GTK the fonts it loaded, for every
    // widget made from then on.
    void Wait();

  private:
    // Tells the thread there is no font to load, if nothing was, and waits
    // for it to end.
    void Join();

    struct Shared;
    std::unique_ptr<Shared> m_shared;
    std::thread m_thread;
};

}  // namespace quarvelo
