// What a screen reader hears of the game, asked of a real AT-SPI client
// (screen_reader.py, which runs this program): a whole game played by keys,
// from the first deal to the hall of fame.
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/radiobox.h>
#include <wx/textdlg.h>
#include <wx/timer.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "accessibility/readable_table.h"
#include "clock/clock_label.h"
#include "dialogs/hall_of_fame_dialog.h"
#include "dialogs/help_window.h"
#include "dialogs/new_game_dialog.h"
#include "frame/frame_fixture.h"
#include "speech/screen_reader.h"

namespace {

using quarvelo::test::AccessibleNode;
using quarvelo::test::HeardEvent;
using quarvelo::test::ScreenReader;
using quarvelo::test::WaitFor;

// The message box GTK shows, if one is open: wx shows it without a window
// of its own.
GtkWidget* ShownMessageBox() {
    GtkWidget* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* window = windows; window; window = window->next) {
        GtkWidget* widget = GTK_WIDGET(window->data);
        if (GTK_IS_MESSAGE_DIALOG(widget) && gtk_widget_get_mapped(widget)) {
            found = widget;
        }
    }
    g_list_free(windows);
    return found;
}

// Runs actions on the modal dialogs that open, one each, in order: a modal
// dialog runs a loop of its own, inside the call that opened it. A message
// box's action gets no dialog.
class DialogActions {
  public:
    using Action = std::function<void(wxDialog*)>;
    DialogActions() {
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Check(); });
        m_timer.Start(20);
    }
    void Then(Action action) { m_actions.push_back(std::move(action)); }
    bool Done() const { return m_actions.empty() && !m_running; }

  private:
    void Check() {
        if (m_running || m_actions.empty()) {
            return;
        }
        for (wxWindow* window : wxTopLevelWindows) {
            auto* dialog = dynamic_cast<wxDialog*>(window);
            if (dialog && dialog != m_last && dialog->IsModal() && dialog->IsShownOnScreen()) {
                m_last = dialog;
                Run(dialog);
                return;
            }
        }
        GtkWidget* box = ShownMessageBox();
        if (box && box != m_lastBox) {
            m_lastBox = box;
            Run(nullptr);
        }
    }
    void Run(wxDialog* dialog) {
        m_running = true;
        Action action = std::move(m_actions.front());
        m_actions.pop_front();
        action(dialog);
        m_running = false;
    }

    wxTimer m_timer;
    std::deque<Action> m_actions;
    wxDialog* m_last = nullptr;
    GtkWidget* m_lastBox = nullptr;
    bool m_running = false;
};

class SpeechTest : public FrameTest {
  protected:
    static constexpr unsigned kSeed = 7;
    void CreateFrame() override {
        quarvelo::TimeSource now = m_clock.Source();
        if (m_pinned) {
            now = [this] { return *m_pinned; };
        }
        m_frame = new QuarveloFrame(
            [random = std::mt19937(kSeed)]() mutable {
                return static_cast<int>(random() & 0x7fff);
            },
            std::move(now));
    }

    void SetUp() override {
        if (!ScreenReader::Present()) {
            GTEST_SKIP() << "runs under screen_reader.py";
        }
        FrameTest::SetUp();
        m_table = m_frame->GetTableWindow();
        m_keys.Attach(m_frame);
    }

    void Press(int key) { m_keys.Press(key); }

    // Moves the focus to `slot` by the shortest way of arrows from where it is.
    void MoveTo(int slot) {
        const int cols = m_table->CurrentGrid().cols;
        const int from = m_table->FocusedSlot();
        for (int row = from / cols; row < slot / cols; ++row) {
            Press(WXK_DOWN);
        }
        for (int row = from / cols; row > slot / cols; --row) {
            Press(WXK_UP);
        }
        for (int col = m_table->FocusedSlot() % cols; col < slot % cols; ++col) {
            Press(WXK_RIGHT);
        }
        for (int col = m_table->FocusedSlot() % cols; col > slot % cols; --col) {
            Press(WXK_LEFT);
        }
        ASSERT_EQ(m_table->FocusedSlot(), slot);
    }

    // Presses Tab until `target` has the focus, as a player reaches a
    // control.
    void TabTo(wxWindow* target) {
        for (int tab = 0; tab < 10 && wxWindow::FindFocus() != target; ++tab) {
            const wxWindow* before = wxWindow::FindFocus();
            m_keyboard.Char(WXK_TAB);
            ASSERT_TRUE(WaitFor("the focus to move on Tab",
                                [&] { return wxWindow::FindFocus() != before; }));
        }
        ASSERT_EQ(wxWindow::FindFocus(), target) << "Tab never reached it";
    }

