#include "RunReadyStructure.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <string>

// The global allocation functions of the whole test program are replaced
// here by ones that count the allocations made while counting is on. They
// allocate with malloc and release with free in every form, so they stay
// correct for all other tests.

namespace {

bool countingAllocations = false;
long countedAllocations = 0;

void* allocate(std::size_t size) noexcept
{
    if (countingAllocations)
        ++countedAllocations;
    return std::malloc(size == 0 ? 1 : size);
}

void* allocateOrThrow(std::size_t size)
{
    if (void* p = allocate(size))
        return p;
    throw std::bad_alloc();
}

// Counts the allocations made during its lifetime.
class AllocationCounter {
public:
    AllocationCounter()
    {
        countedAllocations = 0;
        countingAllocations = true;
    }
    ~AllocationCounter() { countingAllocations = false; }
    long count() const { return countedAllocations; }
};

}  // namespace

void* operator new(std::size_t size) { return allocateOrThrow(size); }
void* operator new[](std::size_t size) { return allocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

TEST(StepAllocationTest, CounterSeesAllocations)
{
    long seen = 0;
    {
        AllocationCounter counter;
        auto p = std::make_unique<int>(1);
        seen = counter.count();
    }
    EXPECT_EQ(seen, 1);
}

// Every kind of move is frequent; one chain scores the basic energy, two the
// extended energy with the limiting sphere, and a chain long enough for the
// neighbour grid and lists renews lists as it moves.
TEST(StepAllocationTest, MonteCarloStepAllocatesNothing)
{
    const std::string longChain = std::string(120, 'G') + std::string(10, 'A');
    for (const std::string& chains : {std::string("GGGCGCAAGCUUCGGCUUGCGCCC"),
                                      std::string("GGGAGCUUCGAC GUCGAAGCUCCC"), longChain}) {
        SCOPED_TRACE(chains);
        ProbeStructure s;
        setUpLikeARun(s, chains, 37, 1.0, 8.0);
        s.fractionOfNitrogenAtomMoves = s.fractionOfOneAtomMoves = 0.25;
        s.fractionOfTwoAtomsMoves = s.fractionOfFragmentMoves = 0.25;
        long allocations = 0;
        {
            AllocationCounter counter;
            for (int step = 0; step < 30; ++step)
                s.simulationStep();
            allocations = counter.count();
        }
        EXPECT_EQ(allocations, 0);
        EXPECT_GT(s.partialEnergyCalls, 0);
    }
}

}  // namespace
