// The Help menu of the main window: How to Play opens help windows that live
// and die with the main window, Credits plays its applause and shows who made
// the game, About shows the version. The help texts are checked against the
// real menus and buttons so that they cannot drift apart.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <memory>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/textfile.h>
#include <wx/tokenzr.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include "dialogs/help_window.h"
#include "frame_fixture.h"
#include "support/disk_audio.h"
#include "support/error_log.h"

namespace {

using quarvelo::test::PumpEvents;
using quarvelo::test::WaitFor;

// What a message box showed, filled in when the box is answered.
struct ShownMessage {
    bool shown = false;
    wxString message;
    wxString caption;
    long style = 0;
    wxWindow* parent = nullptr;

    std::vector<wxString> Lines() const {
        // wxTOKEN_RET_EMPTY_ALL keeps empty lines, which the credits use.
        wxArrayString parts = wxStringTokenize(message, "\n", wxTOKEN_RET_EMPTY_ALL);
        return std::vector<wxString>(parts.begin(), parts.end());
    }
};

// Answers a message box with OK after noting what it showed.
class ExpectMessage : public wxExpectModal<wxMessageDialog> {
  public:
    explicit ExpectMessage(ShownMessage* shown)
        : wxExpectModal<wxMessageDialog>(wxID_OK), m_shown(shown) {}

  protected:
    int OnInvoked(wxMessageDialog* dlg) const override {
        m_shown->shown = true;
        m_shown->message = dlg->GetMessage();
        m_shown->caption = dlg->GetTitle();
        m_shown->style = dlg->GetMessageDialogStyle();
        m_shown->parent = dlg->GetParent();
        return wxID_OK;
    }

