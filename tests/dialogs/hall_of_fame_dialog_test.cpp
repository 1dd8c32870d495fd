// HallOfFameDialog: the rows of a table, browsing with the radio boxes, where it opens,
// damaged files, names that are not UTF-8, very long names and times, keys
// faster than the dialog, and the rows as a screen reader walks them. The dialog is a view over
// records the test keeps; every test runs in a fresh temporary directory, where the records are
// read from and written to quarvelo.fame.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <stdlib.h>
#include <wx/button.h>
#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "accessibility/readable_table.h"
#include "dialog_checks.h"
#include "dialogs/hall_of_fame_dialog.h"
#include "files/hall_of_fame_file.h"
#include "support/byte_files.h"
#include "support/error_log.h"
#include "support/game_directory.h"
#include "support/gui_test.h"
#include "support/window_pixels.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using quarvelo::test::PumpEvents;
using quarvelo::test::WaitFor;

using quarvelo::test::ErrorCollector;

using quarvelo::test::PutLittleEndian;

// A current-format file with one entry at rank 0 of 4 attributes and 3
// variants (entry 170).
Bytes ClassicalFile(std::int32_t veks, std::int16_t length, std::int32_t timeMs,
                    const std::string& nameBytes) {
    Bytes bytes(3508, 0);
    const std::string magic = "quarvelo";
    std::copy(magic.begin(), magic.end(), bytes.begin());
    PutLittleEndian(bytes, 688, veks, 4);
    PutLittleEndian(bytes, 1748, length, 2);
    PutLittleEndian(bytes, 2788, timeMs, 4);
    bytes.insert(bytes.end(), nameBytes.begin(), nameBytes.end());
    return bytes;
}

// A current-format file whose 4 attributes and 3 variants table holds the
// given names from rank 0 on, each with a "clear" in 1.0 s.
Bytes ClassicalNamesFile(const std::vector<std::string>& names) {
    Bytes bytes(3508, 0);
    const std::string magic = "quarvelo";
    std::copy(magic.begin(), magic.end(), bytes.begin());
    for (std::size_t rank = 0; rank < names.size(); ++rank) {
        const std::size_t entry = 170 + rank;
        PutLittleEndian(bytes, 8 + 4 * entry, -1, 4);
        PutLittleEndian(bytes, 1408 + 2 * entry, names[rank].size(), 2);
        PutLittleEndian(bytes, 2108 + 4 * entry, 1000, 4);
    }
    for (const std::string& name : names) {
        bytes.insert(bytes.end(), name.begin(), name.end());
    }
    return bytes;
}

