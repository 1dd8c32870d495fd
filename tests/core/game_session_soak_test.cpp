// A soak of the game session: a thousand games (250 in a sanitized build,
// which runs the rules some twenty times slower) over all 35 settings, played
// with random clicks (VEKs, wrong groups, deselections, misses), reveals,
// ends, restarts and new games at random moments, on one printed seed. After
// every call the table's VEK count is checked against a count that tries
// every group of cards, every card is accounted for, the acquired count is
// checked against the rules and the clock, and every game must end.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/game_session.h"
#include "support/sanitized.h"

namespace quarvelo {
namespace {

// The soak's seed; QUARVELO_SOAK_SEED replays another.
constexpr unsigned kDefaultSeed = 20240612;

using quarvelo::test::kSanitized;

constexpr int kGames = kSanitized ? 250 : 1000;
// Decks larger than this are played for a bounded number of calls and then
// ended by the player; smaller ones may run until they clear themselves.
constexpr int kLargeDeck = 729;
constexpr int kCallsInLargeGame = 400;
// No game of a small deck needs this many calls; one that does never ended.
constexpr int kCallLimit = 20000;
// Tables up to this many cards are counted group by group after every
// change; larger ones (only in the largest settings) have their listed VEKs
// checked one by one, which shows a false or doubled entry but not a missing
// one.
constexpr int kCountedCards = 200;

using Values = std::array<int, kMaxAttributes>;

// The number of values in a set of at most five, one bit per value (a table:
// the generic popcount is a library call without the CPU instruction).
constexpr std::array<int, 32> kSetSize = [] {
    std::array<int, 32> sizes{};
    for (unsigned set = 0; set < 32; ++set) {
        sizes[set] = std::popcount(set);
    }
    return sizes;
}();

// The VEKs among the cards, found by trying every group, a prefix at a time.
// A card is held as one bit per attribute and value (bit 5a + value). Once a
// prefix has two cards, each attribute is either equal on all of them (the
// next card must have that value) or different on all (the next card must
// have none of their values); a prefix that breaks this stays broken
// whatever is added, so it is not extended.
int CountVeksByTrying(const std::vector<Values>& cards, int attributes, int variants) {
    const int n = static_cast<int>(cards.size());
    std::vector<std::uint64_t> bits;
    for (const Values& card : cards) {
        std::uint64_t b = 0;
        for (int a = 0; a < attributes; ++a) {
            b |= std::uint64_t{1} << (5 * a + card[a]);
        }
        bits.push_back(b);
    }
    if (variants == 1) {
        return n;
    }
    int count = 0;
    // `held`: every value the prefix holds; `equal`: the fields (five bits
    // per attribute) of the attributes in which the prefix is all equal; the
    // others are all different.
    auto extend = [&](auto& self, int depth, int from, std::uint64_t held,
                      std::uint64_t equal) -> void {
        if (depth == variants) {
            ++count;
            return;
        }
        for (int i = from; i < n; ++i) {
            const std::uint64_t card = bits[static_cast<size_t>(i)];
            if ((card & equal) == (held & equal) && (card & held & ~equal) == 0) {
                self(self, depth + 1, i + 1, held | card, equal);
            }
        }
    };
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            std::uint64_t equal = 0;
            for (int a = 0; a < attributes; ++a) {
                if (cards[static_cast<size_t>(i)][a] == cards[static_cast<size_t>(j)][a]) {
                    equal |= std::uint64_t{0x1f} << (5 * a);
                }
            }
            extend(extend, 2, j + 1, bits[static_cast<size_t>(i)] | bits[static_cast<size_t>(j)],
                   equal);
        }
    }
    return count;
}

bool IsVek(const std::vector<Values>& group, int attributes) {
    for (int a = 0; a < attributes; ++a) {
        unsigned values = 0;
        for (const Values& card : group) {
            values |= 1u << card[a];
        }
        const int distinct = kSetSize[values];
        if (distinct != 1 && distinct != static_cast<int>(group.size())) {
            return false;
        }
    }
    return true;
}

unsigned SoakSeed() {
    if (const char* text = std::getenv("QUARVELO_SOAK_SEED")) {
        return static_cast<unsigned>(std::strtoul(text, nullptr, 10));
    }
    return kDefaultSeed;
}

struct Setting {
    int attributes;
    int variants;
};

