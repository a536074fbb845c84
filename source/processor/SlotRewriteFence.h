#pragma once

#include <atomic>
#include <thread>

// A program or a restored state rewrites every slot on one thread while the host may be handing
// in slot values on another. The framework's VST3 layer applies, as a block starts, values its
// host took before the rewrite: among them the host's copy of what the plug-in reported for the
// program chosen before. Landing after the rewrite's own values, they would leave the plug-in, and
// a state saved at that moment, holding one program with another's values. So the rewrite wins:
// - a host write already under way when the rewrite starts ends before the rewrite writes;
// - host writes from other threads are dropped from the rewrite's start until a block that starts
//   after it ended. The host took the values of every later block after the rewrite, so those
//   are newer and count again. The plug-in reports the rewritten values to the host meanwhile.
// The audio thread never waits here: only the rewriting thread does, and only for a write that
// has begun.
class SlotRewriteFence
{
public:
    // Held by the rewriting thread while it writes and reports the slots.
    class Rewrite
    {
    public:
        explicit Rewrite (SlotRewriteFence& fenceToHold) noexcept : fence (fenceToHold) { fence.beginRewrite(); }
        ~Rewrite() { fence.rewritesUnderWay.fetch_sub (1); }

        Rewrite (const Rewrite&) = delete;
        Rewrite& operator= (const Rewrite&) = delete;

    private:
        SlotRewriteFence& fence;
    };

    // Held by every host write for as long as it changes the slot; tells whether it may.
    class HostWrite
    {
    public:
        explicit HostWrite (SlotRewriteFence& fenceToHold) noexcept
            : fence (fenceToHold), allowed (fence.beginHostWrite())
        {
        }
        ~HostWrite() { fence.hostWritesUnderWay.fetch_sub (1); }

        HostWrite (const HostWrite&) = delete;
        HostWrite& operator= (const HostWrite&) = delete;

        bool mayWrite() const noexcept { return allowed; }

    private:
        SlotRewriteFence& fence;
        const bool allowed;
    };

    // Called as each block starts, before it reads the slots.
    void blockStarts() noexcept
    {
        // Read in this order, a rewrite that starts in between counts as under way, so the
        // fence stays up for it.
        const auto begun = rewritesBegun.load();
        if (rewritesUnderWay.load() == 0)
            rewritesSettled.store (begun);
    }

private:
    void beginRewrite() noexcept
    {
        rewritingThread.store (std::this_thread::get_id());
        rewritesUnderWay.fetch_add (1);
        rewritesBegun.fetch_add (1);

        // Every access here is sequentially consistent: a host write either saw the count above
        // and stands back, or it is counted below and ends before the rewrite writes.
        while (hostWritesUnderWay.load() != 0)
            std::this_thread::yield();
    }

    bool beginHostWrite() noexcept
    {
        hostWritesUnderWay.fetch_add (1);
        return rewritesBegun.load() == rewritesSettled.load() || rewritingThread.load() == std::this_thread::get_id();
    }

    std::atomic<unsigned> rewritesBegun { 0 };
    std::atomic<unsigned> rewritesSettled { 0 }; // rewritesBegun as a block after them found it
    std::atomic<int> rewritesUnderWay { 0 };
    std::atomic<int> hostWritesUnderWay { 0 };
    std::atomic<std::thread::id> rewritingThread {};
};
