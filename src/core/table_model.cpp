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
    // Card indices depend on the dimensions, so everything keyed by them is
    // rebuilt from the cards that lie on the table.
    m_slotOfIndex.assign(static_cast<size_t>(DeckSize(m_attributes, m_variants)), -1);
    for (auto& values : m_valueBits) {
        for (auto& bits : values) {
            std::fill(bits.begin(), bits.end(), 0);
        }
    }
    std::fill(m_occupiedBits.begin(), m_occupiedBits.end(), 0);
    std::fill(m_cardIndex.begin(), m_cardIndex.end(), -1);
    m_cardCount = 0;
    for (int slot = 0; slot < SlotCount(); ++slot) {
        Kaart* card = m_slots[slot];
        m_slots[slot] = nullptr;
        if (!card) {
            continue;
        }
        // The main window clears the table right after a change, so a card
        // of the old game that has no place in the new deck is dropped early.
        bool fits = true;
        for (int a = 0; a < m_attributes; ++a) {
            fits = fits && card->m_values[a] >= 0 && card->m_values[a] < m_variants;
        }
        if (fits) {
            PlaceCard(slot, card);
        }
    }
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
    const std::uint64_t bit = std::uint64_t{1} << (slot % kWordBits);
    const size_t word = static_cast<size_t>(slot / kWordBits);
    m_occupiedBits[word] |= bit;
    for (int a = 0; a < m_attributes; ++a) {
        m_valueBits[a][card->m_values[a]][word] |= bit;
    }
    ++m_cardCount;
}

void TableModel::EmptySlot(int slot) {
    Kaart* card = m_slots[slot];
    m_slots[slot] = nullptr;
    const int index = m_cardIndex[slot];
    if (index >= 0 && index < static_cast<int>(m_slotOfIndex.size()) &&
        m_slotOfIndex[index] == slot) {
        m_slotOfIndex[index] = -1;
    }
    m_cardIndex[slot] = -1;
    const std::uint64_t bit = std::uint64_t{1} << (slot % kWordBits);
    const size_t word = static_cast<size_t>(slot / kWordBits);
    m_occupiedBits[word] &= ~bit;
    for (int a = 0; a < m_attributes; ++a) {
        const int value = card->m_values[a];
        if (value >= 0 && value < kMaxVariants) {
            m_valueBits[a][value][word] &= ~bit;
        }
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
    } else {
        SearchVeks(1);
    }
    UpdateVekLabel();
}

void TableModel::SearchVeks(int depth) {
    const int newSlot = m_searchCombo[0];
    const int first = depth == 1 ? 0 : m_searchCombo[depth - 1] + 1;

    if (depth >= 2 && depth == m_variants - 1) {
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
                    used += m_slots[m_searchCombo[k]]->m_values[a];
                }
                values[a] = allValues - used;
            }
        }
        const int slot = m_slotOfIndex[CardIndex(values, m_attributes, m_variants)];
        if (slot >= first && slot != newSlot) {
            m_searchCombo[depth] = slot;
            StoreVek();
        }
        return;
    }

    // The slots that may stand at this depth: occupied, past the previous
    // partner, not the new card, and fitting the pattern of the first pair.
    Bits& candidates = m_candidates[depth];
    candidates = m_occupiedBits;
    const size_t words = candidates.size();
    candidates[static_cast<size_t>(newSlot / kWordBits)] &=
        ~(std::uint64_t{1} << (newSlot % kWordBits));
    for (size_t word = 0; word < words && static_cast<int>(word) * kWordBits < first; ++word) {
        const int below = first - static_cast<int>(word) * kWordBits;
        candidates[word] &= below >= kWordBits ? 0 : ~((std::uint64_t{1} << below) - 1);
    }
    if (depth >= 2) {
        for (int a = 0; a < m_attributes; ++a) {
            const auto& bitsOf = m_valueBits[a];
            if (m_searchCommon[a] >= 0) {
                const Bits& same = bitsOf[m_searchCommon[a]];
                for (size_t word = 0; word < words; ++word) {
                    candidates[word] &= same[word];
                }
            } else {
                bool used[kMaxVariants] = {};
                for (int k = 0; k < depth; ++k) {
                    used[m_slots[m_searchCombo[k]]->m_values[a]] = true;
                }
                for (size_t word = 0; word < words; ++word) {
                    std::uint64_t allowed = 0;
                    for (int value = 0; value < m_variants; ++value) {
                        if (!used[value]) {
                            allowed |= bitsOf[value][word];
                        }
                    }
                    candidates[word] &= allowed;
                }
            }
        }
    }

    for (size_t word = 0; word < words; ++word) {
        // Deeper levels use their own candidate sets, so this word is read
        // before the recursion and walked from a copy.
        std::uint64_t remaining = candidates[word];
        while (remaining != 0) {
            const int slot = static_cast<int>(word) * kWordBits + std::countr_zero(remaining);
            remaining &= remaining - 1;
            m_searchCombo[depth] = slot;
            if (depth == 1) {
                const Kaart& a = *m_slots[newSlot];
                const Kaart& b = *m_slots[slot];
                for (int attribute = 0; attribute < m_attributes; ++attribute) {
                    m_searchCommon[attribute] =
                        a.m_values[attribute] == b.m_values[attribute] ? a.m_values[attribute] : -1;
                }
            }
            if (depth == m_variants - 1) {
                StoreVek();
            } else {
                SearchVeks(depth + 1);
            }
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