// What the soak did, printed at its end.
struct Figures {
    int games = 0;
    long calls = 0;
    long countedCalls = 0;  // calls after which the VEK count was tried group by group
    long veksFound = 0;
    long reveals = 0;
    long wrongGroups = 0;
    int clearedByThemselves = 0;
    int endedByPlayer = 0;
    int largestTable = 0;
};

class Soak {
  public:
    explicit Soak(unsigned seed)
        : m_seed(seed),
          m_random(seed),
          m_session([this] { return static_cast<int>(m_deckRandom() & 0x7fff); },
                    [this] { return m_now; },
                    [this](const GameResult& result) {
                        m_asked = result;
                        return Chance(0.5);
                    }) {}

    void Run(int games) {
        std::vector<Setting> settings;
        for (int a = 1; a <= kMaxAttributes; ++a) {
            for (int v = 1; v <= kMaxVariants; ++v) {
                settings.push_back({a, v});
            }
        }
        Setting next = settings[0];
        for (int game = 0; game < games && !testing::Test::HasFailure(); ++game) {
            SCOPED_TRACE(testing::Message()
                         << "game " << game << ", " << next.attributes << "x" << next.variants);
            m_game = game;
            ++m_perSetting[{next.attributes, next.variants}];
            const bool restart = PlayGame(next);
            if (!restart) {
                next = settings[static_cast<size_t>(game + 1) % settings.size()];
            }
        }
        m_figures.games = m_game + 1;
    }

    const Figures& GetFigures() const { return m_figures; }
    const std::map<std::pair<int, int>, int>& PerSetting() const { return m_perSetting; }

  private:
    enum class Pending { None, Found, Revealed };

    bool Chance(double p) { return std::bernoulli_distribution(p)(m_random); }
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

    // Plays one game from its start to its end and the report's closing;
    // returns whether the player asked for the same setting again.
    bool PlayGame(Setting setting) {
        m_deckRandom.seed(static_cast<unsigned>(m_random()));
        m_session.SetWaitAfterVek(Chance(0.7));
        m_attributes = setting.attributes;
        m_variants = setting.variants;
        m_found = 0;
        m_shown = 0;
        m_revealed = false;
        m_pending = Pending::None;
        m_dealt.assign(static_cast<size_t>(DeckSize(m_attributes, m_variants)), 0);
        m_dealtCount = 0;
        m_takenCards = 0;
        m_plan.clear();
        m_ended = false;
        m_endedByPlayer = false;
        m_startNow = m_now;
        const bool large = DeckSize(m_attributes, m_variants) > kLargeDeck;

        // Most games run until they end by themselves (or, on a large deck,
        // until the bound); the others are ended, restarted or replaced by a
        // new game at a random moment.
        const int endAt = Chance(0.4) ? 1 + Pick(300) : -1;
        const double revealRate = Chance(0.5) ? 0.0 : 0.02;

        Call([&] { return m_session.Start(m_attributes, m_variants); }, Act::Start);
        int calls = 0;
        bool restart = false;
        while (!m_ended && !testing::Test::HasFailure()) {
            ++calls;
            if (calls == endAt) {
                restart = Chance(0.5);
                Call([&] { return m_session.EndGame(); }, Act::End);
                break;
            }
            if (calls > (large ? kCallsInLargeGame : kCallLimit)) {
                EXPECT_TRUE(large) << "the game never ended";
                Call([&] { return m_session.EndGame(); }, Act::End);
                break;
            }
            m_now += Pick(300);
            const double roll = std::uniform_real_distribution<double>(0, 1)(m_random);
            if (roll < revealRate) {
                Call([&] { return m_session.Reveal(); }, Act::Reveal);
            } else if (roll < 0.03) {
                m_session.SetWaitAfterVek(Chance(0.5));
            } else if (roll < 0.2 || (m_session.IsWaiting() && roll < 0.8)) {
                m_now += Pick(2500);
                Call([&] { return m_session.Tick(); }, Act::Tick);
            } else {
                ClickNext();
            }
        }
        if (testing::Test::HasFailure()) {
            return restart;
        }
        // The report is open, or the game is over and its cards lie on.
        if (m_session.GetPhase() == Phase::Finished) {
            if (Chance(0.3)) {
                Call([&] { return m_session.Click(Pick(m_session.Table().SlotCount() + 1)); },
                     Act::Click);
                Call([&] { return m_session.Reveal(); }, Act::Reveal);
            }
            Call([&] { return m_session.CloseReport(); }, Act::Close);
        }
        if (Chance(0.5)) {
            Call([&] { return m_session.EndGame(); }, Act::End);
        }
        return restart;
    }

