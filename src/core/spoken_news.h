// SpokenNews: what a screen reader is told of a session call's outcome, in
// a few plain words: what the player sees happen on the table and in the
// counts, without the focus moving.
#pragma once

#include <string>

#include "core/game_session.h"

namespace quarvelo {

// The news of `outcome`, which `session` has just returned; empty when
// nothing happened that a player would notice.
std::string SpokenNews(const Outcome& outcome, const GameSession& session);

// "12 cards and 2 VEKs on the table, 69 cards in the stack": the table and
// the deck as they are.
std::string SpokenCounts(const GameSession& session);

}  // namespace quarvelo
