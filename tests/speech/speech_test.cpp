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

TEST_F(SpeechTest, AWholeGameByKeys) {
    DialogActions dialogs;
    dialogs.Then([&](wxDialog* prompt) {
        quarvelo::test::MovePointer(prompt->GetScreenRect().GetPosition() + wxPoint(20, 40));
        m_reader.WaitFor("the name prompt's focus", [](const HeardEvent& event) {
            return event.type == "object:state-changed:focused" && event.detail1 == 1 &&
                   event.role == "text";
        });
        m_keyboard.Text("Ana");
        m_keyboard.Char(WXK_RETURN);
    });
    dialogs.Then([&](wxDialog* fame) {
        quarvelo::test::MovePointer(fame->GetScreenRect().GetPosition() + wxPoint(20, 40));
        m_reader.Mark();
        const std::vector<AccessibleNode> tree = m_reader.Tree();
        EXPECT_NE(Find(tree, [](const AccessibleNode& node) { return node.name == "Ana"; }),
                  nullptr);
        m_keyboard.Char(WXK_ESCAPE);
    });

    m_frame->StartGame(4, 3);
    ASSERT_TRUE(
        WaitFor("the table's focus after the deal", [this] { return m_table->HasFocus(); }));
    bool first = true;
    while (Session().IsRunning()) {
        const std::vector<int> vek = FirstVek();
        ASSERT_EQ(vek.size(), 3u) << "no VEK on a running game's table";
        for (const int slot : vek) {
            MoveTo(slot);
            Press(WXK_SPACE);
        }
        if (first) {
            // Waiting after each VEK would make the game a minute longer.
            ASSERT_TRUE(WaitFor("the VEK to go", [this] { return !Session().IsWaiting(); }));
            m_keyboard.Char('W', wxMOD_CONTROL);
            ASSERT_TRUE(WaitFor("wait off", [this] { return !Session().WaitAfterVek(); }));
            first = false;
        }
    }
    ASSERT_TRUE(WaitFor("the name prompt and the hall of fame", [&] { return dialogs.Done(); }));
    EXPECT_EQ(m_frame->Records().Name(4, 3, 0), "Ana");
}

}  // namespace
