// TableFixture: the table window alone in a frame, over a model dealt from a
// deck whose random source always answers 0, so that cards come in index
// order and every test knows which card lies where.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include <gtk/gtk.h>
#include <wx/frame.h>

#include "cardfaces/cairo_canvas.h"
#include "cardfaces/pixels.h"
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

    // The screen's device pixels per window pixel.
    double Scale() const { return m_tableWindow->GetContentScaleFactor(); }
    int Device(int logical) const { return static_cast<int>(std::lround(logical * Scale())); }

    // The window's pixels as the display holds them, in device pixels: the
    // whole window, or its top left part of `size` (window pixels).
    quarvelo::test::Image Capture(std::optional<wxSize> size = std::nullopt) {
        m_tableWindow->Update();
        const wxSize shown = size.value_or(m_tableWindow->GetClientSize());
        GdkPixbuf* pixbuf = gdk_pixbuf_get_from_window(m_tableWindow->GTKGetDrawingWindow(), 0, 0,
                                                       shown.x, shown.y);
        if (pixbuf == nullptr) {
            ADD_FAILURE() << "the window's pixels cannot be read";
            return {};
        }
        const int w = gdk_pixbuf_get_width(pixbuf);
        const int h = gdk_pixbuf_get_height(pixbuf);
        quarvelo::CairoSurface surface = quarvelo::MakeImage(w, h, {0, 0, 0});
        cairo_t* cr = cairo_create(surface.get());
        gdk_cairo_set_source_pixbuf(cr, pixbuf, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(surface.get());
        g_object_unref(pixbuf);
        return quarvelo::test::Image(std::move(surface));
    }

    // The table as the one canvas draws it on a picture of `size` device
    // pixels (the window's by default), each card at its corner and side
    // scaled and rounded, in `style` or the table's own.
    quarvelo::test::Image Direct(std::optional<quarvelo::CardStyle> style = std::nullopt,
                                 std::optional<wxSize> size = std::nullopt) {
        const wxSize client = m_tableWindow->GetClientSize();
        const wxSize picture = size.value_or(wxSize(Device(client.x), Device(client.y)));
        const quarvelo::Grid grid = m_tableWindow->CurrentGrid();
        return quarvelo::test::Render(picture.x, picture.y, {128, 128, 128}, [&](cairo_t* cr) {
            for (int slot = 0; slot < m_model.CellCount(); ++slot) {
                if (const auto card = m_model.CardAt(slot)) {
                    quarvelo::DrawCard(*card, cr, style.value_or(m_tableWindow->Style()),
                                       Device(grid.CardX(slot)), Device(grid.CardY(slot)),
                                       Device(grid.CardSide()), m_model.IsSelected(slot) ? 1 : 0,
                                       Scale(), m_tableWindow->FacePalette());
                }
            }
        });
    }

    const int m_attributes;
    const int m_variants;
    quarvelo::Deck m_deck{[] { return 0; }};
    quarvelo::TableModel m_model;
    wxFrame* m_frame = nullptr;
    TableWindow* m_tableWindow = nullptr;
};
