// The words of the schedule's messages, in one place: sentences a brewer reads beside a step,
// with figures in the view's units as the brew-day texts show them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "calc/errors.h"
#include "calc/extended80.h"
#include "mash/quantity.h"

namespace hopvale::mash::words {

// A typed text as a message quotes it: in single quotes, cut after 32 bytes (at a character's
// start) with "..." so that a pasted page does not become the message.
std::string Quoted(std::string_view text);

// "Target is empty." / "Target: 'abc' is not a number."
std::string NotANumber(std::string_view label, std::string_view text);

// "Target: '1e39' is too large."
std::string TooLarge(std::string_view label, std::string_view text);

// A held US value as the view writes it in a sentence: the brew-day text and the unit,
// "152 °F", "2.3 gal". Never throws except std::bad_alloc.
std::string Figure(Extended80 held, Quantity quantity, UnitSystem units);

// "a", "a and b", "a, b and c".
std::string List(const std::vector<std::string>& items);

// What a result lacks: "Needs the tun mass.", "Needs Grain Bill and Mash Water from the water
// calculation.", "Needs the water after step 2, and Grain Bill from the water calculation.".
// `own`: the schedule's own quantities, in words; `water`: the water calculation's, by label.
std::string Needs(const std::vector<std::string>& own, const std::vector<std::string>& water);

// What an arithmetic fault means for a result named `what` ("The strike temperature"):
// "... is too large to work out." for an overflow, "... cannot be worked out: it divides by
// zero." for the others.
std::string MathFault(std::string_view what, const EMathError& fault);

// "step 3".
std::string StepName(std::size_t index);

}  // namespace hopvale::mash::words