    // The next click: one of a plan of clicks towards a VEK of the table, a
    // random group, or a miss.
    void ClickNext() {
        const TableModel& table = m_session.Table();
        if (Chance(0.02)) {
            const int miss = Chance(0.5) ? -1 - Pick(3) : table.SlotCount() + Pick(3);
            Call([&] { return m_session.Click(miss); }, Act::Click);
            return;
        }
        if (m_plan.empty()) {
            std::vector<int> occupied;
            for (int slot = 0; slot < table.SlotCount(); ++slot) {
                if (table.HasCard(slot)) {
                    occupied.push_back(slot);
                }
            }
            if (occupied.empty()) {
                Call([&] { return m_session.Click(0); }, Act::Click);
                return;
            }
            std::vector<int> target;
            std::vector<int> entries;
            for (int entry = 0; entry < table.VekListCapacity(); ++entry) {
                if (table.VekAt(entry)) {
                    entries.push_back(entry);
                }
            }
            if (!entries.empty() && Chance(0.85)) {
                const int* slots = table.VekAt(
                    entries[static_cast<size_t>(Pick(static_cast<int>(entries.size())))]);
                target.assign(slots, slots + m_variants);
            } else {
                for (int k = 0; k < m_variants; ++k) {
                    target.push_back(
                        occupied[static_cast<size_t>(Pick(static_cast<int>(occupied.size())))]);
                }
            }
            // Let go of what is selected and not wanted, then take the rest.
            for (int slot = 0; slot < table.SlotCount(); ++slot) {
                if (table.IsSelected(slot) &&
                    std::find(target.begin(), target.end(), slot) == target.end()) {
                    m_plan.push_back(slot);
                }
            }
            for (int slot : target) {
                if (!table.IsSelected(slot)) {
                    m_plan.push_back(slot);
                }
            }
            if (m_plan.empty()) {
                m_plan.push_back(target.front());
            }
        }
        const int slot = m_plan.front();
        m_plan.erase(m_plan.begin());
        Call([&] { return m_session.Click(slot); }, Act::Click);
    }

    enum class Act { Start, Click, Reveal, Tick, End, Close };

    // The cards on the table by their index in the deck, slot by slot.
    std::vector<int> CardsOnTable() const {
        const TableModel& table = m_session.Table();
        std::vector<int> cards;
        for (int slot = 0; slot < table.SlotCount(); ++slot) {
            if (const auto card = table.CardAt(slot)) {
                cards.push_back(CardIndex(card->m_values, m_attributes, m_variants));
            }
        }
        return cards;
    }

    template <typename Step>
    void Call(Step step, Act act) {
        if (testing::Test::HasFailure()) {
            return;
        }
        ++m_call;
        ++m_figures.calls;
        const Phase before = m_session.GetPhase();
        std::vector<int> cardsBefore = CardsOnTable();
        const std::vector<Values> selectedBefore = SelectedValues();
        m_asked.reset();
        const Outcome outcome = step();
        Check(act, before, cardsBefore, selectedBefore, outcome);
        if (testing::Test::HasFailure()) {
            ADD_FAILURE() << "at call " << m_call << " of the soak (seed " << m_seed << "), game "
                          << m_game;
        }
    }

    std::vector<Values> SelectedValues() const {
        const TableModel& table = m_session.Table();
        std::vector<Values> values;
        for (int slot = 0; slot < table.SlotCount(); ++slot) {
            if (table.HasCard(slot) && table.IsSelected(slot)) {
                values.push_back(table.CardAt(slot)->m_values);
            }
        }
        return values;
    }

