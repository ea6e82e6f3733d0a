#pragma once
// Custom number patterns of BK::Format ("0.##", "#,##0", "00%", "'pre'0;(0);zero"): placeholders 0 and
// #, a point, grouping commas, percent, quoted or escaped literal text and up to three sections
// (positive; negative; zero). Any format that is not a standard letter-and-digits one is a pattern.
#include <string>
#include <string_view>

#include "foundation/FormatDecimal.h"

namespace BK::detail {

// `d` laid out by the pattern `spec`.
std::string CustomText(Decimal d, std::string_view spec);

}  // namespace BK::detail
