// The words of the game's news for a screen reader.
#include "core/spoken_news.h"

#include <algorithm>

namespace quarvelo {

namespace {

// "1 card", "3 cards".
std::string Count(int n, const char* one, const char* many) {
    // Only exactly 1 takes the singular, so zero reads "0 VEKs".
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Puts one space between parts and none before the first, so callers need not know whether
// anything was said yet.
void Add(std::string& text, const std::string& part) {
    if (!part.empty()) {
        text += (text.empty() ? "" : " ") + part;
    }
}

// "cards 2, 5 and 9": the selected cells, counted from 1 as the table's
// description counts them.
std::string SelectedCards(const TableModel& table) {
    std::string text;
    int said = 0;
    const int selected = table.SelectedCount();
    for (int slot = 0; slot < table.SlotCount(); ++slot) {
        if (!table.IsSelected(slot)) {
            continue;
        }
        ++said;
        // The last card is recognised by comparing with the total: slots 1, 4 and 8 give "2", then
        // ", 5", then " and 9". The order is that of the slots, not of the player's clicks.
        text += (said == 1 ? "" : said == selected ? " and " : ", ") + std::to_string(slot + 1);
    }
    return (selected == 1 ? "card " : "cards ") + text;
}

}  // namespace

std::string SpokenCounts(const GameSession& session) {
    const TableModel& table = session.Table();
    const Deck& deck = session.GetDeck();
    // The stack is what has not been drawn: 81 cards with 12 drawn leave 69.
    return Count(table.CardCount(), "card", "cards") + " and " +
           Count(table.VekCount(), "VEK", "VEKs") + " on the table, " +
           Count(deck.Size() - deck.Drawn(), "card", "cards") + " in the stack.";
}

std::string SpokenNews(const Outcome& outcome, const GameSession& session) {
    using Click = Outcome::Click;
    // Parts are added in the order click, reveal, VEK taken, cards dealt, counts, end of game. The
    // session must still be as the call left it, because cards and counts are read from it.
    std::string text;
    switch (outcome.click) {
        case Click::Selected:
            text = "selected.";
            break;
        case Click::Deselected:
            text = "let go.";
            break;
        case Click::Wrong:
            text = "Not a VEK; the cards stay selected.";
            break;
        case Click::VekFound:
            text = "VEK!";
            break;
        case Click::None:
        case Click::Ignored:
            break;
    }
    // An outcome has no field for a reveal, so its sound tells. RevealVek has made the VEK the
    // table's selection, which is why SelectedCards names its cards.
    if (std::find(outcome.sounds.begin(), outcome.sounds.end(), Sound::Reveal) !=
        outcome.sounds.end()) {
        Add(text, "Revealed: " + SelectedCards(session.Table()) + ".");
    }
    if (outcome.vekTaken && outcome.finished) {
        // The count is the report's to tell.
        Add(text, "The VEK leaves the table.");
    } else if (outcome.vekTaken) {
        Add(text, "The VEK leaves the table; " + Count(session.ShownAcquired(), "VEK", "VEKs") +
                      " acquired.");
    }
    // Tests the number of cards rather than dealRan, as a deal may run without dealing.
    if (outcome.cardsDealt > 0) {
        Add(text, Count(outcome.cardsDealt, "card", "cards") + " dealt.");
    }
    // The totals are repeated only after cards left or came; a mere selection does not change
    // them.
    if (outcome.vekTaken || outcome.cardsDealt > 0) {
        Add(text, SpokenCounts(session));
    }
    if (outcome.finished) {
        Add(text, "Game over.");
    }
    return text;
}

}  // namespace quarvelo
