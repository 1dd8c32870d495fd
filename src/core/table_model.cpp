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

}  // namespace

TableModel::TableModel(TableHost* host, int attributes, int variants)
    : m_host(host), m_attributes(attributes), m_variants(variants) {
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
    // starts afresh. The main window clears the table right after a change,
    // and the cards of the old game may already be gone with its deck, so
    // they are let go here without being read.
    m_slotOfIndex.assign(static_cast<size_t>(DeckSize(m_attributes, m_variants)), -1);
    for (auto& values : m_valueBits) {
        for (auto& bits : values) {
            std::fill(bits.begin(), bits.end(), 0);
        }
    }
    std::fill(m_occupiedBits.begin(), m_occupiedBits.end(), 0);
    std::fill(m_cardIndex.begin(), m_cardIndex.end(), -1);
    std::fill(m_slots.begin(), m_slots.end(), nullptr);
    m_cardCount = 0;
}

void TableModel::Clear() {
    m_selectedCount = 0;
    for (int slot = 0; slot < SlotCount(); ++slot) {
        if (m_slots[slot]) {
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
    UpdateVekLabel();
}

void TableModel::PlaceCard(int slot, Kaart* card) {
    m_slots[slot] = card;
    for (int a = 0; a < m_attributes; ++a) {
        assert(card->m_values[a] >= 0 && card->m_values[a] < m_variants);
    }
    const int index = CardIndex(card->m_values, m_attributes, m_variants);
    m_cardIndex[slot] = index;
    m_slotOfIndex[index] = slot;
    for (int a = 0; a < kMaxAttributes; ++a) {
        m_slotValues[slot][a] = static_cast<std::uint8_t>(a < m_attributes ? card->m_values[a] : 0);
    }
    const std::uint64_t bit = std::uint64_t{1} << (slot % kWordBits);
    const size_t word = static_cast<size_t>(slot / kWordBits);
    m_occupiedBits[word] |= bit;
    for (int a = 0; a < m_attributes; ++a) {
        m_valueBits[a][card->m_values[a]][word] |= bit;
    }
    ++m_cardCount;
}

void TableModel::EmptySlot(int slot) {
    // The card itself is not read: emptying the table must not depend on
    // the deck still holding the cards it dealt.
    m_slots[slot] = nullptr;
    const int index = m_cardIndex[slot];
    if (m_slotOfIndex[index] == slot) {
        m_slotOfIndex[index] = -1;
    }
    m_cardIndex[slot] = -1;
    const std::uint64_t bit = std::uint64_t{1} << (slot % kWordBits);
    const size_t word = static_cast<size_t>(slot / kWordBits);
    m_occupiedBits[word] &= ~bit;
    for (int a = 0; a < m_attributes; ++a) {
        m_valueBits[a][m_slotValues[slot][a]][word] &= ~bit;
    }
    --m_cardCount;
}

void TableModel::AddCard(Kaart* card) {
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
        m_slots.resize(slots, nullptr);
        m_selected.resize(slots, 0);
        m_cardIndex.resize(slots, -1);
        m_slotValues.resize(slots);
        m_slotVeks.resize(slots);
        const size_t words = WordsFor(slots);
        m_occupiedBits.resize(words, 0);
        for (auto& values : m_valueBits) {
            for (auto& bits : values) {
                bits.resize(words, 0);
            }
        }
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
    UpdateVekLabel();
}

int TableModel::EqualityPattern(int a, int b) const {
    int pattern = 0;
    for (int attribute = 0; attribute < m_attributes; ++attribute) {
        if (m_slotValues[a][attribute] == m_slotValues[b][attribute]) {
            pattern |= 1 << attribute;
        }
    }
    return pattern;
}

void TableModel::SearchByPattern() {
    // Every partner of the new card in one VEK agrees with it in exactly the
    // attributes the group has in common, so all partners share one equality
    // pattern with the new card. Sorting the other cards into one bitset per
    // pattern leaves each partner only its own pattern's cards to look at,
    // and patterns with too few cards for a VEK are passed over. Partners
    // are still taken in slot order, so the VEKs are found in the same order
    // as by trying every slot.
    const int newSlot = m_searchCombo[0];
    const size_t words = m_occupiedBits.size();
    m_patternBits.resize(static_cast<size_t>(1 << m_attributes) * words);
    m_patternCount.assign(static_cast<size_t>(1) << m_attributes, 0);
    m_slotPattern.resize(m_slots.size());
    for (size_t word = 0; word < words; ++word) {
        std::uint64_t occupied = m_occupiedBits[word];
        while (occupied != 0) {
            const int slot = static_cast<int>(word) * kWordBits + std::countr_zero(occupied);
            occupied &= occupied - 1;
            if (slot == newSlot) {
                continue;
            }
            const int pattern = EqualityPattern(newSlot, slot);
            m_slotPattern[slot] = pattern;
            std::uint64_t* bits = &m_patternBits[static_cast<size_t>(pattern) * words];
            if (m_patternCount[pattern]++ == 0) {
                std::fill(bits, bits + words, 0);
            }
            bits[word] |= std::uint64_t{1} << (slot % kWordBits);
        }
    }

    for (size_t word = 0; word < words; ++word) {
        std::uint64_t occupied = m_occupiedBits[word];
        while (occupied != 0) {
            const int slot = static_cast<int>(word) * kWordBits + std::countr_zero(occupied);
            occupied &= occupied - 1;
            if (slot == newSlot) {
                continue;
            }
            const int pattern = m_slotPattern[slot];
            if (m_patternCount[pattern] < m_variants - 1) {
                continue;
            }
            m_searchCombo[1] = slot;
            for (int a = 0; a < m_attributes; ++a) {
                m_searchCommon[a] = (pattern >> a & 1) ? m_slotValues[newSlot][a] : -1;
            }
            ExtendByPattern(2, pattern);
        }
    }
}

void TableModel::ExtendByPattern(int depth, int pattern) {
    // The second partner's candidates: the pattern's cards past the first
    // partner that differ from it wherever the group differs (the pattern
    // already keeps them apart from the new card there, and equal to it
    // elsewhere). Deeper partners come from this short list.
    const int first = m_searchCombo[1] + 1;
    const std::uint64_t* excluded[kMaxAttributes];
    int excludedCount = 0;
    for (int a = 0; a < m_attributes; ++a) {
        if (m_searchCommon[a] < 0) {
            excluded[excludedCount++] = m_valueBits[a][m_slotValues[m_searchCombo[1]][a]].data();
        }
    }
    const size_t words = m_occupiedBits.size();
    const std::uint64_t* bucket = &m_patternBits[static_cast<size_t>(pattern) * words];
    m_partnerList.clear();
    for (size_t word = static_cast<size_t>(first / kWordBits); word < words; ++word) {
        std::uint64_t candidates = bucket[word];
        if (static_cast<int>(word) == first / kWordBits) {
            candidates &= ~std::uint64_t{0} << (first % kWordBits);
        }
        for (int e = 0; e < excludedCount && candidates != 0; ++e) {
            candidates &= ~excluded[e][word];
        }
        while (candidates != 0) {
            m_partnerList.push_back(static_cast<int>(word) * kWordBits +
                                    std::countr_zero(candidates));
            candidates &= candidates - 1;
        }
    }
    ExtendFromList(depth, 0);
}

void TableModel::ExtendFromList(int depth, size_t from) {
    const int newSlot = m_searchCombo[0];
    if (depth == m_variants - 1) {
        // Every attribute of the last card is fixed: the common value, or the
        // one value the others have not used.
        std::array<int, kMaxAttributes> values{};
        const int allValues = m_variants * (m_variants - 1) / 2;
        for (int a = 0; a < m_attributes; ++a) {
            if (m_searchCommon[a] >= 0) {
                values[a] = m_searchCommon[a];
            } else {
                int used = 0;
                for (int k = 0; k < depth; ++k) {
                    used += m_slotValues[m_searchCombo[k]][a];
                }
                values[a] = allValues - used;
            }
        }
        const int slot = m_slotOfIndex[CardIndex(values, m_attributes, m_variants)];
        if (slot > m_searchCombo[depth - 1] && slot != newSlot) {
            m_searchCombo[depth] = slot;
            StoreVek();
        }
        return;
    }
    for (size_t index = from; index < m_partnerList.size(); ++index) {
        const int slot = m_partnerList[index];
        bool fits = true;
        for (int k = 2; k < depth && fits; ++k) {
            const auto& other = m_slotValues[m_searchCombo[k]];
            for (int a = 0; a < m_attributes; ++a) {
                if (m_searchCommon[a] < 0 && m_slotValues[slot][a] == other[a]) {
                    fits = false;
                    break;
                }
            }
        }
        if (fits) {
            m_searchCombo[depth] = slot;
            ExtendFromList(depth + 1, index + 1);
        }
    }
}

void TableModel::SearchVeks(int depth) {
    // Two and three variants: every other card is a partner of the new one,
    // and with three variants the pair fixes the third card (ExtendFromList
    // looks it up), so no slot is tried twice.
    const int newSlot = m_searchCombo[0];
    for (size_t word = 0; word < m_occupiedBits.size(); ++word) {
        std::uint64_t occupied = m_occupiedBits[word];
        while (occupied != 0) {
            const int slot = static_cast<int>(word) * kWordBits + std::countr_zero(occupied);
            occupied &= occupied - 1;
            if (slot == newSlot) {
                continue;
            }
            m_searchCombo[depth] = slot;
            if (m_variants == 2) {
                StoreVek();
                continue;
            }
            const auto& a = m_slotValues[newSlot];
            const auto& b = m_slotValues[slot];
            for (int attribute = 0; attribute < m_attributes; ++attribute) {
                m_searchCommon[attribute] = a[attribute] == b[attribute] ? a[attribute] : -1;
            }
            ExtendFromList(depth + 1, 0);
        }
    }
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
    UpdateVekLabel();
}

void TableModel::SelectCard(int slot) {
    assert(m_slots[slot] && !m_selected[slot] && m_selectedCount < m_variants);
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
    const Kaart& card = *m_slots[slot];
    for (int a = 0; a < m_attributes; ++a) {
        if (m_selectedCount == 2) {
            const int first = m_slots[m_selection[0]]->m_values[a];
            const int second = m_slots[m_selection[1]]->m_values[a];
            m_common[a] = first == second ? first : -1;
        } else if (m_selectedCount > 2) {
            if (m_common[a] == -1) {
                for (int k = 0; k < m_variants; ++k) {
                    const int other = m_selection[k];
                    if (other != -1 && other != slot &&
                        m_slots[other]->m_values[a] == card.m_values[a]) {
                        m_selectionValid = false;
                    }
                }
            } else if (card.m_values[a] != m_common[a]) {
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
        if (m_slots[slot]) {
            EmptySlot(slot);
        }
        m_selected[slot] = 0;
        RemoveVeksWith(slot);
        m_selection[k] = -1;
    }
    m_selectedCount = 0;
    m_selectionValid = true;
    if (m_host) {
        m_host->OnVekTaken();
    }
}

void TableModel::Compact() {
    int i = 0;
    int last = SlotCount() - 1;
    while (i < last) {
        if (!m_slots[i] && m_slots[last]) {
            Kaart* card = m_slots[last];
            EmptySlot(last);
            PlaceCard(i, card);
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
        if (m_slots[i]) {
            ++i;
        }
        if (!m_slots[last]) {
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

void TableModel::UpdateVekLabel() {
    if (m_host) {
        m_host->ShowVekCount(VekLabelText());
    }
}

}  // namespace quarvelo
