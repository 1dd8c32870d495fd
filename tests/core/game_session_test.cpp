// GameSession: the game's flow with a pinned deck and a fake clock: the
// opening deal, taking VEKs, wrong selections, the reveal, the pauses, ending
// and restarting from every phase, and the result of whole games.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/game_session.h"

namespace quarvelo {
namespace {

// Returns a generator that owns its engine, so equal seeds give equal number sequences;
// std::mt19937 has a fixed output, which lets tests pin exact cards. The mask keeps the low 15
// bits, so a number lies in 0 to 32767 and the cast to int cannot turn it negative.
Deck::RandomSource Seeded(unsigned seed) {
    return [random = std::mt19937(seed)]() mutable { return static_cast<int>(random() & 0x7fff); };
}

// Whether the cards in `slots` form a VEK, judged afresh from their values.
bool IsVek(const TableModel& table, const std::vector<int>& slots) {
    // A group passes when its values are all equal or all different in each attribute, so one
    // failing attribute settles it. The slots must not be empty and must hold cards, since front()
    // and the CardAt() result are used unchecked.
    for (int a = 0; a < table.Attributes(); ++a) {
        std::vector<int> values;
        for (int slot : slots) {
            values.push_back(table.CardAt(slot)->m_values[a]);
        }
        // Sorting makes both tests cheap: equal ends mean all values are equal, and no equal
        // neighbours mean all differ. Values 2, 0, 1 sort to 0, 1, 2 and pass; 1, 0, 1 sorts to 0,
        // 1, 1, which has unequal ends and an equal pair, and fails. A single card passes both
        // tests.
        std::sort(values.begin(), values.end());
        const bool allEqual = values.front() == values.back();
        const bool allDifferent = std::adjacent_find(values.begin(), values.end()) == values.end();
        if (!allEqual && !allDifferent) {
            return false;
        }
    }
    return true;
}

// The VEKs among the cards on the table, counted from scratch.
int CountVeks(const TableModel& table) {
    // Holds slot numbers, not cards, so that empty slots are skipped and IsVek() can look the
    // cards up itself.
    std::vector<int> cards;
    for (int slot = 0; slot < table.SlotCount(); ++slot) {
        if (table.HasCard(slot)) {
            cards.push_back(slot);
        }
    }
    const int v = table.Variants();
    int count = 0;
    std::vector<int> group;
    // Builds groups of v slots by recursion. Each level goes on from i + 1, so a set of cards is
    // visited once, in rising order, and no VEK is counted twice. Nine cards with three variants
    // give 84 groups. It is a std::function because a lambda held in auto could not name itself.
    std::function<void(size_t)> extend = [&](size_t from) {
        if (static_cast<int>(group.size()) == v) {
            count += IsVek(table, group) ? 1 : 0;
            return;
        }
        for (size_t i = from; i < cards.size(); ++i) {
            group.push_back(cards[i]);
            extend(i + 1);
            // Undoes the push before the next candidate is tried; without it the group would keep
            // growing past v cards.
            group.pop_back();
        }
    };
    extend(0);
    return count;
}

// A session on a pinned deck and a clock the test moves by hand, whose hall
// of fame takes every result when `qualifies` is set.
class SessionTest : public testing::Test {
  protected:
    // The session gets a lambda that reads m_now at each call, so a test moves time just by adding
    // to m_now. Both callbacks capture this, so they reach the fixture's current values and not
    // copies.
    SessionTest()
        : m_session(
              Seeded(m_seed), [this] { return m_now; }, Qualifier()) {}

    // Records the result before answering, so a test can check how often the hall of fame was
    // asked and with what. The answer is read at call time, so m_qualifies may be set after the
    // session has been built.
    GameSession::Qualifier Qualifier() {
        return [this](const GameResult& result) {
            m_asked.push_back(result);
            return m_qualifies;
        };
    }

    const TableModel& Table() const { return m_session.Table(); }

    // The slots of the VEK in the lowest entry of the table's list.
    std::vector<int> FirstVek() const {
        // VekAt() gives null for an entry without a VEK, so the loop looks through the whole
        // capacity and does not stop at the first null. The slots are copied out because taking a
        // VEK changes the table behind the pointer. An empty vector means that no VEK lies.
        for (int entry = 0; entry < Table().VekListCapacity(); ++entry) {
            if (const int* slots = Table().VekAt(entry)) {
                return std::vector<int>(slots, slots + Table().Variants());
            }
        }
        return {};
    }

    // A complete selection that is not a VEK: the first cards of the table
    // with a last card that breaks the rule; empty when there is none.
    std::vector<int> WrongSelection() const {
        const int v = Table().Variants();
        std::vector<int> slots;
        // Fixes the first v - 1 slots and then varies only the last card. Slot numbers are
        // compared with CardCount(), so the cards must lie in the front slots without gaps. With
        // three variants the trials are 0, 1, 2, then 0, 1, 3, and so on.
        for (int slot = 0; slot < Table().CardCount() && static_cast<int>(slots.size()) < v - 1;
             ++slot) {
            slots.push_back(slot);
        }
        for (int last = v - 1; last < Table().CardCount(); ++last) {
            std::vector<int> trial = slots;
            trial.push_back(last);
            if (!IsVek(Table(), trial)) {
                return trial;
            }
        }
        return {};
    }

