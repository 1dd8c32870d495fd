// The main window: construction, menus, options, and showing the game.
#include "frame/quarvelo_frame.h"

#include <wx/busyinfo.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>
#include <wx/utils.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <utility>

#include "accessibility/accessible.h"
#include "cardfaces/card_styles.h"
#include "clock/clock_label.h"
#include "core/format_time.h"
#include "core/hall_of_fame.h"
#include "core/spoken_news.h"
#include "dialogs/app_icon.h"
#include "dialogs/dialog_layout.h"
#include "dialogs/hall_of_fame_dialog.h"
#include "dialogs/help_window.h"
#include "dialogs/message_box.h"
#include "dialogs/name_prompt.h"
#include "dialogs/new_game_dialog.h"
#include "table/deck_label.h"
#include "table/table_window.h"

namespace {

const char* const kTitle = "Quarvelo version 1.0";

wxString Caption(const char* function) {
    return wxString(kTitle) + " - " + function;
}

// The style items' ids come from the card styles' table: a style must not
// take the id of another command, whose handler would then answer its item.
constexpr bool StyleMenuIdsFree() {
    for (const int id : std::initializer_list<int>{
             ID_REVEAL, ID_RESTART_GAME, ID_END_GAME, ID_NEW_GAME, ID_EXIT, ID_HALL_OF_FAME,
             ID_HOW_TO_PLAY, ID_TOGGLE_SOUND, ID_TOGGLE_WAIT, ID_CREDITS, ID_COLOUR_SAFE,
             static_cast<int>(wxID_ABOUT)}) {
        if (quarvelo::FindCardStyleByMenuId(id) != nullptr) {
            return false;
        }
    }
    return true;
}
static_assert(StyleMenuIdsFree(), "a card style's menu id is taken by another command");

// Shows a counter's two lines, and names the label for a screen reader by
// what it counts, on one line: "VEKs on table: 2".
void ShowCounter(wxStaticText* label, const std::string& text) {
    const wxString shown = wxString::FromUTF8(text);
    if (label->GetLabel() == shown) {
        return;  // nothing to lay out again, or to tell
    }
    label->SetLabel(shown);
    wxString name = shown;
    name.Replace("\n", ": ");
    accessibility::SetName(label, name);
}

}  // namespace

QuarveloFrame::QuarveloFrame(quarvelo::Deck::RandomSource random, quarvelo::TimeSource now)
    : wxFrame(nullptr, wxID_ANY, kTitle, wxPoint(60, 60), wxSize(640, 480), wxDEFAULT_FRAME_STYLE),
      m_session(
          std::move(random), std::move(now),
          [this](const quarvelo::GameResult& result) { return m_hallOfFame.Qualifies(result); }),
      m_pauseTimer(this) {
    // One size at once; the whole bundle, up to 256 pixels, once the window
    // is up: decoding and sending it would hold up the window's first
    // appearance by about as long as the rest of the start-up.
    SetIcon(QuarveloIcon());
    CallAfter([this] { SetIcons(QuarveloIcons()); });
    // The hall of fame comes first: it reads its file, and tells about an
    // old one, before the main window shows.
    m_hallOfFame.Load();
    m_clockLabel = new ClockLabel(this, m_session.Clock());
    m_clockLabel->StartTicking();
    m_tableWindow = new TableWindow(this, m_session.Table());
    m_deckLabel = new DeckLabel(this);
    CreateControls();

    Bind(EVT_CARD_CLICKED, &QuarveloFrame::OnCardClicked, this);
    Bind(wxEVT_TIMER, &QuarveloFrame::OnPauseTimer, this, m_pauseTimer.GetId());
    Bind(wxEVT_BUTTON, &QuarveloFrame::OnReveal, this, ID_REVEAL);
    Bind(wxEVT_BUTTON, &QuarveloFrame::OnRestartGame, this, ID_RESTART_GAME);
    Bind(wxEVT_BUTTON, &QuarveloFrame::OnEndGame, this, ID_END_GAME);
    Bind(wxEVT_MENU, &QuarveloFrame::OnExit, this, ID_EXIT);
    Bind(wxEVT_MENU, &QuarveloFrame::OnHallOfFame, this, ID_HALL_OF_FAME);
    Bind(wxEVT_MENU, &QuarveloFrame::OnAbout, this, wxID_ABOUT);
    Bind(wxEVT_MENU, &QuarveloFrame::OnNewGame, this, ID_NEW_GAME);
    Bind(wxEVT_MENU, &QuarveloFrame::OnHowToPlay, this, ID_HOW_TO_PLAY);
    for (const quarvelo::CardStyleInfo& style : quarvelo::kCardStyles) {
        Bind(wxEVT_MENU, &QuarveloFrame::OnStyle, this, style.menuId);
    }
    Bind(wxEVT_MENU, &QuarveloFrame::OnColourSafe, this, ID_COLOUR_SAFE);
    Bind(wxEVT_MENU, &QuarveloFrame::OnToggleSound, this, ID_TOGGLE_SOUND);
    Bind(wxEVT_MENU, &QuarveloFrame::OnToggleWait, this, ID_TOGGLE_WAIT);
    Bind(wxEVT_MENU, &QuarveloFrame::OnCredits, this, ID_CREDITS);

    // Made now, the GTK window shows at once. Otherwise wx makes it when it
    // is shown and holds it back until a window manager has told the size of
    // its frame; then GTK lays the window out once at the 2x1 pixels it was
    // made at, where the menu bar cannot fit ("gtk_distribute_natural_
    // allocation: assertion 'extra_space >= 0' failed" at every start), and
    // the window manager places it as it likes instead of at (60, 60). The
    // window is 640x480 with its frame once the frame is known (see
    // KeepOverallSize).
    gtk_widget_realize(GetHandle());
}

