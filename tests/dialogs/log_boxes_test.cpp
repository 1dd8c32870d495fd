// LogBoxes: what wx's log reports shows in a box under the program's caption,
// with wx's texts.
#include <gtest/gtest.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include "dialogs/log_boxes.h"

namespace {

// Answers the log's box after noting its caption, text and icon.
class ExpectLogBox : public wxExpectModalBase<wxMessageDialog, ExpectLogBox> {
  public:
    // The `icon` is one of wx's `wxICON_` flags, compared bit by bit so that other style bits of
    // the box do not matter.
    ExpectLogBox(const wxString& caption, const wxString& text, long icon)
        : m_caption(caption), m_text(text), m_icon(icon) {}

  protected:
    // The modal hook calls this instead of showing the box, and the returned id becomes the result
    // of `ShowModal()`. An `ASSERT_` macro would not compile here, as the method returns a value.
    int OnInvoked(wxMessageDialog* dialog) const override {
        EXPECT_EQ(dialog->GetTitle(), m_caption);
        EXPECT_EQ(dialog->GetMessage(), m_text);
        EXPECT_TRUE(dialog->GetMessageDialogStyle() & m_icon);
        return wxID_OK;
    }

  private:
    wxString m_caption;
    wxString m_text;
    long m_icon;
};

class LogBoxesTest : public testing::Test {
  protected:
    // The log does not own this target: `TearDown()` must put the old one back before `m_log` is
    // destroyed with the fixture.
    void SetUp() override { m_old = wxLog::SetActiveTarget(&m_log); }
    void TearDown() override { wxLog::SetActiveTarget(m_old); }

    LogBoxes m_log;
    wxLog* m_old = nullptr;
};

TEST_F(LogBoxesTest, EachKindOfMessageCarriesTheProgramsCaption) {
    const struct {
        // Lambdas without captures convert to this plain function pointer; each wraps one logging
        // macro. Passing the text through "%s" keeps a percent sign in it from being read as a
        // format.
        void (*log)(const wxString&);
        const char* caption;
        long icon;
    } cases[] = {
        {[](const wxString& text) { wxLogError("%s", text); }, "Quarvelo version 1.0 - Error",
         wxICON_ERROR},
        {[](const wxString& text) { wxLogWarning("%s", text); }, "Quarvelo version 1.0 - Warning",
         wxICON_WARNING},
        {[](const wxString& text) { wxLogMessage("%s", text); },
         "Quarvelo version 1.0 - Information", wxICON_INFORMATION},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        const wxString text = "The hall of fame could not be saved: quarvelo.fame: disk full";
        c.log(text);
        wxTEST_DIALOG(wxLog::FlushActive(), ExpectLogBox(c.caption, text, c.icon));
    }
}

TEST_F(LogBoxesTest, MessagesLoggedTogetherShareOneBoxUnderTheGravestCaption) {
    // The text keeps the order of logging, while caption and icon come from the error.
    wxLogWarning("first");
    wxLogError("second");
    wxTEST_DIALOG(wxLog::FlushActive(),
                  ExpectLogBox("Quarvelo version 1.0 - Error", "first\nsecond", wxICON_ERROR));
}

}  // namespace
