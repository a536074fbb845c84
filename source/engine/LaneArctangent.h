#pragma once

// The soft clip's arctangent, of our own so that no system maths library decides a sample's
// bits: every float input (not a number included) gives the same bits on every system, pinned by
// a digest of all 2^32 results in the unit tests. It is the classic single-precision routine's
// arithmetic in its order (the one Debian 12's atanf runs): the magnitude is brought into
// [-7/16, 7/16] around 0, 1/2, 1, 3/2 or infinity, an odd polynomial in the reduced value is
// evaluated in float, and the tabled arctangent of the centre is added in a high and a low part.
// Each lane takes its range by selection instead of a branch; one division serves every range
// (no reduction divides by 1, which is exact). One value runs the same code in a single lane.
namespace LaneArctangent
{
// Replaces every lane of a vector of floats (such as float __attribute__ ((vector_size (32))))
// with its arctangent. The vector is passed by reference, so no call passes it in registers
// that the processor may not have.
template <typename Lanes>
void atan (Lanes& x) noexcept
{
    using Bits = decltype (x < x); // an int in every lane
    const Lanes zero {};

    const Lanes one = zero + 1.0f;
    const Bits bits = (Bits) x;
    const Bits magnitudeBits = bits & 0x7fffffff;
    const Lanes a = (Lanes) magnitudeBits;

    const Bits belowSevenSixteenths = magnitudeBits < 0x3ee00000;
    const Bits belowElevenSixteenths = magnitudeBits < 0x3f300000;
    const Bits belowNineteenSixteenths = magnitudeBits < 0x3f980000;
    const Bits belowThirtyNineSixteenths = magnitudeBits < 0x401c0000;

    // (2a - 1) / (2 + a), (a - 1) / (a + 1), (a - 1.5) / (1 + 1.5a) or -1 / a.
    Lanes numerator = belowThirtyNineSixteenths ? a - 1.5f : -one;
    Lanes denominator = belowThirtyNineSixteenths ? a * 1.5f + 1.0f : a;
    numerator = belowNineteenSixteenths ? a - 1.0f : numerator;
    denominator = belowNineteenSixteenths ? a + 1.0f : denominator;
    numerator = belowElevenSixteenths ? (a + a) - 1.0f : numerator;
    denominator = belowElevenSixteenths ? a + 2.0f : denominator;
    numerator = belowSevenSixteenths ? a : numerator;
    denominator = belowSevenSixteenths ? one : denominator;

    // atan of 1/2, 1, 3/2 and infinity, split into a float and the float of what it leaves.
    Lanes high = belowThirtyNineSixteenths ? zero + 9.8279368877e-01f : zero + 1.5707962513e+00f;
    Lanes low = belowThirtyNineSixteenths ? zero + 3.4473217170e-08f : zero + 7.5497894159e-08f;
    high = belowNineteenSixteenths ? zero + 7.8539812565e-01f : high;
    low = belowNineteenSixteenths ? zero + 3.7748947079e-08f : low;
    high = belowElevenSixteenths ? zero + 4.6364760399e-01f : high;
    low = belowElevenSixteenths ? zero + 5.0121582440e-09f : low;
    high = belowSevenSixteenths ? zero : high;
    low = belowSevenSixteenths ? zero : low;

    const Lanes t = numerator / denominator;
    const Lanes z = t * t;
    const Lanes w = z * z;
    const Lanes odd =
        z * (3.3333334327e-01f +
             w * (1.4285714924e-01f +
                  w * (9.0908870101e-02f + w * (6.6610731184e-02f + w * (4.9768779427e-02f + w * 1.6285819933e-02f)))));
    const Lanes even =
        w * (-2.0000000298e-01f +
             w * (-1.1111110449e-01f + w * (-7.6918758452e-02f + w * (-5.8335702866e-02f + w * -3.6531571299e-02f))));
    const Lanes magnitude = high - ((t * (odd + even) - low) - t);

    const Bits sign = bits & (int) 0x80000000;
    Lanes result = (Lanes) ((Bits) magnitude ^ sign);
    // Below 2^-29 the value is its own arctangent; from 2^25 on the float nearest pi/2 is reached.
    result = magnitudeBits < 0x31000000 ? x : result;
    const Lanes halfPi = (zero + 1.5707962513e+00f) + 7.5497894159e-08f;
    result = magnitudeBits >= 0x4c000000 ? (Lanes) ((Bits) halfPi ^ sign) : result;
    x = magnitudeBits > 0x7f800000 ? x + x : result;
}

// The arctangent of one value: the lanes' arithmetic in a vector of one, so the one-sample path
// and the lanes cannot part.
inline float atanOfOne (float value) noexcept
{
    using OneLane = float __attribute__ ((vector_size (4)));
    OneLane lane { value };
    atan (lane);
    return lane[0];
}
} // namespace LaneArctangent