QuarveloFrame::~QuarveloFrame() {
    // The table and the clock show the session's state: they go first.
    m_pauseTimer.Stop();
    DestroyChildren();
}

void QuarveloFrame::CreateControls() {
    auto* menuBar = new wxMenuBar;
    auto* game = new wxMenu;
    game->Append(ID_NEW_GAME, "Start &New Game\tCtrl-N", "");
    game->Append(ID_HALL_OF_FAME, "&Hall of Fame\tCtrl-H", "");
    game->Append(ID_EXIT, "E&xit\tCtrl-X", "");
    menuBar->Append(game, "&Game");

    auto* view = new wxMenu;
    for (const quarvelo::CardStyleInfo& style : quarvelo::kCardStyles) {
        view->AppendRadioItem(style.menuId, style.menuLabel, "");
    }
    // Off at every start, like every option.
    view->AppendSeparator();
    view->AppendCheckItem(ID_COLOUR_SAFE, "Colour-&safe colours\tCtrl-K", "");
    menuBar->Append(view, "&View");

    auto* options = new wxMenu;
    options->AppendCheckItem(ID_TOGGLE_SOUND, "Play &Sound\tCtrl-S", "");
    options->Check(ID_TOGGLE_SOUND, true);
    options->AppendCheckItem(ID_TOGGLE_WAIT, "&Wait after finding a VEK\tCtrl-W", "");
    options->Check(ID_TOGGLE_WAIT, true);
    menuBar->Append(options, "&Options");

    auto* help = new wxMenu;
    help->Append(ID_HOW_TO_PLAY, "&How to Play", "");
    help->Append(ID_CREDITS, "&Credits", "");
    help->AppendSeparator();
    help->Append(wxID_ABOUT, "&About", "");
    menuBar->Append(help, "&Help");
    SetMenuBar(menuBar);

    auto* main = new wxBoxSizer(wxHORIZONTAL);
    main->Add(m_tableWindow, 1, wxEXPAND, 0);

    auto* labels = new wxBoxSizer(wxVERTICAL);
    labels->Add(m_clockLabel, 0, wxEXPAND | wxALL, 5);
    labels->Add(m_deckLabel, 0, wxEXPAND | wxALL, 5);
    m_vekLabel = new wxStaticText(this, wxID_ANY, "VEKs on table\n0", wxDefaultPosition,
                                  wxDefaultSize, wxALIGN_CENTRE | wxST_NO_AUTORESIZE);
    labels->Add(m_vekLabel, 0, wxEXPAND | wxALL, 5);
    m_acquiredLabel = new wxStaticText(this, wxID_ANY, "VEKs aquired\n0", wxDefaultPosition,
                                       wxDefaultSize, wxALIGN_CENTRE | wxST_NO_AUTORESIZE);
    labels->Add(m_acquiredLabel, 0, wxEXPAND | wxALL, 5);
    accessibility::SetName(m_vekLabel, "VEKs on table: 0");
    accessibility::SetName(m_acquiredLabel, "VEKs aquired: 0");
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    buttons->Add(new wxButton(this, ID_REVEAL, "reveal", wxDefaultPosition, wxDefaultSize, 0), 0,
                 wxALL, 5);
    buttons->Add(new wxButton(this, ID_END_GAME, "end game", wxDefaultPosition, wxDefaultSize, 0),
                 0, wxALL, 5);
    buttons->Add(
        new wxButton(this, ID_RESTART_GAME, "new game", wxDefaultPosition, wxDefaultSize, 0), 0,
        wxALL, 5);
    // The labels above, the buttons pushed to the bottom by a spacer. Where
    // the screen is too short for them all in one column (a small one with
    // large text), the buttons stand in a column of their own beside the
    // labels, at the bottom.
    const int room = WindowToClientSize(wxDisplay(this).GetClientArea().GetSize()).y;
    const bool besideEachOther = labels->GetMinSize().y + buttons->GetMinSize().y > room;
    auto* column = new wxBoxSizer(besideEachOther ? wxHORIZONTAL : wxVERTICAL);
    column->Add(labels, 0, wxEXPAND, 0);
    if (besideEachOther) {
        column->Add(buttons, 0, wxALIGN_BOTTOM, 0);
    } else {
        column->Add(1, 1, 1, 0, 0);
        column->Add(buttons, 0, 0, 0);
    }
    main->Add(column, 0, wxEXPAND, 0);
    SetSizer(main);
    // Shorter than the column, the labels and buttons would be squeezed
    // below what GTK can draw them at.
    KeepSizerMinimum(this);
    KeepInsideWorkArea(this);
    KeepOverallSize(this);
}

