// The game's flow: dealing, counting, the reveal, the pauses and the end.
#include "core/game_session.h"

#include <cassert>
#include <chrono>
#include <limits>
#include <utility>

#include "core/format_time.h"

namespace quarvelo {

std::int64_t SteadyClockMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void GameClock::Start() {
    m_running = true;
    m_start = m_now();
}

std::int32_t GameClock::ElapsedMs() const {
    if (!m_running) {
        return 0;
    }
    // A game left open for weeks would overflow the records' 32-bit times;
    // it stays at the longest time they can hold.
    const std::int64_t elapsed = m_now() - m_start;
    if (elapsed > std::numeric_limits<std::int32_t>::max()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(elapsed < 0 ? 0 : elapsed);
}

const char* SoundFile(Sound sound) {
    switch (sound) {
        case Sound::Select:
            return "select.wav";
        case Sound::Vek:
            return "vek.wav";
        case Sound::Wrong:
            return "wrong.wav";
        case Sound::Reveal:
            return "reveal.wav";
        case Sound::Hall:
            return "hall.wav";
        case Sound::NoHall:
            return "nohall.wav";
    }
    return "";
}

std::string ReportText(const GameResult& result) {
    std::string text;
    if (result.cleared) {
        text = "There are no more possible VEKs among the remaining cards.\n\n";
    } else {
        text = "You aquired a total of " + std::to_string(result.acquired) + " VEKs.\n\n";
    }
    text += "The game took you " + FormatTime(result.elapsedMs) + ". ";
    if (result.qualifies) {
        text += "This means you deserve a place in the Hall of Fame!\nPlease enter your name.";
    } else {
        text += "Keep practising!";
    }
    return text;
}

GameSession::GameSession(Deck::RandomSource random, TimeSource now, Qualifier qualifies)
    : m_deck(std::move(random)),
      m_table(m_attributes, m_variants),
      m_clock(std::move(now)),
      m_qualifies(std::move(qualifies)) {}

std::string GameSession::AcquiredLabelText() const {
    return "VEKs aquired\n" + std::to_string(m_shownAcquired);
}

std::optional<std::int64_t> GameSession::PauseDeadline() const {
    if (!IsWaiting()) {
        return std::nullopt;
    }
    return m_deadline;
}

Outcome GameSession::Start(int attributes, int variants) {
    assert(attributes >= 1 && attributes <= kMaxAttributes);
    assert(variants >= 1 && variants <= kMaxVariants);
    Outcome outcome;
    m_attributes = attributes;
    m_variants = variants;
    m_acquired = 0;
    m_shownAcquired = 0;
    m_revealed = false;
    m_clearAfterReport = false;
    m_compactAfterReport = false;
    m_phase = Phase::Idle;
    m_deck.Reset(attributes, variants);
    m_table.ChangeDimensions(attributes, variants);
    m_table.Clear();
    DealCards(outcome);
    // The time of the opening deal is not the player's.
    if (!outcome.finished) {
        m_clock.Start();
        m_phase = Phase::Playing;
    }
    return outcome;
}

Outcome GameSession::Click(int slot) {
    Outcome outcome;
    outcome.click = Outcome::Click::Ignored;
    if (IsWaiting() || m_phase == Phase::Finished) {
        return outcome;
    }
    if (slot < 0 || slot >= m_table.SlotCount() || !m_table.HasCard(slot)) {
        return outcome;
    }
    // A complete selection only takes deselection.
    if (m_table.SelectedCount() == m_variants && !m_table.IsSelected(slot)) {
        return outcome;
    }

    outcome.slot = slot;
    outcome.sounds.push_back(Sound::Select);
    if (m_table.IsSelected(slot)) {
        m_table.DeselectCard(slot);
        outcome.click = Outcome::Click::Deselected;
    } else {
        m_table.SelectCard(slot);
        outcome.click = Outcome::Click::Selected;
    }
    if (m_table.SelectedCount() != m_variants) {
        return outcome;
    }
    if (!m_table.SelectionValid()) {
        outcome.sounds.push_back(Sound::Wrong);
        outcome.click = Outcome::Click::Wrong;
        return outcome;
    }
    outcome.sounds.push_back(Sound::Vek);
    outcome.click = Outcome::Click::VekFound;
    // Leftover cards of a finished game hold no VEK, so a VEK is only ever
    // found in a running game.
    assert(m_phase == Phase::Playing);
    if (m_waitAfterVek) {
        m_phase = Phase::ShowingFound;
        m_deadline = m_clock.Now() + kFoundPauseMs;
    } else {
        TakeVek(outcome);
    }
    return outcome;
}

Outcome GameSession::Reveal() {
    Outcome outcome;
    // A running game always has a VEK on the table between moves; the test
    // keeps a reveal from taking a partial selection away if it had none.
    if (m_phase != Phase::Playing || m_table.VekCount() == 0) {
        return outcome;
    }
    m_phase = Phase::ShowingReveal;
    m_revealed = true;
    outcome.sounds.push_back(Sound::Reveal);
    // The label keeps the old count: the VEK taken at the end of the pause
    // adds the one back.
    --m_acquired;
    m_table.RevealVek();
    outcome.tableChanged = true;
    m_deadline = m_clock.Now() + kRevealPauseMs;
    return outcome;
}

Outcome GameSession::EndGame() {
    Outcome outcome;
    // A VEK on show stays where it is and is not taken: a found one was never
    // counted, a revealed one gets back the count it cost.
    if (m_phase == Phase::ShowingReveal) {
        ++m_acquired;
    }
    if (IsWaiting()) {
        m_phase = Phase::Playing;
    }
    if (m_phase == Phase::Playing) {
        // The cards stay on show under the report; they go when it closes.
        m_clearAfterReport = true;
        Finish(outcome);
        return outcome;
    }
    if (m_phase == Phase::Idle) {
        ClearTable(outcome);
    }
    return outcome;
}

Outcome GameSession::CloseReport() {
    Outcome outcome;
    if (m_phase != Phase::Finished) {
        return outcome;
    }
    m_acquired = 0;
    m_phase = Phase::Idle;
    if (m_clearAfterReport) {
        m_clearAfterReport = false;
        ClearTable(outcome);
    }
    if (m_compactAfterReport) {
        m_compactAfterReport = false;
        m_table.Compact();
        outcome.tableChanged = true;
    }
    return outcome;
}

Outcome GameSession::Tick() {
    Outcome outcome;
    if (IsWaiting() && m_clock.Now() >= m_deadline) {
        TakeVek(outcome);
    }
    return outcome;
}

void GameSession::TakeVek(Outcome& outcome) {
    m_table.RemoveSelectedCards();
    m_phase = Phase::Playing;
    ++m_acquired;
    m_shownAcquired = m_acquired;
    outcome.vekTaken = true;
    DealCards(outcome);
    // A deal that ended the game leaves the table as it lies, gaps and all,
    // under the report.
    if (outcome.finished) {
        m_compactAfterReport = true;
    } else {
        m_table.Compact();
    }
}

void GameSession::DealCards(Outcome& outcome) {
    outcome.dealRan = true;
    outcome.tableChanged = true;
    // Whole batches, tested between batches only.
    while (m_table.VekCount() == 0 && !m_deck.IsEmpty()) {
        for (int k = 0; k < m_variants && !m_deck.IsEmpty(); ++k) {
            m_table.AddCard(m_deck.Draw());
            ++outcome.cardsDealt;
        }
    }
    if (m_deck.IsEmpty() && m_table.VekCount() == 0) {
        Finish(outcome);
    }
}

void GameSession::Finish(Outcome& outcome) {
    GameResult result;
    result.attributes = m_attributes;
    result.variants = m_variants;
    result.elapsedMs = m_clock.ElapsedMs();
    m_clock.Stop();
    m_shownAcquired = 0;
    result.cleared = m_table.VekCount() == 0 && !m_revealed;
    result.acquired = m_acquired;
    result.qualifies = m_qualifies && m_qualifies(result);
    result.report = ReportText(result);
    outcome.sounds.push_back(result.qualifies ? Sound::Hall : Sound::NoHall);
    outcome.finished = std::move(result);
    m_phase = Phase::Finished;
}

void GameSession::ClearTable(Outcome& outcome) {
    m_deck.Clear();
    m_table.Clear();
    outcome.tableChanged = true;
}

}  // namespace quarvelo
