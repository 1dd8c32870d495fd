// TableModel: the cards on the table, the player's selection and the list of
// every VEK the cards form, kept up to date card by card. TableWindow is its window.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <queue>
#include <string>
#include <vector>

#include "core/card.h"

namespace quarvelo {

class TableModel {
  public:
    TableModel(int attributes, int variants);

    void ChangeDimensions(int attributes, int variants);
    void Clear();
    // Puts the card into the lowest empty slot and records every VEK it
    // completes. The table keeps the card's index and values.
    void AddCard(const Card& card);
    int CardCount() const { return m_cardCount; }

    // Slot holds a card that is not (resp. is) selected.
    void SelectCard(int slot);
    void DeselectCard(int slot);
    // Takes the selected cards off the table; the game counts and deals.
    void RemoveSelectedCards();
    // Moves cards from the back into the gaps; only while nothing is selected.
    void Compact();
    // Makes the VEK in the lowest list entry the selection.
    void RevealVek();

    int VekCount() const { return m_vekCount; }
    int Attributes() const { return m_attributes; }
    int Variants() const { return m_variants; }
    int SlotCount() const { return static_cast<int>(m_cardIndex.size()); }
    bool HasCard(int slot) const { return m_cardIndex[slot] >= 0; }
    // The card in `slot`, or nothing for an empty slot.
    std::optional<Card> CardAt(int slot) const;
    bool IsSelected(int slot) const { return m_selected[slot] != 0; }
    // One more than the highest occupied slot: the cells the grid must show.
    int CellCount() const;
    int SelectedCount() const { return m_selectedCount; }
    bool SelectionValid() const { return m_selectionValid; }
    const std::array<int, kMaxVariants>& Selection() const { return m_selection; }
    const std::array<int, kMaxAttributes>& Common() const { return m_common; }
    int VekListCapacity() const { return m_vekListCapacity; }
    // The slots of the VEK in list entry `entry`, or null for a free entry.
    const int* VekAt(int entry) const;
    // "VEKs on table\n" and the count, as the main window shows it.
    std::string VekLabelText() const;

  private:
    using Bits = std::vector<std::uint64_t>;

    void FindVeksWith(int slot);
    void SearchVeks(int depth);
    void SearchByPattern();
    void GroupWithin(int depth, int from, int end, std::uint32_t mustDiffer);
    int LastCardSlot(int depth) const;
    int EqualityPattern(int a, int b) const;
    int ValueAt(int slot, int attribute) const {
        return static_cast<int>(m_slotPacked[slot] >> (3 * attribute) & 7);
    }
    void StoreVek();
    void RemoveVeksWith(int slot);
    void CheckSelection(int slot);

    void PlaceCard(int slot, const Card& card);
    void PlaceCard(int slot, int index, std::uint32_t packed);
    void EmptySlot(int slot);
    bool EntryHolds(int entry, int slot) const;
    void ResetLookups();

    int m_vekCount = 0;
    int m_attributes;
    int m_variants;
    std::vector<std::uint8_t> m_selected;
    int m_cardCount = 0;
    int m_selectedCount = 0;
    std::array<int, kMaxVariants> m_selection;
    std::array<int, kMaxAttributes> m_common;
    bool m_selectionValid = true;

    // The VEK list: m_vekListCapacity entries of kMaxVariants slots each;
    // a free entry holds -1 in its first place.
    std::vector<int> m_vekList;
    int m_vekListCapacity = 0;
    std::priority_queue<int, std::vector<int>, std::greater<int>> m_freeEntries;
    // Per slot, the list entries that were stored with it; an id may be stale
    // (the entry since freed or reused), so users check EntryHolds.
    std::vector<std::vector<int>> m_slotVeks;

    // The search. Each slot's values are kept packed, three bits each, so
    // comparing two cards is one XOR; the last card of a group is looked up
    // directly, as its values are determined.
    std::array<int, kMaxAttributes> m_searchCommon;
    std::array<int, kMaxVariants> m_searchCombo;
    // The cards themselves are the slots' indices and packed values.
    std::vector<int> m_cardIndex;             // per slot, the card's index, -1 if empty
    std::vector<std::uint32_t> m_slotPacked;  // per slot, its values, three bits each
    std::vector<int> m_slotOfIndex;           // per card index, its slot or -1
    Bits m_occupiedBits;
    // For 4 and 5 variants: per slot its equality pattern with the new card
    // (bit a set where attribute a is equal), the slots sorted by pattern,
    // where each pattern's slots start, and the groups found.
    std::vector<int> m_slotPattern;
    std::vector<int> m_patternCount;
    std::vector<int> m_patternStart;
    std::vector<int> m_partnerList;
    std::vector<int> m_candidates;
    std::vector<std::array<int, kMaxVariants - 1>> m_found;
};

}  // namespace quarvelo
