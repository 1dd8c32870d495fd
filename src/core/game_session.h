// GameSession: one game's flow without windows. It owns the deck, the table
// model, the count of acquired VEKs, the phase of the game and the pending
// pause as a deadline; it takes its random source and its time from outside.
// The main window turns commands, clicks and timer ticks into calls of the
// session and shows what each call returns.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/deck.h"
#include "core/game_result.h"
#include "core/table_model.h"

namespace quarvelo {

// A source of monotonic time in milliseconds.
using TimeSource = std::function<std::int64_t()>;
std::int64_t SteadyClockMs();

// The game clock: starts at zero, reads the elapsed milliseconds while it
// runs and 0 while it is stopped.
class GameClock {
  public:
    explicit GameClock(TimeSource now = SteadyClockMs) : m_now(std::move(now)) {}

    void Start();
    void Stop() { m_running = false; }
    bool IsRunning() const { return m_running; }
    // Milliseconds since Start, saturated at the largest 32-bit count; 0
    // while stopped.
    std::int32_t ElapsedMs() const;
    std::int64_t Now() const { return m_now(); }

  private:
    TimeSource m_now;
    std::int64_t m_start = 0;
    bool m_running = false;
};

enum class Phase {
    Idle,           // no game runs; leftover cards may still lie on the table
    Playing,        // the clock runs and the table takes clicks
    ShowingFound,   // a found VEK is on show until the pause ends
    ShowingReveal,  // a revealed VEK is on show until the pause ends
    Finished,       // the end-of-game report is open
};

enum class Sound { Select, Vek, Wrong, Reveal, Hall, NoHall };
// The WAV file that plays the sound.
const char* SoundFile(Sound sound);

inline constexpr int kFoundPauseMs = 1000;
inline constexpr int kRevealPauseMs = 2000;

// The end-of-game report: what the result was, the time, and either the
// invitation into the hall of fame or the encouragement.
std::string ReportText(const GameResult& result);

// What one call of the session did.
struct Outcome {
    enum class Click { None, Ignored, Selected, Deselected, Wrong, VekFound };

    Click click = Click::None;
    // The slot a click selected or deselected; its cell needs repainting.
    int slot = -1;
    // Sounds to play, in order; each cuts off the one before.
    std::vector<Sound> sounds;
    // A VEK left the table and was counted.
    bool vekTaken = false;
    // The deal ran (it may have dealt nothing): the busy cursor covers it.
    bool dealRan = false;
    int cardsDealt = 0;
    // More than the clicked cell changed: the whole table needs repainting.
    bool tableChanged = false;
    // The game ended; the report is to be shown, then CloseReport called.
    std::optional<GameResult> finished;
};

class GameSession {
  public:
    // Whether a result enters the hall of fame of its setting.
    using Qualifier = std::function<bool(const GameResult& result)>;

    GameSession(Deck::RandomSource random, TimeSource now, Qualifier qualifies);

    // The start sequence: a full deck of the setting, an empty table, the
    // opening deal until a VEK lies, then the clock starts. Only while no
    // game runs and no report is open.
    Outcome Start(int attributes, int variants);
    // The player clicked the card in `slot` (any number; misses are ignored).
    Outcome Click(int slot);
    // Shows the first VEK of the table's list, at the price of one VEK, and
    // takes it after a pause.
    Outcome Reveal();
    // Ends a running game with its report; without one, empties the table
    // and the deck. A VEK on show is dropped: a found one is not counted, a
    // revealed one gets back what it cost.
    Outcome EndGame();
    // The report is closed: the count goes back to 0, a game ended by the
    // player leaves an empty table and deck, and one that ended by itself
    // closes up the gaps its last VEK left.
    Outcome CloseReport();
    // Lets time pass: a pause whose deadline has come takes its VEK away.
    Outcome Tick();

    void SetWaitAfterVek(bool wait) { m_waitAfterVek = wait; }
    bool WaitAfterVek() const { return m_waitAfterVek; }

    Phase GetPhase() const { return m_phase; }
    bool IsRunning() const { return m_clock.IsRunning(); }
    // A found or revealed VEK is on show: clicks and reveals are ignored.
    bool IsWaiting() const {
        return m_phase == Phase::ShowingFound || m_phase == Phase::ShowingReveal;
    }
    bool Revealed() const { return m_revealed; }
    // The count as the rules keep it (a reveal in progress has cost one).
    std::int32_t Acquired() const { return m_acquired; }
    // "VEKs aquired" and the count as last shown.
    std::string AcquiredLabelText() const;
    std::int32_t ShownAcquired() const { return m_shownAcquired; }
    // When the pending pause ends, on the session's time.
    std::optional<std::int64_t> PauseDeadline() const;
    int Attributes() const { return m_attributes; }
    int Variants() const { return m_variants; }

    const TableModel& Table() const { return m_table; }
    const Deck& GetDeck() const { return m_deck; }
    const GameClock& Clock() const { return m_clock; }

  private:
    void TakeVek(Outcome& outcome);
    void DealCards(Outcome& outcome);
    void Finish(Outcome& outcome);
    void ClearTable(Outcome& outcome);

    // The setting comes first: the table is made with it.
    int m_attributes = 4;
    int m_variants = 3;
    Deck m_deck;
    TableModel m_table;
    GameClock m_clock;
    Qualifier m_qualifies;
    std::int32_t m_acquired = 0;
    std::int32_t m_shownAcquired = 0;
    bool m_revealed = false;
    bool m_waitAfterVek = true;
    Phase m_phase = Phase::Idle;
    std::int64_t m_deadline = 0;
    // The report of a game the player ended: the table empties when it closes.
    bool m_clearAfterReport = false;
    // The last VEK's gaps stay on show under the report; they close with it.
    bool m_compactAfterReport = false;
};

}  // namespace quarvelo