  private:
    ShownMessage* m_shown;
};

using quarvelo::test::ErrorCollector;

// Every help window open now, in the order they were created.
std::vector<HelpWindow*> OpenHelpWindows() {
    std::vector<HelpWindow*> helps;
    for (wxWindow* window : wxTopLevelWindows) {
        if (auto* help = dynamic_cast<HelpWindow*>(window); help && !help->IsBeingDeleted()) {
            helps.push_back(help);
        }
    }
    return helps;
}

std::string ReadFile(const wxString& name) {
    std::ifstream in(name.ToStdString(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const wxString& name, const std::string& text) {
    std::ofstream(name.ToStdString(), std::ios::binary | std::ios::trunc) << text;
}

class HelpCommandsTest : public FrameTest {
  protected:
    ShownMessage ChooseAndAnswer(int id) {
        ShownMessage shown;
        wxTEST_DIALOG(Choose(id), ExpectMessage(&shown));
        EXPECT_TRUE(shown.shown) << "command " << id << " showed no message box";
        return shown;
    }

    // A real click on one of a help window's buttons.
    static void ClickHelpButton(HelpWindow* help, int id) {
        auto* button = dynamic_cast<wxButton*>(help->FindWindow(id));
        ASSERT_NE(button, nullptr) << "help button " << id;
        quarvelo::test::ClickCentreOf(button);
    }
};

TEST_F(HelpCommandsTest, HowToPlayOpensOneMoreIndependentHelpWindowEachTime) {
    ASSERT_TRUE(OpenHelpWindows().empty());
    const wxString firstPage = ReadFile("help.help");
    ASSERT_FALSE(firstPage.empty());

    Choose(ID_HOW_TO_PLAY);
    Choose(ID_HOW_TO_PLAY);
    const std::vector<HelpWindow*> helps = OpenHelpWindows();
    ASSERT_EQ(helps.size(), 2u);
    for (HelpWindow* help : helps) {
        EXPECT_EQ(help->GetParent(), m_frame);
        EXPECT_TRUE(help->IsShown());
        EXPECT_EQ(help->m_text->GetValue(), firstPage);
    }
    EXPECT_TRUE(WaitFor([&] { return helps[1]->IsShownOnScreen(); }));

    // The main window stays usable beside them: no help window is modal.
    EXPECT_TRUE(m_frame->IsEnabled());

    // Drive the newer window, which lies on top, with the real mouse.
    HelpWindow* driven = helps[1];
    driven->Raise();
    const struct {
        int button;
        const char* rewriteVekTo;  // written to vek.help before the click
        const char* expectedFile;  // what the window must show afterwards
    } steps[] = {
        {HelpWindow::ID_VEK, nullptr, "vek.help"},
        {HelpWindow::ID_CONTROLS, nullptr, "controls.help"},
        {HelpWindow::ID_VEK, "the rule, rewritten while the window was open\n", "vek.help"},
    };
    for (const auto& step : steps) {
        if (step.rewriteVekTo) {
            WriteFile("vek.help", step.rewriteVekTo);
        }
        const wxString expected = ReadFile(step.expectedFile);
        ClickHelpButton(driven, step.button);
        EXPECT_TRUE(WaitFor([&] { return driven->m_text->GetValue() == expected; }))
            << "button " << step.button << " should show " << step.expectedFile;
    }
    EXPECT_EQ(helps[0]->m_text->GetValue(), firstPage) << "the other window is left alone";

    // A missing page leaves the text in place and says which file it was.
    ASSERT_TRUE(wxRemoveFile("quarvelo.help"));
    ErrorCollector errors;
    {
        quarvelo::test::LogTo logTo(&errors);
        ClickHelpButton(driven, HelpWindow::ID_QUARVELO);
        WaitFor("an error for the missing quarvelo.help", [&] { return !errors.m_errors.empty(); });
    }
    EXPECT_EQ(driven->m_text->GetValue(), ReadFile("vek.help"));
    for (const wxString& error : errors.m_errors) {
        EXPECT_TRUE(error.Contains("quarvelo.help")) << error;
    }
}

// Closing the main window, by the Exit command or by its close box, takes
// every help window with it.
class ClosingTheMainWindow : public HelpCommandsTest, public testing::WithParamInterface<bool> {};

TEST_P(ClosingTheMainWindow, ClosesEveryHelpWindow) {
    const bool byExit = GetParam();
    for (int i = 0; i < 3; ++i) {
        Choose(ID_HOW_TO_PLAY);
    }
    std::vector<wxWeakRef<HelpWindow>> helps;
    for (HelpWindow* help : OpenHelpWindows()) {
        helps.emplace_back(help);
    }
    ASSERT_EQ(helps.size(), 3u);
    Choose(ID_HOW_TO_PLAY);
    ASSERT_EQ(OpenHelpWindows().size(), 4u);
    // One window closed by its own button before the main window goes.
    HelpWindow* closedFirst = OpenHelpWindows().back();
    wxCommandEvent close(wxEVT_BUTTON, HelpWindow::ID_CLOSE);
    closedFirst->FindWindow(HelpWindow::ID_CLOSE)->ProcessWindowEvent(close);
    ASSERT_TRUE(WaitFor([] { return OpenHelpWindows().size() == 3u; }));

    wxWeakRef<QuarveloFrame> frame = m_frame;
    if (byExit) {
        Choose(ID_EXIT);
    } else {
        m_frame->Close();  // as the title bar's close box does: not forced
    }
    m_frame = nullptr;  // closing destroys it; the fixture must not
    const bool gone = WaitFor([&] { return !frame; });
    if (frame) {
        frame->Destroy();
    }
    ASSERT_TRUE(gone) << "the main window was not destroyed";

    for (const auto& help : helps) {
        EXPECT_FALSE(help) << "a help window outlived the main window";
    }
    for (wxWindow* window : wxTopLevelWindows) {
        EXPECT_EQ(dynamic_cast<HelpWindow*>(window), nullptr)
            << "a help window is still a top-level window";
    }
}

INSTANTIATE_TEST_SUITE_P(ByExitOrCloseBox, ClosingTheMainWindow, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "ExitCommand" : "CloseBox";
                         });

TEST_F(HelpCommandsTest, CreditsNameTheAuthorTheAddressAndEveryoneThanked) {
    const ShownMessage credits = ChooseAndAnswer(ID_CREDITS);
    EXPECT_EQ(credits.caption, "Quarvelo version 1.0 - Credits");
    EXPECT_EQ(credits.parent, m_frame);
    EXPECT_TRUE(credits.style & wxOK);
    EXPECT_TRUE(credits.style & wxCENTRE);

    const std::vector<wxString> lines = credits.Lines();
    const char* const thanks[] = {
        "designing some of the graphics",
        "testing",
        "testing",
        "telling the author about the class library",
        "sharing sound effects",
        "inventing the card game",
    };
    ASSERT_EQ(lines.size(), 4 + std::size(thanks)) << credits.message;

    wxString author;
    EXPECT_TRUE(lines[0].StartsWith("This game was made by ", &author)) << lines[0];
    EXPECT_FALSE(author.Trim().empty()) << "the author is named";
    EXPECT_TRUE(lines[1].Contains("://") && !lines[1].Contains(" ")) << "an address: " << lines[1];
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "I would like to thank the following people:");

    std::set<wxString> testers;
    for (size_t i = 0; i < std::size(thanks); ++i) {
        const wxString& line = lines[4 + i];
        const wxString suffix = wxString(" - for ") + thanks[i];
        EXPECT_TRUE(line.EndsWith(suffix)) << line << " should end with \"" << suffix << "\"";
        const wxString name = line.Left(line.length() - suffix.length());
        EXPECT_FALSE(name.empty() || name.StartsWith(" ") || name.EndsWith(" ")) << line;
        if (thanks[i] == std::string("testing")) {
            testers.insert(name);
        }
    }
    EXPECT_EQ(testers.size(), 2u) << "two different people tested the game";
}

TEST_F(HelpCommandsTest, AboutShowsVersionZeroPointOneUnderTheOnePointZeroCaption) {
    const ShownMessage about = ChooseAndAnswer(wxID_ABOUT);
    EXPECT_EQ(about.caption, "Quarvelo version 1.0 - About");
    EXPECT_EQ(about.parent, m_frame);
    EXPECT_TRUE(about.style & wxOK);
    EXPECT_TRUE(about.style & wxICON_INFORMATION);

    const std::vector<wxString> lines = about.Lines();
    ASSERT_EQ(lines.size(), 3u) << about.message;
    EXPECT_EQ(lines[0], "Quarvelo version 0.1");
    wxString author, contact;
    EXPECT_TRUE(lines[1].StartsWith("this is a free game made by ", &author)) << lines[1];
    EXPECT_FALSE(author.Trim().empty());
    EXPECT_TRUE(lines[2].StartsWith("please mail comments or bugs to ", &contact)) << lines[2];
    EXPECT_TRUE(contact.Contains("@") && !contact.Contains(" ")) << "a mail address: " << contact;
    EXPECT_EQ(m_frame->GetTitle(), "Quarvelo version 1.0");
}

// Credits with SDL's disk driver: whatever reaches the "speakers" lands in a
// file, so silence is an absent file and the applause is loud samples in it.
class CreditsSoundTest : public HelpCommandsTest {
  protected:
    // Made before the frame, so no sound of the frame reaches another driver.
    void BeforeFrame() override { m_audio = std::make_unique<quarvelo::test::DiskAudio>(); }
    void TearDown() override {
        m_audio.reset();
        HelpCommandsTest::TearDown();
    }
    size_t LoudSamples() const { return m_audio->Read().loud; }