void QuarveloFrame::Play(const char* sound) {
    if (m_playSound) {
        m_sound.Play(sound);
    }
}

// --- Options, view and exit -------------------------------------------------

void QuarveloFrame::OnExit(wxCommandEvent&) {
    Close(true);
}

void QuarveloFrame::OnStyle(wxCommandEvent& event) {
    if (const quarvelo::CardStyleInfo* style = quarvelo::FindCardStyleByMenuId(event.GetId())) {
        m_tableWindow->SetStyle(style->style);
    }
}

void QuarveloFrame::OnColourSafe(wxCommandEvent& event) {
    m_tableWindow->SetFacePalette(event.IsChecked() ? quarvelo::Palette::ColourSafe
                                                    : quarvelo::Palette::Standard);
}

void QuarveloFrame::OnToggleSound(wxCommandEvent& event) {
    m_playSound = event.IsChecked();
}

void QuarveloFrame::OnToggleWait(wxCommandEvent& event) {
    m_session.SetWaitAfterVek(event.IsChecked());
}

// --- Hall of fame, help, credits, about -------------------------------------

void QuarveloFrame::OnHallOfFame(wxCommandEvent&) {
    ShowHallOfFame(m_session.Attributes(), m_session.Variants());
}

void QuarveloFrame::ShowHallOfFame(int attributes, int variants) {
    // The pause before the last VEK leaves keeps the menus working, so a game
    // can end while the dialog is open; a dialog cannot be shown modally
    // twice, so the open one shows the new entry.
    if (m_hallOfFameDialog) {
        m_hallOfFameDialog->ShowTable(attributes, variants);
        return;
    }
    HallOfFameDialog dialog(this, m_hallOfFame.Records(), attributes, variants,
                            m_hallOfFamePosition);
    m_hallOfFameDialog = &dialog;
    dialog.ShowModal();
    m_hallOfFameDialog = nullptr;
    m_hallOfFamePosition = dialog.GetPosition();
}

void QuarveloFrame::OnHowToPlay(wxCommandEvent&) {
    auto* help = new HelpWindow(this);
    help->Show(true);
}

void QuarveloFrame::OnCredits(wxCommandEvent&) {
    Play("applause.wav");
    const wxString text =
        "This game was made by the Quarvelo developers\n"
        "https://quarvelo.example.org/\n"
        "\n"
        "I would like to thank the following people:\n"
        "our graphics designer - for designing some of the graphics\n"
        "our first tester - for testing\n"
        "our second tester - for testing\n"
        "a fellow programmer - for telling the author about the class library\n"
        "a sound collector - for sharing sound effects\n"
        "the inventor of the card game - for inventing the card game";
    ShowMessage(text, Caption("Credits"), wxOK | wxCENTRE, this);
}