    // The first node of the tree that `matches`.
    static const AccessibleNode* Find(const std::vector<AccessibleNode>& tree,
                                      const std::function<bool(const AccessibleNode&)>& matches) {
        const auto found = std::find_if(tree.begin(), tree.end(), matches);
        return found == tree.end() ? nullptr : &*found;
    }

    ScreenReader m_reader;
    // The game's time, where a test moves it by hand.
    std::optional<std::int64_t> m_pinned;
    TableWindow* m_table = nullptr;
    wxUIActionSimulator m_keyboard;
    TableKeys m_keys;
};

// Whether `text` starts with `start`.
bool StartsWith(const std::string& text, const std::string& start) {
    return text.rfind(start, 0) == 0;
}

HeardEvent Announcement(ScreenReader& reader, const std::string& start) {
    return reader.WaitFor("the announcement \"" + start + "...\"", [&](const HeardEvent& event) {
        return event.type == "object:announcement" && StartsWith(event.data, start);
    });
}

// The focus coming to a table's cell whose name starts with `start`.
HeardEvent CellFocus(ScreenReader& reader, const std::string& start) {
    return reader.WaitFor(
        "the focus on the cell \"" + start + "...\"", [&](const HeardEvent& event) {
            return event.type == "object:state-changed:focused" && event.detail1 == 1 &&
                   event.role == "table cell" && StartsWith(event.name, start);
        });
}

TEST_F(SpeechTest, AWholeGameByKeys) {
    DialogActions dialogs;
    dialogs.Then([&](wxDialog* newGame) {
        quarvelo::test::MovePointer(newGame->GetScreenRect().GetPosition() + wxPoint(20, 40));
        EXPECT_NE(Find(m_reader.Tree(),
                       [](const AccessibleNode& node) {
                           return node.role == "dialog" &&
                                  node.name == "Quarvelo version 1.0 - New Game";
                       }),
                  nullptr);
        m_keyboard.Char(WXK_RETURN);  // "Play!", the classical game
    });
    dialogs.Then([&](wxDialog* prompt) {
        // The last VEK, said before the report opened.
        const HeardEvent last = Announcement(m_reader, "VEK! The VEK leaves the table.");
        EXPECT_NE(last.data.find("Game over."), std::string::npos) << last.data;
        quarvelo::test::MovePointer(prompt->GetScreenRect().GetPosition() + wxPoint(20, 40));
        m_reader.WaitFor("the name prompt's focus", [](const HeardEvent& event) {
            return event.type == "object:state-changed:focused" && event.detail1 == 1 &&
                   event.role == "text";
        });
        // The field says the result before it asks for the name.
        const AccessibleNode field = m_reader.Focus();
        EXPECT_TRUE(StartsWith(field.name, "There are no more possible VEKs") ||
                    StartsWith(field.name, "You aquired a total of"))
            << field.name;
        EXPECT_NE(field.name.find("The game took you "), std::string::npos) << field.name;
        EXPECT_NE(field.name.find("Please enter your name."), std::string::npos) << field.name;
        const std::vector<AccessibleNode> tree = m_reader.Tree();
        EXPECT_NE(Find(tree,
                       [](const AccessibleNode& node) {
                           return node.role == "dialog" &&
                                  node.name == "Quarvelo version 1.0 - Game finished";
                       }),
                  nullptr)
            << "the prompt is a dialog";
        m_keyboard.Text("Ana");
        m_keyboard.Char(WXK_RETURN);
    });
    dialogs.Then([&](wxDialog* dialog) {
        quarvelo::test::MovePointer(dialog->GetScreenRect().GetPosition() + wxPoint(20, 40));
        EXPECT_NE(Find(m_reader.Tree(),
                       [](const AccessibleNode& node) {
                           return node.role == "dialog" &&
                                  node.name == "Quarvelo version 1.0 - Hall of Fame";
                       }),
                  nullptr);
        // The records by keys, row by row, each read as one line.
        TabTo(static_cast<HallOfFameDialog*>(dialog)->ReadableRows());
        const HeardEvent first = CellFocus(m_reader, "1, Ana, ");
        EXPECT_EQ(m_reader.Focus().name, first.name);
        for (const auto& [key, row] : {std::pair<int, std::string>{WXK_DOWN, "2, empty"},
                                       {WXK_END, "10, empty"},
                                       {WXK_HOME, first.name}}) {
            m_keyboard.Char(key);
            EXPECT_EQ(CellFocus(m_reader, row).name, row);
        }
        m_keyboard.Char(WXK_ESCAPE);
    });

    m_keyboard.Char('N', wxMOD_CONTROL);
    ASSERT_TRUE(WaitFor("the table's focus after the deal",
                        [this] { return Session().IsRunning() && m_table->HasFocus(); }));
    const HeardEvent start = Announcement(m_reader, "New game, 4 attributes and 3 variants. ");
    EXPECT_NE(start.data.find(" cards in the stack."), std::string::npos) << start.data;

    // The table, as the screen reader finds it with the focus: named, not
    // labelled by the clock beside it, and telling its shape before the card.
    const AccessibleNode table = m_reader.Focus();
    EXPECT_EQ(table.name, "Table of cards");
    EXPECT_TRUE(table.relations.empty()) << table.relations.front();
    const quarvelo::Grid grid = m_table->CurrentGrid();
    const int n = Model().CardCount();
    const std::string shape = std::to_string(n) + " cards, " + std::to_string(grid.cols) +
                              " columns, " + std::to_string((n + grid.cols - 1) / grid.cols) +
                              " rows. card 1 of " + std::to_string(n) + ": ";
    EXPECT_TRUE(StartsWith(table.description, shape)) << table.description;
    EXPECT_TRUE(m_table->ShowsFocusMark()) << "a deal started by keys marks the card";
    Press(WXK_LEFT);
    Announcement(m_reader, "left edge");

    // A wrong group, and the cards let go again.
    const std::vector<int> wrong = WrongSelection();
    ASSERT_EQ(wrong.size(), 3u) << "seed " << kSeed << " deals only VEKs";
    for (const int slot : wrong) {
        MoveTo(slot);
        Press(WXK_SPACE);
    }
    Announcement(m_reader, "Not a VEK; the cards stay selected.");
    for (const int slot : wrong) {
        MoveTo(slot);
        Press(WXK_SPACE);
        Announcement(m_reader, "let go.");
    }

    bool first = true;
    while (Session().IsRunning()) {
        const std::vector<int> vek = FirstVek();
        ASSERT_EQ(vek.size(), 3u) << "no VEK on a running game's table";
        for (const int slot : vek) {
            MoveTo(slot);
            Press(WXK_SPACE);
        }
        if (!Session().IsRunning()) {
            break;  // the last VEK; the report and the hall of fame are done
        }
        Announcement(m_reader, "VEK!");
        if (first) {
            // The pause ends; the counts follow, and the labels are named by
            // what they count.
            Announcement(m_reader, "The VEK leaves the table; 1 VEK acquired.");
            const std::vector<AccessibleNode> tree = m_reader.Tree();
            for (const std::string& name :
                 {std::string("VEKs aquired: 1"),
                  "VEKs on table: " + std::to_string(Model().VekCount()),
                  "cards in the stack: " +
                      std::to_string(Session().GetDeck().Size() - Session().GetDeck().Drawn())}) {
                EXPECT_NE(Find(tree, [&](const AccessibleNode& node) { return node.name == name; }),
                          nullptr)
                    << "no label named " << name;
            }
            // Waiting after each VEK would make the game a minute longer.
            m_keyboard.Char('W', wxMOD_CONTROL);
            ASSERT_TRUE(WaitFor("wait off", [this] { return !Session().WaitAfterVek(); }));
            first = false;
        }
    }
    ASSERT_TRUE(WaitFor("the name prompt and the hall of fame", [&] { return dialogs.Done(); }));
    EXPECT_EQ(m_frame->Records().Name(4, 3, 0), "Ana");
}

