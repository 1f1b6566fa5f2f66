#include "calc/power_of_ten.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "calc/extended80_internal.h"

namespace hopvale {

namespace {

// Bit patterns (biased exponent, significand) of the Extended80 nearest to each power, ties to
// even; a test checks every entry against the exact power. Up to 10^27 the powers are exact.
// They are constants, and so are their reciprocals below: both are ready before any other
// initialisation of the program runs.
constexpr std::array<Extended80, 32> kSmall{{
    Extended80{0x3FFF, 0x8000000000000000},  // 1e0
    Extended80{0x4002, 0xA000000000000000},  // 1e1
    Extended80{0x4005, 0xC800000000000000},  // 1e2
    Extended80{0x4008, 0xFA00000000000000},  // 1e3
    Extended80{0x400C, 0x9C40000000000000},  // 1e4
    Extended80{0x400F, 0xC350000000000000},  // 1e5
    Extended80{0x4012, 0xF424000000000000},  // 1e6
    Extended80{0x4016, 0x9896800000000000},  // 1e7
    Extended80{0x4019, 0xBEBC200000000000},  // 1e8
    Extended80{0x401C, 0xEE6B280000000000},  // 1e9
    Extended80{0x4020, 0x9502F90000000000},  // 1e10
    Extended80{0x4023, 0xBA43B74000000000},  // 1e11
    Extended80{0x4026, 0xE8D4A51000000000},  // 1e12
    Extended80{0x402A, 0x9184E72A00000000},  // 1e13
    Extended80{0x402D, 0xB5E620F480000000},  // 1e14
    Extended80{0x4030, 0xE35FA931A0000000},  // 1e15
    Extended80{0x4034, 0x8E1BC9BF04000000},  // 1e16
    Extended80{0x4037, 0xB1A2BC2EC5000000},  // 1e17
    Extended80{0x403A, 0xDE0B6B3A76400000},  // 1e18
    Extended80{0x403E, 0x8AC7230489E80000},  // 1e19
    Extended80{0x4041, 0xAD78EBC5AC620000},  // 1e20
    Extended80{0x4044, 0xD8D726B7177A8000},  // 1e21
    Extended80{0x4048, 0x878678326EAC9000},  // 1e22
    Extended80{0x404B, 0xA968163F0A57B400},  // 1e23
    Extended80{0x404E, 0xD3C21BCECCEDA100},  // 1e24
    Extended80{0x4052, 0x84595161401484A0},  // 1e25
    Extended80{0x4055, 0xA56FA5B99019A5C8},  // 1e26
    Extended80{0x4058, 0xCECB8F27F4200F3A},  // 1e27
    Extended80{0x405C, 0x813F3978F8940984},  // 1e28
    Extended80{0x405F, 0xA18F07D736B90BE5},  // 1e29
    Extended80{0x4062, 0xC9F2C9CD04674EDF},  // 1e30
    Extended80{0x4065, 0xFC6F7C4045812296},  // 1e31
}};

constexpr std::array<Extended80, 16> kMiddle{{
    Extended80{0x3FFF, 0x8000000000000000},  // 1e0
    Extended80{0x4069, 0x9DC5ADA82B70B59E},  // 1e32
    Extended80{0x40D3, 0xC2781F49FFCFA6D5},  // 1e64
    Extended80{0x413D, 0xEFB3AB16C59B14A3},  // 1e96
    Extended80{0x41A8, 0x93BA47C980E98CE0},  // 1e128
    Extended80{0x4212, 0xB616A12B7FE617AA},  // 1e160
    Extended80{0x427C, 0xE070F78D3927556B},  // 1e192
    Extended80{0x42E7, 0x8A5296FFE33CC930},  // 1e224
    Extended80{0x4351, 0xAA7EEBFB9DF9DE8E},  // 1e256
    Extended80{0x43BB, 0xD226FC195C6A2F8C},  // 1e288
    Extended80{0x4426, 0x81842F29F2CCE376},  // 1e320
    Extended80{0x4490, 0x9FA42700DB900AD2},  // 1e352
    Extended80{0x44FA, 0xC4C5E310AEF8AA17},  // 1e384
    Extended80{0x4564, 0xF28A9C07E9B09C59},  // 1e416
    Extended80{0x45CF, 0x957A4AE1EBF7F3D4},  // 1e448
    Extended80{0x4639, 0xB83ED8DC0795A262},  // 1e480
}};

constexpr std::array<Extended80, 10> kLarge{{
    Extended80{0x3FFF, 0x8000000000000000},  // 1e0
    Extended80{0x46A3, 0xE319A0AEA60E91C7},  // 1e512
    Extended80{0x4D48, 0xC976758681750C17},  // 1e1024
    Extended80{0x53ED, 0xB2B8353B3993A7E4},  // 1e1536
    Extended80{0x5A92, 0x9E8B3B5DC53D5DE5},  // 1e2048
    Extended80{0x6137, 0x8CA554C020A1F0A6},  // 1e2560
    Extended80{0x67DB, 0xF9895D25D88B5A8B},  // 1e3072
    Extended80{0x6E80, 0xDD5DC8A2BF27F3F8},  // 1e3584
    Extended80{0x7525, 0xC46052028A20979B},  // 1e4096
    Extended80{0x7BCA, 0xAE3511626ED559F0},  // 1e4608
}};

// The reciprocal of each entry's significand, for division without a divide instruction.
template <std::size_t N>
constexpr std::array<std::uint64_t, N> Reciprocals(const std::array<Extended80, N>& table) {
  std::array<std::uint64_t, N> reciprocals{};
  for (std::size_t i = 0; i < N; ++i) {
    reciprocals[i] = extended80_internal::DivisorReciprocal(table[i].significand);
  }
  return reciprocals;
}
constexpr std::array<std::uint64_t, 32> kSmallReciprocals = Reciprocals(kSmall);
constexpr std::array<std::uint64_t, 16> kMiddleReciprocals = Reciprocals(kMiddle);
constexpr std::array<std::uint64_t, 10> kLargeReciprocals = Reciprocals(kLarge);

}  // namespace

const std::array<Extended80, 32> kPowersOfTenSmall = kSmall;
const std::array<Extended80, 16> kPowersOfTenMiddle = kMiddle;
const std::array<Extended80, 10> kPowersOfTenLarge = kLarge;

Extended80 ScaleByPowerOfTen(Extended80 x, int n) {
  if (n == 0) return x;
  if (n <= kScaleToZero) return Extended80{};
  const bool divide = n < 0;
  const unsigned magnitude = divide ? static_cast<unsigned>(-n) : static_cast<unsigned>(n);
  const unsigned q = magnitude / 32;
  // Both conversions nearly always stay within the small table: one step.
  if (q == 0) {
    if (!divide) return Extended80Mul(x, kSmall[magnitude]);
    if (extended80_internal::IsNormalFinite(x)) {
      return extended80_internal::DivideFiniteByPrepared(
          extended80_internal::UnpackNormal(x),
          extended80_internal::UnpackNormal(kSmall[magnitude]), kSmallReciprocals[magnitude]);
    }
    return extended80_internal::DivideByPrepared(x, kSmall[magnitude],
                                                 kSmallReciprocals[magnitude]);
  }
  auto apply = [divide](Extended80 value, Extended80 power, std::uint64_t reciprocal) {
    return divide ? extended80_internal::DivideByPrepared(value, power, reciprocal)
                  : Extended80Mul(value, power);
  };
  // The small entry is applied even when it is 10^0: the step order is part of the result.
  x = apply(x, kSmall[magnitude % 32], kSmallReciprocals[magnitude % 32]);
  if (q % 16 != 0) x = apply(x, kMiddle[q % 16], kMiddleReciprocals[q % 16]);
  // One step for every conversion; more only keep a stray caller beyond 10^4608 inside the table.
  for (unsigned large = q / 16; large != 0;) {
    const unsigned step = std::min<unsigned>(large, kLarge.size() - 1);
    x = apply(x, kLarge[step], kLargeReciprocals[step]);
    large -= step;
  }
  return x;
}

}  // namespace hopvale