    std::unique_ptr<quarvelo::test::DiskAudio> m_audio;
};

TEST_F(CreditsSoundTest, ApplausePlaysOnlyWithPlaySoundOn) {
    // Off first: the device must never open, so not even silence is written.
    Choose(ID_TOGGLE_SOUND);
    ASSERT_FALSE(m_frame->PlaySoundOn());
    ChooseAndAnswer(ID_CREDITS);
    PumpEvents(300);
    m_frame->Sound().Finish();
    EXPECT_FALSE(m_audio->Written()) << "Credits played with Play Sound off";

    Choose(ID_TOGGLE_SOUND);
    ASSERT_TRUE(m_frame->PlaySoundOn());
    ChooseAndAnswer(ID_CREDITS);
    EXPECT_TRUE(WaitFor([&] { return LoudSamples() > 1000; }))
        << "no applause reached the output with Play Sound on";
}

// Key and modifiers of a menu item's accelerator as the help texts write
// them, "Ctrl-N"; empty when the item has none.
wxString AcceleratorText(wxMenuItem* item) {
    wxAcceleratorEntry* accel = item->GetAccel();
    if (!accel) {
        return "";
    }
    wxString text;
    if (accel->GetFlags() & wxACCEL_CTRL) {
        text += "Ctrl-";
    }
    if (accel->GetFlags() & wxACCEL_ALT) {
        text += "Alt-";
    }
    if (accel->GetFlags() & wxACCEL_SHIFT) {
        text += "Shift-";
    }
    text += wxString(wxUniChar(accel->GetKeyCode())).Upper();
    delete accel;
    return text;
}

// controls.help names every menu, menu item, shortcut and button of the main
// window, each on a line of its own, and no shortcut that the menus lack.
TEST_F(HelpCommandsTest, ControlsHelpMatchesTheRealMenusAndButtons) {
    wxTextFile file("controls.help");
    ASSERT_TRUE(file.Open());
    std::set<wxString> lines;
    for (size_t i = 0; i < file.GetLineCount(); ++i) {
        lines.insert(wxString(file[i]).Strip(wxString::both));
    }

    wxMenuBar* bar = m_frame->GetMenuBar();
    std::map<wxString, wxString> shortcuts;  // "Ctrl-N" -> "Start New Game"
    int items = 0;
    for (size_t m = 0; m < bar->GetMenuCount(); ++m) {
        const wxString menu = bar->GetMenuLabelText(m);
        EXPECT_TRUE(lines.count("The " + menu + " menu")) << "no heading for menu " << menu;
        for (wxMenuItem* item : bar->GetMenu(m)->GetMenuItems()) {
            if (item->IsSeparator()) {
                continue;
            }
            ++items;
            const wxString label = item->GetItemLabelText();
            const wxString accel = AcceleratorText(item);
            const wxString expected = accel.empty() ? label : label + " - " + accel;
            EXPECT_TRUE(lines.count(expected))
                << "controls.help lacks the line \"" << expected << "\"";
            if (!accel.empty()) {
                shortcuts[accel] = label;
            }
        }
    }
    EXPECT_EQ(items, 13);

    int buttons = 0;
    for (wxWindow* child : m_frame->GetChildren()) {
        if (auto* button = dynamic_cast<wxButton*>(child)) {
            ++buttons;
            EXPECT_TRUE(lines.count(button->GetLabel()))
                << "controls.help lacks the button \"" << button->GetLabel() << "\"";
        }
    }
    EXPECT_EQ(buttons, 3);

    // The other way round: a shortcut the help promises must exist, on the
    // item the help puts it on.
    const std::regex shortcutLine("(.+) - ((Ctrl|Alt|Shift)-.+)");
    int promised = 0;
    for (const wxString& line : lines) {
        std::smatch match;
        const std::string text = line.ToStdString();
        if (!std::regex_match(text, match, shortcutLine)) {
            continue;
        }
        ++promised;
        const auto found = shortcuts.find(wxString(match[2].str()));
        ASSERT_NE(found, shortcuts.end())
            << "the help names " << match[2].str() << ", no menu item has it";
        EXPECT_EQ(found->second, wxString(match[1].str())) << match[2].str();
    }
    EXPECT_EQ(promised, static_cast<int>(shortcuts.size()));
}

}  // namespace