// The clock is a label to the screen reader, named by the time to the
// second, and says nothing more while it ticks ten times a second.
class QuietClockTest : public SpeechTest {
    void BeforeFrame() override { m_pinned = 1000000; }
};

TEST_F(QuietClockTest, OneNameChangeASecondAndNothingElse) {
    m_frame->StartGame(2, 3);
    ClockLabel* clock = m_frame->GetClockLabel();
    // Heard after all that came before.
    Announcement(m_reader, "New game");
    m_reader.NewEvents();
    // Ten seconds of ticks.
    for (int tick = 0; tick < 100; ++tick) {
        *m_pinned += 100;
        clock->Notify();
        wxTheApp->Yield(true);
    }
    ASSERT_EQ(clock->GetLabel(), "time\n10.0");
    m_reader.WaitFor("the clock at 10 seconds",
                     [](const HeardEvent& event) { return event.data == "time: 10"; });
    int fromClock = 0;
    for (const HeardEvent& event : m_reader.NewEvents()) {
        if (event.role == "label" && StartsWith(event.name, "time")) {
            ++fromClock;
            EXPECT_EQ(event.type, "object:property-change:accessible-name");
        }
    }
    EXPECT_EQ(fromClock, 10) << "one name a second";
    // Read on demand, as a screen reader's review of the window does.
    EXPECT_NE(Find(m_reader.Tree(),
                   [](const AccessibleNode& node) {
                       return node.role == "label" && node.name == "time: 10";
                   }),
              nullptr);
}

