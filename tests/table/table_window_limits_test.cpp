// The table window at the edges of its life and size: destroyed while its
// faces are being rendered, given a size far beyond the screen's, where its
// picture stays within what shows and what shows is still the table drawn
// directly, and small, where its picture is no larger than the window.
#include <gtest/gtest.h>

#include <string>

#include <wx/display.h>
#include <wx/frame.h>

#include "cardfaces/card_faces.h"
#include "cardfaces/card_styles.h"
#include "cardfaces/pixels.h"
#include "support/gui_test.h"
#include "table/table_window.h"
#include "table_fixture.h"

namespace {

using quarvelo::test::PixelAt;
using quarvelo::test::PumpEvents;
using quarvelo::test::WaitFor;

// A 5x4 game: a table of forty of its faces is more than a paint renders,
// so the background threads get work.
class TableWindowLimitsTest : public TableFixture {
  protected:
    TableWindowLimitsTest() : TableFixture(5, 4) {}
};

// Every table goes while its threads have faces to render, and may be in the
// middle of telling the window so. Nothing of it may be touched after it is
// gone: the sanitizer build sees it if it is. The threads are held until the
// table has asked for its faces, so that they have the work, and let go just
// before the table goes, so that they are at it.
TEST_F(TableWindowLimitsTest, DestroyedWhileRenderingLeavesNothingBehind) {
    m_deck.Reset(m_attributes, m_variants);
    for (int i = 0; i < 40; ++i) {
        m_model.AddCard(m_deck.Draw());
    }
    for (int round = 0; round < 12; ++round) {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "table", wxPoint(20, 20), wxSize(900, 700));
        auto* table = new TableWindow(frame, m_model);
        table->SetStyle(quarvelo::kCardStyles[round % quarvelo::kCardStyleCount].style);
        frame->SetClientSize(1800 - round, 1100);
        table->Faces().Hold();
        int paints = 0;
        table->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
            ++paints;
            event.Skip();
        });
        frame->Show();
        ASSERT_TRUE(WaitFor("the table painted", [&] {
            return paints > 0 && table->GetSize() == frame->GetClientSize();
        }));
        ASSERT_TRUE(table->Faces().Rendering()) << "round " << round << ": no faces for later";
        table->Faces().Release();
        frame->Destroy();
        PumpEvents(5);
    }
}

TEST_F(TableWindowLimitsTest, PictureStaysWithinWhatShows) {
    MakeTable(wxPoint(20, 20), wxSize(700, 600));
    ShowTable(wxSize(500, 400));
    Deal(12);
    const wxSize screen = wxDisplay(m_tableWindow).GetGeometry().GetSize();
    for (const wxSize& size : {wxSize(3 * screen.x, 2 * screen.y), wxSize(32767, 32767)}) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        m_tableWindow->SetSize(size);
        m_tableWindow->Refresh();
        ASSERT_TRUE(WaitFor("the exact table", [&] {
            m_tableWindow->Update();
            return m_tableWindow->Settled();
        }));
        const wxSize picture = m_tableWindow->PictureSize();
        EXPECT_LE(picture.x, Device(screen.x));
        EXPECT_LE(picture.y, Device(screen.y));

        // What shows of the table, in the frame's client area, is the table
        // drawn directly.
        const wxSize client = m_frame->GetClientSize();
        const wxSize shown(Device(client.x), Device(client.y));
        const quarvelo::test::Image image = Capture(client);
        // Cards this large are drawn directly, on a picture of the size of
        // the window's, which cuts them alike.
        const quarvelo::test::Image direct = Direct(std::nullopt, picture);
        int differing = 0;
        std::string first;
        for (int y = 0; y < shown.y; ++y) {
            for (int x = 0; x < shown.x; ++x) {
                if (PixelAt(image, x, y) != PixelAt(direct, x, y) && differing++ < 5) {
                    first += " " + std::to_string(x) + "," + std::to_string(y);
                }
            }
        }
        EXPECT_EQ(differing, 0) << "at" << first;
    }
}

// A small window has a small picture: the window's size, rounded up by
// less than a step; it grows with the window, not at every pixel, and
// shrinks when the window does by half.
TEST_F(TableWindowLimitsTest, PictureIsTheWindowsSizeRoundedUp) {
    constexpr int kStep = 256;
    MakeTable(wxPoint(20, 20), wxSize(700, 600));
    ShowTable(wxSize(640, 480));
    Deal(12);
    const auto settled = [&](const char* when) {
        EXPECT_TRUE(WaitFor(when, [&] { return m_tableWindow->Settled(); }));
        return m_tableWindow->PictureSize();
    };
    const wxSize small = settled("the table at 640 x 480");
    EXPECT_GE(small.x, Device(640));
    EXPECT_GE(small.y, Device(480));
    EXPECT_LT(small.x, Device(640) + kStep);
    EXPECT_LT(small.y, Device(480) + kStep);

    // A few pixels more fit the picture there is.
    m_frame->SetClientSize(640 + 3, 480 + 2);
    EXPECT_TRUE(
        WaitFor("the wider table", [&] { return m_tableWindow->GetSize() == wxSize(643, 482); }));
    EXPECT_EQ(settled("the table at 643 x 482"), small);

    m_frame->SetClientSize(1200, 900);
    const wxSize large = settled("the table at 1200 x 900");
    EXPECT_GE(large.x, Device(1200));
    EXPECT_LT(large.x, Device(1200) + kStep);

    m_frame->SetClientSize(400, 300);
    const wxSize shrunk = settled("the table at 400 x 300");
    EXPECT_LT(shrunk.x, Device(400) + kStep);
    EXPECT_LT(shrunk.y, Device(300) + kStep);
}

}  // namespace