    void Check(Act act, Phase before, std::vector<int> cardsBefore,
               const std::vector<Values>& selectedBefore, const Outcome& outcome) {
        const TableModel& table = m_session.Table();
        const Phase phase = m_session.GetPhase();
        std::vector<int> cardsAfter = CardsOnTable();
        m_figures.largestTable =
            std::max(m_figures.largestTable, static_cast<int>(cardsAfter.size()));

        // --- Cards: none lost, none dealt twice ---
        if (act == Act::Start) {
            cardsBefore.clear();  // the last game's leftovers were of another deck
            m_deckCleared = false;
        }
        std::sort(cardsBefore.begin(), cardsBefore.end());
        std::sort(cardsAfter.begin(), cardsAfter.end());
        ASSERT_EQ(std::adjacent_find(cardsAfter.begin(), cardsAfter.end()), cardsAfter.end())
            << "a card lies twice on the table";
        ASSERT_EQ(table.CardCount(), static_cast<int>(cardsAfter.size()));
        std::vector<int> gone;
        std::vector<int> come;
        std::set_difference(cardsBefore.begin(), cardsBefore.end(), cardsAfter.begin(),
                            cardsAfter.end(), std::back_inserter(gone));
        std::set_difference(cardsAfter.begin(), cardsAfter.end(), cardsBefore.begin(),
                            cardsBefore.end(), std::back_inserter(come));
        EXPECT_EQ(static_cast<int>(come.size()), outcome.cardsDealt);
        for (int card : come) {
            ASSERT_FALSE(m_dealt[static_cast<size_t>(card)]) << "card " << card << " dealt twice";
            m_dealt[static_cast<size_t>(card)] = 1;
            ++m_dealtCount;
        }
        if (outcome.vekTaken) {
            // The selection left: a VEK, and nothing else.
            ASSERT_EQ(static_cast<int>(gone.size()), m_variants) << "a VEK took the wrong cards";
            std::vector<Values> values;
            for (int card : gone) {
                values.push_back(CardValues(card, m_attributes, m_variants));
            }
            EXPECT_TRUE(IsVek(values, m_attributes)) << "the cards taken were no VEK";
            EXPECT_EQ(static_cast<int>(selectedBefore.size()) + (act == Act::Click ? 1 : 0),
                      m_variants);
            m_takenCards += m_variants;
        } else if ((act == Act::End && before == Phase::Idle) ||
                   (act == Act::Close && m_endedByPlayer)) {
            // "end game" without a game, or the report of a game the player
            // ended closed: the table and the deck are emptied.
            EXPECT_TRUE(cardsAfter.empty());
            EXPECT_TRUE(m_session.GetDeck().IsEmpty());
            EXPECT_EQ(m_session.GetDeck().LabelText(), "stack\n0");
            m_deckCleared = true;
        } else {
            EXPECT_TRUE(gone.empty()) << gone.size() << " cards vanished";
        }
        if (!m_deckCleared) {
            // Every card drawn lies on the table or left it in a VEK.
            EXPECT_EQ(m_dealtCount, m_session.GetDeck().Drawn()) << "drawn cards went missing";
            EXPECT_EQ(static_cast<int>(cardsAfter.size()) + m_takenCards, m_dealtCount);
        }
        if (!gone.empty() || !come.empty()) {
            m_plan.clear();  // its slots now hold other cards
        }
        if (outcome.dealRan && outcome.cardsDealt % m_variants != 0) {
            EXPECT_TRUE(m_session.GetDeck().IsEmpty()) << "a batch was cut short";
        }

        // --- The VEK count and list ---
        CheckVekList();
        if (act == Act::Start || !gone.empty() || !come.empty()) {
            m_counted.reset();
            if (static_cast<int>(cardsAfter.size()) <= kCountedCards) {
                std::vector<Values> values;
                for (int card : cardsAfter) {
                    values.push_back(CardValues(card, m_attributes, m_variants));
                }
                m_counted = CountVeksByTrying(values, m_attributes, m_variants);
            }
        }
        if (m_counted) {
            ++m_figures.countedCalls;
            ASSERT_EQ(table.VekCount(), *m_counted) << "the VEK count is off";
        }

        // --- Pauses, the acquired count and the phase ---
        if (act == Act::Click && outcome.click == Outcome::Click::Wrong) {
            ++m_figures.wrongGroups;
        }
        if (outcome.vekTaken) {
            if (act == Act::Click || m_pending == Pending::Found) {
                ++m_found;
                ++m_figures.veksFound;
            } else {
                ASSERT_EQ(m_pending, Pending::Revealed);
            }
            m_pending = Pending::None;
            m_shown = m_found;
        }
        if (act == Act::Click && outcome.click == Outcome::Click::VekFound && !outcome.vekTaken) {
            m_pending = Pending::Found;
            m_pendingSince = m_now;
            EXPECT_TRUE(IsVek(SelectedValues(), m_attributes));
        }
        if (act == Act::Reveal && !outcome.sounds.empty()) {
            ASSERT_EQ(before, Phase::Playing);
            m_pending = Pending::Revealed;
            m_pendingSince = m_now;
            m_revealed = true;
            ++m_figures.reveals;
            EXPECT_EQ(table.SelectedCount(), m_variants);
            EXPECT_TRUE(IsVek(SelectedValues(), m_attributes)) << "the reveal shows no VEK";
        } else if (act == Act::Reveal) {
            EXPECT_TRUE(before != Phase::Playing || table.VekCount() == 0)
                << "a reveal in a running game did nothing";
        }
        if (act == Act::Tick && m_pending != Pending::None) {
            const int pause = m_pending == Pending::Found ? kFoundPauseMs : kRevealPauseMs;
            EXPECT_EQ(m_now >= m_pendingSince + pause, outcome.vekTaken)
                << "the pause ended at the wrong time";
        }
        if (act == Act::End) {
            m_pending = Pending::None;
        }

        if (outcome.finished) {
            ASSERT_FALSE(m_ended) << "a game ended twice";
            m_ended = true;
            const GameResult& result = *outcome.finished;
            const bool cleared = table.VekCount() == 0 && !m_revealed;
            EXPECT_EQ(result.cleared, cleared);
            EXPECT_EQ(result.acquired, m_found);
            m_reported = result.acquired;
            EXPECT_EQ(result.attributes, m_attributes);
            EXPECT_EQ(result.variants, m_variants);
            EXPECT_EQ(result.elapsedMs, m_now - m_startNow);
            ASSERT_TRUE(m_asked) << "the hall of fame was not asked";
            EXPECT_EQ(m_asked->cleared, result.cleared);
            EXPECT_EQ(m_asked->acquired, result.acquired);
            EXPECT_EQ(m_asked->elapsedMs, result.elapsedMs);
            EXPECT_EQ(result.qualifies, result.report.find("Hall of Fame") != std::string::npos);
            m_endedByPlayer = act == Act::End;
            if (act == Act::End) {
                ++m_figures.endedByPlayer;
            } else {
                // A game ends by itself only with the deck dealt to the last
                // card, each card once, and no VEK left among them.
                ++m_figures.clearedByThemselves;
                EXPECT_TRUE(m_session.GetDeck().IsEmpty());
                EXPECT_EQ(m_dealtCount, DeckSize(m_attributes, m_variants));
                EXPECT_EQ(table.VekCount(), 0);
            }
            m_shown = 0;
            m_pending = Pending::None;
        }
        if (act == Act::Start) {
            EXPECT_TRUE(m_session.Clock().IsRunning());
            EXPECT_EQ(phase, Phase::Playing);
        }

        switch (phase) {
            case Phase::Playing:
                EXPECT_GT(table.VekCount(), 0) << "a running game shows no VEK";
                EXPECT_EQ(m_pending, Pending::None);
                break;
            case Phase::ShowingFound:
                EXPECT_EQ(m_pending, Pending::Found);
                break;
            case Phase::ShowingReveal:
                EXPECT_EQ(m_pending, Pending::Revealed);
                break;
            case Phase::Finished:
            case Phase::Idle:
                EXPECT_TRUE(m_ended) << "the game stopped without a report";
                EXPECT_FALSE(m_session.Clock().IsRunning());
                break;
        }
        const bool running = phase != Phase::Finished && phase != Phase::Idle;
        EXPECT_EQ(m_session.Clock().IsRunning(), running);
        if (running) {
            EXPECT_EQ(m_session.Acquired(), m_found - (m_pending == Pending::Revealed ? 1 : 0));
        } else if (phase == Phase::Finished) {
            EXPECT_EQ(m_session.Acquired(), m_reported);
        } else {
            EXPECT_EQ(m_session.Acquired(), 0);
        }
        EXPECT_EQ(m_session.AcquiredLabelText(), "VEKs aquired\n" + std::to_string(m_shown));
        EXPECT_EQ(m_session.IsWaiting(), m_session.PauseDeadline().has_value());
    }