// The dialogs and windows other than the game's, as a screen reader finds
// them when they open.
TEST_F(SpeechTest, DialogsSayWhatTheyAre) {
    const auto dialogNamed = [](const std::string& name) {
        return [name](const AccessibleNode& node) {
            return (node.role == "dialog" || node.role == "alert") && node.name == name;
        };
    };
    const struct {
        const char* what;
        int command;
        std::function<void(wxDialog*)> check;
    } cases[] = {
        {"the new-game dialog", ID_NEW_GAME,
         [&](wxDialog* dialog) {
             const std::vector<AccessibleNode> tree = m_reader.Tree();
             EXPECT_NE(Find(tree, dialogNamed("Quarvelo version 1.0 - New Game")), nullptr);
             std::vector<std::string> choices;
             for (const AccessibleNode& node : tree) {
                 if (node.role == "radio button") {
                     choices.push_back(node.name);
                 }
             }
             const std::vector<std::string> expected = {
                 "1 attribute",  "2 attributes", "3 attributes", "4 attributes",
                 "5 attributes", "6 attributes", "7 attributes", "1 variant",
                 "2 variants",   "3 variants",   "4 variants",   "5 variants"};
             EXPECT_EQ(choices, expected);
             // A new setting, chosen by keys, has its summary read.
             quarvelo::test::MovePointer(dialog->GetScreenRect().GetPosition() + wxPoint(20, 40));
             TabTo(static_cast<NewGameDialog*>(dialog)->AttributesBox());
             m_keyboard.Char(WXK_RIGHT);  // the focus to "5"
             m_keyboard.Char(WXK_SPACE);
             Announcement(m_reader, "current game settings: 5 attributes with 3 variants");
             dialog->EndModal(wxID_CANCEL);
         }},
        {"the hall of fame", ID_HALL_OF_FAME,
         [&](wxDialog* dialog) {
             const std::vector<AccessibleNode> tree = m_reader.Tree();
             EXPECT_NE(Find(tree, dialogNamed("Quarvelo version 1.0 - Hall of Fame")), nullptr);
             // A table with a table's interface, its cells the rows.
             const auto table = std::find_if(tree.begin(), tree.end(), [](const auto& node) {
                 return node.role == "table" && node.name == "Hall of Fame";
             });
             ASSERT_NE(table, tree.end());
             EXPECT_EQ(table->table, "10 rows, 1 columns");
             std::vector<std::string> rows;
             for (auto cell = table + 1; cell != tree.end() && cell->depth > table->depth; ++cell) {
                 EXPECT_EQ(cell->role, "table cell");
                 EXPECT_EQ(cell->index, static_cast<int>(rows.size()));
                 rows.push_back(cell->name);
             }
             const std::vector<std::string> empty = {"1, empty", "2, empty", "3, empty", "4, empty",
                                                     "5, empty", "6, empty", "7, empty", "8, empty",
                                                     "9, empty", "10, empty"};
             EXPECT_EQ(rows, empty);
             dialog->EndModal(wxID_OK);
         }},
        {"a message box", wxID_ABOUT,
         [&](wxDialog*) {
             m_reader.WaitFor("the box's window", [](const HeardEvent& event) {
                 return event.type == "window:activate";
             });
             EXPECT_NE(Find(m_reader.Tree(), dialogNamed("Quarvelo version 1.0 - About")), nullptr)
                 << "named by its title";
             gtk_dialog_response(GTK_DIALOG(ShownMessageBox()), GTK_RESPONSE_OK);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DialogActions dialogs;
        dialogs.Then(c.check);
        m_reader.Mark();
        Choose(c.command);
        EXPECT_TRUE(dialogs.Done()) << "no dialog opened";
    }

    // The help window names its text by its page, and tells a new page.
    Choose(ID_HOW_TO_PLAY);
    HelpWindow* help = nullptr;
    for (wxWindow* window : wxTopLevelWindows) {
        help = help ? help : dynamic_cast<HelpWindow*>(window);
    }
    ASSERT_NE(help, nullptr);
    const auto text = [](const std::string& name) {
        return
            [name](const AccessibleNode& node) { return node.role == "text" && node.name == name; };
    };
    ASSERT_TRUE(WaitFor("the help window on the bus", [&] {
        return Find(m_reader.Tree(), text("How to Play help")) != nullptr;
    }));
    m_reader.Mark();
    const wxRect controls = help->FindWindow(HelpWindow::ID_CONTROLS)->GetScreenRect();
    m_keyboard.MouseMove(controls.GetPosition() + controls.GetSize() / 2);
    m_keyboard.MouseClick();
    Announcement(m_reader, "controls help page");
    EXPECT_NE(Find(m_reader.Tree(), text("controls help")), nullptr);
    help->Destroy();
}

}  // namespace
