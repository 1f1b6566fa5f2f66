// The results of the window's initial inputs, in result order: the worked example that the
// calculation, hopvale-calc and the window are all checked against.
#pragma once

#include <array>
#include <string_view>

namespace hopvale::test {

inline constexpr std::array<std::string_view, 15> kWorkedExampleResults{
    "40",
    "44",
    "47.5",
    "1.89999999999964",
    "49.4000000000233",
    "9.88000000000466",
    "59.2800000000279",
    "14.820000000007",
    "61.0300000000279",
    "18.7000000000116",
    "79.7300000000978",
    "19.9325000000244",
    "7.31500000000233",
    "12.6175000000221",
    "160.857468581293",
};

}  // namespace hopvale::test