    // Clicks the cards and returns the last click's outcome.
    Outcome ClickAll(const std::vector<int>& slots) {
        // Only the last click's outcome survives, so sounds and flags of the earlier clicks are
        // not seen by the caller. An empty list clicks nothing and gives a default Outcome.
        Outcome outcome;
        for (int slot : slots) {
            outcome = m_session.Click(slot);
        }
        return outcome;
    }

    // Takes the first VEK with the pause run out; returns the outcome of the
    // end of the pause (or of the click when the wait is off).
    Outcome TakeFirstVek() {
        Outcome outcome = ClickAll(FirstVek());
        // The phase tells whether the click started a pause. If so, the clock moves by exactly the
        // pause and Tick() does the taking; if not, the click's own outcome already carries the
        // result.
        if (m_session.GetPhase() == Phase::ShowingFound) {
            m_now += kFoundPauseMs;
            outcome = m_session.Tick();
        }
        return outcome;
    }

    // Every card dealt so far lies on the table or has left it as part of a
    // VEK: none lost, none dealt twice.
    void ExpectCardsAccountedFor(int taken) const {
        // Checks two things: sorted cards have no equal neighbours, and the cards on the table
        // plus those taken equal the cards drawn. Nine cards on the table after one VEK of three
        // must mean twelve drawn. The argument counts VEKs taken through a reveal as well.
        std::vector<Card> cards;
        for (int slot = 0; slot < Table().SlotCount(); ++slot) {
            if (const auto card = Table().CardAt(slot)) {
                cards.push_back(*card);
            }
        }
        std::sort(cards.begin(), cards.end());
        EXPECT_EQ(std::adjacent_find(cards.begin(), cards.end()), cards.end()) << "a card twice";
        EXPECT_EQ(static_cast<int>(cards.size()) + taken * Table().Variants(),
                  m_session.GetDeck().Drawn());
    }

