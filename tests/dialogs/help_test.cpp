// Help: the window's files, its buttons clicked with the real mouse, unreadable
// files, its layout and its life under the main window. Every test runs in a
// fresh temporary directory holding small help files of its own.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <wx/button.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dialogs/app_icon.h"
#include "dialogs/help.h"
#include "support/error_log.h"
#include "support/gui_test.h"

namespace {

namespace fs = std::filesystem;
using quarvelo::test::PumpEvents;
using quarvelo::test::WaitFor;

using quarvelo::test::ErrorCollector;

const char* const kHelpText = "help: start here\n";
const char* const kVekText = "vek: the rule\n";
const char* const kQuarveloText = "quarvelo: how a game runs\n";
const char* const kControlsText = "controls: menus and buttons\n";

class HelpTest : public testing::Test {
  protected:
    void SetUp() override {
        m_oldDir = wxGetCwd();
        std::string pattern = (fs::temp_directory_path() / "quarvelo-help-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        WriteFile("help.help", kHelpText);
        WriteFile("vek.help", kVekText);
        WriteFile("quarvelo.help", kQuarveloText);
        WriteFile("controls.help", kControlsText);
        ASSERT_TRUE(wxSetWorkingDirectory(m_dir.string()));

        m_oldLog = wxLog::SetActiveTarget(&m_log);
        // Off to the side, so it never covers a help window at (120, 120).
        m_parent = new wxFrame(nullptr, wxID_ANY, "main", wxPoint(700, 60), wxSize(200, 150));
        m_parent->Show();
    }

    void TearDown() override {
        if (m_parent) {
            m_parent->Destroy();
        }
        PumpEvents();
        wxLog::SetActiveTarget(m_oldLog);
        wxSetWorkingDirectory(m_oldDir);
        fs::remove_all(m_dir);
    }

    void WriteFile(const std::string& name, const std::string& text) {
        std::ofstream(m_dir / name, std::ios::binary) << text;
    }

    Help* OpenHelp(wxPoint position = wxPoint(120, 120)) {
        auto* help = new Help(m_parent);
        help->SetPosition(position);
        help->Show(true);
        EXPECT_TRUE(WaitFor([&] { return help->IsShownOnScreen(); })) << "help window shown";
        return help;
    }

    static wxButton* ButtonOf(Help* help, int id) {
        return wxDynamicCast(help->FindWindow(id), wxButton);
    }

    // A real click: pointer to the button's centre, press and release.
    static void Click(wxButton* button) {
        PumpEvents(100);
        wxUIActionSimulator mouse;
        const wxRect rect = button->GetScreenRect();
        mouse.MouseMove(rect.GetLeft() + rect.GetWidth() / 2, rect.GetTop() + rect.GetHeight() / 2);
        PumpEvents();
        mouse.MouseClick();
        PumpEvents();
    }

    wxString m_oldDir;
    fs::path m_dir;
    ErrorCollector m_log;
    wxLog* m_oldLog = nullptr;
    wxWeakRef<wxFrame> m_parent;
};

TEST_F(HelpTest, EveryNewWindowOpensOnHelpHelp) {
    Help* first = new Help(m_parent);
    Help* second = new Help(m_parent);
    EXPECT_FALSE(first->IsShown()) << "the constructor does not show the window";
    first->Show(true);
    second->Show(true);
    for (Help* help : {first, second}) {
        EXPECT_EQ(help->m_text->GetValue(), kHelpText);
        EXPECT_EQ(help->GetTitle(), "Quarvelo version 1.0 - Help");
        EXPECT_EQ(help->GetParent(), m_parent);
        // every size of the program's icon, so the window manager finds the one it wants
        EXPECT_EQ(help->GetIcons().GetIconCount(), QuarveloIcons().GetIconCount());
        for (const int size : {16, 48, 256}) {
            EXPECT_TRUE(
                help->GetIcons().GetIcon(wxSize(size, size), wxIconBundle::FALLBACK_NONE).IsOk())
                << size;
        }
        EXPECT_TRUE(help->m_text->IsMultiLine());
        EXPECT_FALSE(help->m_text->IsEditable());
    }
    EXPECT_TRUE(m_log.m_errors.empty());
}

// Each button reads its file when it is pressed, not when the window opened.
TEST_F(HelpTest, ClickedButtonsShowTheirFilesReadAnew) {
    Help* help = OpenHelp();
    struct Step {
        int button;
        const char* rewriteVekTo;  // written to vek.help before the click
        const char* expected;
    };
    const Step steps[] = {
        {Help::ID_VEK, nullptr, kVekText},
        {Help::ID_CONTROLS, nullptr, kControlsText},
        {Help::ID_VEK, "vek: changed since the last click\n",
         "vek: changed since the last click\n"},
        {Help::ID_QUARVELO, nullptr, kQuarveloText},
    };
    for (const Step& step : steps) {
        if (step.rewriteVekTo) {
            WriteFile("vek.help", step.rewriteVekTo);
        }
        Click(ButtonOf(help, step.button));
        EXPECT_TRUE(WaitFor([&] { return help->m_text->GetValue() == step.expected; }))
            << "after button " << step.button << " the text is \"" << help->m_text->GetValue()
            << "\", expected \"" << step.expected << "\"";
    }
    EXPECT_TRUE(m_log.m_errors.empty());
}

// A file that cannot be read leaves the text alone and says which file it was.
TEST_F(HelpTest, UnreadableFileKeepsTheTextAndLogsAnError) {
    struct Case {
        const char* what;
        int button;
        const char* file;
        bool asDirectory;  // replace the file by a directory of that name
    };
    const Case cases[] = {
        {"missing", Help::ID_QUARVELO, "quarvelo.help", false},
        {"a directory", Help::ID_CONTROLS, "controls.help", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Help* help = new Help(m_parent);
        help->Show(true);
        wxCommandEvent vek(wxEVT_BUTTON, Help::ID_VEK);
        ButtonOf(help, Help::ID_VEK)->ProcessWindowEvent(vek);
        ASSERT_EQ(help->m_text->GetValue(), kVekText);

        fs::remove(m_dir / c.file);
        if (c.asDirectory) {
            fs::create_directory(m_dir / c.file);
        }
        m_log.m_errors.clear();
        wxCommandEvent press(wxEVT_BUTTON, c.button);
        ButtonOf(help, c.button)->ProcessWindowEvent(press);

        EXPECT_EQ(help->m_text->GetValue(), kVekText);
        ASSERT_EQ(m_log.m_errors.size(), 1u);
        EXPECT_TRUE(m_log.m_errors[0].Contains(c.file)) << m_log.m_errors[0];
    }
}

TEST_F(HelpTest, MissingHelpHelpOpensEmptyAndLogsAnError) {
    fs::remove(m_dir / "help.help");
    Help* help = new Help(m_parent);
    EXPECT_EQ(help->m_text->GetValue(), "");
    ASSERT_EQ(m_log.m_errors.size(), 1u);
    EXPECT_TRUE(m_log.m_errors[0].Contains("help.help"));

    // The window still works once a file is there again.
    EXPECT_TRUE(help->ShowFile("vek.help"));
    EXPECT_EQ(help->m_text->GetValue(), kVekText);
}

// Bytes that are not UTF-8 still come through as text rather than as nothing.
TEST_F(HelpTest, NonUtf8FileIsShownNotDropped) {
    WriteFile("vek.help", "caf\xe9 au lait\n");
    Help* help = new Help(m_parent);
    EXPECT_TRUE(help->ShowFile("vek.help"));
    EXPECT_TRUE(help->m_text->GetValue().StartsWith("caf")) << help->m_text->GetValue();
    EXPECT_TRUE(help->m_text->GetValue().Contains("au lait"));
}

TEST_F(HelpTest, CloseButtonClosesOnlyItsOwnWindow) {
    wxWeakRef<Help> clicked = OpenHelp(wxPoint(120, 120));
    wxWeakRef<Help> other = OpenHelp(wxPoint(120, 520));
    Click(ButtonOf(clicked, Help::ID_CLOSE));
    EXPECT_TRUE(WaitFor([&] { return !clicked; })) << "\"close\" destroys its window";
    PumpEvents();
    EXPECT_TRUE(other);
    EXPECT_TRUE(m_parent);
}

TEST_F(HelpTest, ClosingTheParentClosesEveryHelpWindow) {
    std::vector<wxWeakRef<Help>> helps;
    for (int i = 0; i < 3; ++i) {
        helps.emplace_back(OpenHelp());
    }
    m_parent->Close(true);
    EXPECT_TRUE(WaitFor([&] {
        for (const auto& help : helps) {
            if (help) {
                return false;
            }
        }
        return !m_parent;
    })) << "every help window goes with its parent";
}

// The text takes all the room; the buttons stay in one row along the bottom,
// three at the left, "close" at the right, whatever the window's size.
TEST_F(HelpTest, ButtonsStayInARowAtTheBottom) {
    Help* help = OpenHelp();
    EXPECT_EQ(help->GetSize(), wxSize(520, 360));
    EXPECT_EQ(help->GetPosition(), wxPoint(120, 120));

    for (const wxSize size : {wxSize(520, 360), wxSize(800, 600), wxSize(420, 260)}) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        help->SetSize(size);
        help->Layout();
        const wxSize client = help->GetClientSize();
        const wxRect text = help->m_text->GetRect();
        const wxRect vek = ButtonOf(help, Help::ID_VEK)->GetRect();
        const wxRect quarvelo = ButtonOf(help, Help::ID_QUARVELO)->GetRect();
        const wxRect controls = ButtonOf(help, Help::ID_CONTROLS)->GetRect();
        const wxRect close = ButtonOf(help, Help::ID_CLOSE)->GetRect();

        EXPECT_EQ(text.GetPosition(), wxPoint(5, 5));
        EXPECT_EQ(text.GetWidth(), client.x - 10);
        for (const wxRect& button : {vek, quarvelo, controls, close}) {
            EXPECT_EQ(button.GetTop(), vek.GetTop());
            EXPECT_EQ(button.GetBottom() + 1 + 5, client.y) << "buttons at the bottom";
        }
        EXPECT_EQ(text.GetBottom() + 1 + 10, vek.GetTop()) << "the text takes the rest";
        EXPECT_EQ(vek.GetLeft(), 5);
        EXPECT_EQ(quarvelo.GetLeft(), vek.GetRight() + 1 + 10);
        EXPECT_EQ(controls.GetLeft(), quarvelo.GetRight() + 1 + 10);
        EXPECT_EQ(close.GetRight() + 1 + 5, client.x) << "\"close\" at the right edge";
    }
}

}  // namespace
