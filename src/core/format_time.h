// FormatTime: milliseconds as the clock shows them, h:mm:ss.t with the
// leading zero parts left out.
#pragma once

#include <cstdint>
#include <string>

namespace quarvelo {

std::string FormatTime(std::int32_t ms);

}  // namespace quarvelo
