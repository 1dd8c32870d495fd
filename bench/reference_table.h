// ReferenceTable: the table's VEK list kept by the plain depth-first walk,
// slot by slot, exactly as the rules describe it. Benchmarks run it beside
// TableModel; the core tests check that both keep the same list in the same
// order. Only the operations that change the list are here.
#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "core/card.h"

namespace quarvelo::reference {

// Cards lie in numbered slots, and a VEK is kept as a list entry of slot numbers. Adding a card
// fills the lowest empty slot and then searches only for VEKs that contain that slot, so a VEK is
// found once, when its last card arrives. Removing a card blanks the entries that use it, and
// compacting moves cards and renumbers the entries to match. The search builds its candidate in
// two member vectors that hold nothing of use between calls.
class ReferenceTable {
  public:
    ReferenceTable(int attributes, int variants) : m_attributes(attributes), m_variants(variants) {}

    void Clear() {
        std::fill(m_slots.begin(), m_slots.end(), std::nullopt);
        m_vekList.clear();
        m_vekCount = 0;
    }

    void AddCard(const Card& card) {
        int slot = 0;
        while (slot < static_cast<int>(m_slots.size()) && m_slots[slot]) {
            ++slot;
        }
        if (slot == static_cast<int>(m_slots.size())) {
            m_slots.resize(m_slots.size() + 10);
        }
        m_slots[slot] = card;
        FindVeksWith(slot);
    }

    void RemoveCard(int slot) {
        m_slots[slot].reset();
        // Entries are blanked, not erased, so the others keep their positions and Store can refill
        // the gaps from the front. That is what fixes the order of the list.
        for (auto& entry : m_vekList) {
            if (!entry.empty() && std::find(entry.begin(), entry.end(), slot) != entry.end()) {
                entry.clear();
                --m_vekCount;
            }
        }
    }

    void Compact() {
        int i = 0;
        int last = static_cast<int>(m_slots.size()) - 1;
        while (i < last) {
            // Fills the lowest gap from the highest card. With slots A, empty, C, D, card D moves
            // from 3 to 1 and each 3 in the list becomes 1; then i and last meet at 2.
            if (!m_slots[i] && m_slots[last]) {
                m_slots[i] = m_slots[last];
                for (auto& entry : m_vekList) {
                    std::replace(entry.begin(), entry.end(), last, i);
                }
                m_slots[last].reset();
            }
            if (m_slots[i]) {
                ++i;
            }
            if (!m_slots[last]) {
                --last;
            }
        }
    }

    int VekCount() const { return m_vekCount; }
    const std::vector<std::vector<int>>& VekList() const { return m_vekList; }
    const std::optional<Card>& CardAt(int slot) const { return m_slots[slot]; }
    int SlotCount() const { return static_cast<int>(m_slots.size()); }

  private:
    void FindVeksWith(int slot) {
        m_combo.assign(m_variants, -1);
        m_common.assign(m_attributes, -1);
        m_combo[0] = slot;
        if (m_variants == 1) {
            m_vekList.assign(1, {slot});
            m_vekCount = 1;
            return;
        }
        SearchVeks(1);
    }

    void SearchVeks(int depth) {
        // The second card may lie anywhere, the later ones only behind the one before, so each set
        // is tried in one order: a new card in slot 5 with partners 2 and 7 gives 5, 2, 7 but not
        // 5, 7, 2.
        const int first = depth == 1 ? 0 : m_combo[depth - 1] + 1;
        for (int i = first; i < static_cast<int>(m_slots.size()); ++i) {
            if (!m_slots[i] || i == m_combo[0]) {
                continue;
            }
            m_combo[depth] = i;
            bool passes = true;
            if (depth == 1) {
                for (int a = 0; a < m_attributes; ++a) {
                    const int x = m_slots[m_combo[0]]->m_values[a];
                    // The shared value, or -1 when the attribute must differ on all cards. Values
                    // 1 and 1 demand another 1; values 0 and 2 rule out both. Two cards settle
                    // this, so deeper levels only read it.
                    m_common[a] = x == m_slots[i]->m_values[a] ? x : -1;
                }
            } else {
                for (int a = 0; a < m_attributes; ++a) {
                    const int value = m_slots[i]->m_values[a];
                    if (m_common[a] == -1) {
                        for (int k = 0; k < depth; ++k) {
                            if (m_slots[m_combo[k]]->m_values[a] == value) {
                                passes = false;
                            }
                        }
                    } else if (value != m_common[a]) {
                        passes = false;
                    }
                }
            }
            if (!passes) {
                continue;
            }
            if (depth < m_variants - 1) {
                SearchVeks(depth + 1);
            } else {
                Store();
            }
        }
    }

    void Store() {
        for (auto& entry : m_vekList) {
            if (entry.empty()) {
                entry = m_combo;
                ++m_vekCount;
                return;
            }
        }
        // No blank entry is left, so the list grows by ten: one is filled now, nine wait for later
        // calls.
        const size_t first = m_vekList.size();
        m_vekList.resize(first + 10);
        m_vekList[first] = m_combo;
        ++m_vekCount;
    }

    int m_attributes;
    int m_variants;
    std::vector<std::optional<Card>> m_slots;
    // Holds blank entries too; m_vekCount, not the size, tells how many VEKs there are.
    std::vector<std::vector<int>> m_vekList;
    int m_vekCount = 0;
    std::vector<int> m_combo;
    std::vector<int> m_common;
};

}  // namespace quarvelo::reference
