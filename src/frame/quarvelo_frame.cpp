// The main window: construction, menus, options, and showing the game.
#include "frame/quarvelo_frame.h"

#include <wx/busyinfo.h>
#include <wx/button.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>
#include <wx/utils.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "clock/clock_label.h"
#include "core/format_time.h"
#include "core/hall_of_fame.h"
#include "dialogs/app_icon.h"
#include "dialogs/dialog_layout.h"
#include "dialogs/hall_of_fame_dialog.h"
#include "dialogs/help_window.h"
#include "dialogs/name_prompt.h"
#include "dialogs/new_game_dialog.h"
#include "sound/sound.h"
#include "table/deck_label.h"
#include "table/table_window.h"

namespace {

const char* const kTitle = "Quarvelo version 1.0";

wxString Caption(const char* function) {
    return wxString(kTitle) + " - " + function;
}

}  // namespace

QuarveloFrame::QuarveloFrame(quarvelo::Deck::RandomSource random)
    : wxFrame(nullptr, wxID_ANY, kTitle, wxPoint(60, 60), wxSize(640, 480), wxDEFAULT_FRAME_STYLE),
      m_session(std::move(random), quarvelo::SteadyClockMs,
                [this](const quarvelo::GameResult& result) {
                    return m_fame->Qualifies(result.attributes, result.variants,
                                             quarvelo::StoredVeks(result), result.elapsedMs);
                }),
      m_pauseTimer(this) {
    // One size at once; the whole bundle, up to 256 pixels, once the window
    // is up: decoding and sending it would hold up the window's first
    // appearance by about as long as the rest of the start-up.
    SetIcon(QuarveloIcon());
    CallAfter([this] { SetIcons(QuarveloIcons()); });
    // The hall of fame comes first: it reads its file, and tells about an
    // old one, before the main window shows.
    m_fame = new HallOfFameDialog(this);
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
    Bind(wxEVT_MENU, &QuarveloFrame::OnStyle, this, ID_STYLE_CLASSICAL);
    Bind(wxEVT_MENU, &QuarveloFrame::OnStyle, this, ID_STYLE_BASIC);
    Bind(wxEVT_MENU, &QuarveloFrame::OnStyle, this, ID_STYLE_FLOWERS);
    Bind(wxEVT_MENU, &QuarveloFrame::OnStyle, this, ID_STYLE_FACES);
    Bind(wxEVT_MENU, &QuarveloFrame::OnToggleSound, this, ID_TOGGLE_SOUND);
    Bind(wxEVT_MENU, &QuarveloFrame::OnToggleWait, this, ID_TOGGLE_WAIT);
    Bind(wxEVT_MENU, &QuarveloFrame::OnCredits, this, ID_CREDITS);
}

QuarveloFrame::~QuarveloFrame() {
    // The table and the clock show the session's state: they go first.
    m_pauseTimer.Stop();
    if (!m_fame->IsWindowCreated()) {
        delete m_fame;  // never shown, so not among the children
    }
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
    view->AppendRadioItem(ID_STYLE_CLASSICAL, "&Classical\tCtrl-C", "");
    view->AppendRadioItem(ID_STYLE_BASIC, "&Basic\tCtrl-B", "");
    view->AppendRadioItem(ID_STYLE_FLOWERS, "&Flowers\tCtrl-F", "");
    view->AppendRadioItem(ID_STYLE_FACES, "F&aces\tCtrl-V", "");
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

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(m_clockLabel, 0, wxEXPAND | wxALL, 5);
    column->Add(m_deckLabel, 0, wxEXPAND | wxALL, 5);
    m_vekLabel = new wxStaticText(this, wxID_ANY, "VEKs on table\n0", wxDefaultPosition,
                                  wxDefaultSize, wxALIGN_CENTRE | wxST_NO_AUTORESIZE);
    column->Add(m_vekLabel, 0, wxEXPAND | wxALL, 5);
    m_acquiredLabel = new wxStaticText(this, wxID_ANY, "VEKs aquired\n0", wxDefaultPosition,
                                       wxDefaultSize, wxALIGN_CENTRE | wxST_NO_AUTORESIZE);
    column->Add(m_acquiredLabel, 0, wxEXPAND | wxALL, 5);
    column->Add(1, 1, 1, 0, 0);
    column->Add(new wxButton(this, ID_REVEAL, "reveal", wxDefaultPosition, wxDefaultSize, 0), 0,
                wxALL, 5);
    column->Add(new wxButton(this, ID_END_GAME, "end game", wxDefaultPosition, wxDefaultSize, 0), 0,
                wxALL, 5);
    column->Add(
        new wxButton(this, ID_RESTART_GAME, "new game", wxDefaultPosition, wxDefaultSize, 0), 0,
        wxALL, 5);
    main->Add(column, 0, wxEXPAND, 0);
    SetSizer(main);
    // Shorter than the column, the labels and buttons would be squeezed
    // below what GTK can draw them at.
    KeepSizerMinimum(this);
}

void QuarveloFrame::Play(const char* sound) const {
    if (m_playSound) {
        quarvelo::PlaySound(sound);
    }
}

// --- Options, view and exit -------------------------------------------------

void QuarveloFrame::OnExit(wxCommandEvent&) {
    Close(true);
}

void QuarveloFrame::OnStyle(wxCommandEvent& event) {
    switch (event.GetId()) {
        case ID_STYLE_CLASSICAL:
            m_tableWindow->SetStyle(0);
            break;
        case ID_STYLE_BASIC:
            m_tableWindow->SetStyle(1);
            break;
        case ID_STYLE_FLOWERS:
            m_tableWindow->SetStyle(2);
            break;
        case ID_STYLE_FACES:
            m_tableWindow->SetStyle(3);
            break;
    }
}

void QuarveloFrame::OnToggleSound(wxCommandEvent& event) {
    m_playSound = event.IsChecked();
}

void QuarveloFrame::OnToggleWait(wxCommandEvent& event) {
    m_session.SetWaitAfterVek(event.IsChecked());
}

// --- Hall of fame, help, credits, about -------------------------------------

void QuarveloFrame::OnHallOfFame(wxCommandEvent&) {
    m_fame->ShowTable(m_session.Attributes(), m_session.Variants());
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
    wxMessageBox(text, Caption("Credits"), wxOK | wxCENTRE, this);
}

void QuarveloFrame::OnAbout(wxCommandEvent&) {
    const wxString text =
        "Quarvelo version 0.1\n"
        "this is a free game made by the Quarvelo developers\n"
        "please mail comments or bugs to quarvelo@example.org";
    wxMessageBox(text, Caption("About"), wxOK | wxICON_INFORMATION, this);
}

// --- The game ----------------------------------------------------------------

void QuarveloFrame::ShowCounts() {
    m_vekLabel->SetLabel(wxString::FromUTF8(m_session.Table().VekLabelText()));
    m_acquiredLabel->SetLabel(wxString::FromUTF8(m_session.AcquiredLabelText()));
    m_deckLabel->ShowDeck(m_session.GetDeck());
}

void QuarveloFrame::ShowOutcome(const quarvelo::Outcome& outcome) {
    SchedulePause();
    ShowCounts();
    for (quarvelo::Sound sound : outcome.sounds) {
        Play(quarvelo::SoundFile(sound));
    }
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
            m_fame->AddScore(result.attributes, result.variants, name, quarvelo::StoredVeks(result),
                             result.elapsedMs);
            m_fame->ShowTable(result.attributes, result.variants);
        }
    } else {
        wxMessageBox(text, Caption("Game finished"), wxOK, this);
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
    ShowOutcome(outcome);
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
