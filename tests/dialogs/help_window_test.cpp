// HelpWindow: the window's files, its buttons clicked with the real mouse, unreadable
// files and files that are not plain files, texts that are not UTF-8, its
// layout and its life under the main window. Every test runs in a fresh
// temporary directory holding small help files of its own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/arrstr.h>
#include <wx/button.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "dialogs/app_icon.h"
#include "dialogs/help_window.h"
#include "dialogs/new_game_dialog.h"
#include "support/error_log.h"
#include "support/game_directory.h"
#include "support/gtk_output.h"
#include "support/gui_test.h"
#include "support/odd_files.h"
#include "support/window_sizes.h"

namespace {

namespace fs = std::filesystem;
using quarvelo::test::PumpEvents;
using quarvelo::test::WaitFor;

using quarvelo::test::ErrorCollector;
using quarvelo::test::HasGtkComplaint;
using quarvelo::test::StderrCapture;

const char* const kHelpText = "help: start here\n";
const char* const kVekText = "vek: the rule\n";
const char* const kQuarveloText = "quarvelo: how a game runs\n";
const char* const kControlsText = "controls: menus and buttons\n";

class HelpTest : public quarvelo::test::GameDirectoryTest {
  protected:
    void SetUp() override {
        GameDirectoryTest::SetUp();
        WriteFile("help.help", kHelpText);
        WriteFile("vek.help", kVekText);
        WriteFile("quarvelo.help", kQuarveloText);
        WriteFile("controls.help", kControlsText);
        // Off to the side, so it never covers a help window at (120, 120).
        m_parent = new wxFrame(nullptr, wxID_ANY, "main", wxPoint(700, 60), wxSize(200, 150));
        m_parent->Show();
    }

    void TearDown() override {
        if (m_parent) {
            m_parent->Destroy();
            EXPECT_TRUE(WaitFor("the main window gone", [this] { return !m_parent; }));
        }
        GameDirectoryTest::TearDown();
    }

    void WriteFile(const std::string& name, const std::string& text) {
        std::ofstream(m_dir / name, std::ios::binary) << text;
    }

    HelpWindow* OpenHelp(wxPoint position = wxPoint(120, 120)) {
        auto* help = new HelpWindow(m_parent);
        help->SetPosition(position);
        help->Show(true);
        EXPECT_TRUE(WaitFor([&] { return help->IsShownOnScreen(); })) << "help window shown";
        return help;
    }

    static wxButton* ButtonOf(HelpWindow* help, int id) {
        return dynamic_cast<wxButton*>(help->FindWindow(id));
    }

    // A real click: pointer to the button's centre, press and release.
    static void Click(wxButton* button) { quarvelo::test::ClickCentreOf(button); }