    // Every listed VEK is a VEK of cards on the table, none listed twice,
    // and the list holds as many as the count says.
    void CheckVekList() {
        const TableModel& table = m_session.Table();
        std::vector<std::vector<int>> listed;
        for (int entry = 0; entry < table.VekListCapacity(); ++entry) {
            const int* slots = table.VekAt(entry);
            if (!slots) {
                continue;
            }
            std::vector<int> vek(slots, slots + m_variants);
            std::vector<Values> values;
            for (int slot : vek) {
                ASSERT_TRUE(slot >= 0 && slot < table.SlotCount() && table.HasCard(slot))
                    << "a listed VEK points at an empty slot";
                values.push_back(table.CardAt(slot)->m_values);
            }
            std::sort(vek.begin(), vek.end());
            ASSERT_EQ(std::adjacent_find(vek.begin(), vek.end()), vek.end())
                << "a listed VEK holds a card twice";
            ASSERT_TRUE(IsVek(values, m_attributes)) << "a listed group is no VEK";
            listed.push_back(std::move(vek));
        }
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(std::adjacent_find(listed.begin(), listed.end()), listed.end())
            << "a VEK listed twice";
        EXPECT_EQ(static_cast<int>(listed.size()), table.VekCount());
    }

    unsigned m_seed;
    std::mt19937 m_random;
    std::mt19937 m_deckRandom;
    std::int64_t m_now = 1000;
    std::optional<GameResult> m_asked;
    GameSession m_session;

