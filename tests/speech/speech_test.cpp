// What a screen reader hears of the game, asked of a real AT-SPI client
// (screen_reader.py, which runs this program): a whole game played by keys,
// from the first deal to the hall of fame.
#include <wx/dialog.h>
#include <wx/textdlg.h>
#include <wx/timer.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "clock/clock_label.h"
#include "frame/frame_fixture.h"
#include "speech/screen_reader.h"

namespace {

using quarvelo::test::AccessibleNode;
using quarvelo::test::HeardEvent;
using quarvelo::test::ScreenReader;
using quarvelo::test::WaitFor;

// Runs actions on the modal dialogs that open, one each, in order: a modal
// dialog runs a loop of its own, inside the call that opened it.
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
                m_running = true;
                Action action = std::move(m_actions.front());
                m_actions.pop_front();
                action(dialog);
                m_running = false;
                return;
            }
        }
    }

    wxTimer m_timer;
    std::deque<Action> m_actions;
    wxDialog* m_last = nullptr;
    bool m_running = false;
};

class SpeechTest : public FrameTest {
  protected:
    static constexpr unsigned kSeed = 7;
    void CreateFrame() override {
        m_frame = new QuarveloFrame(
            [random = std::mt19937(kSeed)]() mutable {
                return static_cast<int>(random() & 0x7fff);
            },
            m_clock.Source());
    }

    void SetUp() override {
        if (!ScreenReader::Present()) {
            GTEST_SKIP() << "runs under screen_reader.py";
        }
        FrameTest::SetUp();
        m_table = m_frame->GetTableWindow();
        m_table->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
            ++m_keys;
            event.Skip();
        });
        // Without a window manager, keys go to the window under the pointer.
        quarvelo::test::MovePointer(m_frame->VekLabel()->GetScreenRect().GetPosition() +
                                    wxPoint(3, 3));
    }

    // Presses `key` and returns once the table has had it.
    void Press(int key) {
        const int keys = m_keys;
        m_keyboard.Char(key);
        ASSERT_TRUE(WaitFor([&] { return m_keys > keys; }))
            << "key " << key << " never reached the table";
    }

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

    // Three cards on the table that are no VEK, if there are any.
    std::vector<int> WrongSelection() {
        const int n = Model().CellCount();
        for (int a = 0; a < n; ++a) {
            for (int b = a + 1; b < n; ++b) {
                for (int c = b + 1; c < n; ++c) {
                    if (!IsVek({a, b, c})) {
                        return {a, b, c};
                    }
                }
            }
        }
        return {};
    }
    bool IsVek(const std::vector<int>& slots) {
        for (int entry = 0; entry < Model().VekListCapacity(); ++entry) {
            if (const int* vek = Model().VekAt(entry)) {
                std::vector<int> sorted(vek, vek + Model().Variants());
                std::sort(sorted.begin(), sorted.end());
                if (sorted == slots) {
                    return true;
                }
            }
        }
        return false;
    }

    // The first node of the tree that `matches`.
    static const AccessibleNode* Find(const std::vector<AccessibleNode>& tree,
                                      const std::function<bool(const AccessibleNode&)>& matches) {
        const auto found = std::find_if(tree.begin(), tree.end(), matches);
        return found == tree.end() ? nullptr : &*found;
    }

    ScreenReader m_reader;
    TableWindow* m_table = nullptr;
    wxUIActionSimulator m_keyboard;
    int m_keys = 0;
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
    dialogs.Then([&](wxDialog* fame) {
        quarvelo::test::MovePointer(fame->GetScreenRect().GetPosition() + wxPoint(20, 40));
        const std::vector<AccessibleNode> tree = m_reader.Tree();
        EXPECT_NE(Find(tree,
                       [](const AccessibleNode& node) {
                           return node.role == "dialog" &&
                                  node.name == "Quarvelo version 1.0 - Hall of Fame";
                       }),
                  nullptr);
        const AccessibleNode* first = Find(
            tree, [](const AccessibleNode& node) { return StartsWith(node.name, "1, Ana, "); });
        EXPECT_NE(first, nullptr) << "the first row, read as one";
        EXPECT_NE(Find(tree, [](const AccessibleNode& node) { return node.name == "2, empty"; }),
                  nullptr);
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
            for (const std::string name :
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

}  // namespace