std::string Repeat(const std::string& piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

using quarvelo::test::AssertionCollector;
using quarvelo::test::ChoiceCentre;
using quarvelo::test::ClickAt;
using quarvelo::test::ExpectOpensAt;
using quarvelo::test::StandInMainWindow;

// Every modal dialog but HallOfFameDialog itself that no test expects is
// answered and fails the test.
class HallOfFameDialogTest : public quarvelo::test::GameDirectoryTest {
  protected:
    void SetUp() override {
        m_stray.m_passes = [](wxDialog* dialog) {
            return dynamic_cast<HallOfFameDialog*>(dialog) != nullptr;
        };
        GameDirectoryTest::SetUp();
    }

    void TearDown() override {
        m_fame.reset();
        quarvelo::test::Settle();
        GameDirectoryTest::TearDown();
    }

    // Writes the file and reads the records from it, as the game does at
    // start-up.
    void LoadFile(const Bytes& bytes) {
        quarvelo::test::WriteBytes(m_dir / "quarvelo.fame", bytes);
        ASSERT_EQ(quarvelo::HallOfFameFile().Load(m_records), quarvelo::FameLoad::Current);
    }

    // Makes the dialog over the records at the table of the setting.
    void MakeDialog(int attributes, int variants, wxWindow* parent = nullptr) {
        m_fame.reset();
        m_fame = std::make_unique<HallOfFameDialog>(parent, m_records, attributes, variants);
    }

    // Makes the dialog, shows it and closes it at once.
    void ShowAndClose(int attributes, int variants) {
        MakeDialog(attributes, variants);
        wxTEST_DIALOG(m_fame->ShowModal(), wxExpectDismissableModal<HallOfFameDialog>(0));
    }

    // Makes the dialog, shows it modally and runs `act` once it is on the
    // screen; `act` ends by closing it. A dialog still open after ten seconds
    // is ended, so a test fails instead of hanging.
    void ShowTableAnd(int attributes, int variants, const std::function<void()>& act,
                      wxWindow* parent = nullptr) {
        MakeDialog(attributes, variants, parent);
        HallOfFameDialog& fame = *m_fame;
        wxTimer guard;
        guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            if (fame.IsModal()) {
                ADD_FAILURE() << "the dialog was not closed";
                fame.EndModal(-99);
            }
        });
        guard.StartOnce(10000);
        fame.CallAfter([&fame, act] {
            EXPECT_TRUE(WaitFor([&] { return fame.IsShownOnScreen(); })) << "dialog shown";
            act();
        });
        fame.ShowModal();
        EXPECT_FALSE(fame.IsShown());
    }

    void ClickOk() {
        PumpEvents(100);
        const wxRect rect = m_fame->FindWindow(2)->GetScreenRect();
        ClickAt(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
    }

    void ExpectRow(int rank, const wxString& name, const wxString& veks, const wxString& time) {
        EXPECT_EQ(m_fame->ShownName(rank), name) << "rank " << rank;
        EXPECT_EQ(m_fame->NameLabel(rank)->GetLabelText(), name) << "rank " << rank;
        EXPECT_EQ(m_fame->ShownVeks(rank), veks) << "rank " << rank;
        EXPECT_EQ(m_fame->ShownTime(rank), time) << "rank " << rank;
    }

    // The label lies inside the dialog.
    void ExpectInside(wxWindow* label) {
        // Summed up to the dialog: children of a static box report no useful
        // screen position under GTK.
        wxRect rect = label->GetRect();
        for (wxWindow* w = label->GetParent(); w != m_fame.get(); w = w->GetParent()) {
            rect.Offset(w->GetPosition());
        }
        EXPECT_TRUE(wxRect(m_fame->GetClientSize()).Contains(rect))
            << label->GetLabel() << " ends at " << rect.GetRight() << " in a dialog of "
            << m_fame->GetClientSize().x;
    }
    // The label shows its whole text inside the dialog.
    void ExpectWhole(wxStaticText* label) {
        EXPECT_GE(label->GetSize().x, label->GetBestSize().x) << label->GetLabel();
        ExpectInside(label);
    }

    quarvelo::HallOfFame m_records;
    std::unique_ptr<HallOfFameDialog> m_fame;
};

TEST_F(HallOfFameDialogTest, WithoutAFileEveryTableIsEmpty) {
    MakeDialog(4, 3);
    EXPECT_FALSE(m_fame->IsShown()) << "the constructor does not show the dialog";
    EXPECT_FALSE(m_records.Qualifies(4, 3, 0, 0));
    EXPECT_TRUE(m_records.Qualifies(4, 3, 1, 99999));

    ShowTableAnd(4, 3, [&] {
        EXPECT_EQ(m_fame->GetTitle(), "Quarvelo version 1.0 - Hall of Fame");
        EXPECT_EQ(m_fame->ShownAttributes(), 4);
        EXPECT_EQ(m_fame->ShownVariants(), 3);
        EXPECT_EQ(m_fame->AttributesBox()->GetSelection(), 3);
        EXPECT_EQ(m_fame->VariantsBox()->GetSelection(), 2);
        for (int rank = 0; rank < 10; ++rank) {
            ExpectRow(rank, "", "0", "0.0");
        }
        ClickOk();
    });
    EXPECT_TRUE(m_log.m_errors.empty());
    EXPECT_FALSE(fs::exists(m_dir / "quarvelo.fame")) << "showing never writes";
}

