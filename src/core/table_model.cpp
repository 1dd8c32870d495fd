// The table's cards, selection and VEK list.
#include "core/table_model.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdio>

namespace quarvelo {

namespace {

constexpr int kSlotGrowth = 10;
constexpr int kEntryGrowth = 10;
constexpr int kWordBits = 64;

size_t WordsFor(size_t slots) {
    return (slots + kWordBits - 1) / kWordBits;
}

// Calls visit(slot) for every set bit, lowest slot first.
template <typename Visit>
void ForEachSlot(const std::vector<std::uint64_t>& bits, Visit visit) {
    for (size_t word = 0; word < bits.size(); ++word) {
        std::uint64_t remaining = bits[word];
        while (remaining != 0) {
            visit(static_cast<int>(word) * kWordBits + std::countr_zero(remaining));
            remaining &= remaining - 1;
        }
    }
}

}  // namespace

TableModel::TableModel(int attributes, int variants)
    : m_attributes(attributes), m_variants(variants) {
    m_selection.fill(-1);
    m_common.fill(-1);
    m_searchCommon.fill(-1);
    m_searchCombo.fill(-1);
    m_slotOfIndex.assign(static_cast<size_t>(DeckSize(attributes, variants)), -1);
    Clear();
}

void TableModel::ChangeDimensions(int attributes, int variants) {
    assert(attributes >= 1 && attributes <= kMaxAttributes);
    assert(variants >= 1 && variants <= kMaxVariants);
    m_attributes = attributes;
    m_variants = variants;
    ResetLookups();
}

void TableModel::ResetLookups() {
    // Card indices depend on the dimensions, so everything keyed by them
    // starts afresh: the old game's indices would reach past the new
    // lookup. The session clears the table right after a change.
    m_slotOfIndex.assign(static_cast<size_t>(DeckSize(m_attributes, m_variants)), -1);
    std::fill(m_occupiedBits.begin(), m_occupiedBits.end(), 0);
    std::fill(m_cardIndex.begin(), m_cardIndex.end(), -1);
    m_cardCount = 0;
}

void TableModel::Clear() {
    m_selectedCount = 0;
    for (int slot = 0; slot < SlotCount(); ++slot) {
        if (HasCard(slot)) {
            EmptySlot(slot);
        }
        m_selected[slot] = 0;
        m_slotVeks[slot].clear();
    }
    m_selectionValid = true;
    m_selection.fill(-1);
    m_vekCount = 0;
    m_vekListCapacity = 0;
    m_vekList.clear();
    m_freeEntries = {};
}

std::optional<Card> TableModel::CardAt(int slot) const {
    if (!HasCard(slot)) {
        return std::nullopt;
    }
    Card card;
    for (int a = 0; a < m_attributes; ++a) {
        card.m_values[a] = ValueAt(slot, a);
    }
    return card;
}

void TableModel::PlaceCard(int slot, const Card& card) {
    for (int a = 0; a < m_attributes; ++a) {
        assert(card.m_values[a] >= 0 && card.m_values[a] < m_variants);
    }
    std::uint32_t packed = 0;
    for (int a = 0; a < m_attributes; ++a) {
        packed |= static_cast<std::uint32_t>(card.m_values[a]) << (3 * a);
    }
    PlaceCard(slot, CardIndex(card.m_values, m_attributes, m_variants), packed);
}

void TableModel::PlaceCard(int slot, int index, std::uint32_t packed) {
    m_cardIndex[slot] = index;
    m_slotOfIndex[index] = slot;
    m_slotPacked[slot] = packed;
    const std::uint64_t bit = std::uint64_t{1} << (slot % kWordBits);
    const size_t word = static_cast<size_t>(slot / kWordBits);
    m_occupiedBits[word] |= bit;
    ++m_cardCount;
}

void TableModel::EmptySlot(int slot) {
    const int index = m_cardIndex[slot];
    if (m_slotOfIndex[index] == slot) {
        m_slotOfIndex[index] = -1;
    }
    m_cardIndex[slot] = -1;
    const std::uint64_t bit = std::uint64_t{1} << (slot % kWordBits);
    const size_t word = static_cast<size_t>(slot / kWordBits);
    m_occupiedBits[word] &= ~bit;
    --m_cardCount;
}

void TableModel::AddCard(const Card& card) {
    int slot = -1;
    for (size_t word = 0; word < m_occupiedBits.size(); ++word) {
        const std::uint64_t free = ~m_occupiedBits[word];
        if (free != 0) {
            const int candidate = static_cast<int>(word) * kWordBits + std::countr_zero(free);
            if (candidate < SlotCount()) {
                slot = candidate;
            }
            break;
        }
    }
    if (slot < 0) {
        slot = SlotCount();
        const size_t slots = static_cast<size_t>(slot + kSlotGrowth);
        m_selected.resize(slots, 0);
        m_cardIndex.resize(slots, -1);
        m_slotPacked.resize(slots, 0);
        m_slotVeks.resize(slots);
        const size_t words = WordsFor(slots);
        m_occupiedBits.resize(words, 0);
    }
    PlaceCard(slot, card);
    FindVeksWith(slot);
}

int TableModel::CellCount() const {
    for (size_t word = m_occupiedBits.size(); word-- > 0;) {
        if (m_occupiedBits[word] != 0) {
            return static_cast<int>(word) * kWordBits + kWordBits -
                   std::countl_zero(m_occupiedBits[word]);
        }
    }
    return 0;
}

void TableModel::FindVeksWith(int slot) {
    m_searchCombo[0] = slot;
    if (m_variants == 1) {
        // A single card is a VEK; the one-card deck makes this happen once.
        m_vekList.assign(kMaxVariants, -1);
        m_vekList[0] = slot;
        m_vekListCapacity = 1;
        m_vekCount = 1;
        m_freeEntries = {};
        for (auto& entries : m_slotVeks) {
            entries.clear();
        }
        m_slotVeks[slot].push_back(0);
    } else if (m_variants <= 3) {
        SearchVeks(1);
    } else {
        SearchByPattern();
    }
}

namespace {

// Packs the bits 0, 3, 6 and 9 of an index into bits 0 to 3.
constexpr std::array<std::uint8_t, 4096> MakeCompressTable() {
    std::array<std::uint8_t, 4096> table{};
    for (int i = 0; i < 4096; ++i) {
        table[i] = static_cast<std::uint8_t>((i & 1) | (i >> 2 & 2) | (i >> 4 & 4) | (i >> 6 & 8));
    }
    return table;
}
constexpr auto kCompress = MakeCompressTable();

}  // namespace

int TableModel::EqualityPattern(int a, int b) const {
    // Values are packed three bits each: an attribute differs where its
    // three bits of the XOR are not all zero.
    const std::uint32_t x = m_slotPacked[a] ^ m_slotPacked[b];
    const std::uint32_t differs = (x | x >> 1 | x >> 2) & 0x49249u;
    const int different = kCompress[differs & 0xfffu] | kCompress[differs >> 12] << 4;
    return ~different & ((1 << m_attributes) - 1);
}

void TableModel::SearchByPattern() {
    // Every partner of the new card in one VEK agrees with it in exactly the
    // attributes the group has in common, so all partners share one equality
    // pattern with the new card, and differ from each other wherever the
    // pattern differs. The other cards are sorted into their patterns (in
    // slot order within each), patterns with too few cards for a VEK are
    // passed over, and groups are built within a pattern only.
    const int newSlot = m_searchCombo[0];
    const int patterns = 1 << m_attributes;
    m_patternCount.assign(static_cast<size_t>(patterns) + 1, 0);
    m_slotPattern.resize(m_cardIndex.size());
    ForEachSlot(m_occupiedBits, [&](int slot) {
        if (slot != newSlot) {
            const int pattern = EqualityPattern(newSlot, slot);
            m_slotPattern[slot] = pattern;
            ++m_patternCount[pattern + 1];
        }
    });
    // Counting sort: the slots of pattern p stand at [start[p], start[p + 1]).
    for (int p = 0; p < patterns; ++p) {
        m_patternCount[p + 1] += m_patternCount[p];
    }
    m_patternStart = m_patternCount;
    m_partnerList.resize(static_cast<size_t>(m_cardCount));
    ForEachSlot(m_occupiedBits, [&](int slot) {
        if (slot != newSlot) {
            m_partnerList[m_patternCount[m_slotPattern[slot]]++] = slot;
        }
    });

    m_found.clear();
    for (int pattern = 0; pattern < patterns; ++pattern) {
        const int begin = m_patternStart[pattern];
        const int end = m_patternStart[pattern + 1];
        if (end - begin < m_variants - 1) {
            continue;
        }
        std::uint32_t mustDiffer = 0;
        for (int a = 0; a < m_attributes; ++a) {
            const bool common = (pattern >> a & 1) != 0;
            m_searchCommon[a] = common ? ValueAt(newSlot, a) : -1;
            if (!common) {
                mustDiffer |= 1u << (3 * a);
            }
        }
        GroupWithin(1, begin, end, mustDiffer);
    }
    // Groups come out pattern by pattern; the list wants them in the order
    // of their partners' slots.
    std::sort(m_found.begin(), m_found.end());
    for (const auto& group : m_found) {
        std::copy(group.begin(), group.end(), m_searchCombo.begin() + 1);
        StoreVek();
    }
}

// GCC unrolls this recursion deeper than the search ever goes (depth stays
// below m_variants, at most kMaxVariants) and warns of partners out of range
// there. A bound it could see cost the search a tenth of its speed, so the
// false warnings are silenced instead.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Waggressive-loop-optimizations"
#endif
void TableModel::GroupWithin(int depth, int from, int end, std::uint32_t mustDiffer) {
    // depth 1 picks the first partner and lists the pattern's later cards
    // that differ from it where they must; deeper partners come from that
    // short list and need checking against the partners after the first.
    if (depth == m_variants - 1) {
        const int slot = LastCardSlot(depth);
        if (slot > m_searchCombo[depth - 1] && slot != m_searchCombo[0]) {
            std::array<int, kMaxVariants - 1> group;
            group.fill(-1);
            for (int k = 1; k < depth; ++k) {
                group[k - 1] = m_searchCombo[k];
            }
            group[depth - 1] = slot;
            m_found.push_back(group);
        }
        return;
    }
    if (depth == 1) {
        for (int index = from; index < end; ++index) {
            const int first = m_partnerList[index];
            const std::uint32_t packed = m_slotPacked[first];
            m_candidates.clear();
            for (int other = index + 1; other < end; ++other) {
                const int slot = m_partnerList[other];
                const std::uint32_t x = m_slotPacked[slot] ^ packed;
                if (((x | x >> 1 | x >> 2) & mustDiffer) == mustDiffer) {
                    m_candidates.push_back(slot);
                }
            }
            if (static_cast<int>(m_candidates.size()) < m_variants - 2) {
                continue;
            }
            m_searchCombo[1] = first;
            GroupWithin(2, 0, static_cast<int>(m_candidates.size()), mustDiffer);
        }
        return;
    }
    for (int index = from; index < end; ++index) {
        const int slot = m_candidates[index];
        bool fits = true;
        for (int k = 2; k < depth && fits; ++k) {
            const std::uint32_t x = m_slotPacked[slot] ^ m_slotPacked[m_searchCombo[k]];
            fits = ((x | x >> 1 | x >> 2) & mustDiffer) == mustDiffer;
        }
        if (fits) {
            m_searchCombo[depth] = slot;
            GroupWithin(depth + 1, index + 1, end, mustDiffer);
        }
    }
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

int TableModel::LastCardSlot(int depth) const {
    // Every attribute of the last card is fixed: the common value, or the
    // one value the others have not used. One look-up replaces a scan.
    std::array<int, kMaxAttributes> values{};
    const int allValues = m_variants * (m_variants - 1) / 2;
    for (int a = 0; a < m_attributes; ++a) {
        if (m_searchCommon[a] >= 0) {
            values[a] = m_searchCommon[a];
        } else {
            int used = 0;
            for (int k = 0; k < depth; ++k) {
                used += ValueAt(m_searchCombo[k], a);
            }
            values[a] = allValues - used;
        }
    }
    return m_slotOfIndex[CardIndex(values, m_attributes, m_variants)];
}

void TableModel::SearchVeks(int depth) {
    // Two and three variants: every other card is a partner of the new one,
    // and with three variants the pair fixes the third card, so no slot is
    // tried twice.
    const int newSlot = m_searchCombo[0];
    ForEachSlot(m_occupiedBits, [&](int slot) {
        if (slot == newSlot) {
            return;
        }
        m_searchCombo[depth] = slot;
        if (m_variants == 2) {
            StoreVek();
            return;
        }
        const int pattern = EqualityPattern(newSlot, slot);
        for (int a = 0; a < m_attributes; ++a) {
            m_searchCommon[a] = (pattern >> a & 1) ? ValueAt(newSlot, a) : -1;
        }
        const int last = LastCardSlot(depth + 1);
        if (last > slot && last != newSlot) {
            m_searchCombo[depth + 1] = last;
            StoreVek();
        }
    });
}

void TableModel::StoreVek() {
    int entry;
    if (m_vekListCapacity > m_vekCount) {
        entry = m_freeEntries.top();
        m_freeEntries.pop();
    } else {
        entry = m_vekListCapacity;
        m_vekListCapacity += kEntryGrowth;
        m_vekList.resize(static_cast<size_t>(m_vekListCapacity) * kMaxVariants, -1);
        for (int e = entry + 1; e < m_vekListCapacity; ++e) {
            m_freeEntries.push(e);
        }
    }
    int* slots = &m_vekList[static_cast<size_t>(entry) * kMaxVariants];
    for (int k = 0; k < m_variants; ++k) {
        slots[k] = m_searchCombo[k];
        m_slotVeks[m_searchCombo[k]].push_back(entry);
    }
    ++m_vekCount;
}

const int* TableModel::VekAt(int entry) const {
    const int* slots = &m_vekList[static_cast<size_t>(entry) * kMaxVariants];
    return slots[0] < 0 ? nullptr : slots;
}

bool TableModel::EntryHolds(int entry, int slot) const {
    if (entry >= m_vekListCapacity) {
        return false;
    }
    const int* slots = VekAt(entry);
    return slots && std::find(slots, slots + m_variants, slot) != slots + m_variants;
}

void TableModel::RemoveVeksWith(int slot) {
    for (int entry : m_slotVeks[slot]) {
        if (EntryHolds(entry, slot)) {
            int* slots = &m_vekList[static_cast<size_t>(entry) * kMaxVariants];
            std::fill(slots, slots + kMaxVariants, -1);
            m_freeEntries.push(entry);
            --m_vekCount;
        }
    }
    m_slotVeks[slot].clear();
}

void TableModel::SelectCard(int slot) {
    assert(HasCard(slot) && !m_selected[slot] && m_selectedCount < m_variants);
    m_selected[slot] = 1;
    ++m_selectedCount;
    for (int k = 0; k < m_variants; ++k) {
        if (m_selection[k] == -1) {
            m_selection[k] = slot;
            break;
        }
    }
    CheckSelection(slot);
}

void TableModel::CheckSelection(int slot) {
    for (int a = 0; a < m_attributes; ++a) {
        const int value = ValueAt(slot, a);
        if (m_selectedCount == 2) {
            const int first = ValueAt(m_selection[0], a);
            const int second = ValueAt(m_selection[1], a);
            m_common[a] = first == second ? first : -1;
        } else if (m_selectedCount > 2) {
            if (m_common[a] == -1) {
                for (int k = 0; k < m_variants; ++k) {
                    const int other = m_selection[k];
                    if (other != -1 && other != slot && ValueAt(other, a) == value) {
                        m_selectionValid = false;
                    }
                }
            } else if (value != m_common[a]) {
                m_selectionValid = false;
            }
        }
    }
}

void TableModel::DeselectCard(int slot) {
    assert(m_selected[slot]);
    m_selected[slot] = 0;
    const int remaining = m_selectedCount - 1;
    for (int k = 0; k < m_variants; ++k) {
        if (m_selection[k] == slot) {
            m_selection[k] = -1;
        }
    }
    m_selectionValid = true;
    // Judge the rest as if it were selected afresh, in its old order.
    const auto old = m_selection;
    m_selection.fill(-1);
    m_selectedCount = 0;
    for (int k = 0; k < m_variants; ++k) {
        if (old[k] != -1) {
            m_selection[m_selectedCount++] = old[k];
            CheckSelection(old[k]);
        }
    }
    m_selectedCount = remaining;
}

void TableModel::RemoveSelectedCards() {
    for (int k = 0; k < m_variants; ++k) {
        const int slot = m_selection[k];
        if (slot == -1) {
            continue;
        }
        if (HasCard(slot)) {
            EmptySlot(slot);
        }
        m_selected[slot] = 0;
        RemoveVeksWith(slot);
        m_selection[k] = -1;
    }
    m_selectedCount = 0;
    m_selectionValid = true;
}

void TableModel::Compact() {
    int i = 0;
    int last = SlotCount() - 1;
    while (i < last) {
        if (!HasCard(i) && HasCard(last)) {
            const int index = m_cardIndex[last];
            const std::uint32_t packed = m_slotPacked[last];
            EmptySlot(last);
            PlaceCard(i, index, packed);
            std::vector<int> entries = std::move(m_slotVeks[last]);
            m_slotVeks[last].clear();
            m_slotVeks[i].clear();
            for (int entry : entries) {
                if (!EntryHolds(entry, last)) {
                    continue;
                }
                int* slots = &m_vekList[static_cast<size_t>(entry) * kMaxVariants];
                std::replace(slots, slots + m_variants, last, i);
                m_slotVeks[i].push_back(entry);
            }
        }
        if (HasCard(i)) {
            ++i;
        }
        if (!HasCard(last)) {
            --last;
        }
    }
}

void TableModel::RevealVek() {
    if (m_vekCount == 0) {
        return;
    }
    int entry = 0;
    while (!VekAt(entry)) {
        ++entry;
    }
    const int* vek = VekAt(entry);
    // Unmark the whole old selection before marking the VEK: unmarking entry
    // by entry would unmark a card that the VEK has just put at an earlier
    // entry, leaving a revealed card drawn as unselected.
    for (int j = 0; j < m_variants; ++j) {
        if (m_selection[j] != -1) {
            m_selected[m_selection[j]] = 0;
        }
    }
    for (int j = 0; j < m_variants; ++j) {
        m_selection[j] = vek[j];
        m_selected[vek[j]] = 1;
    }
    m_selectedCount = m_variants;
}

std::string TableModel::VekLabelText() const {
    return "VEKs on table\n" + std::to_string(m_vekCount);
}

}  // namespace quarvelo
