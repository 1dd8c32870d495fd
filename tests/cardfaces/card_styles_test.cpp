// The table of card styles: one row per style, in order, each with an id, a
// name and a menu label of its own, drawn through the dispatcher with the rim
// its row gives. Generic over the rows, so a new style is checked as it is
// added. No display.
#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>

#include "cardfaces/card_faces.h"
#include "cardfaces/card_style_printer.h"
#include "cardfaces/recording_canvas.h"

namespace quarvelo::test {
namespace {

RecordingCanvas Record(CardStyle style, int x, int y, int s) {
    RecordingCanvas canvas;
    DrawCard(Card(4, 3, 2, 1, 0, 4, 3), canvas, style, x, y, s, 0);
    return canvas;
}

TEST(CardStyles, ARowPerStyleInOrderWithItsOwnIdNameAndLabel) {
    ASSERT_EQ(std::size(kCardStyles), static_cast<std::size_t>(kCardStyleCount));
    std::set<int> ids;
    std::set<std::string> names;
    std::set<std::string> labels;
    for (int index = 0; index < kCardStyleCount; ++index) {
        const CardStyleInfo& row = kCardStyles[index];
        EXPECT_EQ(row.style, static_cast<CardStyle>(index)) << "row " << index;
        EXPECT_EQ(FindCardStyle(row.style), &row) << row.style;
        EXPECT_EQ(FindCardStyleByMenuId(row.menuId), &row) << row.style;
        EXPECT_TRUE(ids.insert(row.menuId).second) << row.style << ": menu id " << row.menuId;
        EXPECT_TRUE(names.insert(row.name).second) << row.style;
        EXPECT_TRUE(labels.insert(row.menuLabel).second) << row.style << ": " << row.menuLabel;
    }
    for (const int outside : {-1, kCardStyleCount, 99}) {
        EXPECT_EQ(FindCardStyle(static_cast<CardStyle>(outside)), nullptr) << outside;
    }
    EXPECT_EQ(FindCardStyleByMenuId(0), nullptr);
}

// The dispatcher draws the row's face, which begins with the grey rim the
// row declares (the face cache keeps pictures exactly that large), and no
// two styles draw the same face.
TEST(CardStyles, EachDrawsItsOwnFaceWithinTheRimItDeclares) {
    std::vector<std::vector<Call>> faces;
    for (const CardStyleInfo& row : kCardStyles) {
        RecordingCanvas direct;
        row.drawFace(Card(4, 3, 2, 1, 0, 4, 3), direct, 20, 30, 90, row.Colours(Palette::Standard));
        const RecordingCanvas dispatched = Record(row.style, 20, 30, 90);
        EXPECT_EQ(dispatched.Calls(), direct.Calls()) << row.style;
        const auto draws = dispatched.Draws();
        ASSERT_GE(draws.size(), 2u) << row.style;
        const int m = row.rimMargin;
        EXPECT_EQ(draws[0].op, Op::Rectangle) << row.style;
        EXPECT_EQ(draws[0].args, (std::array<int, 4>{20 - m, 30 - m, 90 + 2 * m, 90 + 2 * m}))
            << row.style;
        EXPECT_EQ(FaceMargin(row.style), m) << row.style;
        for (const auto& other : faces) {
            EXPECT_NE(dispatched.Calls(), other) << row.style << " draws another style's face";
        }
        faces.push_back(dispatched.Calls());
    }
}

}  // namespace
}  // namespace quarvelo::test
