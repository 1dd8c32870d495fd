// The main window: construction, menus, options, and the game flow.
#include "frame/quarvelo_frame.h"

#include <wx/busyinfo.h>
#include <wx/button.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>
#include <wx/utils.h>

#include "clock/watch.h"
#include "core/format_time.h"
#include "dialogs/app_icon.h"
#include "dialogs/fame.h"
#include "dialogs/help.h"
#include "dialogs/new_game.h"
#include "sound/sound.h"
#include "table/stapel.h"

namespace {

const char* const kTitle = "Quarvelo version 1.0";

wxString Caption(const char* function) {
    return wxString(kTitle) + " - " + function;
}

}  // namespace

QuarveloFrame::QuarveloFrame()
    : wxFrame(nullptr, wxID_ANY, kTitle, wxPoint(60, 60), wxSize(640, 480), wxDEFAULT_FRAME_STYLE) {
    SetIcon(QuarveloIcon());
    // The hall of fame comes first: it reads its file, and tells about an
    // old one, before the main window shows.
    m_fame = new Fame(this);
    m_watch = new Watch(this);
    m_watch->StartTicking();
    m_attributes = 4;
    m_variants = 3;
    m_acquired = 0;
    m_revealed = false;
    m_playSound = true;
    m_waitAfterVek = true;
    m_waiting = false;
    m_tafel = new Tafel(this, this, m_attributes, m_variants);
    m_stapel = new Stapel(this);
    CreateControls();

    Bind(wxEVT_BUTTON, &QuarveloFrame::OnReveal, this, ID_REVEAL);
    Bind(wxEVT_BUTTON, &QuarveloFrame::OnRestartGame, this, ID_RESTART_GAME);
    Bind(wxEVT_BUTTON, &QuarveloFrame::OnEndGame, this, ID_END_GAME);
    Bind(wxEVT_MENU, &QuarveloFrame::OnExit, this, ID_EXIT);
    Bind(wxEVT_MENU, &QuarveloFrame::OnHallOfFame, this, ID_HALL_OF_FAME);
    Bind(wxEVT_MENU, &QuarveloFrame::OnAbout, this, wxID_ABOUT);
    Bind(wxEVT_MENU, &QuarveloFrame::OnNewGame, this, ID_NEW_GAME);
    Bind(wxEVT_MENU, &QuarveloFrame::OnHowToPlay, this, ID_HOW_TO_PLAY);
    Bind(wxEVT_MENU, &QuarveloFrame::OnStyleClassical, this, ID_STYLE_CLASSICAL);
    Bind(wxEVT_MENU, &QuarveloFrame::OnStyleBasic, this, ID_STYLE_BASIC);
    Bind(wxEVT_MENU, &QuarveloFrame::OnStyleFlowers, this, ID_STYLE_FLOWERS);
    Bind(wxEVT_MENU, &QuarveloFrame::OnStyleFaces, this, ID_STYLE_FACES);
    Bind(wxEVT_MENU, &QuarveloFrame::OnToggleSound, this, ID_TOGGLE_SOUND);
    Bind(wxEVT_MENU, &QuarveloFrame::OnToggleWait, this, ID_TOGGLE_WAIT);
    Bind(wxEVT_MENU, &QuarveloFrame::OnCredits, this, ID_CREDITS);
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
    main->Add(m_tafel, 1, wxEXPAND, 0);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(m_watch, 0, wxEXPAND | wxALL, 5);
    column->Add(m_stapel, 0, wxEXPAND | wxALL, 5);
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
}

void QuarveloFrame::Play(const char* sound) const {
    if (m_playSound) {
        quarvelo::PlaySound(sound);
    }
}

void QuarveloFrame::ShowVekCount(const std::string& text) {
    // The table writes its count from its own construction on, before the
    // label exists.
    if (m_vekLabel) {
        m_vekLabel->SetLabel(wxString::FromUTF8(text));
    }
}

// --- Options, view and exit -------------------------------------------------

void QuarveloFrame::OnExit(wxCommandEvent&) {
    Close(true);
}

void QuarveloFrame::SetStyle(int style) {
    m_tafel->m_style = style;
    m_tafel->Refresh(true);
}

void QuarveloFrame::OnStyleClassical(wxCommandEvent&) {
    SetStyle(0);
}
void QuarveloFrame::OnStyleBasic(wxCommandEvent&) {
    SetStyle(1);
}
void QuarveloFrame::OnStyleFlowers(wxCommandEvent&) {
    SetStyle(2);
}
void QuarveloFrame::OnStyleFaces(wxCommandEvent&) {
    SetStyle(3);
}

void QuarveloFrame::OnToggleSound(wxCommandEvent& event) {
    m_playSound = event.IsChecked();
}

