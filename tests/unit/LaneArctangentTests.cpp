#include "engine/CpuFeatures.h"
#include "engine/LaneArctangent.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <thread>

// The soft clip's arctangent is the project's own, so its bits are the same on every system:
// the results for all 2^32 floats are pinned by committed digests, and the one-value path, the
// lanes and the lanes built for fused multiply-add instructions must agree on every input, both
// with the processor's default handling of tiny values and with the one the engine runs under
// (tiny values flushed to zero). More than a minute of processor time on two threads, so the
// suite carries the slow label.
namespace
{
using Eight = std::array<float, 8>;

// The arctangent of eight values in the eight lanes of one vector.
Eight arctangent (const Eight& values)
{
    using Lanes = float __attribute__ ((vector_size (32)));
    Lanes lanes;
    std::memcpy (&lanes, values.data(), sizeof lanes);
    LaneArctangent::atan (lanes);

    Eight results;
    std::memcpy (results.data(), &lanes, sizeof lanes);
    return results;
}

// The same, built for the fused multiply-add instructions as the engine's faster loop is.
__attribute__ ((target ("avx,fma"), flatten)) Eight arctangentWithFmaInstructions (const Eight& values)
{
    return arctangent (values);
}

float fromBits (uint32_t bits)
{
    float value;
    std::memcpy (&value, &bits, sizeof value);
    return value;
}

uint32_t toBits (float value)
{
    uint32_t bits;
    std::memcpy (&bits, &value, sizeof bits);
    return bits;
}

// What one half of the inputs (those whose top bit is `half`) gives: a digest of the results in
// input order (64-bit FNV-1a over each result's bits), and the first input on which the three
// ways of computing disagree.
struct HalfResult
{
    uint64_t digest = 0xcbf29ce484222325ull;
    uint64_t disagreements = 0;
    uint32_t firstDisagreement = 0;
};

HalfResult runHalf (uint32_t half, bool flushTinyValues)
{
    HalfResult result;
    const bool withFma = processorHasFmaInstructions();
    auto runAll = [&]
    {
        const uint64_t begin = (uint64_t) half << 31, end = begin + (1ull << 31);
        for (uint64_t bits = begin; bits < end; bits += 8)
        {
            Eight in;
            for (size_t lane = 0; lane < 8; ++lane)
                in[lane] = fromBits ((uint32_t) bits + (uint32_t) lane);
            const auto out = arctangent (in);
            const auto outWithFma = withFma ? arctangentWithFmaInstructions (in) : out;
            for (size_t lane = 0; lane < 8; ++lane)
            {
                const uint32_t lanes = toBits (out[lane]);
                result.digest = (result.digest ^ lanes) * 0x100000001b3ull;
                const bool agree =
                    toBits (outWithFma[lane]) == lanes && toBits (LaneArctangent::atanOfOne (in[lane])) == lanes;
                if (! agree && result.disagreements++ == 0)
                    result.firstDisagreement = (uint32_t) bits + (uint32_t) lane;
            }
        }
    };

    if (flushTinyValues)
    {
        const juce::ScopedNoDenormals noDenormals;
        runAll();
    }
    else
    {
        runAll();
    }
    return result;
}

// The quick check: known values, and at each range's edges and their neighbours (signed zeros,
// tiny, huge and not a number with its payload, both signs) the lanes, the lanes built for fused
// multiply-add instructions and the one-value path agree.
TEST (LaneArctangent, KnownValuesAndRangeEdgesAgreeOnEveryPath)
{
    const struct
    {
        uint32_t in, out;
    } known[] = {
        { 0x00000000, 0x00000000 },                             // 0
        { 0x80000000, 0x80000000 },                             // -0 keeps its sign
        { 0x3f800000, 0x3f490fdb },                             // atan 1 = pi/4
        { 0xbf800000, 0xbf490fdb }, { 0x7f800000, 0x3fc90fdb }, // atan infinity = pi/2
        { 0xff800000, 0xbfc90fdb }, { 0x7fc00001, 0x7fc00001 }, // not a number, payload kept
        { 0x00000001, 0x00000001 },                             // the smallest tiny value is its own arctangent
    };
    for (const auto& [in, out] : known)
        EXPECT_EQ (toBits (LaneArctangent::atanOfOne (fromBits (in))), out) << "bits 0x" << std::hex << in;

    const uint32_t edges[] = { 0x00000000, 0x00000001, 0x00800000, 0x31000000, 0x3ee00000, 0x3f300000, 0x3f980000,
                               0x401c0000, 0x4c000000, 0x7f7fffff, 0x7f800000, 0x7fc00000, 0x7f800001, 0x7fffffff };
    for (uint32_t edge : edges)
        for (uint32_t bits : { edge - 1, edge, edge + 1 })
            for (uint32_t sign : { 0u, 0x80000000u })
            {
                const float in = fromBits ((bits & 0x7fffffff) | sign);
                const Eight values { in, -in, 0.5f, 1.0f, -2.0f, 3.0f, 1.0e30f, 0.1f };
                const uint32_t one = toBits (LaneArctangent::atanOfOne (in));
                EXPECT_EQ (toBits (arctangent (values)[0]), one) << "bits 0x" << std::hex << toBits (in);
                if (processorHasFmaInstructions())
                {
                    EXPECT_EQ (toBits (arctangentWithFmaInstructions (values)[0]), one)
                        << "fma instructions, bits 0x" << std::hex << toBits (in);
                }
            }
}

// Digests of the results for every float, each half in input order: the same on every system
// (the bits Debian 12's atanf gives, which the sound has always had).
TEST (LaneArctangentTimed, EveryFloatGivesThePinnedBitsOnEveryPath)
{
    const struct
    {
        bool flushTinyValues;
        std::array<uint64_t, 2> digests;
    } cases[] = {
        { false, { 0xf3a8da73424b8d43ull, 0xe54a8ba2424b8d43ull } },
        { true, { 0xf3a8da73424b8d43ull, 0xe54a8ba2424b8d43ull } },
    };
    for (const auto& expected : cases)
    {
        std::array<HalfResult, 2> halves;
        std::thread upper ([&] { halves[1] = runHalf (1, expected.flushTinyValues); });
        halves[0] = runHalf (0, expected.flushTinyValues);
        upper.join();

        for (uint32_t half = 0; half < 2; ++half)
        {
            const auto& result = halves[half];
            EXPECT_EQ (result.digest, expected.digests[half])
                << "flushing tiny values " << expected.flushTinyValues << ", sign half " << half << ": digest 0x"
                << std::hex << result.digest;
            EXPECT_EQ (result.disagreements, 0u)
                << "flushing tiny values " << expected.flushTinyValues << ", first at bits 0x" << std::hex
                << result.firstDisagreement << ": lanes " << arctangent ({ fromBits (result.firstDisagreement) })[0]
                << ", one value " << LaneArctangent::atanOfOne (fromBits (result.firstDisagreement));
        }
    }
}
} // namespace
