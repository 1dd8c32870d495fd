// main() of the GUI test programs: an X display of the program's own, a
// working directory of its own holding the game's files, a wx application
// with no window of its own, then GoogleTest. With their own display and
// folder, test programs run side by side.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include <stdlib.h>

#include "support/game_directory.h"
#include "support/own_display.h"

namespace {

class TestApp : public wxApp {
  public:
    bool OnInit() override {
        // Logged errors go to stderr: a modal log box would stall a test run.
        delete wxLog::SetActiveTarget(new wxLogStderr);
        wxInitAllImageHandlers();
        return true;
    }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs neither display nor toolkit.
    if (::testing::GTEST_FLAG(list_tests)) {
        return RUN_ALL_TESTS();
    }
    // No test plays to a sound card; the sound tests pick SDL's disk driver.
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    quarvelo::test::OwnDisplay display;
    if (!display.Start()) {
        return 1;
    }
    quarvelo::test::GameDirectory directory(quarvelo::test::GameDirectory::Files::kGameFiles);
    if (!directory.Entered()) {
        return 1;
    }
    wxApp::SetInstance(new TestApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        return 1;
    }
    const int result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