TEST_F(HallOfFameDialogTest, AddedScoreShowsInItsRank) {
    ASSERT_TRUE(m_records.Qualifies(4, 3, -1, 95300));
    m_records.AddScore(4, 3, "Zoë", -1, 95300);
    m_records.AddScore(4, 3, "Bob & Co", 12, 3723400);
    m_records.AddScore(4, 3, "Al", 12, 60000);

    ShowTableAnd(4, 3, [&] {
        ExpectRow(0, wxString::FromUTF8("Zoë"), "clear", "1:35.3");
        ExpectRow(1, "Al", "12", "1:00.0");
        ExpectRow(2, "Bob & Co", "12", "1:02:03.4");
        ExpectRow(3, "", "0", "0.0");
        ClickOk();
    });
    EXPECT_TRUE(m_log.m_errors.empty());
}

// A game can end while the dialog is open: the frame then selects the
// game's table and the rows show the new entry.
TEST_F(HallOfFameDialogTest, ShowTableWhileOpenShowsTheNewEntry) {
    m_records.AddScore(2, 2, "before", 3, 1000);
    ShowTableAnd(2, 2, [&] {
        ExpectRow(0, "before", "3", "1.0");
        m_records.AddScore(4, 3, "new", -1, 2000);
        m_fame->ShowTable(4, 3);
        EXPECT_EQ(m_fame->AttributesBox()->GetSelection(), 3);
        EXPECT_EQ(m_fame->VariantsBox()->GetSelection(), 2);
        ExpectRow(0, "new", "clear", "2.0");
        ClickOk();
    });
}

TEST_F(HallOfFameDialogTest, RadioBoxesBrowseTheTablesButShowTableChoosesTheSetting) {
    m_records.AddScore(4, 3, "classical", -1, 1000);
    m_records.AddScore(7, 5, "largest", 3, 2000);
    m_records.AddScore(7, 3, "seven by three", 5, 3000);

    ShowTableAnd(4, 3, [&] {
        ExpectRow(0, "classical", "clear", "1.0");
        ClickAt(ChoiceCentre(m_fame->AttributesBox(), 6));
        EXPECT_TRUE(WaitFor([&] { return m_fame->ShownAttributes() == 7; }));
        ExpectRow(0, "seven by three", "5", "3.0");
        ClickAt(ChoiceCentre(m_fame->VariantsBox(), 4));
        EXPECT_TRUE(WaitFor([&] { return m_fame->ShownVariants() == 5; }));
        ExpectRow(0, "largest", "3", "2.0");
        ClickOk();
    });

    ShowTableAnd(4, 3, [&] {
        EXPECT_EQ(m_fame->AttributesBox()->GetSelection(), 3);
        EXPECT_EQ(m_fame->VariantsBox()->GetSelection(), 2);
        ExpectRow(0, "classical", "clear", "1.0");
        // Escape closes it too.
        ClickAt(m_fame->NameLabel(0)->GetParent()->GetScreenPosition() + wxPoint(2, 2));
        wxUIActionSimulator keys;
        keys.Char(WXK_ESCAPE);
    });
}