    int m_game = 0;
    long m_call = 0;
    int m_attributes = 1;
    int m_variants = 1;
    // What the rules say the session should hold.
    int m_found = 0;
    int m_shown = 0;
    int m_reported = 0;
    bool m_revealed = false;
    Pending m_pending = Pending::None;
    std::int64_t m_pendingSince = 0;
    std::int64_t m_startNow = 0;
    bool m_ended = false;
    bool m_endedByPlayer = false;
    // The table and deck were emptied after the game's end.
    bool m_deckCleared = false;
    // Per card of the deck, whether it was dealt in this game.
    std::vector<char> m_dealt;
    int m_dealtCount = 0;
    int m_takenCards = 0;
    std::optional<int> m_counted;
    std::vector<int> m_plan;
    Figures m_figures;
    std::map<std::pair<int, int>, int> m_perSetting;
};

// The count by trying, on whole decks, whose VEKs are known: per attribute a
// VEK's cards in order are all equal (v ways) or all different (v! ways), so
// ((v + v!)^a - v^a) / v! groups of distinct cards, for v of at least 2.
TEST(GameSessionSoak, CountingByTryingFindsEveryVekOfAWholeDeck) {
    for (const Setting setting : {Setting{4, 3}, Setting{3, 4}, Setting{3, 5}, Setting{2, 5},
                                  Setting{5, 2}, Setting{1, 4}, Setting{3, 1}}) {
        const int a = setting.attributes;
        const int v = setting.variants;
        std::vector<Values> deck;
        for (int index = 0; index < DeckSize(a, v); ++index) {
            deck.push_back(CardValues(index, a, v));
        }
        long factorial = 1;
        for (int k = 2; k <= v; ++k) {
            factorial *= k;
        }
        long tuples = 1;
        long same = 1;
        for (int k = 0; k < a; ++k) {
            tuples *= v + factorial;
            same *= v;
        }
        const long expected = v == 1 ? 1 : (tuples - same) / factorial;
        EXPECT_EQ(CountVeksByTrying(deck, a, v), expected) << a << "x" << v;
    }
}

TEST(GameSessionSoak, GamesOverEverySettingKeepTheRulesAndEnd) {
    const unsigned seed = SoakSeed();
    std::cout << "soak seed " << seed << " (QUARVELO_SOAK_SEED replays another), " << kGames
              << " games\n";
    const auto start = std::chrono::steady_clock::now();
    Soak soak(seed);
    soak.Run(kGames);
    const Figures& f = soak.GetFigures();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << f.games << " games, " << f.calls << " calls (" << f.countedCalls
              << " counted group by group), " << f.veksFound << " VEKs found, " << f.reveals
              << " reveals, " << f.wrongGroups << " wrong groups; " << f.clearedByThemselves
              << " ended by themselves, " << f.endedByPlayer << " by the player; largest table "
              << f.largestTable << " cards; " << seconds << " s\n";
    EXPECT_EQ(f.games, kGames);
    EXPECT_EQ(f.clearedByThemselves + f.endedByPlayer, kGames) << "a game that never ended";
    EXPECT_EQ(soak.PerSetting().size(), 35u) << "a setting was never played";
    EXPECT_GT(f.clearedByThemselves, kGames / 10);
}

}  // namespace
}  // namespace quarvelo