void QuarveloFrame::OnAbout(wxCommandEvent&) {
    const wxString text =
        "Quarvelo version 0.1\n"
        "this is a free game made by the Quarvelo developers\n"
        "please mail comments or bugs to quarvelo@example.org";
    ShowMessage(text, Caption("About"), wxOK | wxICON_INFORMATION, this);
}

// --- The game ----------------------------------------------------------------

void QuarveloFrame::ShowCounts() {
    ShowCounter(m_vekLabel, m_session.Table().VekLabelText());
    ShowCounter(m_acquiredLabel, m_session.AcquiredLabelText());
    m_deckLabel->ShowDeck(m_session.GetDeck());
}

void QuarveloFrame::ShowOutcome(const quarvelo::Outcome& outcome, const std::string& heading) {
    SchedulePause();
    ShowCounts();
    for (quarvelo::Sound sound : outcome.sounds) {
        Play(quarvelo::SoundFile(sound));
    }
    // What the player sees happen, told where the keyboard plays.
    std::string news = quarvelo::SpokenNews(outcome, m_session);
    if (!heading.empty()) {
        news = heading + " " + news;
    }
    accessibility::Announce(m_tableWindow, wxString::FromUTF8(news));
    if (outcome.finished) {
        // No busy cursor over the report: it waits for the player, not for
        // the program.
        if (outcome.tableChanged) {
            m_tableWindow->Refresh(true);
        }
        ShowReport(*outcome.finished);
        ShowOutcome(m_session.CloseReport());
    }
    if (outcome.tableChanged) {
        m_tableWindow->Refresh(true);
    } else if (outcome.slot >= 0) {
        m_tableWindow->RefreshSlot(outcome.slot);
    }
}

void QuarveloFrame::ShowReport(const quarvelo::GameResult& result) {
    const wxString text = wxString::FromUTF8(result.report);
    if (result.qualifies) {
        const wxString name = AskPlayerName(text, Caption("Game finished"));
        if (!name.empty()) {
            m_hallOfFame.AddScore(result, name);
            ShowHallOfFame(result.attributes, result.variants);
        }
    } else {
        ShowMessage(text, Caption("Game finished"), wxOK, this);
    }
}

void QuarveloFrame::SchedulePause() {
    const std::optional<std::int64_t> deadline = m_session.PauseDeadline();
    if (!deadline) {
        m_pauseTimer.Stop();
        return;
    }
    const std::int64_t wait = *deadline - m_session.Clock().Now();
    m_pauseTimer.StartOnce(static_cast<int>(std::clamp<std::int64_t>(wait, 1, 60000)));
}

void QuarveloFrame::OnPauseTimer(wxTimerEvent&) {
    // A timer may fire a little early; the session then waits on.
    ShowOutcome(m_session.Tick());
}

void QuarveloFrame::OnCardClicked(wxCommandEvent& event) {
    ShowOutcome(m_session.Click(event.GetInt()));
}

void QuarveloFrame::EndGame() {
    ShowOutcome(m_session.EndGame());
}

void QuarveloFrame::StartGame(int attributes, int variants) {
    quarvelo::Outcome outcome;
    {
        // The opening deal of a large setting is the one that takes a while;
        // the busy cursor ends with it, before any dialog the outcome opens.
        wxBusyCursor busy;
        outcome = m_session.Start(attributes, variants);
    }
    // The cards are what a new game is played with: the keyboard starts there.
    m_tableWindow->SetFocus();
    ShowOutcome(outcome, "New game, " + std::to_string(attributes) + " attributes and " +
                             std::to_string(variants) + " variants.");
}

void QuarveloFrame::OnEndGame(wxCommandEvent&) {
    EndGame();
}

void QuarveloFrame::OnRestartGame(wxCommandEvent&) {
    EndGame();
    StartGame(m_session.Attributes(), m_session.Variants());
}

void QuarveloFrame::OnNewGame(wxCommandEvent&) {
    EndGame();
    NewGameDialog dialog(this, m_session.Attributes(), m_session.Variants());
    if (dialog.ShowModal() == wxID_OK) {
        StartGame(dialog.Attributes(), dialog.Variants());
    }
}

void QuarveloFrame::OnReveal(wxCommandEvent&) {
    ShowOutcome(m_session.Reveal());
}
