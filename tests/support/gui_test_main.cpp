// main() of the GUI test programs: an X display of the program's own, a wx
// application with no window of its own, then GoogleTest, each test in a
// fresh working directory holding the game's files. With their own display
// and folders, test programs run side by side, and what one test writes or
// leaves open never reaches the next.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/toplevel.h>

#include <stdlib.h>

#include <cstdio>
#include <optional>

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

// Gives each test a fresh working directory with the game's files, and
// closes any window a test left open before the next one starts.
class FreshDirectoryPerTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        m_directory.emplace(quarvelo::test::GameDirectory::Files::kGameFiles);
        if (!m_directory->Entered()) {
            ADD_FAILURE() << "no working directory of the test's own";
        }
    }
    void OnTestEnd(const ::testing::TestInfo& test) override {
        if (wxTheApp != nullptr) {
            // Idle time deletes the windows closed already.
            wxTheApp->ProcessPendingEvents();
            wxTheApp->ProcessIdle();
            for (wxWindow* window : wxTopLevelWindows) {
                if (!window->IsBeingDeleted()) {
                    std::fprintf(stderr, "%s.%s left the window \"%s\" open\n",
                                 test.test_suite_name(), test.name(),
                                 window->GetLabel().utf8_string().c_str());
                    window->Destroy();
                }
            }
            wxTheApp->ProcessIdle();
        }
        m_directory.reset();
    }

    std::optional<quarvelo::test::GameDirectory> m_directory;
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
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshDirectoryPerTest);
    wxApp::SetInstance(new TestApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        return 1;
    }
    const int result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
