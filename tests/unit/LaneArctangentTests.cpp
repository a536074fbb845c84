#include "engine/CpuFeatures.h"
#include "engine/LaneArctangent.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <thread>

// The soft clip's arctangent in lanes must give the maths library's atanf bits for every float,
// both with the processor's default handling of tiny values and with the one the engine runs
// under (tiny values flushed to zero). All 2^32 inputs, eight lanes at a time, on two threads:
// more than a minute of processor time, so the suite carries the slow label.
namespace
{
// The arctangent of eight values in the eight lanes of one vector.
std::array<float, 8> arctangent (const std::array<float, 8>& values)
{
    using Lanes = float __attribute__ ((vector_size (32)));
    Lanes lanes;
    std::memcpy (&lanes, values.data(), sizeof lanes);
    LaneArctangent::atan (lanes);

    std::array<float, 8> results;
    std::memcpy (results.data(), &lanes, sizeof lanes);
    return results;
}

// The same, built for the fused multiply-add instructions as the engine's faster loop is.
__attribute__ ((target ("avx,fma"), flatten)) std::array<float, 8>
arctangentWithFmaInstructions (const std::array<float, 8>& values)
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

struct Mismatches
{
    uint64_t count = 0;
    uint32_t first = 0;
};

// Every input whose top bit is half, in runs of eight neighbours.
Mismatches compareHalf (uint32_t half, bool flushTinyValues)
{
    Mismatches mismatches;
    const bool withFma = processorHasFmaInstructions();
    auto compareAll = [&]
    {
        const uint64_t begin = (uint64_t) half << 31, end = begin + (1ull << 31);
        for (uint64_t bits = begin; bits < end; bits += 8)
        {
            std::array<float, 8> in;
            for (size_t lane = 0; lane < 8; ++lane)
                in[lane] = fromBits ((uint32_t) bits + (uint32_t) lane);
            const auto out = arctangent (in);
            const auto outWithFma = withFma ? arctangentWithFmaInstructions (in) : out;
            for (size_t lane = 0; lane < 8; ++lane)
            {
                const uint32_t library = toBits (atanf (in[lane]));
                if ((toBits (out[lane]) != library || toBits (outWithFma[lane]) != library) && mismatches.count++ == 0)
                    mismatches.first = (uint32_t) bits + (uint32_t) lane;
            }
        }
    };

    if (flushTinyValues)
    {
        const juce::ScopedNoDenormals noDenormals;
        compareAll();
    }
    else
    {
        compareAll();
    }
    return mismatches;
}

// The quick check: each range's edges and their neighbours, signed zeros, tiny, huge and not
// a number (its payload kept), both signs.
TEST (LaneArctangent, RangeEdgesGiveTheLibrarysBits)
{
    const uint32_t edges[] = { 0x00000000, 0x00000001, 0x00800000, 0x31000000, 0x3ee00000, 0x3f300000, 0x3f980000,
                               0x401c0000, 0x4c000000, 0x7f7fffff, 0x7f800000, 0x7fc00000, 0x7f800001, 0x7fffffff };
    for (uint32_t edge : edges)
        for (uint32_t bits : { edge - 1, edge, edge + 1 })
            for (uint32_t sign : { 0u, 0x80000000u })
            {
                const float in = fromBits ((bits & 0x7fffffff) | sign);
                const std::array<float, 8> values { in, -in, 0.5f, 1.0f, -2.0f, 3.0f, 1.0e30f, 0.1f };
                EXPECT_EQ (toBits (arctangent (values)[0]), toBits (atanf (in)))
                    << "bits 0x" << std::hex << toBits (in);
                if (processorHasFmaInstructions())
                {
                    EXPECT_EQ (toBits (arctangentWithFmaInstructions (values)[0]), toBits (atanf (in)))
                        << "fma instructions, bits 0x" << std::hex << toBits (in);
                }
            }
}

TEST (LaneArctangentTimed, EveryFloatGivesTheLibrarysBits)
{
    for (bool flushTinyValues : { false, true })
    {
        std::array<Mismatches, 2> halves;
        std::thread upper ([&] { halves[1] = compareHalf (1, flushTinyValues); });
        halves[0] = compareHalf (0, flushTinyValues);
        upper.join();

        for (const auto& half : halves)
            EXPECT_EQ (half.count, 0u) << "flushing tiny values " << flushTinyValues << ", first at bits 0x" << std::hex
                                       << half.first << ": lanes " << arctangent ({ fromBits (half.first) })[0]
                                       << ", library " << atanf (fromBits (half.first));
    }
}
} // namespace