void QuarveloFrame::OnToggleWait(wxCommandEvent& event) {
    m_waitAfterVek = event.IsChecked();
}

// --- Hall of fame, help, credits, about -------------------------------------

void QuarveloFrame::OnHallOfFame(wxCommandEvent&) {
    m_fame->ShowTable(m_attributes, m_variants);
}

void QuarveloFrame::OnHowToPlay(wxCommandEvent&) {
    auto* help = new Help(this);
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

void QuarveloFrame::DealCards() {
    wxBeginBusyCursor();
    while (m_tafel->VekCount() == 0 && !m_stapel->IsEmpty()) {
        for (int k = 0; k < m_variants; ++k) {
            if (!m_stapel->IsEmpty()) {
                m_tafel->AddCard(m_stapel->Draw());
            }
        }
    }
    m_tafel->Refresh(true);
    if (m_stapel->IsEmpty() && m_tafel->VekCount() == 0) {
        GameFinished();
    }
    m_tafel->Refresh(true);
    wxEndBusyCursor();
}

void QuarveloFrame::StartGame() {
    m_acquired = 0;
    m_acquiredLabel->SetLabel("VEKs aquired\n0");
    m_revealed = false;
    m_stapel->Reset(m_attributes, m_variants);
    m_tafel->ChangeDimensions(m_attributes, m_variants);
    m_tafel->Clear();
    DealCards();
    m_watch->Start();
}

void QuarveloFrame::OnRestartGame(wxCommandEvent& event) {
    OnEndGame(event);
    StartGame();
}

void QuarveloFrame::OnNewGame(wxCommandEvent& event) {
    OnEndGame(event);
    NewGame dialog(this, m_attributes, m_variants);
    dialog.ShowModal();
    if (dialog.m_accepted) {
        m_attributes = dialog.m_attributes;
        m_variants = dialog.m_variants;
        StartGame();
    }
}

void QuarveloFrame::OnEndGame(wxCommandEvent&) {
    // A VEK on show is dropped before the report: a found one was never
    // taken and is not counted; a revealed one gets back the count it cost,
    // as its removal would have given it.
    // Both are cancelled before the report, whose dialogs run the event loop
    // and would otherwise let the removal deal and report a second time.
    if (m_revealPause.IsPending()) {
        m_revealPause.Cancel();
        ++m_acquired;
    }
    m_tafel->CancelRemoval();
    m_waiting = false;
    if (m_watch->m_running) {
        GameFinished();
    }
    m_stapel->Clear();
    m_tafel->Clear();
    m_tafel->Refresh(true);
}

void QuarveloFrame::OnReveal(wxCommandEvent&) {
    // A running game always has a VEK on the table between moves; the check
    // keeps a reveal from taking a partial selection away if it had none.
    if (!m_watch->m_running || m_waiting || m_tafel->VekCount() == 0) {
        return;
    }
    m_waiting = true;
    m_revealed = true;
    Play("reveal.wav");
    --m_acquired;
    m_tafel->RevealVek();
    m_tafel->Refresh(true);
    m_revealPause.Start(2000, [this] { m_tafel->RemoveSelectedCards(); });
}

void QuarveloFrame::OnVekTaken() {
    m_waiting = false;
    ++m_acquired;
    m_acquiredLabel->SetLabel(wxString::Format("VEKs aquired\n%d", m_acquired));
    DealCards();
    m_tafel->Compact();
}

void QuarveloFrame::GameFinished() {
    const int elapsed = m_watch->ElapsedMs();
    m_watch->Stop();
    m_acquiredLabel->SetLabel("VEKs aquired\n0");
    if (m_tafel->VekCount() == 0 && !m_revealed) {
        m_acquired = -1;
    }

    wxString text;
    if (m_acquired == -1) {
        text = "There are no more possible VEKs among the remaining cards.\n\n";
    } else {
        text = wxString::Format("You aquired a total of %d VEKs.\n\n", m_acquired);
    }
    text += "The game took you " + wxString::FromUTF8(quarvelo::FormatTime(elapsed)) + ". ";

    if (m_fame->Qualifies(m_attributes, m_variants, m_acquired, elapsed)) {
        Play("hall.wav");
        text += "This means you deserve a place in the Hall of Fame!\nPlease enter your name.";
        const wxString name = wxGetTextFromUser(text, Caption("Game finished"), "", nullptr,
                                                wxDefaultCoord, wxDefaultCoord, true);
        if (!name.empty()) {
            m_fame->AddScore(m_attributes, m_variants, name, m_acquired, elapsed);
            m_fame->ShowTable(m_attributes, m_variants);
        }
    } else {
        Play("nohall.wav");
        text += "Keep practising!";
        wxMessageBox(text, Caption("Game finished"), wxOK, this);
    }
    m_acquired = 0;
}
