#pragma once

#include "LaneArctangent.h"

#include <array>
#include <cmath>
#include <cstring>

// From four heads to one echo per channel: a level skew that follows the drum drift, the
// twelve-position head selector and a soft clip that bounds the echo to +-0.625.
namespace HeadSelector
{
// Heads 1 and 3 of channel 1 (2 and 4 of channel 2) grow with the drift, the others shrink.
inline void skew (std::array<float, 8>& heads, double driftOffset) noexcept
{
    const double up = std::fma ((double) 0.0051f, driftOffset, 1.0);
    const double down = std::fma ((double) -0.0051f, driftOffset, 1.0);
    const double factors[8] = { up, down, up, down, down, up, down, up };

    for (size_t i = 0; i < heads.size(); ++i)
        heads[i] = (float) (heads[i] * factors[i]);
}

// The last of the selector's positions; beyond it the previous repeat comes back.
constexpr int lastPosition = 12;

// The selector position (1 to 12, or 13 beyond the last) for a control value: the first whose
// limit the value does not exceed. The fourth limit is a double just above 1/3.
inline int position (float selection) noexcept
{
    if (selection <= 0.083333336f)
        return 1;
    if (selection <= 0.16666667f)
        return 2;
    if (selection <= 0.25f)
        return 3;
    if ((double) selection <= 0.3416666666666666)
        return 4;
    if (selection <= 0.41666666f)
        return 5;
    if (selection <= 0.5f)
        return 6;
    if (selection <= 0.5833333f)
        return 7;
    if (selection <= 0.6666667f)
        return 8;
    if (selection <= 0.75f)
        return 9;
    if (selection <= 0.8333333f)
        return 10;
    if (selection <= 0.9166667f)
        return 11;
    if (selection <= 1.0f)
        return 12;
    return 13;
}

// The heads each position plays in select() below, one bit for each, head 1 the lowest; the
// index is the position, and index 0 holds no position.
constexpr std::array<unsigned, lastPosition + 1> headsOfPosition { 0b0000, 0b0001, 0b0010, 0b0100, 0b1000,
                                                                   0b0011, 0b0110, 0b1100, 0b0101, 0b1010,
                                                                   0b0111, 0b1110, 0b1111 };

// One channel's echo from its heads h[0..3] at a selector position; beyond the last position
// the previous repeat comes back.
inline double select (const float* h, int position, double previousFeedback) noexcept
{
    switch (position)
    {
        case 1: return h[0];
        case 2: return h[1];
        case 3: return h[2];
        case 4: return h[3];
        case 5: return (h[0] + h[1]) / 1.65f;
        case 6: return (h[1] + h[2]) / 1.85f;
        case 7: return (h[2] + h[3]) / 1.85f;
        case 8: return (h[0] + h[2]) / 1.85f;
        case 9: return (h[1] + h[3]) / 1.9f;
        case 10: return ((h[0] + h[1]) + h[2]) / 2.5f;
        case 11: return ((h[1] + h[3]) + h[2]) / 2.7f;
        case 12: return (((h[0] + h[1]) + h[2]) + h[3]) / 3.4f;
        default: return previousFeedback;
    }
}

// An arctangent scaled so that no input gives more than 0.625; small signals see about 0.637.
// The arctangent is taken of the float of 1.6 times the echo.
inline float softClipInput (double echo) noexcept { return (float) (echo * 1.6); }

// Scales the arctangent in place, a double or a vector of them (by reference, so no call
// passes a vector in registers the processor may not have).
template <typename Value>
void scaleSoftClip (Value& arctangent) noexcept
{
    arctangent = arctangent * 0.625 * 2.0 / 3.141592653589793;
}

inline double softClip (double echo) noexcept
{
    double clipped = LaneArctangent::atanOfOne (softClipInput (echo));
    scaleSoftClip (clipped);
    return clipped;
}

// The float of the soft clip for eight inputs at once (softClipInput of each echo), in place:
// the same bits as softClip gives one at a time.
inline void softClipEight (float* inputs) noexcept
{
    using Floats = float __attribute__ ((vector_size (32)));
    using Doubles = double __attribute__ ((vector_size (64)));

    Floats c;
    std::memcpy (&c, inputs, sizeof c);
    LaneArctangent::atan (c);
    Doubles scaled = __builtin_convertvector(c, Doubles);
    scaleSoftClip (scaled);
    const Floats clipped = __builtin_convertvector(scaled, Floats);
    std::memcpy (inputs, &clipped, sizeof clipped);
}
} // namespace HeadSelector