    unsigned m_seed = 7;
    // Does not start at zero, so a time taken from the raw clock and not from the game's start
    // would show up as a wrong elapsed time.
    std::int64_t m_now = 1000;
    bool m_qualifies = false;
    std::vector<GameResult> m_asked;
    // Must stay the last member. Members are initialised in the order of declaration, and the
    // constructor reads m_seed to build this one. Tests that need another deck assign a new
    // session here, so that Table() and the helpers follow it.
    GameSession m_session;
};

// --- The opening deal ---------------------------------------------------------

struct Setting {
    int attributes;
    int variants;
};

class OpeningDealTest : public SessionTest, public testing::WithParamInterface<Setting> {};

TEST_P(OpeningDealTest, DealsWholeBatchesUntilTheFirstVekLies) {
    const Setting setting = GetParam();
    for (unsigned seed = 1; seed <= 5; ++seed) {
        // Each seed gets its own local session, so the fixture's m_session and the helpers that
        // read it play no part here; only the clock and the qualifier are shared.
        GameSession session(
            Seeded(seed), [this] { return m_now; }, Qualifier());
        const Outcome outcome = session.Start(setting.attributes, setting.variants);
        const TableModel& table = session.Table();
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        EXPECT_EQ(session.GetPhase(), Phase::Playing);
        EXPECT_TRUE(outcome.dealRan);
        EXPECT_FALSE(outcome.finished);
        EXPECT_EQ(outcome.cardsDealt, table.CardCount());
        EXPECT_EQ(table.CardCount() % setting.variants, 0) << "a batch cut short";
        EXPECT_GT(table.VekCount(), 0);
        // The batch before the last held no VEK yet: fewer cards would do.
        TableModel fewer(setting.attributes, setting.variants);
        // Rebuilds the table as it was one batch earlier by leaving out the last `variants` slots,
        // which relies on the deal filling the slots in order. With nine cards and three variants
        // it adds the first six. With one variant and one card it adds none, and an empty table
        // has no VEK.
        for (int slot = 0; slot < table.CardCount() - setting.variants; ++slot) {
            fewer.AddCard(*table.CardAt(slot));
        }
        EXPECT_EQ(fewer.VekCount(), 0);
        EXPECT_EQ(session.GetDeck().LabelText(),
                  "stack\n" + std::to_string(DeckSize(setting.attributes, setting.variants) -
                                             table.CardCount()));
        EXPECT_EQ(session.AcquiredLabelText(), "VEKs aquired\n0");
        EXPECT_TRUE(session.Clock().IsRunning());
        EXPECT_EQ(session.Clock().ElapsedMs(), 0) << "the deal is not timed";
    }
}

// The settings run from a deck of a single card, where that card is a VEK by itself, up to seven
// attributes with five variants.
INSTANTIATE_TEST_SUITE_P(Settings, OpeningDealTest,
                         testing::Values(Setting{1, 1}, Setting{1, 3}, Setting{3, 2}, Setting{4, 3},
                                         Setting{5, 4}, Setting{7, 5}),
                         [](const testing::TestParamInfo<Setting>& info) {
                             // GoogleTest allows only letters, digits and underscores here in
                             // practice, and names must be unique, so a setting reads as "4x3".
                             return std::to_string(info.param.attributes) + "x" +
                                    std::to_string(info.param.variants);
                         });

// The cards of the table, slot by slot, as card indices.
std::vector<int> TableCards(const TableModel& table) {
    // Skips empty slots, so the result gives the order of the cards but not their slot numbers
    // once there are gaps.
    std::vector<int> cards;
    for (int slot = 0; slot < table.SlotCount(); ++slot) {
        if (const auto card = table.CardAt(slot)) {
            cards.push_back(CardIndex(card->m_values, table.Attributes(), table.Variants()));
        }
    }
    return cards;
}

// Guards the exact way random numbers become cards. A change to how many numbers a draw uses, or
// to the order of the cards in the deck, alters this list even if the deal still follows the
// rules. Nine cards are three batches of three.
TEST_F(SessionTest, APinnedSourceDealsTheStoredOpeningTable) {
    m_session = GameSession(
        Seeded(1), [this] { return m_now; }, Qualifier());
    m_session.Start(4, 3);
    EXPECT_EQ(TableCards(Table()), (std::vector<int>{73, 1, 31, 15, 80, 45, 2, 24, 50}));
}

// Runs started close together used to deal the same opening table: their
// random numbers followed the clock. Whatever a run's seed is, the seed of a
// run a second later must deal another table.
TEST_F(SessionTest, RunsSeededASecondApartDealDifferentOpeningTables) {
    const std::uint64_t start = 1717171717;  // a time in seconds
    // Starts empty, so the first round passes trivially; the twenty seeds then give nineteen
    // comparisons of neighbours.
    std::vector<int> before;
    for (std::uint64_t second = start; second < start + 20; ++second) {
        GameSession session(
            Deck::SeededSource(second), [this] { return m_now; }, Qualifier());
        session.Start(4, 3);
        const std::vector<int> table = TableCards(session.Table());
        EXPECT_NE(table, before) << "seeds " << second - 1 << " and " << second;
        before = table;
    }
}

// --- Phases and their transitions ---------------------------------------------

// A classical game whose deck runs out with one VEK on the table, when the
// first VEK of the list is always taken: 24 VEKs, then the last leaves gaps.
constexpr unsigned kLastVekSeed = 10;
// The 24 VEKs and the last one use 75 of the 81 cards, so six cards without a VEK remain on the
// table. The number belongs to the seed above and to taking the first list entry each time; a
// change to the seed, the deal or the list order calls for a new count.
constexpr std::int32_t kVeksInTheGame = 25;

// Where a case starts from.
enum class From {
    Idle,
    // This state and the next three are reached after one VEK has been taken, so the count is 1
    // before any reveal. A row can then tell an event that adds, one that subtracts and one that
    // resets.
    Playing,
    ShowingFound,
    ShowingReveal,
    Finished,
    RevealAtZero,    // a reveal on show before any VEK was found
    RevealedAtZero,  // that reveal taken
    LastVek,         // the deck is empty and one VEK is left
    EndedByItself,   // that VEK taken: the report of a game that ended itself
};
// What happens there.
enum class Event {
    ClickCard,
    Reveal,
    EndGame,
    CloseReport,
    TickEarly,
    TickOnTime,
    // Three calls in a row: end the game, close its report, start a game of another size.
    Restart,
    TakeFirstVek,
};

// One row of the table below: a starting state, one event and what must hold afterwards. Rows are
// filled by position, so a new field belongs at the end with a default, as `cleared` and `gaps`
// have.
struct Transition {
    const char* name;
    From from;
    Event event;
    Phase phase;            // the phase afterwards
    // Kept apart from the label because the two differ at times: a reveal lowers the count at once
    // while the label waits, and ending a game resets the label while the count stays until the
    // report is closed.
    std::int32_t acquired;  // Acquired() afterwards
    const char* label;      // the acquired label afterwards
    // The sounds of the event's last call only; those made while reaching the starting state are
    // not included.
    std::vector<Sound> sounds;
    bool finished;          // the call ended the game with a report
    std::int32_t reported;  // the count in that report
    bool tableEmpty;        // no cards on the table afterwards
    bool cleared = false;   // the report says the deck was cleared
    bool gaps = false;      // empty slots lie between the cards afterwards
};

// Whether an empty slot lies before the last card.
bool HasGaps(const TableModel& table) {
    // Remembers an empty slot and reports a gap only when a card follows it. Card, empty, card is
    // a gap; card, card, empty is not, and neither is a table without cards.
    bool empty = false;
    for (int slot = 0; slot < table.SlotCount(); ++slot) {
        if (!table.CardAt(slot)) {
            empty = true;
        } else if (empty) {
            return true;
        }
    }
    return false;
}

class TransitionTest : public SessionTest, public testing::WithParamInterface<Transition> {
  protected:
    // Brings a classical game with one VEK taken into the phase `from`.
    void Reach(From from) {
        if (from == From::Idle) {
            return;
        }
        m_session.Start(4, 3);
        // The states that need their own history are handled here and return. The others leave
        // through default and share the steps below, which first take one VEK.
        switch (from) {
            case From::RevealAtZero:
                m_session.Reveal();
                return;
            case From::RevealedAtZero:
                m_session.Reveal();
                m_now += kRevealPauseMs;
                m_session.Tick();
                // A failed ASSERT leaves only this function, not the test that called it, so Walks
                // would still run its event and report further failures.
                ASSERT_EQ(m_session.Acquired(), 0);
                return;
            case From::LastVek:
            case From::EndedByItself:
                m_session = GameSession(
                    Seeded(kLastVekSeed), [this] { return m_now; }, Qualifier());
                m_session.Start(4, 3);
                // Plays until the deck is empty and at most one VEK lies. Both conditions matter:
                // with cards left in the deck, taking the last VEK would deal again and not end
                // the game. The loop would also stop at no VEK, which the check after it rules
                // out.
                while (!m_session.GetDeck().IsEmpty() || Table().VekCount() > 1) {
                    ASSERT_FALSE(TakeFirstVek().finished) << "the game ended before its last VEK";
                }
                ASSERT_EQ(Table().VekCount(), 1);
                if (from == From::EndedByItself) {
                    ASSERT_TRUE(TakeFirstVek().finished);
                }
                return;
            default:
                break;
        }
        TakeFirstVek();
        ASSERT_EQ(m_session.Acquired(), 1);
        switch (from) {
            case From::ShowingFound:
                // Completes the VEK without moving the clock, so the pause is still running when
                // the event comes.
                ClickAll(FirstVek());
                break;
            case From::ShowingReveal:
                m_session.Reveal();
                break;
            case From::Finished:
                m_session.EndGame();
                break;
            default:
                break;
        }
    }
};

TEST_P(TransitionTest, Walks) {
    const Transition& t = GetParam();
    Reach(t.from);
    // Read after Reach() and before the event, so it holds the number of cards that a report has
    // to leave in place.
    const int cardsBefore = Table().CardCount();
    Outcome outcome;
    switch (t.event) {
        case Event::ClickCard:
            // Clicks the last card. The starting states used with this event have no gaps, so
            // CardCount() - 1 is a slot that holds a card, and a refusal comes from the phase and
            // not from a miss.
            outcome = m_session.Click(Table().CardCount() - 1);
            break;
        case Event::Reveal:
            outcome = m_session.Reveal();
            break;
        case Event::EndGame:
            outcome = m_session.EndGame();
            break;
        case Event::CloseReport:
            outcome = m_session.CloseReport();
            break;
        case Event::TickEarly:
            // Short of either pause: one millisecond less than a second, and well under the two
            // seconds of a reveal.
            m_now += 999;
            outcome = m_session.Tick();
            break;
        case Event::TickOnTime:
            // Moves the clock to the very moment the pause ends, so the deadline itself must count
            // as reached. From Playing there is no pause, and the tick must do nothing.
            m_now += t.from == From::ShowingReveal ? kRevealPauseMs : kFoundPauseMs;
            outcome = m_session.Tick();
            break;
        case Event::Restart:
            // This outcome is overwritten by that of Start(), so the restart rows expect no report
            // and no sound although a game has just ended.
            outcome = m_session.EndGame();
            m_session.CloseReport();
            outcome = m_session.Start(3, 3);
            break;
        case Event::TakeFirstVek:
            outcome = TakeFirstVek();
            break;
    }
    EXPECT_EQ(m_session.GetPhase(), t.phase);
    EXPECT_EQ(m_session.Acquired(), t.acquired);
    EXPECT_EQ(m_session.AcquiredLabelText(), t.label);
    EXPECT_EQ(outcome.sounds, t.sounds);
    // An ASSERT, because the lines below dereference the report.
    ASSERT_EQ(outcome.finished.has_value(), t.finished);
    if (t.finished) {
        EXPECT_EQ(outcome.finished->acquired, t.reported);
        // A report comes only from the games started in Reach(), which have four attributes and
        // three variants; the restarted game of 3 by 3 never ends here.
        EXPECT_EQ(outcome.finished->attributes, 4);
        EXPECT_EQ(outcome.finished->variants, 3);
        EXPECT_EQ(outcome.finished->cleared, t.cleared);
        EXPECT_FALSE(m_session.IsRunning());
        // Taking the last VEK removes its cards before the report, so the count from before the
        // event cannot match there.
        if (t.event != Event::TakeFirstVek) {
            EXPECT_EQ(Table().CardCount(), cardsBefore) << "the cards stay under the report";
        }
    }
    EXPECT_EQ(Table().CardCount() == 0, t.tableEmpty);
    EXPECT_EQ(HasGaps(Table()), t.gaps);
    // Compares the number the table keeps with a count made from scratch, after each transition.
    EXPECT_EQ(Table().VekCount(), CountVeks(Table()));
    EXPECT_EQ(m_session.IsWaiting(), m_session.PauseDeadline().has_value());
}

// The labels are compared letter for letter, line break and spelling included, so a change to the
// label text has to be made here too.
const char* const kZero = "VEKs aquired\n0";
const char* const kOne = "VEKs aquired\n1";
const char* const kTwo = "VEKs aquired\n2";

// A reveal takes one off the count at once, and the VEK adds one when it leaves: 1 becomes 0 and
// then 1 again. Ending the game in between gives the one back, so the report says 1; from zero the
// count goes to -1 and the report says 0. A found VEK is counted only when its pause ends, so
// ending early leaves 1. Closing the report clears the table if the player ended the game, but
// keeps the leftover cards, moved together, if it ended by itself.
INSTANTIATE_TEST_SUITE_P(
    Flow, TransitionTest,
    testing::Values(
        Transition{
            "RevealIdle", From::Idle, Event::Reveal, Phase::Idle, 0, kZero, {}, false, 0, true},
        Transition{
            "EndIdle", From::Idle, Event::EndGame, Phase::Idle, 0, kZero, {}, false, 0, true},
        Transition{"CloseWithoutReport",
                   From::Playing,
                   Event::CloseReport,
                   Phase::Playing,
                   1,
                   kOne,
                   {},
                   false,
                   0,
                   false},
        Transition{"RevealPlaying",
                   From::Playing,
                   Event::Reveal,
                   Phase::ShowingReveal,
                   0,
                   kOne,
                   {Sound::Reveal},
                   false,
                   0,
                   false},
        Transition{"EndPlaying",
                   From::Playing,
                   Event::EndGame,
                   Phase::Finished,
                   1,
                   kZero,
                   {Sound::NoHall},
                   true,
                   1,
                   false},
        Transition{"RestartPlaying",
                   From::Playing,
                   Event::Restart,
                   Phase::Playing,
                   0,
                   kZero,
                   {},
                   false,
                   0,
                   false},
        Transition{"TickPlaying",
                   From::Playing,
                   Event::TickOnTime,
                   Phase::Playing,
                   1,
                   kOne,
                   {},
                   false,
                   0,
                   false},
        Transition{"FoundTakesNoClick",
                   From::ShowingFound,
                   Event::ClickCard,
                   Phase::ShowingFound,
                   1,
                   kOne,
                   {},
                   false,
                   0,
                   false},
        Transition{"FoundTakesNoReveal",
                   From::ShowingFound,
                   Event::Reveal,
                   Phase::ShowingFound,
                   1,
                   kOne,
                   {},
                   false,
                   0,
                   false},
        Transition{"FoundWaitsItsSecond",
                   From::ShowingFound,
                   Event::TickEarly,
                   Phase::ShowingFound,
                   1,
                   kOne,
                   {},
                   false,
                   0,
                   false},
        Transition{"FoundIsTakenAndCounted",
                   From::ShowingFound,
                   Event::TickOnTime,
                   Phase::Playing,
                   2,
                   kTwo,
                   {},
                   false,
                   0,
                   false},
        Transition{"EndDuringFoundDropsIt",
                   From::ShowingFound,
                   Event::EndGame,
                   Phase::Finished,
                   1,
                   kZero,
                   {Sound::NoHall},
                   true,
                   1,
                   false},
        Transition{"RestartDuringFound",
                   From::ShowingFound,
                   Event::Restart,
                   Phase::Playing,
                   0,
                   kZero,
                   {},
                   false,
                   0,
                   false},
        Transition{"RevealTakesNoClick",
                   From::ShowingReveal,
                   Event::ClickCard,
                   Phase::ShowingReveal,
                   0,
                   kOne,
                   {},
                   false,
                   0,
                   false},
        Transition{"RevealWaitsTwoSeconds",
                   From::ShowingReveal,
                   Event::TickEarly,
                   Phase::ShowingReveal,
                   0,
                   kOne,
                   {},
                   false,
                   0,
                   false},
        Transition{"RevealedIsTakenForNothing",
                   From::ShowingReveal,
                   Event::TickOnTime,
                   Phase::Playing,
                   1,
                   kOne,
                   {},
                   false,
                   0,
                   false},
        Transition{"EndDuringRevealGivesItBack",
                   From::ShowingReveal,
                   Event::EndGame,
                   Phase::Finished,
                   1,
                   kZero,
                   {Sound::NoHall},
                   true,
                   1,
                   false},
        Transition{"RestartDuringReveal",
                   From::ShowingReveal,
                   Event::Restart,
                   Phase::Playing,
                   0,
                   kZero,
                   {},
                   false,
                   0,
                   false},
        Transition{"ReportTakesNoClick",
                   From::Finished,
                   Event::ClickCard,
                   Phase::Finished,
                   1,
                   kZero,
                   {},
                   false,
                   0,
                   false},
        Transition{"ReportTakesNoReveal",
                   From::Finished,
                   Event::Reveal,
                   Phase::Finished,
                   1,
                   kZero,
                   {},
                   false,
                   0,
                   false},
        Transition{"ReportClosedEmptiesTheTable",
                   From::Finished,
                   Event::CloseReport,
                   Phase::Idle,
                   0,
                   kZero,
                   {},
                   false,
                   0,
                   true},
        Transition{"RestartAfterReport",
                   From::Finished,
                   Event::Restart,
                   Phase::Playing,
                   0,
                   kZero,
                   {},
                   false,
                   0,
                   false},
        // A reveal costs a VEK even before the first one: the count must not
        // stand for a cleared deck when the game then ends.
        Transition{"EndDuringARevealAtZero",
                   From::RevealAtZero,
                   Event::EndGame,
                   Phase::Finished,
                   0,
                   kZero,
                   {Sound::NoHall},
                   true,
                   0,
                   false},
        Transition{"EndAfterARevealAtZero",
                   From::RevealedAtZero,
                   Event::EndGame,
                   Phase::Finished,
                   0,
                   kZero,
                   {Sound::NoHall},
                   true,
                   0,
                   false},
        // The last VEK's cards leave gaps that stay under the report.
        Transition{"LastVekEndsTheGameWithItsGaps",
                   From::LastVek,
                   Event::TakeFirstVek,
                   Phase::Finished,
                   kVeksInTheGame,
                   kZero,
                   {Sound::NoHall},
                   true,
                   kVeksInTheGame,
                   false,
                   true,
                   true},
        Transition{"ReportClosedClosesTheGaps",
                   From::EndedByItself,
                   Event::CloseReport,
                   Phase::Idle,
                   0,
                   kZero,
                   {},
                   false,
                   0,
                   false}),
    [](const testing::TestParamInfo<Transition>& info) { return std::string(info.param.name); });

// --- Clicks -------------------------------------------------------------------

TEST_F(SessionTest, ClicksSelectDeselectAndIgnoreMisses) {
    m_session.Start(4, 3);
    const int cards = Table().CardCount();
    // The misses are a negative slot, the first slot after the cards, the first one past the
    // table's slots, and one far outside.
    for (int miss : {-1, cards, Table().SlotCount(), 1000}) {
        const Outcome outcome = m_session.Click(miss);
        EXPECT_EQ(outcome.click, Outcome::Click::Ignored) << miss;
        EXPECT_TRUE(outcome.sounds.empty());
    }
    Outcome outcome = m_session.Click(0);
    EXPECT_EQ(outcome.click, Outcome::Click::Selected);
    EXPECT_EQ(outcome.slot, 0);
    EXPECT_EQ(outcome.sounds, std::vector<Sound>{Sound::Select});
    EXPECT_FALSE(outcome.tableChanged) << "one cell is enough";
    // A second click on the same card undoes the first and makes the same sound.
    outcome = m_session.Click(0);
    EXPECT_EQ(outcome.click, Outcome::Click::Deselected);
    EXPECT_EQ(outcome.sounds, std::vector<Sound>{Sound::Select});
    EXPECT_EQ(Table().SelectedCount(), 0);
}

TEST_F(SessionTest, WrongSelectionStaysAndTakesOnlyDeselection) {
    m_seed = 3;
    // Looks for an opening table that has a wrong selection. With three variants, two cards fix
    // the one card that completes them, so WrongSelection() comes back empty only if the table is
    // a single batch that is itself a VEK. A found table therefore has more than three cards,
    // which the search for an unselected card below needs.
    for (;; ++m_seed) {
        m_session = GameSession(
            Seeded(m_seed), [this] { return m_now; }, Qualifier());
        m_session.Start(4, 3);
        if (!WrongSelection().empty()) {
            break;
        }
    }
    const std::vector<int> wrong = WrongSelection();
    const Outcome outcome = ClickAll(wrong);
    EXPECT_EQ(outcome.click, Outcome::Click::Wrong);
    // One click makes both sounds: the last card is selected first and the full selection is
    // judged after that.
    EXPECT_EQ(outcome.sounds, (std::vector<Sound>{Sound::Select, Sound::Wrong}));
    EXPECT_EQ(Table().SelectedCount(), 3);
    EXPECT_EQ(m_session.GetPhase(), Phase::Playing);
    // Another card is refused; one of the selection is let go.
    for (int slot = 0; slot < Table().CardCount(); ++slot) {
        if (!Table().IsSelected(slot)) {
            EXPECT_EQ(m_session.Click(slot).click, Outcome::Click::Ignored);
            break;
        }
    }
    EXPECT_EQ(m_session.Click(wrong[2]).click, Outcome::Click::Deselected);
    EXPECT_EQ(Table().SelectedCount(), 2);
    // Two cards are valid again, since with three variants any two values, equal or different, can
    // still be completed.
    EXPECT_TRUE(Table().SelectionValid());
}

TEST_F(SessionTest, FoundVekWaitsASecondThenLeavesDealsAndCompacts) {
    m_session.Start(4, 3);
    const std::vector<int> vek = FirstVek();
    const Outcome found = ClickAll(vek);
    EXPECT_EQ(found.click, Outcome::Click::VekFound);
    EXPECT_EQ(found.sounds, (std::vector<Sound>{Sound::Select, Sound::Vek}));
    EXPECT_EQ(found.slot, vek.back());
    EXPECT_FALSE(found.vekTaken);
    // The deadline is a time on the test's clock, not a length, so it is compared with m_now plus
    // the pause.
    EXPECT_EQ(m_session.PauseDeadline(), m_now + kFoundPauseMs);
    for (int slot : vek) {
        EXPECT_TRUE(Table().IsSelected(slot)) << "the VEK stays on show";
    }

    const int cardsBefore = Table().CardCount();
    // Works out before the tick whether the remaining cards still hold a VEK, by copying the
    // unselected ones to a table of their own. It has to run now, while the selection still marks
    // the cards that will leave.
    const int veksLeft = [&] {
        TableModel rest(4, 3);
        for (int slot = 0; slot < Table().SlotCount(); ++slot) {
            if (Table().HasCard(slot) && !Table().IsSelected(slot)) {
                rest.AddCard(*Table().CardAt(slot));
            }
        }
        return rest.VekCount();
    }();
    m_now += kFoundPauseMs;
    const Outcome taken = m_session.Tick();
    EXPECT_TRUE(taken.vekTaken);
    EXPECT_TRUE(taken.dealRan);
    EXPECT_TRUE(taken.tableChanged);
    if (veksLeft > 0) {
        EXPECT_EQ(taken.cardsDealt, 0) << "nothing is dealt while a VEK lies";
    } else {
        EXPECT_GT(taken.cardsDealt, 0);
    }
    // Three cards leave and the dealt ones arrive: nine cards become six, or nine again after one
    // batch of three.
    EXPECT_EQ(Table().CardCount(), cardsBefore - 3 + taken.cardsDealt);
    // Compacted: the cards fill the front slots without a gap.
    EXPECT_EQ(Table().CellCount(), Table().CardCount());
    EXPECT_EQ(m_session.AcquiredLabelText(), kOne);
    ExpectCardsAccountedFor(1);
}

TEST_F(SessionTest, WithoutTheWaitAFoundVekLeavesAtOnce) {
    // Set before the start, so the click that completes the VEK also takes it: one Outcome carries
    // both VekFound and vekTaken, and no Tick() is needed.
    m_session.SetWaitAfterVek(false);
    m_session.Start(4, 3);
    const Outcome outcome = ClickAll(FirstVek());
    EXPECT_EQ(outcome.click, Outcome::Click::VekFound);
    EXPECT_TRUE(outcome.vekTaken);
    EXPECT_EQ(m_session.GetPhase(), Phase::Playing);
    EXPECT_FALSE(m_session.PauseDeadline());
    EXPECT_EQ(m_session.Acquired(), 1);
    EXPECT_EQ(Table().SelectedCount(), 0);
}

TEST_F(SessionTest, RevealShowsTheFirstVekOfTheListAndTakesItAfterTwoSeconds) {
    m_session.Start(4, 3);
    const std::vector<int> first = FirstVek();
    // Picks a slot other than the VEK's first one. If that card lies outside the VEK, keeping it
    // selected would make four, so the count of three below shows that the reveal started afresh.
    m_session.Click(first[0] == 0 ? 1 : 0);  // a partial selection is replaced
    const Outcome outcome = m_session.Reveal();
    EXPECT_TRUE(outcome.tableChanged);
    EXPECT_EQ(Table().SelectedCount(), 3);
    for (int slot : first) {
        EXPECT_TRUE(Table().IsSelected(slot));
    }
    // The reveal is charged in advance, which takes the count below zero; the VEK leaving brings
    // it back to 0. Code that reads Acquired() during the pause must allow for -1.
    EXPECT_EQ(m_session.Acquired(), -1);
    EXPECT_EQ(m_session.AcquiredLabelText(), kZero) << "the label waits for the VEK to leave";
    EXPECT_EQ(m_session.PauseDeadline(), m_now + kRevealPauseMs);
    m_now += kRevealPauseMs;
    EXPECT_TRUE(m_session.Tick().vekTaken);
    EXPECT_EQ(m_session.Acquired(), 0);
    // The mark outlasts the pause, although the count no longer shows that a reveal took place.
    EXPECT_TRUE(m_session.Revealed());
}

TEST_F(SessionTest, PausesRunOnTheGameClock) {
    m_session.Start(4, 3);
    ClickAll(FirstVek());
    m_now += kFoundPauseMs;
    m_session.Tick();
    m_session.Reveal();
    m_now += kRevealPauseMs;
    m_session.Tick();
    m_now += 500;
    const Outcome outcome = m_session.EndGame();
    ASSERT_TRUE(outcome.finished);
    // The clock moves only in the three places above, so the sum shows that it is not stopped
    // during either pause.
    EXPECT_EQ(outcome.finished->elapsedMs, kFoundPauseMs + kRevealPauseMs + 500);
}

// --- Whole games ----------------------------------------------------------------

struct WholeGame {
    int attributes;
    int variants;
    unsigned seed;
    bool reveal;  // one reveal early in the game
};

class WholeGameTest : public SessionTest, public testing::WithParamInterface<WholeGame> {};

TEST_P(WholeGameTest, EndsByItselfClearedOrCounted) {
    const WholeGame game = GetParam();
    m_session = GameSession(
        Seeded(game.seed), [this] { return m_now; }, Qualifier());
    m_qualifies = true;
    m_session.Start(game.attributes, game.variants);
    int found = 0;
    int taken = 0;
    std::optional<GameResult> result;
    // The limit only keeps a broken game from looping for ever. The largest deck here has 81
    // cards, so at three cards a turn no game needs more than 27 turns.
    for (int turn = 0; !result && turn < 2000; ++turn) {
        m_now += 250;
        Outcome outcome;
        // The reveal comes on the second turn, when one VEK has already been found. It leaves
        // `found` alone, because the charge and the VEK cancel out, but the cards do leave, so
        // `taken` still grows.
        if (game.reveal && turn == 1) {
            m_session.Reveal();
            m_now += kRevealPauseMs;
            outcome = m_session.Tick();
        } else {
            outcome = TakeFirstVek();
            ++found;
        }
        ++taken;
        ASSERT_TRUE(outcome.vekTaken);
        EXPECT_EQ(Table().VekCount(), CountVeks(Table()));
        ExpectCardsAccountedFor(taken);
        if (!outcome.finished) {
            // Checked only while the game runs. On the last turn the report is compared with the
            // same number after the loop.
            EXPECT_EQ(m_session.Acquired(), found);
            EXPECT_GT(Table().VekCount(), 0) << "a running game always shows a VEK";
        }
        result = outcome.finished;
    }
    ASSERT_TRUE(result) << "the game never ended";
    EXPECT_TRUE(m_session.GetDeck().IsEmpty());
    EXPECT_EQ(Table().VekCount(), 0);
    // The deck runs out in both kinds of game, but a single reveal is enough to deny the cleared
    // result.
    EXPECT_EQ(result->cleared, !game.reveal);
    EXPECT_EQ(result->acquired, found);
    // 1000 is the fixture's starting time. The total covers the 250 ms before each turn as well as
    // the pauses.
    EXPECT_EQ(result->elapsedMs, m_now - 1000);
    EXPECT_TRUE(result->qualifies);
    // The hall of fame is asked exactly once per game, with the same figures that the report
    // carries.
    ASSERT_EQ(m_asked.size(), 1u);
    EXPECT_EQ(m_asked[0].cleared, result->cleared);
    EXPECT_EQ(m_asked[0].acquired, result->acquired);
    EXPECT_EQ(m_asked[0].elapsedMs, result->elapsedMs);
    EXPECT_EQ(m_session.AcquiredLabelText(), kZero);
    // The leftover cards stay until the next game or "end game".
    m_session.CloseReport();
    EXPECT_EQ(m_session.GetPhase(), Phase::Idle);
    EXPECT_EQ(m_session.Acquired(), 0);
    // With no game running, EndGame() gives no report but still clears the leftover cards, and the
    // stack label goes to zero, as the next two checks show.
    EXPECT_FALSE(m_session.EndGame().finished);
    EXPECT_EQ(Table().CardCount(), 0);
    EXPECT_EQ(m_session.GetDeck().LabelText(), "stack\n0");
}

// Each setting has its own seed, and two of the six games use a reveal. The last game has a deck
// of one card and is over after one turn.
INSTANTIATE_TEST_SUITE_P(Games, WholeGameTest,
                         testing::Values(WholeGame{4, 3, 1, false}, WholeGame{4, 3, 2, true},
                                         WholeGame{3, 4, 5, false}, WholeGame{2, 5, 9, true},
                                         WholeGame{5, 2, 4, false}, WholeGame{1, 1, 1, false}));

// Sets only the four fields that these report texts vary; the size of the game keeps its default.
GameResult Result(bool cleared, std::int32_t acquired, std::int32_t ms, bool qualifies) {
    GameResult result;
    result.cleared = cleared;
    result.acquired = acquired;
    result.elapsedMs = ms;
    result.qualifies = qualifies;
    return result;
}

TEST(ReportTextTest, PiecesInOrder) {
    // The text has three parts: `cleared` chooses the first, the time is the second and
    // `qualifies` chooses the last. Under a minute the time has no minutes, so 59900 ms reads
    // 59.9.
    EXPECT_EQ(ReportText(Result(false, 7, 59900, false)),
              "You aquired a total of 7 VEKs.\n\nThe game took you 59.9. Keep practising!");
    // 723400 ms is 12 minutes, or 720000 ms, and 3.4 seconds, written with a leading zero as
    // 12:03.4. A cleared game does not mention its count, so the 12 VEKs do not appear.
    EXPECT_EQ(ReportText(Result(true, 12, 723400, true)),
              "There are no more possible VEKs among the remaining cards.\n\nThe game took you "
              "12:03.4. This means you deserve a place in the Hall of Fame!\nPlease enter your "
              "name.");
    EXPECT_EQ(ReportText(Result(false, 0, 0, false)),
              "You aquired a total of 0 VEKs.\n\nThe game took you 0.0. Keep practising!");
}

TEST(GameClockTest, CountsFromStartAndReadsZeroWhenStopped) {
    std::int64_t now = 5000;
    // Captures `now` by reference, so the additions below move the clock's time.
    GameClock clock([&now] { return now; });
    EXPECT_EQ(clock.ElapsedMs(), 0);
    clock.Start();
    now += 1234;
    EXPECT_EQ(clock.ElapsedMs(), 1234);
    clock.Start();
    EXPECT_EQ(clock.ElapsedMs(), 0) << "a running clock starts again";
    // Adds 300 days, or 25920000000 ms, which is more than a 32-bit number can hold. The LL suffix
    // makes the product 64 bits wide; in plain int it would overflow before being added.
    now += 10LL * 24 * 3600 * 1000 * 30;
    EXPECT_EQ(clock.ElapsedMs(), 2147483647) << "saturates instead of wrapping";
    // Stopping drops the elapsed time, so a caller that needs it has to read it first.
    clock.Stop();
    EXPECT_EQ(clock.ElapsedMs(), 0);
}

}  // namespace
}  // namespace quarvelo
