// A steady-state frame of the demonstration allocates nothing. The engine allocates only
// through operator new, so this executable replaces it with a counting version.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/render_engine.h"
#include "tests/app/demo_harness.h"

namespace {

// The replaced forms of operator new meet in Allocate(), which counts only while g_counting is
// set, and the deletes return its malloc() memory with free(). A test zeroes the count, switches
// counting on around the code it measures and reads the total afterwards. The second test shows
// that the counter does see the engine allocate, which gives the zero in the first its meaning.
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};

void* Allocate(std::size_t size) {
    if (g_counting) {
        ++g_allocations;
    }
    // malloc(0) may return null, which would pass for exhausted memory below.
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    return p;
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // An exception leaving a noexcept function would end the program, so bad_alloc becomes null
    // here.
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

TEST(DemoAllocation, SteadyFrameMakesNoHeapAllocation) {
    ASSERT_NE(StartDemoHarness(750, 559), nullptr) << "no OpenGL context";
    // Uncounted warm-up frames keep first-use allocations out of the measurement.
    for (int i = 0; i < 5; ++i) {
        DrawDemoFrame();
    }
    glFinish();
    g_allocations = 0;
    g_counting = true;
    for (int i = 0; i < 100; ++i) {
        DrawDemoFrame();
    }
    // Counting stops before the checks, which may allocate themselves.
    g_counting = false;
    glFinish();
    EXPECT_EQ(g_allocations.load(), 0);
    StopDemoHarness();
}

TEST(DemoAllocation, CounterSeesTheEngineAllocate) {
    g_allocations = 0;
    g_counting = true;
    g_engine.AllocScenes(1);
    g_counting = false;
    EXPECT_GT(g_allocations.load(), 0);
    g_engine.Release();
}

}  // namespace
