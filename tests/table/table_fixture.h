// TableFixture: the table window alone in a frame, over a model dealt from a
// deck whose random source always answers 0, so that cards come in index
// order and every test knows which card lies where.
#pragma once

#include <gtest/gtest.h>

#include <wx/frame.h>

#include "core/deck.h"
#include "core/table_model.h"
#include "support/gui_test.h"
#include "table/table_window.h"

class TableFixture : public testing::Test {
  protected:
    TableFixture(int attributes, int variants)
        : m_attributes(attributes), m_variants(variants), m_model(attributes, variants) {}

    // Makes the frame and its table; handlers that must see the first paint
    // are bound between this and ShowTable.
    void MakeTable(wxPoint position, wxSize frameSize) {
        m_frame = new wxFrame(nullptr, wxID_ANY, "table", position, frameSize);
        m_tableWindow = new TableWindow(m_frame, m_model);
    }
    // The frame's only child fills its client area: the table is `client`.
    void ShowTable(wxSize client) {
        m_frame->SetClientSize(client);
        m_frame->Show();
        ASSERT_TRUE(quarvelo::test::WaitFor([this] { return m_tableWindow->IsShownOnScreen(); }));
        quarvelo::test::Settle();
        m_deck.Reset(m_attributes, m_variants);
    }
    void TearDown() override {
        if (m_frame) {
            m_frame->Destroy();
        }
        quarvelo::test::Settle();
    }

    // Deals `cards` more cards and asks for a repaint.
    void Deal(int cards) {
        for (int i = 0; i < cards; ++i) {
            m_model.AddCard(m_deck.Draw());
        }
        m_tableWindow->Refresh();
    }

    const int m_attributes;
    const int m_variants;
    quarvelo::Deck m_deck{[] { return 0; }};
    quarvelo::TableModel m_model;
    wxFrame* m_frame = nullptr;
    TableWindow* m_tableWindow = nullptr;
};
