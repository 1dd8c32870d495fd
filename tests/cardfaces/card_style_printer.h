// Card styles in test messages and failed expectations: by their name in the
// styles' table, or by number for a value no style has.
#pragma once

#include <ostream>

#include "cardfaces/card_styles.h"

namespace quarvelo {

inline std::ostream& operator<<(std::ostream& out, CardStyle style) {
    if (const CardStyleInfo* row = FindCardStyle(style)) {
        return out << row->name;
    }
    return out << static_cast<int>(style);
}

}  // namespace quarvelo