TEST_F(HallOfFameDialogTest, DamagedFilesStartCleanly) {
    Bytes noNames = ClassicalFile(-5, 32767, -1500, "");
    const struct {
        const char* what;
        Bytes bytes;
        const char* veks;
        const char* time;
        std::size_t nameBytes;
    } cases[] = {
        {"a count below -1, a negative time and a name missing", noNames, "undefined value", "-1.5",
         0},
        {"a name cut short", ClassicalFile(-1, 300, 1000, "abc"), "clear", "1.0", 300},
        {"tables cut short", Bytes(noNames.begin(), noNames.begin() + 2788), "undefined value",
         "0.0", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LoadFile(c.bytes);
        ShowAndClose(4, 3);
        EXPECT_EQ(m_fame->ShownVeks(0), c.veks);
        EXPECT_EQ(m_fame->ShownTime(0), c.time);
        EXPECT_EQ(m_records.Name(4, 3, 0).size(), c.nameBytes);
        ExpectRow(1, "", "0", "0.0");
        EXPECT_TRUE(m_log.m_errors.empty());
    }
}

// (That a typed name goes in as UTF-8 beside it is the keeper's test.)
TEST_F(HallOfFameDialogTest, NameThatIsNotUtf8ShowsAsWindows1252AndKeepsItsBytes) {
    // Quotes, a euro sign and a byte the code page leaves undefined.
    const std::string old = "\x93J\xF6rg\x94 \x80\x81";
    LoadFile(ClassicalFile(-1, old.size(), 5000, old));
    ShowAndClose(4, 3);
    ExpectRow(0, wxString::FromUTF8("\xE2\x80\x9CJ\xC3\xB6rg\xE2\x80\x9D \xE2\x82\xAC\xEF\xBF\xBD"),
              "clear", "5.0");
    EXPECT_EQ(m_records.Name(4, 3, 0), old);
}

// A label would end at a NUL and break the row at a line break; a name from
// a damaged file shows on one line, with all its other characters.
TEST_F(HallOfFameDialogTest, NameWithNulsAndLineBreaksShowsOnOneLine) {
    const std::string damaged("a\0b\nc\td", 7);
    LoadFile(ClassicalFile(-1, damaged.size(), 1000, damaged));
    ShowAndClose(4, 3);
    ExpectRow(0, "ab c d", "clear", "1.0");
    EXPECT_EQ(m_records.Name(4, 3, 0), damaged);
}

// The dialog is fitted to the times of its first showing; a longer time
// later is shown whole all the same.
TEST_F(HallOfFameDialogTest, LongTimesShowWhole) {
    m_records.AddScore(4, 3, "slow", -1, INT32_MAX);
    m_records.AddScore(4, 3, "short", 2, 1000);
    ShowAndClose(5, 4);

    ShowTableAnd(4, 3, [&] {
        ExpectRow(0, "slow", "clear", "596:31:23.6");
        ExpectRow(1, "short", "2", "1.0");
        ExpectWhole(m_fame->NameLabel(0));
        ExpectWhole(m_fame->TimeLabel(0));
        ExpectWhole(m_fame->VekLabel(0));
        ClickOk();
    });
}

// Names of up to the 32,767 bytes a file can hold, read at start-up: each
// shows within the width the dialog has for names, cut at its end, and whole
// as its row's tooltip. The dialog is exactly as wide as with one-letter
// names, so the other columns and "OK" stay on the screen.
TEST_F(HallOfFameDialogTest, VeryLongNamesKeepTheDialogAsWideAsShortOnes) {
    LoadFile(ClassicalNamesFile({"A", "B", "C", "D", "E"}));
    ShowAndClose(4, 3);
    const int naturalWidth = m_fame->GetSize().x;
    m_fame.reset();

    const std::vector<std::string> names = {
        "A",
        Repeat("W", 40),
        Repeat("\xEF\xBC\xB7", 66) + "!!",                           // 200 bytes, full-width
        Repeat("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D ", 555) + "ABCDE",  // 5,000, right to left
        Repeat("\xE6\xBC\xA2", 10922) + "x",                         // 32,767, ideographs
    };
    const std::vector<std::size_t> lengths = {1, 40, 200, 5000, 32767};
    for (std::size_t rank = 0; rank < names.size(); ++rank) {
        ASSERT_EQ(names[rank].size(), lengths[rank]);
    }
    LoadFile(ClassicalNamesFile(names));

    const wxString ellipsis = wxString::FromUTF8("\xE2\x80\xA6");
    ShowTableAnd(4, 3, [&] {
        EXPECT_EQ(m_fame->GetSize().x, naturalWidth);
        const wxRect screen(wxGetDisplaySize());
        EXPECT_TRUE(screen.Contains(m_fame->FindWindow(2)->GetScreenRect()))
            << "OK at " << m_fame->FindWindow(2)->GetScreenPosition().x;
        EXPECT_TRUE(screen.Contains(m_fame->GetScreenRect()));
        for (std::size_t rank = 0; rank < names.size(); ++rank) {
            SCOPED_TRACE(lengths[rank]);
            const wxString whole = wxString::FromUTF8(names[rank]);
            wxStaticText* label = m_fame->NameLabel(rank);
            EXPECT_EQ(m_fame->ShownName(rank), whole);
            EXPECT_EQ(label->GetToolTipText(), whole);
            EXPECT_LE(label->GetSize().x, m_fame->NameWidth());
            const wxString shown = label->GetLabelText();
            if (rank == 0) {
                EXPECT_EQ(shown, "A");
            } else {
                EXPECT_TRUE(shown.EndsWith(ellipsis)) << shown;
                EXPECT_TRUE(whole.StartsWith(shown.Left(shown.length() - 1))) << shown;
                EXPECT_GT(shown.length(), 3u) << "most of the width is used";
            }
            ExpectInside(label);
            ExpectWhole(m_fame->VekLabel(rank));
            ExpectWhole(m_fame->TimeLabel(rank));
        }
        ClickOk();
    });

    // The records keep every byte, and so does the file when it is written.
    m_records.AddScore(4, 3, "new", -1, 500);
    std::string error;
    ASSERT_TRUE(quarvelo::HallOfFameFile().Save(m_records, &error)) << error;
    quarvelo::HallOfFame saved;
    ASSERT_EQ(quarvelo::HallOfFameFile().Load(saved), quarvelo::FameLoad::Current);
    for (std::size_t rank = 0; rank < names.size(); ++rank) {
        EXPECT_EQ(m_records.Name(4, 3, rank + 1), names[rank]) << lengths[rank];
        EXPECT_EQ(saved.Name(4, 3, rank + 1), names[rank]) << lengths[rank];
    }
}

// wxGTK would centre the dialog on the main window; it opens at (120, 120),
// and again there when shown a second time.
TEST_F(HallOfFameDialogTest, OpensAt120By120OverTheMainWindow) {
    StandInMainWindow main;
    for (const char* what : {"first showing", "second showing"}) {
        ShowTableAnd(
            4, 3,
            [&] {
                ExpectOpensAt(m_fame.get(), wxPoint(120, 120), what);
                ClickOk();
            },
            main.Get());
    }
    m_fame.reset();  // before the main window, which would destroy it too
}

// Return and at once Escape, both queued before the dialog handles either:
// the first closes it, the second arrives when the modal run is over and must
// not end it again.
TEST_F(HallOfFameDialogTest, ReturnAndEscapeQueuedCloseItOnce) {
    AssertionCollector assertions;
    ShowTableAnd(4, 3, [&] {
        // Keys go to the window under the pointer when no window manager
        // gives out the focus.
        ClickAt(m_fame->NameLabel(0)->GetParent()->GetScreenPosition() + wxPoint(2, 2));
        wxUIActionSimulator keys;
        keys.Char(WXK_RETURN);
        keys.Char(WXK_ESCAPE);
    });
    PumpEvents(300);  // the Escape reaches the closed dialog
    EXPECT_TRUE(assertions.Failed().empty()) << assertions.Failed().front();
    EXPECT_FALSE(m_fame->IsShown());
}

// The rows a screen reader reads, one line each, with the VEKs in words and
// an empty place as such; reached by Tab from the variants box, before
// "OK"; walked by Up, Down, Home and End, which stop at the ends; and with
// the focus on them the dialog looks as it does with the focus nowhere,
// though a focused radio box shows.
TEST_F(HallOfFameDialogTest, TheRowsAreReadOneLineEachAndWalkedByKeysUnseen) {
    m_records.AddScore(4, 3, "Ana", 1, 75100);
    m_records.AddScore(4, 3, "Bo", 3, 60000);
    m_records.AddScore(4, 3, "Cleo", -1, 80000);
    ShowTableAnd(4, 3, [&] {
        accessibility::ReadableTable* rows = m_fame->ReadableRows();
        const std::vector<wxString> lines = {"1, Cleo, clear, 1:20.0",
                                             "2, Bo, 3 VEKs, 1:00.0",
                                             "3, Ana, 1 VEK, 1:15.1",
                                             "4, empty",
                                             "5, empty",
                                             "6, empty",
                                             "7, empty",
                                             "8, empty",
                                             "9, empty",
                                             "10, empty"};
        for (int rank = 0; rank < HallOfFameDialog::kRows; ++rank) {
            EXPECT_EQ(rows->Row(rank), lines[rank]);
        }

        // Keys go to the window under the pointer when no window manager
        // gives out the focus.
        quarvelo::test::MovePointer(m_fame->GetScreenPosition() + wxPoint(20, 40));
        wxUIActionSimulator keys;
        m_fame->VariantsBox()->SetFocus();
        ASSERT_TRUE(WaitFor("the variants box's focus",
                            [&] { return wxWindow::FindFocus() == m_fame->VariantsBox(); }));
        keys.Char(WXK_TAB);
        ASSERT_TRUE(WaitFor("the rows' focus", [&] { return rows->HasFocus(); }));
        const wxImage rowsFocused = quarvelo::test::WindowPixels(m_fame.get());
        // Back by key, so that GTK shows where the focus is.
        keys.Char(WXK_TAB, wxMOD_SHIFT);
        ASSERT_TRUE(WaitFor("the variants box's focus again",
                            [&] { return wxWindow::FindFocus() == m_fame->VariantsBox(); }));
        const wxImage radioFocused = quarvelo::test::WindowPixels(m_fame.get());
        gtk_window_set_focus(GTK_WINDOW(m_fame->GetHandle()), nullptr);
        ASSERT_TRUE(WaitFor("no focus", [&] { return !rows->HasFocus(); }));
        const wxImage unfocused = quarvelo::test::WindowPixels(m_fame.get());
        ASSERT_TRUE(unfocused.IsOk());
        EXPECT_TRUE(rowsFocused.IsOk() &&
                    memcmp(rowsFocused.GetData(), unfocused.GetData(),
                           3 * unfocused.GetWidth() * unfocused.GetHeight()) == 0)
            << "the rows' focus shows";
        EXPECT_FALSE(radioFocused.IsOk() &&
                     memcmp(radioFocused.GetData(), unfocused.GetData(),
                            3 * unfocused.GetWidth() * unfocused.GetHeight()) == 0)
            << "a focused radio box looks like no focus: the pictures show no focus at all";

        rows->SetFocus();
        ASSERT_TRUE(WaitFor("the rows' focus again", [&] { return rows->HasFocus(); }));
        const struct {
            int key;
            int row;
        } steps[] = {{WXK_UP, 0},   {WXK_DOWN, 1}, {WXK_DOWN, 2}, {WXK_END, 9},
                     {WXK_DOWN, 9}, {WXK_UP, 8},   {WXK_HOME, 0}};
        for (const auto& step : steps) {
            keys.Char(step.key);
            EXPECT_TRUE(WaitFor("the row", [&] { return rows->CurrentRow() == step.row; }))
                << "key " << step.key << " left row " << rows->CurrentRow();
        }
        keys.Char(WXK_TAB);
        EXPECT_TRUE(
            WaitFor("OK's focus", [&] { return wxWindow::FindFocus() == m_fame->FindWindow(2); }));
        keys.Char(WXK_RETURN);
    });
}

}  // namespace