    wxWeakRef<wxFrame> m_parent;
};

TEST_F(HelpTest, EveryNewWindowOpensOnHelpHelp) {
    HelpWindow* first = new HelpWindow(m_parent);
    HelpWindow* second = new HelpWindow(m_parent);
    EXPECT_FALSE(first->IsShown()) << "the constructor does not show the window";
    first->Show(true);
    second->Show(true);
    for (HelpWindow* help : {first, second}) {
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
    HelpWindow* help = OpenHelp();
    struct Step {
        int button;
        const char* rewriteVekTo;  // written to vek.help before the click
        const char* expected;
    };
    const Step steps[] = {
        {HelpWindow::ID_VEK, nullptr, kVekText},
        {HelpWindow::ID_CONTROLS, nullptr, kControlsText},
        {HelpWindow::ID_VEK, "vek: changed since the last click\n",
         "vek: changed since the last click\n"},
        {HelpWindow::ID_QUARVELO, nullptr, kQuarveloText},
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
        {"missing", HelpWindow::ID_QUARVELO, "quarvelo.help", false},
        {"a directory", HelpWindow::ID_CONTROLS, "controls.help", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HelpWindow* help = new HelpWindow(m_parent);
        help->Show(true);
        wxCommandEvent vek(wxEVT_BUTTON, HelpWindow::ID_VEK);
        ButtonOf(help, HelpWindow::ID_VEK)->ProcessWindowEvent(vek);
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
    HelpWindow* help = new HelpWindow(m_parent);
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
    HelpWindow* help = new HelpWindow(m_parent);
    EXPECT_TRUE(help->ShowFile("vek.help"));
    EXPECT_TRUE(help->m_text->GetValue().StartsWith("caf")) << help->m_text->GetValue();
    EXPECT_TRUE(help->m_text->GetValue().Contains("au lait"));
}

TEST_F(HelpTest, CloseButtonClosesOnlyItsOwnWindow) {
    wxWeakRef<HelpWindow> clicked = OpenHelp(wxPoint(120, 120));
    wxWeakRef<HelpWindow> other = OpenHelp(wxPoint(120, 520));
    Click(ButtonOf(clicked, HelpWindow::ID_CLOSE));
    EXPECT_TRUE(WaitFor([&] { return !clicked; })) << "\"close\" destroys its window";
    PumpEvents();
    EXPECT_TRUE(other);
    EXPECT_TRUE(m_parent);
}

// Escape closes the window as "close" does, whichever of its controls has
// the keyboard: the text or a button. The other help window stays.
TEST_F(HelpTest, EscapeClosesOnlyItsOwnWindow) {
    const struct {
        const char* what;
        std::function<wxWindow*(HelpWindow*)> focus;  // clicked before Escape
    } cases[] = {
        {"in the text", [](HelpWindow* help) -> wxWindow* { return help->m_text; }},
        {"on a button",
         [](HelpWindow* help) -> wxWindow* { return ButtonOf(help, HelpWindow::ID_VEK); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        wxWeakRef<HelpWindow> pressed = OpenHelp(wxPoint(120, 120));
        wxWeakRef<HelpWindow> other = OpenHelp(wxPoint(120, 520));
        wxWindow* focus = c.focus(pressed);
        quarvelo::test::ClickCentreOf(focus);
        ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == focus; })) << "focus taken";
        wxUIActionSimulator keys;
        keys.Char(WXK_ESCAPE);
        EXPECT_TRUE(WaitFor([&] { return !pressed; })) << "Escape destroys its window";
        PumpEvents();
        EXPECT_TRUE(other);
        EXPECT_TRUE(m_parent);
        if (other) {
            other->Destroy();
        }
        ASSERT_TRUE(WaitFor([&] { return !other; }));
    }
}

TEST_F(HelpTest, ClosingTheParentClosesEveryHelpWindow) {
    std::vector<wxWeakRef<HelpWindow>> helps;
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

// Every help window is 520x360 at (120, 120) with its frame, the first one
// after a dialog too: a window manager frames a dialog differently, and wx
// must not take the one for the other.
TEST_F(HelpTest, EveryWindowIs520By360At120By120WithItsFrame) {
    {
        NewGameDialog dialog(m_parent, 4, 3);
        dialog.Show();
        ASSERT_TRUE(WaitFor("the dialog framed", [&] {
            return !quarvelo::test::WindowManagerRuns() ||
                   dialog.GetSize() != dialog.GetClientSize();
        }));
    }
    for (const char* which : {"the first help window", "the second help window"}) {
        HelpWindow* help = OpenHelp();
        quarvelo::test::ExpectWholeWindowAt(help, wxRect(120, 120, 520, 360), which);
        help->Destroy();
        PumpEvents();
    }
}

// The text takes all the room; the buttons stay in one row along the bottom,
// three at the left, "close" at the right, whatever the window's size.
TEST_F(HelpTest, ButtonsStayInARowAtTheBottom) {
    HelpWindow* help = OpenHelp();
    EXPECT_EQ(help->GetSize(), wxSize(520, 360));
    EXPECT_EQ(help->GetPosition(), wxPoint(120, 120));

    for (const wxSize size : {wxSize(520, 360), wxSize(800, 600), wxSize(420, 260)}) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        help->SetSize(size);
        help->Layout();
        const wxSize client = help->GetClientSize();
        const wxRect text = help->m_text->GetRect();
        const wxRect vek = ButtonOf(help, HelpWindow::ID_VEK)->GetRect();
        const wxRect quarvelo = ButtonOf(help, HelpWindow::ID_QUARVELO)->GetRect();
        const wxRect controls = ButtonOf(help, HelpWindow::ID_CONTROLS)->GetRect();
        const wxRect close = ButtonOf(help, HelpWindow::ID_CLOSE)->GetRect();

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

// Texts that are not UTF-8 are read as Windows-1252; NUL bytes, which GTK
// refuses even in valid UTF-8, are left out. GTK never complains.
TEST_F(HelpTest, TextsThatAreNotUtf8ShowAsWindows1252) {
    const struct {
        const char* what;
        std::string bytes;
        const char* shown;  // UTF-8
    } cases[] = {
        {"Windows-1252 letters and marks",
         "caf\xe9 co\xfbte 5 \x80, \x93"
         "bien\x94 \x85\n",
         "caf\xC3\xA9 co\xC3\xBBte 5 \xE2\x82\xAC, \xE2\x80\x9C"
         "bien\xE2\x80\x9D "
         "\xE2\x80\xA6\n"},
        {"the five bytes Windows-1252 leaves undefined",
         "a\x81"
         "b\x8d"
         "c\x8f"
         "d\x90"
         "e\x9d",
         "a\xEF\xBF\xBD"
         "b\xEF\xBF\xBD"
         "c\xEF\xBF\xBD"
         "d\xEF\xBF\xBD"
         "e\xEF\xBF\xBD"},
        {"Latin-1 letters above 0x9F", "\xa0\xc4\xd6\xdc\xdf\xff",
         "\xC2\xA0\xC3\x84\xC3\x96\xC3\x9C\xC3\x9F\xC3\xBF"},
        {"UTF-8 stays as it is", "Zo\xC3\xAB \xE2\x82\xAC \xF0\x9F\x83\x8F",
         "Zo\xC3\xAB \xE2\x82\xAC \xF0\x9F\x83\x8F"},
        {"noncharacters are UTF-8 too", "\xEF\xBF\xBE \xEF\xB7\x90 \xF4\x8F\xBF\xBF",
         "\xEF\xBF\xBE \xEF\xB7\x90 \xF4\x8F\xBF\xBF"},
        {"NUL bytes in UTF-8", std::string("Zo\xC3\xAB\0 ok\0", 8), "Zo\xC3\xAB ok"},
        {"NUL bytes in Windows-1252", std::string("\0caf\xe9\0", 6), "caf\xC3\xA9"},
        // One bad byte makes the whole file Windows-1252, as for old names.
        {"damaged UTF-8", "caf\xC3\xA9 \xff", "caf\xC3\x83\xC2\xA9 \xC3\xBF"},
    };
    HelpWindow* help = OpenHelp();
    StderrCapture capture;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile("vek.help", c.bytes);
        EXPECT_TRUE(help->ShowFile("vek.help"));
        EXPECT_EQ(help->m_text->GetValue(), wxString::FromUTF8(c.shown));
        EXPECT_EQ(HelpText(c.bytes), c.shown);
    }
    help->Refresh();
    help->Update();
    PumpEvents(100);
    const std::string output = capture.Finish();
    EXPECT_FALSE(HasGtkComplaint(output)) << output;
    EXPECT_TRUE(m_log.m_errors.empty());
}

// A paragraph or a word too long to lay out quickly is shown in pieces, a
// paragraph broken after a space; every character of the file is still
// there, and paragraphs within the lengths are left as they are.
TEST(HelpTextTest, LongParagraphsAreBrokenIntoPieces) {
    const std::size_t most = HelpWindow::kMaxParagraphChars;
    const std::size_t longest = HelpWindow::kMaxWordChars;
    auto repeat = [](const std::string& unit, std::size_t times) {
        std::string text;
        for (std::size_t i = 0; i < times; ++i) {
            text += unit;
        }
        return text;
    };
    const std::string e = "\xC3\xA9";  // a letter of two bytes
    const struct {
        const char* what;
        std::string text;  // UTF-8
        std::string shown;
    } cases[] = {
        {"as long as allowed", repeat("word ", most / 5), repeat("word ", most / 5)},
        {"short lines, any ends", repeat("a line\r\n", most) + repeat("b\rc\n", most),
         repeat("a line\r\n", most) + repeat("b\rc\n", most)},
        {"one character more, broken after the last space", repeat("word ", most / 5) + "x",
         repeat("word ", most / 5) + "\nx"},
        {"a word across the length goes whole to the next piece",
         repeat("word ", most / 5 - 1) + "long-word tail",
         repeat("word ", most / 5 - 1) + "\nlong-word tail"},
        {"a run without a space: after its length, counted in characters",
         repeat(e, longest) + repeat(e, longest) + e,
         repeat(e, longest) + "\n" + repeat(e, longest) + "\n" + e},
        {"a run too long within a paragraph", "a " + repeat("x", longest + 5) + " b",
         "a " + repeat("x", longest) + "\nxxxxx b"},
        {"each paragraph on its own", repeat("x", longest) + "\n" + repeat("y", longest + 1),
         repeat("x", longest) + "\n" + repeat("y", longest) + "\ny"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(HelpText(c.text) == c.shown);
    }

    // One paragraph as large as a file may be: every piece within the length.
    std::string words;
    while (words.size() < HelpWindow::kMaxFileBytes) {
        words += "vek ";
        words += e;
        words += "t\t";
    }
    const std::string shown = HelpText(words);
    std::string joined = shown;
    joined.erase(std::remove(joined.begin(), joined.end(), '\n'), joined.end());
    EXPECT_TRUE(joined == words) << "nothing but line breaks added";
    const wxArrayString lines = wxSplit(wxString::FromUTF8(shown), '\n', '\0');
    EXPECT_GT(lines.size(), wxString::FromUTF8(words).length() / most);
    for (const wxString& line : lines) {
        ASSERT_LE(line.length(), most);
    }
}

// Whatever the bytes, the text GTK gets is valid UTF-8 without NUL.
TEST(HelpTextTest, EveryByteGivesTextGtkTakes) {
    const unsigned seed = std::random_device()();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 2000; ++round) {
        std::string bytes(round % 64, '\0');
        for (char& b : bytes) {
            b = static_cast<char>(byte(random));
        }
        if (round < 256) {
            bytes = std::string(1, static_cast<char>(round));
        }
        const std::string text = HelpText(bytes);
        const wxString shown = wxString::FromUTF8(text);
        ASSERT_EQ(text.find('\0'), std::string::npos) << "seed " << seed << ", round " << round;
        ASSERT_TRUE(text.empty() || !shown.empty())
            << "not valid UTF-8 (seed " << seed << ", round " << round << ")";
        ASSERT_EQ(shown.utf8_string(), text) << "seed " << seed << ", round " << round;
    }
}

// A file of random bytes shows as something, and GTK says nothing about it.
// First a check that the capture hears GTK when it does complain.
TEST_F(HelpTest, RandomBytesShowSomethingAndGtkSaysNothing) {
    HelpWindow* help = OpenHelp();
    {
        auto* scratch = new wxTextCtrl(help, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                                       wxTE_MULTILINE | wxTE_READONLY);
        StderrCapture control;
        scratch->ChangeValue(wxString("a\0b", 3));
        const std::string heard = control.Finish();
        EXPECT_TRUE(HasGtkComplaint(heard)) << "the capture does not hear GTK: " << heard;
        scratch->Destroy();
    }

    const unsigned seed = std::random_device()();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string bytes = "random:";
    for (int i = 0; i < 8192; ++i) {
        bytes += static_cast<char>(byte(random));
    }
    bytes += "\xff";  // never valid UTF-8
    WriteFile("vek.help", bytes);

    StderrCapture capture;
    EXPECT_TRUE(help->ShowFile("vek.help")) << "seed " << seed;
    help->Refresh();
    help->Update();
    PumpEvents(100);
    const std::string output = capture.Finish();
    EXPECT_FALSE(HasGtkComplaint(output)) << "seed " << seed << ": " << output;

    const wxString shown = help->m_text->GetValue();
    EXPECT_TRUE(shown.StartsWith("random:")) << "seed " << seed;
    EXPECT_EQ(shown.Find(wxUniChar(0)), wxNOT_FOUND) << "seed " << seed;
    // One character for each byte but the NULs, besides the line breaks put
    // into runs without a space too long to wrap.
    const auto added =
        std::count(shown.begin(), shown.end(), '\n') - std::count(bytes.begin(), bytes.end(), '\n');
    EXPECT_LE(added, static_cast<long>(bytes.size() / HelpWindow::kMaxWordChars))
        << "seed " << seed;
    EXPECT_EQ(shown.length() - added, bytes.size() - std::count(bytes.begin(), bytes.end(), '\0'))
        << "seed " << seed;
    EXPECT_TRUE(m_log.m_errors.empty());
}

// A help file that is not a plain file, or too large to be a help text, is
// refused before it is read: the text stays and the log says why. A file that
// blocked the window would end the test by the alarm.
TEST_F(HelpTest, FilesThatAreNotPlainKeepTheTextAndSayWhy) {
    const fs::path file = m_dir / "controls.help";
    int writer = -1;
    std::vector<quarvelo::test::OddFile> cases = quarvelo::test::NotPlainFiles(file, writer);
    cases.push_back({"one byte past the cap",
                     [&] {
                         quarvelo::test::MakeSparseFile(
                             file, static_cast<off_t>(HelpWindow::kMaxFileBytes) + 1);
                     },
                     "is larger than 65536 bytes"});
    HelpWindow* help = OpenHelp();
    ::alarm(30);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(help->ShowFile("vek.help"));
        fs::remove_all(file);
        c.make();
        m_log.m_errors.clear();
        EXPECT_FALSE(help->ShowFile("controls.help"));
        EXPECT_EQ(help->m_text->GetValue(), kVekText);
        ASSERT_EQ(m_log.m_errors.size(), 1u);
        EXPECT_TRUE(m_log.m_errors[0].Contains("controls.help")) << m_log.m_errors[0];
        EXPECT_TRUE(m_log.m_errors[0].Contains(c.reason)) << m_log.m_errors[0];
        if (writer >= 0) {
            ::close(writer);
            writer = -1;
        }
    }
    ::alarm(0);

    // A text as long as the cap still shows.
    fs::remove_all(file);
    std::string longest;
    while (longest.size() + 10 <= HelpWindow::kMaxFileBytes) {
        longest += "help line\n";
    }
    longest.resize(HelpWindow::kMaxFileBytes, '.');
    WriteFile("controls.help", longest);
    EXPECT_TRUE(help->ShowFile("controls.help"));
    EXPECT_EQ(help->m_text->GetValue().length(), HelpWindow::kMaxFileBytes);
}

}  // namespace
